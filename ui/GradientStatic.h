#pragma once
// The colour preview of the 3-D view settings: one colour, or a vertical gradient of two, with
// the caption on a light yellow strip (top-left; for a gradient also bottom-left).
#include "platform/gui/Colors.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class CGradientStatic : public QWidget {
    Q_OBJECT
public:
    static constexpr kt::COLORREF kStripColor = 0xDBFFFF;
    static constexpr int kStripHeight = 15;

    explicit CGradientStatic(QWidget* parent = nullptr);

    // 6 bytes: top red, green, blue, then bottom red, green, blue (a gradient); 3 (or any other
    // count): one colour. Bytes past the sixth are ignored. Repaints at once.
    void SetColorBytes(const std::uint8_t* bytes, int count);
    // CP936 caption, shown by the next paint.
    void SetText(std::string text) { m_text = std::move(text); }

    bool IsGradient() const { return m_twoColors; }
    kt::COLORREF TopColor() const;
    kt::COLORREF BottomColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<std::uint16_t, 6> m_components{};
    bool m_twoColors = false;
    std::string m_text;
    QFont m_font;
};
