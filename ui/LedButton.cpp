/*
 * Implements a push button of arbitrary outline with a small lamp in its corner. Either creation
 * method ends in CreateWithRegion, which fixes the outline used for mask, clipping and hit
 * testing. Painting picks one of several prepared faces from the enabled, held and lamp states,
 * and the faces are rebuilt when marked stale or when the size changes. Pulse, Blink and the timer
 * handler alter the lamp through SetState, where 0 means lit.
 */
#include "ui/LedButton.h"

#include "platform/Codepage.h"
#include "platform/gui/Resources.h"

#include <QMouseEvent>
#include <QPainter>

CLedButton::CLedButton(QWidget* parent) : MessageWindow(parent) {}

bool CLedButton::CreateFromBitmaps(const std::string& caption, unsigned style, int x, int y, int releasedId,
                                   int pressedId, QWidget* parent, int id) {
    m_state = 1;
    QPixmap measure = kt::LoadBitmapResource(releasedId & 0xFFFF);
    // The released picture supplies the size of the key, so creation cannot go on without it. A
    // missing pressed picture is tolerated: that face stays black apart from its lamp.
    if (measure.isNull()) return false;
    m_released = measure;
    m_pressed = kt::LoadBitmapResource(pressedId & 0xFFFF);
    return CreateWithRegion(QRegion(0, 0, measure.width(), measure.height()), caption, style, x, y, parent, id);
}

bool CLedButton::CreateWithRegion(const QRegion& region, const std::string& caption, unsigned style, int x, int y,
                                  QWidget* parent, int id) {
    if (region.isEmpty()) return false;
    // Moves the outline to the client origin, which mask, clip and hit test rely on. A region
    // whose bounding box starts at (5, 7) is shifted by (-5, -7); its original position is dropped
    // in favour of x and y.
    m_region = region.translated(-region.boundingRect().topLeft());
    setParent(parent);
    setText(kt::FromCp936(caption));
    SetDlgCtrlID(id);
    setGeometry(QRect(QPoint(x, y), m_region.boundingRect().size()));
    // A second creation may bring new pictures at the same size, which the size check in
    // paintEvent would not notice.
    m_facesStale = true;
    setMask(m_region);
    if (style & WS_VISIBLE) show();
    return true;
}

void CLedButton::PrepareFaces() {
    const QSize size = this->size();
    for (int f = 0; f < kFaceCount; ++f) {
        QPixmap face(size);
        face.fill(Qt::black);
        QPainter p(&face);
        // The disabled face falls in with the released, unlit ones, because neither test names it.
        const bool released = f != kPressedUnlit && f != kPressedLit;
        const bool lit = f == kReleasedLit || f == kPressedLit;
        if (released) {
            // Source offset (1, 1) with -1 extents copies from the second row and column to the
            // far edges. The released picture thus sits one pixel up and left of the pressed one,
            // and the lamp squares follow: (0, 0) here, (1, 1) when pressed.
            if (!m_released.isNull()) p.drawPixmap(0, 0, m_released, 1, 1, -1, -1);
            p.fillRect(0, 0, 6, 6, kt::ToQColor(lit ? m_litColor : m_unlitColor));
        } else {
            if (!m_pressed.isNull()) p.drawPixmap(0, 0, m_pressed);
            p.fillRect(1, 1, 6, 6, kt::ToQColor(lit ? m_litColor : m_unlitColor));
        }
        m_faces[size_t(f)] = face;
    }
    m_facesStale = false;
}

// The order decides: a disabled key ignores its lamp state, and a held key shows lit even when the
// state is unlit.
CLedButton::Face CLedButton::ShownFace() const {
    if (!isEnabled()) return kDisabledFace;
    if (isDown()) return kPressedLit;
    return m_state != 0 ? kReleasedUnlit : kReleasedLit;
}

void CLedButton::paintEvent(QPaintEvent*) {
    if (m_facesStale || m_faces[0].size() != size()) PrepareFaces();
    QPainter p(this);
    if (!m_region.isEmpty()) p.setClipRegion(m_region);
    p.drawPixmap(0, 0, m_faces[size_t(ShownFace())]);
}

bool CLedButton::hitButton(const QPoint& pos) const {
    // Clicks in the corners outside the outline do not count. A key that was never given a region
    // reacts over its whole rectangle.
    return m_region.isEmpty() ? rect().contains(pos) : m_region.contains(pos);
}

void CLedButton::SetState(int state) {
    if (state == m_state) return;
    m_state = state;
    repaint();
}

void CLedButton::Pulse(unsigned durationMs) {
    if (m_pulseActive) KillTimer(kPulseTimer);
    m_pulseActive = false;
    if (m_blinkActive) KillTimer(kBlinkTimer);
    m_blinkActive = false;
    SetState(0);
    m_pulseActive = true;
    SetTimer(kPulseTimer, int(std::min<unsigned>(durationMs, 0x7FFFFFFF)));
}

void CLedButton::Blink(int periodMs) {
    m_blinkPhase = 0;
    if (m_pulseActive) {
        KillTimer(kPulseTimer);
        m_pulseActive = false;
    }
    KillTimer(kBlinkTimer);
    if (periodMs > 0) {
        m_blinkActive = true;
        SetState(0);
        m_blinkPeriod = periodMs;
        SetTimer(kBlinkTimer, periodMs);
    } else {
        m_blinkActive = false;
    }
}

void CLedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressedDown = true;
        // Pressing ends a blink or pulse but leaves the lamp state as it was at that moment, since
        // a stop here does not call SetState.
        Blink(-1);
    }
    QAbstractButton::mousePressEvent(event);
}

void CLedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressedDown = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void CLedButton::OnTimer(int id) {
    if (id == kPulseTimer) {
        SetState(1);
        KillTimer(kPulseTimer);
        m_pulseActive = false;
    } else if (id == kBlinkTimer) {
        m_blinkPhase ^= 1;
        SetState(m_blinkPhase ? 0 : 1);
        SetTimer(kBlinkTimer, m_blinkPeriod);
    }
}
