#pragma once
// A key whose face is a pair of bitmaps (released, pressed) clipped to the key's region, with a
// 6 x 6 lamp square in its top-left corner. State 0 is lit, any other value unlit; while the key
// is held its lamp shows lit. The lamp can flash once (timer 1) and blink (timer 2).
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QRegion>

#include <array>
#include <string>

class CLedButton : public kt::MessageWindow<QAbstractButton> {
    Q_OBJECT
public:
    static constexpr int kPulseTimer = 1;
    static constexpr int kBlinkTimer = 2;
    static constexpr unsigned WS_VISIBLE = 0x10000000;
    static constexpr kt::COLORREF kUnlitColor = 0x9E9E9E;
    static constexpr kt::COLORREF kLitColor = 0x80FF80;
    enum Face { kReleasedUnlit, kReleasedLit, kPressedUnlit, kPressedLit, kDisabledFace, kFaceCount };

    explicit CLedButton(QWidget* parent = nullptr);

    // Builds the key from two bitmap resources at (x, y) of the parent; false (no window) when the
    // released bitmap is missing. A style with WS_VISIBLE shows it.
    bool CreateFromBitmaps(const std::string& caption, unsigned style, int x, int y, int releasedId, int pressedId,
                           QWidget* parent, int id);
    // The key's outline: the region's bounding box, moved to (x, y), gives the window rectangle.
    bool CreateWithRegion(const QRegion& region, const std::string& caption, unsigned style, int x, int y,
                          QWidget* parent, int id);

    void SetState(int state);
    int State() const { return m_state; }
    void Pulse(unsigned durationMs);
    // Above 0 starts blinking (lit at once); 0 or less stops, drawing nothing.
    void Blink(int periodMs);

    bool PulseActive() const { return m_pulseActive; }
    bool BlinkActive() const { return m_blinkActive; }
    // The face the next paint shows.
    Face ShownFace() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void OnTimer(int id) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void PrepareFaces();

    int m_state = 1;
    bool m_pulseActive = false;
    bool m_blinkActive = false;
    int m_blinkPhase = 0;
    int m_blinkPeriod = 500;
    kt::COLORREF m_unlitColor = kUnlitColor;
    kt::COLORREF m_litColor = kLitColor;
    std::array<QPixmap, kFaceCount> m_faces;
    QPixmap m_released;
    QPixmap m_pressed;
    bool m_pressedDown = false;
    QRegion m_region;
    bool m_facesStale = true;
};
