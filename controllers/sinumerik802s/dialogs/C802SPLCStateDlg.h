#pragma once
// The PLC status page of the SINUMERIK screen and the simulated PLC image behind it: the input
// bytes IB0, IB1 and the output byte QB0 as strings of eight "0"/"1" characters in an in-memory
// copy of Infor/PLC.ini (never written back). Named signals of the panel, its keys and the lab's
// limit switches set their characters whether the page shows or not; six rows show the value of
// the address typed into them. Its window is C802SPLCStateWindow (template 6147).
#include "common/IniFile.h"
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <array>
#include <string>

class ISinumerikDialogHost;

class C802SPLCStateDlg {
public:
    static constexpr int kTemplateId = 6147;
    static constexpr int kRows = 6;

    struct Row {
        sinumerik::SinumerikInputLine address;
        std::string format;
        std::string value;
    };

    C802SPLCStateDlg();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }
    // Reads the image (Infor/PLC.ini of the program folder by default); a missing file leaves it
    // empty. The three bytes the signals write are padded to eight characters.
    void OnInitDialog();
    void SetPath(std::string path) { m_strPath = std::move(path); }

    void InputChar(char c);
    void DeleteChar();
    void CursorRight();
    void CursorLeft();
    void MoveUp();
    void MoveDown();
    void ShowRowValue();
    void ClearRow();
    std::string ReadValue(const std::string& address);
    void RefreshValues();
    // A name outside the signal table changes nothing (the rows are still refreshed).
    void SetSignal(const std::string& name, int state);

    std::array<Row, kRows> m_rows;
    int m_nActiveRow = 0;

private:
    void Activate(int row);
    // The byte padded with "0" to at least eight characters.
    std::string Byte(const char* name);
    void Changed();

    CIniFile m_file;
    std::string m_strPath;
    ISinumerikDialogHost* m_host = nullptr;
};
