/*
 * Keeps a position within a range and moves it by one for each arrow click, both arrows going
 * through Step. SetRange and SetPos change only the stored position; the buddy's text is written
 * by Step alone.
 */
#include "sharedlib/dialogs/UpDownCtrl.h"

#include "platform/Numbers.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CUpDownCtrl::CUpDownCtrl(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), m_orientation(orientation), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    const bool vertical = orientation == Qt::Vertical;
    m_up->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    m_down->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { ClickUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { ClickDown(); });
}

void CUpDownCtrl::SetRange(int lower, int upper) {
    // The ends may be given in either order, and the position is pulled into the new range at
    // once.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    m_pos = std::clamp(m_pos, m_lower, m_upper);
}

void CUpDownCtrl::SetBuddy(QLineEdit* edit) { m_buddy = edit; }

void CUpDownCtrl::SetPos(int pos) { m_pos = std::clamp(pos, m_lower, m_upper); }

void CUpDownCtrl::ClickUp() { Step(+1); }
void CUpDownCtrl::ClickDown() { Step(-1); }

void CUpDownCtrl::Step(int direction) {
    if (onDeltaPos) onDeltaPos(-direction);
    // The buddy's number is where the step starts (its whole part).
    if (m_buddy) m_pos = std::clamp(kt::AtoI(m_buddy->text().toStdString()), m_lower, m_upper);
    // With the range 0 to 100, a buddy showing "12" goes to 13 on an up click; "250" is first cut
    // to 100 and stays there.
    m_pos = std::clamp(m_pos + direction, m_lower, m_upper);
    if (m_buddy) m_buddy->setText(QString::number(m_pos));
}

void CUpDownCtrl::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    if (m_orientation == Qt::Vertical) {
        m_up->setGeometry(0, 0, w, h / 2);
        // The second button takes the remainder, so an odd height leaves no gap: 15 splits into 7
        // and 8.
        m_down->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        m_down->setGeometry(0, 0, w / 2, h);
        m_up->setGeometry(w / 2, 0, w - w / 2, h);
    }
}
