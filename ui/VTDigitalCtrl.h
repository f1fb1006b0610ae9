#pragma once
// A few seven-segment positions drawn from a background picture and the keypad display's glyph
// strip; shows two-digit values with a leading zero.
#include "platform/gui/MessageWindow.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class CVTDigitalCtrl : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr int kMaxPositions = 14;
    static constexpr unsigned char kBlank = 10;

    explicit CVTDigitalCtrl(QWidget* parent = nullptr);

    // Returns what LoadBitmaps returns.
    int Init(int count, int backgroundId, int glyphId);
    // 1 when a picture is missing; else the window takes the background's size and 0.
    int LoadBitmaps(int backgroundId, int glyphId);
    // show: the value's tens at the position and units at the next (0 to 9 with a leading 0);
    // not show: positions 0 to 2 blank.
    void SetValue(int position, int value, bool show);

    const std::array<unsigned char, kMaxPositions>& Codes() const { return m_codes; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool SetCode(int position, int code);

    int m_count = 0;
    std::array<unsigned char, kMaxPositions> m_codes{};
    QPixmap m_background;
    QPixmap m_glyphs;
};
