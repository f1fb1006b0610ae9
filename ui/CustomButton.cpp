/*
 * Runs a button from its own state word: mouse and focus events set bits in m_state, and changed
 * bits schedule a repaint that hands a snapshot to the virtual Draw. A left press inside the hit
 * region starts a press, and only a release inside it, with the press still standing, reaches
 * Click, which changes the check bits according to the style. Press and hover share the one mouse
 * grab, so m_pressCapture and m_hover decide who may release it. Nearly every handler first asks
 * IsCustom() and otherwise passes the event to QPushButton.
 */
#include "ui/CustomButton.h"

#include "platform/Codepage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// The region update moves and sizes the button, which comes back as a resize: one at a time for
// all buttons.
bool g_updatingRegion = false;
}  // namespace

// Tracking delivers moves with no button held, which hover needs. Virtual calls do not reach a
// derived class during construction, so the whole client rectangle serves as hit area until
// UpdateRegion runs.
CCustomButton::CCustomButton(QWidget* parent) : MessageWindow(parent) {
    setMouseTracking(true);
    m_region.bounds = rect();
}

// The text is kept twice: m_text feeds Paint, the converted label feeds the platform button when
// IsCustom() is false.
void CCustomButton::SetText(std::string text) {
    m_text = std::move(text);
    setText(kt::FromCp936(m_text));
    repaint();
}

bool CCustomButton::IsRadioLike() const {
    const int low16 = m_style & 0xFFFF;
    if (low16 == BS_CHECKBOX || low16 == BS_AUTOCHECKBOX || low16 == BS_3STATE || low16 == BS_AUTO3STATE) return false;
    return (m_style & 0xF) != BS_PUSHBUTTON;
}

int CCustomButton::GetCheck() const { return m_state & (kChecked | kIndeterminate); }

// An unchanged bit returns early, so repeated mouse moves cause no repaint.
void CCustomButton::SetStateBit(int bit, bool on) {
    if (bool(m_state & bit) == on) return;
    m_state = on ? m_state | bit : m_state & ~bit;
    update();
}

// Cancels a press without a click. While m_hover is set the grab belongs to hover tracking and
// must stay, or the pointer's departure would go unnoticed.
void CCustomButton::EndPress() {
    if (m_pressCapture) m_pressCapture = false;
    if (!m_hover) releaseMouse();
    SetStateBit(kPushed, false);
}

void CCustomButton::UpdateRegion() {
    if (g_updatingRegion) return;
    g_updatingRegion = true;
    m_region = HitRegion{};
    m_region.bounds = rect().normalized();
    if (CreateRegion(rect(), m_region)) {
        QRect box = m_region.bounds;
        if (box.isEmpty()) {
            m_region = HitRegion{};
            m_region.bounds = rect().normalized();
        } else if (parentWidget() && box != rect()) {
            // The button shrinks to the box of its region, and the region is shifted back into the
            // new client coordinates. With a 100x40 button and a box of 80x30 at (10,5), the
            // button moves by (10,5), becomes 80x30, and the bounds start at (0,0) again.
            QPoint shift = box.topLeft();
            setGeometry(QRect(pos() + shift, box.size()));
            m_region.bounds.translate(-shift);
            m_region.region.translate(-shift);
        }
    }
    g_updatingRegion = false;
}

void CCustomButton::Click() {
    if (!IsCustom()) {
        QPushButton::click();
        return;
    }
    const int low16 = m_style & 0xFFFF;
    if (low16 == BS_CHECKBOX || low16 == BS_AUTOCHECKBOX) {
        SetStateBit(kChecked, !(m_state & kChecked));
    } else if (low16 == BS_3STATE || low16 == BS_AUTO3STATE) {
        // The check bits of a three-state button go 0, 1, 3 and back to 0: the third state keeps
        // kChecked set beside kIndeterminate, just as SetCheck(BST_INDETERMINATE) does.
        if (!(m_state & kChecked)) {
            SetStateBit(kChecked, true);
        } else if (!(m_state & kIndeterminate)) {
            SetStateBit(kIndeterminate, true);
        } else {
            SetStateBit(kIndeterminate, false);
            SetStateBit(kChecked, false);
        }
    } else if ((m_style & 0xF) != BS_PUSHBUTTON) {
        // Checked siblings are cleared before the parent hears of the click, so its handler finds
        // the group already consistent. A second click on a checked button leaves it checked
        // unless m_allowUncheck is set, but is still reported.
        SetStateBit(kIndeterminate, false);
        if (m_state & kChecked) {
            if (m_allowUncheck) SetStateBit(kChecked, false);
        } else {
            SetStateBit(kChecked, true);
            if (m_groupAutoCheck) UncheckGroupSiblings();
        }
        kt::SendMessage(parentWidget(), kt::WM_COMMAND, kt::WPARAM(GetDlgCtrlID() & 0xFFFF),
                        kt::LPARAM(reinterpret_cast<std::intptr_t>(this)));
        emit clicked(GetCheck() != 0);
    }
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void CCustomButton::UncheckGroupSiblings() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    // The dialog group around this button: from the nearest group start at or before it up to
    // the next group start.
    QList<CCustomButton*> siblings = parent->findChildren<CCustomButton*>(Qt::FindDirectChildrenOnly);
    qsizetype self = siblings.indexOf(this);
    if (self < 0) return;
    // With siblings A (group start), B, C, D (group start) and a click on C, the search goes back
    // to A and the loop stops at D, so A and B are cleared. Without any group start the group is
    // all siblings.
    qsizetype first = self;
    while (first > 0 && !siblings[first]->IsGroupStart()) --first;
    for (qsizetype i = first; i < siblings.size(); ++i) {
        if (i > first && siblings[i]->IsGroupStart()) break;
        CCustomButton* b = siblings[i];
        if (b != this && b->IsCustom() && b->IsRadioLike()) b->SetStateBit(kChecked, false);
    }
}

