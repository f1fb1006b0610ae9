#pragma once
// The small input box of the SINUMERIK screen: an optional title bar, a label and one input line.
// The diagnosis area's password entries and the machine-data search type into it; it only
// collects text (no password is kept or compared anywhere: the simulated controller has no access
// levels). Its window is C802SEnterPSWDWindow.
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <string>

class C802SEnterPSWD {
public:
    static constexpr int kTemplateId = 3404;

    C802SEnterPSWD();

    void SetTexts(const std::string& title, const std::string& label, int showTitle);
    void InputChar(char c);
    void DeleteChar();
    void CursorLeft();
    void CursorRight();
    // Empty and active again.
    void ClearInput();
    const std::string& Text() const { return m_line.m_strText; }

    std::string m_strTitle;
    std::string m_strLabel;
    int m_bShowTitle = 0;
    sinumerik::SinumerikInputLine m_line;
};
