#pragma once
// A 16 x 16 lamp drawn from the lamp strip (bitmap resource 235: 48 x 128, three columns lit,
// dark, grey by eight rows red, green, yellow, blue round then square; magenta is see-through).
// It can flash once (timer 1) or blink steadily (timer 2).
#include "platform/gui/MessageWindow.h"

#include <QPixmap>
#include <QWidget>

class QPainter;

class CLed : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr int kStripResource = 235;
    static constexpr int kPulseTimer = 1;
    static constexpr int kBlinkTimer = 2;
    static constexpr int kSize = 16;
    // Colour rows, modes (columns) and shapes.
    static constexpr int kRed = 0, kGreen = 16, kYellow = 32, kBlue = 48;
    static constexpr int kLit = 0, kDark = 1, kGrey = 2;
    static constexpr int kRound = 0, kSquare = 64;

    explicit CLed(QWidget* parent = nullptr);

    void SetLamp(int colour, int mode, int shape);
    void Pulse(unsigned durationMs);
    // Non-zero starts blinking (lit at once); 0 stops and shows the lamp dark.
    void Blink(int periodMs);
    // Stops blinking, then shows the mode when it differs from the stored one.
    void SetMode(int mode);
    // Draws the lamp into the painter over the client area (centred when it has room).
    void DrawLamp(QPainter& p, int colour, int mode, int shape);

    int Colour() const { return m_colour; }
    int Mode() const { return m_mode; }
    int Shape() const { return m_shape; }
    bool PulseActive() const { return m_pulseActive; }
    bool BlinkActive() const { return m_blinkActive; }
    int BlinkPhase() const { return m_blinkPhase; }
    // Where the lamp goes in the client area.
    QRect LampRect() const;

    // The drawn strip registered as resource 235 unless the installation has its own.
    static QImage MakeLampStrip();

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnTimer(int id) override;

private:
    int m_colour = 0;
    int m_mode = 1;
    int m_shape = 0;
    bool m_pulseActive = false;
    bool m_blinkActive = false;
    int m_blinkPhase = 0;
    int m_blinkPeriod = 500;
    QPixmap m_strip;
};
