#pragma once
// The spindle set-up page of the parameter set-up menu without its window: seven spindle items
// over CNC parameters (the motor code 4133 with its motor's name, 3741, 3751 and bit 0 of 4002,
// 4010 and 4000), the spindle motor table of "fanuc0im/DGNOS_ini/dgnos_mainaxisset2.txt" six
// motors a page, a head/body view with its in-memory values, and the keys of the page.
#include "controllers/fanuc0i/core/Fanuc0iDiagnosis.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CIniFile;

namespace fanuc0i {

// The parameter store as the spindle and servo pages use it.
class ISetupParams {
public:
    virtual ~ISetupParams() = default;
    // axis 0-2 X, Y, Z; -1 the single value.
    virtual std::string DisplayText(int number, int axis) = 0;
    virtual int SetText(int number, int axis, const std::string& text) = 0;
    virtual void SetInt(int number, int value) = 0;
    virtual void SetBit(int number, int bit, int on) = 0;
    virtual void CacheSpindle() = 0;
};

// One setting item of the set-up pages.
struct _PARA_STATUS_ {
    int index = 0;
    std::string name;
    std::array<std::string, 4> tip;
    std::array<std::string, 3> valueText;
    int value = 0;
};

// The "&"-separated help text of an item as its four lines: the pieces before the first three
// "&", and the piece after the last one when there are at most three.
std::array<std::string, 4> SplitTip(const std::string& text);

// The spindle data file's counts and motors, every count bounded.
struct SpindleMotor {
    int code = 0;
    std::string name, amplifier;
};
struct SpindleData {
    static constexpr int kMaxItems = 64, kMaxRows = 999;
    int items = 0, heads = 0, bodies = 0;
    std::vector<SpindleMotor> motors;
};
// False for a file without a GENERAL NUM (nothing read). A count out of range is brought into it
// with a diagnostic line.
bool ReadSpindleData(CIniFile& file, SpindleData& out);

// The body rows' values, by body row (row 0 unused); kept until the program ends.
extern std::array<int, 6> g_spindleBodyValues;

class CSpindleSetup {
public:
    static constexpr int kTableRows = 6, kShownItems = 7;
    using Lookup = std::function<std::string(const std::string&)>;
    CSpindleSetup(ISetupParams& params, Lookup lookup) : m_params(params), m_lookup(std::move(lookup)) {}

    // The data file's content again: items from the parameters, head and body rows; false (and
    // nothing changes) for a bad file.
    bool LoadItems(CIniFile& file);

    const std::vector<_PARA_STATUS_>& Items() const { return m_items; }
    const std::vector<DGNOSMENU>& HeadRows() const { return m_head; }
    const std::vector<DGNOSMENU>& BodyRows() const { return m_body; }
    const SpindleData& Data() const { return m_data; }
    int TableRow() const { return m_tableRow; }
    int TablePage() const { return m_tablePage; }
    int TablePageCount() const { return m_tablePageCount; }
    int SelectedItem() const { return m_selectedItem; }
    bool SelectingMotor() const { return m_selectingMotor; }
    bool HeadBodyView() const { return m_headBodyView; }
    bool SecondSoftKeySet() const { return m_secondSet; }
    int BodyRow() const { return m_bodyRow; }

    // Texts of the main list (row 0 the heading, rows 1-7 the items), the tip lines and the
    // motor table (row 0 its page, row 1 the column names, rows 2-7 the motors).
    std::array<std::array<std::string, 3>, 8> MainRows() const;
    std::array<std::string, 4> TipLines() const;
    std::array<std::array<std::string, 3>, 8> TableRows() const;
    // The language keys of soft keys 1-5 ("" none).
    std::array<std::string, 5> SoftKeys() const;

    std::string FindMotorName(int code) const;
    void LocateMotor(int code);
    // A typed value (or the highlighted motor) on a main row or body row.
    void ApplySelection(int row, const std::string& text, int fallback);

    void CursorUp();
    void CursorDown();
    void PageUp();
    void PageDown();
    void Input(const std::string& text);
    // True: back to the menu.
    bool SoftKey1();
    void SoftKey2();
    void SoftKey4() { m_selectedItem = 0; }
    void SoftKey5(const std::string& text);
    void SoftKeyNext() { m_secondSet = !m_secondSet; }
    // True: the menu leaves the page (the second soft-key set is not shown after it).
    bool SoftKeyReturn();

private:
    const SpindleMotor* Motor(int k) const;  // 1-based
    _PARA_STATUS_* Item(int i) { return i >= 0 && i < int(m_items.size()) ? &m_items[size_t(i)] : nullptr; }
    void SetMotor(int code, const std::string& name);
    ISetupParams& m_params;
    Lookup m_lookup;
    SpindleData m_data;
    std::vector<_PARA_STATUS_> m_items;
    std::vector<DGNOSMENU> m_head, m_body;
    int m_tableRow = 0, m_tablePageCount = 0, m_tablePage = 0, m_selectedItem = 0;
    bool m_selectingMotor = false, m_headBodyView = false, m_codeRowSelected = true, m_secondSet = false;
    int m_bodyRow = 1;
};

}  // namespace fanuc0i