void CCustomButton::SetCheck(int check) {
    if (!IsCustom()) {
        setChecked(check != 0);
        return;
    }
    EndPress();
    SetStateBit(kChecked, check != 0);
    SetStateBit(kIndeterminate, check == BST_INDETERMINATE);
}

void CCustomButton::SetState(int state) {
    m_state = state;
    EndPress();
    update();
}

bool CCustomButton::event(QEvent* e) {
    // Covers a pointer that leaves without a move event outside the region, which would otherwise
    // leave the button drawn hot.
    if (e->type() == QEvent::Leave && IsCustom() && WantsHover() && m_hover) {
        m_hover = false;
        update();
        OnHoverChanged(false);
    }
    return MessageWindow::event(e);
}

void CCustomButton::Paint(QPainter& p) {
    // The pixmap behind this painter starts with undefined content, so the background must be
    // filled before Draw.
    p.fillRect(rect(), palette().color(QPalette::Window));
    DrawRecord record{rect(),
                      kt::FromCp936(m_text),
                      bool(m_state & kChecked),
                      bool(m_state & kIndeterminate),
                      bool(m_state & kPushed),
                      bool(m_state & kFocused),
                      isEnabled(),
                      m_hover};
    p.setFont(parentWidget() ? parentWidget()->font() : font());
    Draw(p, record);
}

void CCustomButton::paintEvent(QPaintEvent* event) {
    if (!IsCustom()) return QPushButton::paintEvent(event);
    // The buffer is sized in device pixels to stay sharp on scaled screens. The inner block ends
    // its painter before the pixmap is drawn.
    QPixmap buffer(size() * devicePixelRatioF());
    buffer.setDevicePixelRatio(devicePixelRatioF());
    {
        QPainter mem(&buffer);
        Paint(mem);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, buffer);
}

void CCustomButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    if (IsCustom()) UpdateRegion();
}

void CCustomButton::mousePressEvent(QMouseEvent* event) {
    if (!IsCustom()) return QPushButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !HitTest(event->position().toPoint())) return;
    // Hover may already hold the grab. Clearing m_hover then hands that grab to the press, so that
    // EndPress or the release lets it go.
    if (!QWidget::mouseGrabber()) grabMouse();
    m_pressCapture = true;
    m_hover = false;
    setFocus(Qt::MouseFocusReason);
    SetStateBit(kPushed, true);
    repaint();
}

void CCustomButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!IsCustom()) return QPushButton::mouseDoubleClickEvent(event);
    // Qt sends a double click in place of the second press; treating it as a press makes each of
    // two quick clicks count.
    mousePressEvent(event);
}

void CCustomButton::mouseMoveEvent(QMouseEvent* event) {
    if (!IsCustom()) return QPushButton::mouseMoveEvent(event);
    const bool inside = HitTest(event->position().toPoint());
    if (m_pressCapture) {
        SetStateBit(kPushed, inside);
    } else if (WantsHover() && inside != m_hover) {
        m_hover = inside;
        // The grab keeps moves coming once the pointer is outside, which is how the end of hover
        // is seen.
        if (inside) grabMouse();
        else releaseMouse();
        update();
        OnHoverChanged(inside);
    }
}

void CCustomButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!IsCustom()) return QPushButton::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const bool inside = HitTest(event->position().toPoint());
    const bool wasPress = m_pressCapture;
    // Cleared before Click, so code called from there no longer sees a press in progress.
    m_pressCapture = false;
    if (wasPress && inside) Click();
    if (!(m_hover && inside)) {
        m_hover = false;
        releaseMouse();
    }
    SetStateBit(kPushed, false);
}

void CCustomButton::focusInEvent(QFocusEvent* event) {
    if (!IsCustom()) return QPushButton::focusInEvent(event);
    SetStateBit(kFocused, true);
}

void CCustomButton::focusOutEvent(QFocusEvent* event) {
    if (!IsCustom()) return QPushButton::focusOutEvent(event);
    // Losing focus during a press drops it, and the later release then finds m_pressCapture false
    // and does not click.
    EndPress();
    SetStateBit(kFocused, false);
}

void CCustomButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && IsCustom()) update();
}

void CCustomButton::keyPressEvent(QKeyEvent* event) {
    if (!IsCustom()) return QPushButton::keyPressEvent(event);
    // Going past QPushButton keeps the space bar from clicking a custom button.
    QWidget::keyPressEvent(event);
}

void CCustomButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsCustom()) return QPushButton::keyReleaseEvent(event);
    QWidget::keyReleaseEvent(event);
}
