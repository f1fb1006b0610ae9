#pragma once
// The RS-232 settings form of the SINUMERIK data in/out area: five selection fields (device, baud
// rate, stop bits, parity, data bits), three hexadecimal input lines (XON, XOFF, end of
// transmission) and eight N/Y switches, with the panel's cursor moves between them. It imitates
// the controller's screen only: nothing is sent, stored or read elsewhere. Its window is
// C802SDISetWindow (template 3301).
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <array>
#include <string>
#include <vector>

class ISinumerikDialogHost;

class C802SDISetDlg {
public:
    static constexpr int kTemplateId = 3301;
    static constexpr int kFields = 16;

    struct Choice {
        std::vector<std::string> items;
        int current = 0;
    };

    C802SDISetDlg();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }

    void SetSoftKeys();
    void MoveUp();
    void MoveDown();
    void MoveRight();
    void MoveLeft();
    void NextItem();
    void DeleteChar();
    void InputChar(char c);

    // Fields 0-4 and 8-15.
    bool IsChoice(int field) const { return field < 5 || field > 7; }
    Choice& ChoiceOf(int field) { return field < 5 ? m_choices[size_t(field)] : m_switches[size_t(field - 8)]; }
    sinumerik::SinumerikInputLine& LineOf(int field) { return m_lines[size_t(field - 5)]; }

    int m_nCurField = 0;
    std::array<Choice, 5> m_choices;
    std::array<sinumerik::SinumerikInputLine, 3> m_lines;
    std::array<Choice, 8> m_switches;

private:
    void Go(int field);
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
};
