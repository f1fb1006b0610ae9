/*
 * Keeps one tip text per control and installs itself as that control's event filter. The condition
 * and the shared permission are asked when a tooltip event arrives for a control with a tip, so a
 * change takes effect at the next hover.
 */
#include "ui/PanelToolTips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

CPanelToolTips::CPanelToolTips(QObject* parent) : QObject(parent) {}

void CPanelToolTips::AddTool(QWidget* control, const QString& text) {
    if (!control) return;
    if (text.isEmpty()) {
        m_texts.erase(control);
        control->removeEventFilter(this);
        return;
    }
    if (!m_texts.count(control)) {
        control->installEventFilter(this);
        // The entry goes with its control, so the map keeps no dangling key.
        connect(control, &QObject::destroyed, this, [this](QObject* gone) { m_texts.erase(gone); });
    }
    m_texts[control] = text;
}

void CPanelToolTips::RemoveAll() {
    for (auto& [control, text] : m_texts) control->removeEventFilter(this);
    m_texts.clear();
}

QString CPanelToolTips::Text(QWidget* control) const {
    const auto found = m_texts.find(control);
    return found == m_texts.end() ? QString() : found->second;
}

bool CPanelToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
    const auto found = m_texts.find(watched);
    if (found == m_texts.end() || !Shown()) {
        QToolTip::hideText();
    } else {
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), found->second, static_cast<QWidget*>(watched));
    }
    // True ends the event here, so the control's own tooltip handling does not run.
    return true;
}
