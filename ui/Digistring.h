#pragma once
// A short text shown as lit and unlit LED segments: digits, "-", blank, upper-case letters, "*",
// "+", "." and ":". Other characters take no room. Texts are single-byte; lower case is shown
// (and kept) in upper case.
#include "platform/TextFormat.h"
#include "platform/gui/Colors.h"
#include "ui/DigiChar.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CDigistring : public QWidget {
    Q_OBJECT
public:
    // Style bits.
    static constexpr int kCurved = 1;
    static constexpr int kDigits14 = 2;      // digits, minus and blank as 14-segment characters
    static constexpr int kProportional = 4;  // keep the design proportions, centred

    explicit CDigistring(QWidget* parent = nullptr);
    ~CDigistring() override;

    void SetDisplayText(const std::string& text);
    // printf-style; at most 255 characters are kept.
    void SetDisplayTextFormat(std::string_view format, std::initializer_list<kt::FormatArg> args);
    void SetSegmentColors(kt::COLORREF off, kt::COLORREF on);
    void SetBackgroundColor(kt::COLORREF colour);
    // Fails (0) when the two sets overlap.
    int ChangeStyle(int remove, int add);

    const std::string& Text() const { return m_text; }
    int Style() const { return m_style; }
    kt::COLORREF OffColor() const { return m_offColor; }
    kt::COLORREF OnColor() const { return m_onColor; }

    // The character for a text character, or none for a character the display cannot show.
    static std::unique_ptr<CDigiChar> MakeChar(char c, int style);
    // The characters as the last paint built them, and the box each was drawn in.
    const std::vector<std::unique_ptr<CDigiChar>>& Characters() const { return m_chars; }
    std::vector<QRectF> CharacterBoxes() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Rebuild();

    std::string m_text = "EMPTY";
    bool m_rebuild = true;
    std::vector<std::unique_ptr<CDigiChar>> m_chars;
    kt::COLORREF m_offColor = 0x003400;
    kt::COLORREF m_onColor = 0x00FF00;
    kt::COLORREF m_bkColor = 0;
    int m_style = kProportional;
};
