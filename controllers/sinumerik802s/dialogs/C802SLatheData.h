#pragma once
// The machine data of the SINUMERIK 802S/802C and its list on the diagnosis screen. One INI image
// holds Infor/dialdata.ini (lists, types, units, texts and factory values) and every value changed
// since; it is never written back, the values travel in lab files. The list shows one section at
// a time, six items per page, and stores every keystroke of an edit at once. The panel owns it,
// routes its keys here and answers the host calls; C802SLatheDataWindow draws it (template 6113).
//
// Sections: 0 "COMMDATA", 1 the axis section ("AXISXDATA", "AXISYDATA", "AXISZDATA",
// "AXISSPDATA"), 2 "OTHERDATA", 3 "DISPDATA". Modes: 0-3 those lists, 4 number entry for a search
// (in the list it began from), 5 data activation requested (from the general list).
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"
#include "controllers/sinumerik802s/core/SinumerikMachineDataFile.h"

#include <array>
#include <string>

class ISinumerikDialogHost;

class C802SLatheData : public CSinumerikMachineDataFile {
public:
    static constexpr int kTemplateId = 6113;
    static constexpr int kRows = 6;
    // A list never holds more, whatever its ITEMNUM says.
    static constexpr int kMaxItems = 1000;

    struct Row {
        int shown = 0;
        std::string number;  // the data number, cut to five characters
        sinumerik::SinumerikInputLine value;
        std::string unit;
        std::string e;
    };

    C802SLatheData();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }
    // Where LoadDefinitions reads (Infor/dialdata.ini of the program folder by default).
    void SetDefinitionsPath(std::string path) { m_strPath = std::move(path); }

    // ---- the store -----------------------------------------------------------------------------
    // Reads the definitions file into the image: every key the file holds takes the file's text
    // (factory values come back), others stay. 0 and the image untouched when it does not read.
    int LoadDefinitions();
    int SaveDefinitions();
    int GetDataInt(const std::string& section, const std::string& number, int& value, int& isInteger) {
        return GetIntValue(section, number, value, isInteger);
    }
    int GetDataFloat(const std::string& section, const std::string& number, double& value) {
        return GetFloatValue(section, number, value);
    }
    // INT: the integer the text begins with (0 when none); other types: the text unchanged.
    int SetDataValue(const std::string& section, const std::string& number, const std::string& text);
    int SetValue(const std::string& section, const std::string& number, const std::string& text) override {
        return SetDataValue(section, number, text);
    }
    void SetActivated(int flag);
    // The values and ranges of the PLC user data 14510[0..31]: 1 when every item was examined, 0
    // when it stopped at a malformed item or range. Sets the error flag and text below.
    int CheckPlcUserData();
    // First item of the current section whose data number (byNumber 1) or value text (0) is the
    // text exactly; -1 when none.
    int FindItem(const std::string& text, int byNumber);
    static int PlcDataErrorFlag();
    static const std::string& PlcDataErrorText();
    const std::array<int, 32>& PlcUserData() const { return m_plcUserData; }

    // Items of a section: ITEMNUM bounded by the ITEM keys present and by kMaxItems.
    int ItemCount(const std::string& section);
    std::string ItemNumber(const std::string& section, int item);
    std::string SectionOfList(int list) const;
    // The section the current mode works on.
    std::string CurrentSection() const;

    // ---- the list window --------------------------------------------------------------------------
    // Definitions, rows and the PLC check; 0 when the definitions do not read (every list empty).
    int OnInitDialog();
    // Refills the six rows from the image (also after a lab file brought values).
    void LoadMachineData() override;
    void OnSoftKey1();
    void OnSoftKey2();
    void OnSoftKey3();
    void OnSoftKey4() {}
    void OnSoftKey5();
    void ToggleSoftKeyBar();
    void CancelInput();
    void MoveUp(int page);
    void MoveDown(int page);
    void CursorLeft();
    void CursorRight();
    void DeleteChar();
    void InputChar(char c);
    void SetSoftKeys();
    void ShowInputBox();
    void UpdateTitle();
    void Reset();
    // Leaving the diagnosis area ends an activation request and a number entry.
    void LeaveArea();

    std::string Text(const char* key) const;

    int m_nMode = 0;
    int m_nSearchMode = 0;
    int m_nAxis = 0;
    int m_nCurItem = 0;
    int m_nTopItem = 0;
    int m_bExtBar = 0;
    int m_nTitleKind = 1;

    // What the window shows.
    std::array<Row, kRows> m_rows;
    std::string m_strTitle;
    std::string m_strAxisLetter = "X";
    int m_bAxisLetterShown = 0;
    std::string m_strDescription;
    int m_nScrollMax = 0;
    int m_nScrollPos = 0;
    // A failed search: the prompt line's text until the next key.
    int m_bNotFound = 0;

private:
    int SelectedRow() const { return m_nCurItem - m_nTopItem; }
    void SwitchList(int list);
    void Activate(int row);
    void DeactivateSelected();
    void SetDescription();
    // The typed row text stored by the datum's type; nothing for an unknown type.
    void StoreRowText(int row);
    // The selected value in its normal form, shown and stored again (before a move).
    void NormaliseSelected();
    std::string Type(const std::string& section, int item);
    std::string Key(const std::string& section, int item, const char* suffix);
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
    std::string m_strPath;
    std::array<int, 32> m_plcUserData{};
};
