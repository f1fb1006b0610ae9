/*
 * Makes a widget it does not own behave as a link by filtering its events, with no subclass
 * needed. Attach installs the filter, eventFilter then takes over painting, hover and clicks, and
 * Detach undoes the changes. Label and address may be set before or after Attach, but Detach
 * clears both, so a new window needs them set again.
 */
#include "sharedlib/dialogs/HyperLink.h"

#include "platform/Codepage.h"
#include "sharedlib/core/LumoSetup.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

std::string WindowText(const QWidget* window) {
    if (auto* label = qobject_cast<const QLabel*>(window)) return kt::ToCp936(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(window)) return kt::ToCp936(button->text());
    return window ? kt::ToCp936(window->windowTitle()) : std::string();
}

}  // namespace

CHyperLink::~CHyperLink() { Detach(); }

int CHyperLink::Attach(QWidget* window) {
    if (!window || m_window) return 0;
    m_window = window;
    // Without tracking, Qt reports moves only while a button is held, and the hover colour would
    // not follow the mouse. The former setting is kept for Detach to restore.
    m_hadTracking = window->hasMouseTracking();
    window->setMouseTracking(true);
    window->setCursor(Qt::PointingHandCursor);
    m_underlined = window->parentWidget() ? window->parentWidget()->font() : window->font();
    m_underlined.setUnderline(true);
    window->installEventFilter(this);
    // Qt clears the QPointer before it emits destroyed, so Detach then skips the dying widget and
    // only resets the fields, which leaves this object free for another Attach.
    connect(window, &QObject::destroyed, this, [this] { Detach(); });
    window->update();
    return 1;
}

int CHyperLink::SetLabelAndUrl(const std::string& label, const std::string& url, bool redraw) {
    if (label.size() > kMaxLabel || url.size() > kMaxUrl) return 0;
    m_label = label;
    m_url = url;
    if (redraw && m_window) m_window->update();
    return 1;
}

QWidget* CHyperLink::Detach() {
    QWidget* window = m_window;
    if (window) {
        window->removeEventFilter(this);
        disconnect(window, nullptr, this, nullptr);
        window->setMouseTracking(m_hadTracking);
        window->unsetCursor();
        window->update();
    }
    m_window = nullptr;
    m_label.clear();
    m_url.clear();
    m_bHover = false;
    return window;
}

std::string CHyperLink::ShownText() const {
    if (!m_label.empty()) return m_label;
    std::string text = WindowText(m_window);
    if (text.size() > kMaxLabel) text.resize(kMaxLabel);
    return text;
}

// Uses the control's text uncut, unlike ShownText: of a 40-byte text 31 bytes are painted, but all
// 40 are opened.
std::string CHyperLink::Target() const { return m_url.empty() ? WindowText(m_window) : m_url; }

// Must run during the control's paint event, as Qt requires of a painter on a widget.
void CHyperLink::Paint() {
    QPainter painter(m_window);
    painter.setFont(m_underlined);
    painter.setPen(m_bHover ? QColor(255, 0, 0) : QColor(0, 0, 255));
    painter.drawText(m_window->rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kt::FromCp936(ShownText()));
}

bool CHyperLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint:
            Paint();
            // Swallowed, or the control would draw its own text as well.
            return true;
        case QEvent::MouseMove: {
            const bool inside = m_window->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Repaints only when the mouse crosses the edge, not on each move.
            if (inside != m_bHover) {
                m_bHover = inside;
                m_window->update();
            }
            return true;
        }
        case QEvent::Leave:
            if (m_bHover) {
                m_bHover = false;
                m_window->update();
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A button used as a link is never pressed down; only the release acts.
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                lumo::ShellOpen(kt::Cp936ToUtf8(Target()));
            return true;
        default:
            return false;
    }
}
