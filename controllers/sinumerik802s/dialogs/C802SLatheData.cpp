#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/C802SEnterPSWD.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <strings.h>

namespace {

constexpr const char* kSection = "C802SLatheData";
constexpr const char* kAxisSections[4] = {"AXISXDATA", "AXISYDATA", "AXISZDATA", "AXISSPDATA"};
constexpr const char* kAxisLetters[4] = {"X", "Y", "Z", "SP"};
constexpr const char* kListTitles[4] = {"NORMALMACHINEDATA", "SELECTAXISDATA", "OHTERMACHINEDATA", "SHOWMACHINEDATA"};
constexpr int kTitleKinds[4] = {1, 2, 3, 5};

int g_plcDataError = 0;
std::string g_plcDataErrorText;

long long LeadingInt(const std::string& text) {
    long long value = 0;
    if (kt::ParseIntPrefix(text, value) == 0) return 0;
    return std::clamp<long long>(value, INT32_MIN, INT32_MAX);
}

// A datum's text in the current language: the English one under the key + "EN", the Chinese one
// under the key itself (and for any language the file has no text of).
std::string LanguageText(CIniFile& image, const std::string& section, const std::string& key) {
    if (g_LanguageIndex != 0) {
        std::string english = image.GetValue(section, key + "EN");
        if (!english.empty()) return english;
    }
    return image.GetValue(section, key);
}

}  // namespace

C802SLatheData::C802SLatheData() : m_strPath(DefaultPath()) {}

// ---- the store ---------------------------------------------------------------------------------

int C802SLatheData::LoadDefinitions() {
    CIniFile definitions;
    definitions.SetPath(m_strPath);
    if (!definitions.ReadFile()) return 0;
    CIniFile& image = GetMachineDataFile();
    image.SetPath(m_strPath);
    for (int k = 0; k < definitions.GetNumKeys(); ++k) {
        const std::string section = definitions.GetSectionName(k);
        for (int i = 0; i < definitions.GetNumValues(section); ++i) {
            const std::string name = definitions.GetKeyName(k, i);
            image.SetValue(section, name, definitions.GetValue(section, name));
        }
    }
    m_nScrollMax = ItemCount("COMMDATA");
    return 1;
}

int C802SLatheData::SaveDefinitions() { return GetMachineDataFile().WriteFile() ? 1 : 0; }

int C802SLatheData::SetDataValue(const std::string& section, const std::string& number, const std::string& text) {
    CIniFile& image = GetMachineDataFile();
    if (strcasecmp(image.GetValue(section, number + "DTYPE").c_str(), "INT") == 0)
        image.SetValueI(section, number + "D", int(LeadingInt(text)));
    else
        image.SetValue(section, number + "D", text);
    return 1;
}

void C802SLatheData::SetActivated(int flag) { GetMachineDataFile().SetValueI("GENERAL", "ACTIVED", flag ? 1 : 0); }

int C802SLatheData::PlcDataErrorFlag() { return g_plcDataError; }
const std::string& C802SLatheData::PlcDataErrorText() { return g_plcDataErrorText; }

