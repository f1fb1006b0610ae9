/*
 * Keeps the pictures in an array at state number less one; each paint asks ShownState for the
 * slot, so the face follows the button's live state.
 */
#include "ui/BitmapButton.h"

#include <QPainter>

CBitmapButton::CBitmapButton(QWidget* parent) : MessageWindow(parent) { setFocusPolicy(Qt::StrongFocus); }

bool CBitmapButton::SetStateBitmap(int state, const QPixmap& picture) {
    if (state < kNormal || state > kDisabled) return false;
    m_bitmaps[state - 1] = picture;
    return true;
}

QPixmap CBitmapButton::StateBitmap(int state) const {
    if (state < kNormal || state > kDisabled) return QPixmap();
    return m_bitmaps[state - 1];
}

void CBitmapButton::SizeToContent() {
    if (!m_bitmaps[0].isNull()) resize(m_bitmaps[0].size());
}

// The order of the tests is the priority: pressed, then focused, then disabled. A pressed button
// that has focus but no selected picture shows its focused picture, not the normal one.
int CBitmapButton::ShownState() const {
    if (isDown() && !m_bitmaps[kSelected - 1].isNull()) return kSelected;
    if (hasFocus() && !m_bitmaps[kFocused - 1].isNull()) return kFocused;
    if (!isEnabled() && !m_bitmaps[kDisabled - 1].isNull()) return kDisabled;
    return kNormal;
}

QSize CBitmapButton::sizeHint() const {
    return m_bitmaps[0].isNull() ? QSize(16, 16) : m_bitmaps[0].size();
}

void CBitmapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& face = m_bitmaps[ShownState() - 1];
    if (!face.isNull()) p.drawPixmap(0, 0, face);
}
