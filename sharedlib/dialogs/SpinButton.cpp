/*
 * Stacks two arrow buttons whose clicks both end in Step, which rewrites the buddy's text; without
 * a buddy a step does nothing.
 */
#include "sharedlib/dialogs/SpinButton.h"

#include "platform/Numbers.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CSpinButton::CSpinButton(QWidget* parent) : QWidget(parent) {
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        // Holding an arrow down keeps sending clicks, so it keeps stepping.
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButton::SetRange(int low, int high) {
    // Swapped limits are put in order because std::clamp in Step needs low <= high.
    m_low = std::min(low, high);
    m_high = std::max(low, high);
}

void CSpinButton::Step(int delta) {
    if (!m_buddy) return;
    const std::string text = m_buddy->text().trimmed().toStdString();
    long long value = 0;
    // The whole text must parse, so "12x" counts as no number: up then gives the low limit itself,
    // down the high one. With 0..100, "250" stepped up becomes 251 and is clamped to 100.
    if (text.empty() || kt::ParseIntPrefix(text, value) != text.size()) value = delta > 0 ? m_low : m_high;
    else value += delta;
    value = std::clamp<long long>(value, m_low, m_high);
    m_buddy->setText(QString::number(value));
}