int C802SLatheData::CheckPlcUserData() {
    g_plcDataError = 0;
    g_plcDataErrorText.clear();
    CIniFile& image = GetMachineDataFile();
    auto record = [](const std::string& number, const std::string& error) {
        g_plcDataError = 1;
        g_plcDataErrorText += number + ": " + error + "\n";
    };
    const int n = ItemCount("COMMDATA");
    for (int k = 0; k < n; ++k) {
        const std::string number = ItemNumber("COMMDATA", k);
        if (number.rfind("14510", 0) != 0) continue;
        const std::string tail = number.substr(5);
        if (tail.size() < 3) return 0;
        long long index = -1;
        const std::string inner = tail.substr(1, tail.size() - 2);
        if (kt::ParseIntPrefix(inner, index) == 0) index = 0;
        if (index < 0 || index > 31) return 0;
        const int v = int(LeadingInt(image.GetValue("COMMDATA", number + "D")));
        m_plcUserData[size_t(index)] = v;
        const std::string error = LanguageText(image, "COMMDATA", number + "ERROR");
        const std::string values = image.GetValue("COMMDATA", number + "VALUES");
        if (!values.empty()) {
            bool found = false;
            for (size_t from = 0; !found;) {
                const size_t comma = values.find(',', from);
                const std::string element = values.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                if (LeadingInt(element) == v) found = true;
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            if (!found) record(number, error);
        }
        const std::string domain = image.GetValue("COMMDATA", number + "DOMAIN");
        if (domain.empty()) continue;
        bool inside = false;
        for (size_t from = 0; !inside;) {
            const size_t bar = domain.find('|', from);
            const std::string range = domain.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            const size_t comma = range.find(',');
            if (comma == std::string::npos) return 0;
            if (LeadingInt(range.substr(0, comma)) <= v && v <= LeadingInt(range.substr(comma + 1))) inside = true;
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        if (!inside) record(number, error);
    }
    return 1;
}

int C802SLatheData::FindItem(const std::string& text, int byNumber) {
    const std::string section = CurrentSection();
    const int count = ItemCount(section);
    for (int k = 0; k < count; ++k) {
        const std::string number = ItemNumber(section, k);
        if (byNumber ? number == text : GetMachineDataFile().GetValue(section, number + "D") == text) return k;
    }
    return -1;
}

int C802SLatheData::ItemCount(const std::string& section) {
    CIniFile& image = GetMachineDataFile();
    const int declared = std::min(image.GetValueI(section, "ITEMNUM"), kMaxItems);
    int n = 0;
    const int k = image.FindKey(section);
    while (n < declared && k >= 0 && image.FindValue(k, "ITEM" + std::to_string(n)) >= 0) ++n;
    return n;
}

std::string C802SLatheData::ItemNumber(const std::string& section, int item) {
    return GetMachineDataFile().GetValue(section, "ITEM" + std::to_string(item));
}

std::string C802SLatheData::SectionOfList(int list) const {
    switch (list) {
    case 0: return "COMMDATA";
    case 1: return kAxisSections[std::clamp(m_nAxis, 0, 3)];
    case 2: return "OTHERDATA";
    case 3: return "DISPDATA";
    default: return {};
    }
}

std::string C802SLatheData::CurrentSection() const {
    if (m_nMode == 4) return SectionOfList(m_nSearchMode);
    // The activation request comes from the general list, which stays on the screen.
    if (m_nMode == 5) return SectionOfList(0);
    return SectionOfList(m_nMode);
}

std::string C802SLatheData::Key(const std::string& section, int item, const char* suffix) {
    return ItemNumber(section, item) + suffix;
}

std::string C802SLatheData::Type(const std::string& section, int item) {
    return GetMachineDataFile().GetValue(section, Key(section, item, "DTYPE"));
}

// ---- the list window ---------------------------------------------------------------------------

std::string C802SLatheData::Text(const char* key) const { return g_LangMain.GetValueNoMark(kSection, key); }

void C802SLatheData::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

int C802SLatheData::OnInitDialog() {
    for (Row& row : m_rows) row.value.Deactivate();
    m_rows[0].value.Activate();
    if (!LoadDefinitions()) {
        Changed();
        return 0;
    }
    LoadMachineData();
    return CheckPlcUserData();
}

void C802SLatheData::LoadMachineData() {
    const std::string section = CurrentSection();
    const int n = ItemCount(section);
    CIniFile& image = GetMachineDataFile();
    for (int r = 0; r < kRows; ++r) {
        Row& row = m_rows[size_t(r)];
        const int item = m_nTopItem + r;
        row.shown = item < n ? 1 : 0;
        if (!row.shown) continue;
        const std::string number = ItemNumber(section, item);
        row.number = number;
        row.value.SetText(image.GetValue(section, number + "D"));
        row.unit = image.GetValue(section, number + "U");
        row.e = image.GetValue(section, number + "E");
        if (item == m_nCurItem) SetDescription();
    }
    if (n == 0) m_strDescription.clear();
    Changed();
}

void C802SLatheData::SetDescription() {
    const std::string section = CurrentSection();
    m_strDescription = m_nCurItem < ItemCount(section) ? " " + LanguageText(GetMachineDataFile(), section, Key(section, m_nCurItem, "MSG")) : "";
}

void C802SLatheData::Activate(int row) {
    for (Row& r : m_rows) r.value.Deactivate();
    m_rows[size_t(std::clamp(row, 0, kRows - 1))].value.Activate();
}

void C802SLatheData::DeactivateSelected() {
    const int row = SelectedRow();
    if (row >= 0 && row < kRows) m_rows[size_t(row)].value.Deactivate();
}

void C802SLatheData::SwitchList(int list) {
    m_strTitle = " " + Text(kListTitles[list]);
    m_nTitleKind = kTitleKinds[list];
    m_bAxisLetterShown = list == 1 ? 1 : 0;
    m_strAxisLetter = kAxisLetters[std::clamp(m_nAxis, 0, 3)];
    DeactivateSelected();
    m_nCurItem = m_nTopItem = 0;
    Activate(0);
    m_nMode = list;
    m_nScrollMax = ItemCount(SectionOfList(list));
    m_nScrollPos = 0;
    LoadMachineData();
    if (list == 1 && m_host) m_host->ShowContinueMark(1);
}

void C802SLatheData::OnSoftKey1() {
    m_bNotFound = 0;
    if (m_bExtBar && m_nMode >= 0 && m_nMode <= 2) {
        m_nSearchMode = m_nMode;
        m_nMode = 4;
    } else if (!(m_bExtBar && m_nMode == 3)) {
        SwitchList(0);
    }
    Changed();
}

void C802SLatheData::OnSoftKey2() {
    m_bNotFound = 0;
    if (m_bExtBar && m_nMode >= 0 && m_nMode <= 2) {
        m_nSearchMode = m_nMode;
        m_nMode = 4;
    } else if (!(m_bExtBar && m_nMode == 3)) {
        SwitchList(1);
    }
    Changed();
}

void C802SLatheData::OnSoftKey3() {
    m_bNotFound = 0;
    if (m_bExtBar && (m_nMode == 1 || m_nMode == 3)) {
        // The axis list steps forward; the display list (no caption there) steps back.
        m_nAxis = m_nMode == 1 ? (m_nAxis + 1) % 4 : (m_nAxis + 3) % 4;
        m_strAxisLetter = kAxisLetters[m_nAxis];
        const int n = ItemCount(kAxisSections[m_nAxis]);
        m_nScrollMax = n;
        // The spindle has fewer data than an axis: the selection stays inside the shorter list.
        if (m_nMode == 1 && n > 0 && m_nCurItem >= n) {
            DeactivateSelected();
            m_nCurItem = n - 1;
            m_nTopItem = std::max(0, n - kRows);
            Activate(SelectedRow());
        }
        m_nScrollPos = m_nCurItem;
        LoadMachineData();
    } else if (!(m_bExtBar && (m_nMode == 0 || m_nMode == 2))) {
        SwitchList(2);
    }
    Changed();
}

void C802SLatheData::OnSoftKey5() {
    m_bNotFound = 0;
    if (m_nMode == 3) return;
    if (m_nMode == 4) {
        C802SEnterPSWD* box = m_host ? &m_host->InputBox() : nullptr;
        const int k = box ? FindItem(box->Text(), 1) : -1;
        if (k >= 0) {
            DeactivateSelected();
            m_nCurItem = m_nTopItem = k;
            m_nScrollPos = k;
            Activate(0);
            LoadMachineData();
        } else {
            m_bNotFound = 1;
        }
        if (box) box->ClearInput();
        m_nMode = m_nSearchMode;
    } else if (m_bExtBar) {
        if (m_nMode == 0) m_nMode = 5;
    } else if (m_nMode != 5) {
        SwitchList(3);
    }
    Changed();
}

void C802SLatheData::ToggleSoftKeyBar() {
    m_bNotFound = 0;
    m_bExtBar = !m_bExtBar;
    Changed();
}

void C802SLatheData::CancelInput() {
    m_bNotFound = 0;
    if (m_nMode == 4) m_nMode = m_nSearchMode;
    else if (m_nMode == 5) m_nMode = 0;
    Changed();
}

void C802SLatheData::NormaliseSelected() {
    const int row = SelectedRow();
    if (row < 0 || row >= kRows) return;
    const std::string section = CurrentSection();
    const std::string type = Type(section, m_nCurItem);
    const std::string key = Key(section, m_nCurItem, "D");
    CIniFile& image = GetMachineDataFile();
    const std::string stored = image.GetValue(section, key);
    std::string text;
    if (type == "INT") text = kt::FormatInt(LeadingInt(stored));
    else if (type == "FLOAT") text = kt::FormatFixed(sinumerik::LeadingDoubleWithExponent(stored), 6);
    else if (type == "HEX" || type == "STR") text = stored;
    else return;
    DeactivateSelected();
    m_rows[size_t(row)].value.SetText(text);
    image.SetValue(section, key, text);
}

void C802SLatheData::MoveDown(int page) {
    m_bNotFound = 0;
    const int n = ItemCount(CurrentSection());
    if (!page && m_nCurItem + 1 >= n) return;
    if (page && m_nTopItem + kRows >= n) return;
    NormaliseSelected();
    DeactivateSelected();
    if (page) {
        m_nTopItem += kRows;
        m_nCurItem = m_nTopItem;
        Activate(0);
        LoadMachineData();
    } else if (SelectedRow() < kRows - 1) {
        ++m_nCurItem;
        Activate(SelectedRow());
    } else {
        ++m_nTopItem;
        ++m_nCurItem;
        Activate(kRows - 1);
        LoadMachineData();
    }
    SetDescription();
    m_nScrollPos = m_nCurItem;
    Changed();
}

void C802SLatheData::MoveUp(int page) {
    m_bNotFound = 0;
    if (m_nCurItem == 0) return;
    if (page && m_nTopItem <= kRows) return;
    NormaliseSelected();
    DeactivateSelected();
    if (page) {
        m_nTopItem = std::max(0, m_nTopItem - kRows);
        m_nCurItem = m_nTopItem;
        Activate(0);
        LoadMachineData();
    } else if (SelectedRow() > 0) {
        --m_nCurItem;
        Activate(SelectedRow());
    } else {
        m_nTopItem = std::max(0, m_nTopItem - 1);
        m_nCurItem = m_nTopItem;
        Activate(0);
        LoadMachineData();
    }
    SetDescription();
    m_nScrollPos = m_nCurItem;
    Changed();
}

void C802SLatheData::CursorLeft() {
    const int row = SelectedRow();
    if (row < 0 || row >= kRows) return;
    m_rows[size_t(row)].value.CursorLeft();
    Changed();
}

void C802SLatheData::CursorRight() {
    const int row = SelectedRow();
    if (row < 0 || row >= kRows) return;
    m_rows[size_t(row)].value.CursorRight();
    Changed();
}

void C802SLatheData::StoreRowText(int row) {
    const std::string section = CurrentSection();
    const std::string type = Type(section, m_nCurItem);
    const std::string& typed = m_rows[size_t(row)].value.m_strText;
    std::string text;
    if (type == "INT") text = kt::FormatInt(LeadingInt(typed));
    // What makes no finite number ("inf", "nan", "1e999") stores 0, as letters do.
    else if (type == "FLOAT") text = kt::FormatFixed(sinumerik::LeadingDoubleWithExponent(typed), 6);
    else if (type == "HEX") text = typed.substr(0, typed.find('H')) + "H";
    else if (type == "STR") text = typed;
    else return;
    GetMachineDataFile().SetValue(section, Key(section, m_nCurItem, "D"), text);
}

void C802SLatheData::DeleteChar() {
    m_bNotFound = 0;
    if (m_nMode == 4) {
        if (m_host) m_host->InputBox().DeleteChar();
        Changed();
        return;
    }
    const int row = SelectedRow();
    if (row < 0 || row >= kRows || m_nCurItem >= ItemCount(CurrentSection())) return;
    m_rows[size_t(row)].value.DeleteChar();
    StoreRowText(row);
    Changed();
}

void C802SLatheData::InputChar(char c) {
    m_bNotFound = 0;
    if (m_nMode == 4) {
        if (m_host) m_host->InputBox().InputChar(c);
        Changed();
        return;
    }
    const int row = SelectedRow();
    if (row < 0 || row >= kRows || m_nCurItem >= ItemCount(CurrentSection())) return;
    const std::string type = Type(CurrentSection(), m_nCurItem);
    if (type == "HEX" && c != '0' && c != '1') return;
    if (type != "INT" && type != "FLOAT" && type != "HEX" && type != "STR") return;
    m_rows[size_t(row)].value.InsertChar(c);
    // INT and FLOAT are stored converted; HEX and STR as typed.
    if (type == "INT" || type == "FLOAT") StoreRowText(row);
    else GetMachineDataFile().SetValue(CurrentSection(), Key(CurrentSection(), m_nCurItem, "D"), m_rows[size_t(row)].value.m_strText);
    Changed();
}

void C802SLatheData::SetSoftKeys() {
    if (!m_host) return;
    static const char* const kNormal[5] = {"NORMALDATA", "AXISDATA", "OTHERDATA", nullptr, "SHOWDATA"};
    static const char* const kExtended[5] = {"SEARCH", "SEARCHCON", nullptr, nullptr, "DATAACTIVE"};
    static const char* const kExtendedAxis[5] = {"SEARCH", "SEARCHCON", "AXISP", "AXISM", "DATAACTIVE"};
    static const char* const kExtendedDisplay[5] = {"SEARCH", "SEARCHCON", nullptr, nullptr, nullptr};
    static const char* const kEntry[5] = {"DATANO", "DATANAME", nullptr, nullptr, "CONFIRM"};
    const char* const* keys = kNormal;
    if (m_nMode == 4) keys = kEntry;
    else if (m_bExtBar) keys = m_nMode == 1 ? kExtendedAxis : m_nMode == 3 ? kExtendedDisplay : kExtended;
    for (int i = 0; i < 5; ++i) m_host->SetSoftKeyText(i + 1, keys[i] ? Text(keys[i]) : "");
}

void C802SLatheData::ShowInputBox() {
    if (!m_host) return;
    m_host->ShowRecallMark(1);
    m_host->ShowContinueMark(1);
    if (m_nMode == 4) {
        m_host->InputBox().SetTexts(Text("FINDMACHINEPARAM"), Text("INPUTNUMBER"), 1);
        m_host->ShowInputBox(1);
    } else {
        m_host->ShowInputBox(0);
    }
}

void C802SLatheData::UpdateTitle() {
    switch (m_nTitleKind) {
    case 2: m_strTitle = " " + Text(kListTitles[1]); break;
    case 3: m_strTitle = " " + Text(kListTitles[2]); break;
    case 5: m_strTitle = " " + Text(kListTitles[3]); break;
    default: m_strTitle = " " + Text(kListTitles[0]); break;
    }
    // The datum's description is in the screen's language too.
    if (m_nCurItem < ItemCount(CurrentSection())) SetDescription();
    Changed();
}

void C802SLatheData::Reset() {
    m_bExtBar = 0;
    m_nAxis = 0;
    m_bNotFound = 0;
    SwitchList(0);
}

void C802SLatheData::LeaveArea() {
    m_bNotFound = 0;
    if (m_nMode == 4) m_nMode = m_nSearchMode;
    if (m_nMode == 5) m_nMode = 0;
    if (m_host) m_host->ShowInputBox(0);
    Changed();
}
