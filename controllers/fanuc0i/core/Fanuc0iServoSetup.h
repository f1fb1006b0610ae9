#pragma once
// The servo set-up page of the parameter set-up menu without its window: the guidance screen (the
// items of "fanuc0im/DGNOS_ini/dgnos_servro_set2.ini", five a page, the values of one axis) and
// the parameter screen (ten servo parameters of X and Y in one list, of Z in another, bit
// parameters edited bit by bit), the soft-key states and the rules that store a typed value.
#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CIniFile;

namespace fanuc0i {

// The guidance screen's values by axis, for the program's life (nothing else reads them).
extern std::array<int, 3> g_servoAxisFlag;
extern std::array<std::array<int, 2>, 3> g_servoGearRatio;  // N, M
extern std::array<int, 3> g_servoItem6Value;
extern std::array<int, 3> g_servoDirection;  // 0 clockwise, 1 counter-clockwise
extern std::array<int, 3> g_servoItem8Value;

// A typed value of the guidance screen (screen 0: item 0-8) or of the parameter screen (screen 1:
// item 1-10, the ten parameters) for an axis: 1 when stored, 0 when refused.
int WriteServoValue(ISetupParams& params, int screen, int axis, int item, const std::string& text);

// The number of guidance items of a page definition, bounded to 0-64 (a value outside is told);
// -1 for a definition without GENERAL NUM.
int ReadServoItemCount(CIniFile& file);

class CServoSetup {
public:
    static constexpr int kParameters = 10, kMaxItems = 64;
    static constexpr int kParamNumbers[kParameters] = {2000, 2020, 2001, 1820, 2084, 2085, 2022, 2023, 2024, 1821};
    // `pmc` looks up section "PMC", `texts` the page's own section.
    using Lookup = std::function<std::string(const std::string&)>;
    CServoSetup(ISetupParams& params, Lookup pmc, Lookup texts);

    // The guidance items of a definition (made once; the names and help lines every time); false
    // and nothing changes for a bad definition.
    bool ReadPageDefinition(CIniFile& file);
    void RefreshParameterValues();
    void RefreshGuidanceValues();

    const std::vector<PMC>& ParameterRecords() const { return m_records; }
    const std::vector<_PARA_STATUS_>& GuidanceItems() const { return m_items; }
    bool ParameterScreen() const { return m_parameterScreen; }
    int ParameterList() const { return m_parameterList; }  // 0 X and Y, 1 Z
    int SoftKeyState() const { return m_softKeyState; }
    int ParameterRow() const { return m_parameterRow; }
    int ParameterColumn() const { return m_parameterColumn; }
    int GuidanceRow() const { return m_guidanceRow; }
    int GuidancePage() const { return m_guidancePage; }
    int Axis() const { return m_axis; }
    // 1 the whole cell, 2-9 its characters 0-7, while the cursor cell holds eight bits.
    int BitIndex() const { return m_bitIndex; }
    bool BitEdit() const;
    // The parameter screen's cursor cell.
    const std::string& CursorCell() const;
    // Soft keys 1-5: literal captions, or the language keys of the spindle page's section
    // (prefixed "@").
    std::array<std::string, 5> SoftKeys() const;

    // What PARAMETER WRITE allows: while it answers false nothing is written to a parameter (the
    // per-axis tables above still take their values). Unset, writing is allowed.
    void SetParameterWrite(std::function<bool()> enabled) { m_parameterWrite = std::move(enabled); }
    // The cursor is on a value kept in a parameter.
    bool WritesParameter() const;

    void ResetGuidanceCursor();
    void CursorUp();
    void CursorDown();
    void CursorLeft();
    void CursorRight();
    void PageUp();
    void PageDown();
    // INPUT and soft key 5; false when PARAMETER WRITE kept the text from a parameter, which
    // then stays typed.
    bool Input(const std::string& typed);
    // True: back to the menu.
    bool SoftKey1();
    void SoftKey2();
    void SoftKey3();
    void SoftKey4();
    void SoftKeyNext();
    void SoftKeyReturn();

private:
    std::string& Cell(int list, int row);
    void SetBit(const char* bit);
    void InputParameter(const std::string& text);
    bool MayWrite() const { return !m_parameterWrite || m_parameterWrite(); }
    int GuidanceItem() const { return m_guidancePage * 5 + m_guidanceRow; }
    ISetupParams& m_params;
    Lookup m_pmc, m_texts;
    std::function<bool()> m_parameterWrite;
    std::vector<PMC> m_records;
    std::vector<_PARA_STATUS_> m_items;
    bool m_parameterScreen = false;
    int m_parameterList = 0, m_softKeyState = 0, m_parameterRow = 0, m_parameterColumn = 0;
    int m_guidanceRow = 0, m_guidancePage = 0, m_guidanceItem = 1, m_axis = 0, m_bitIndex = 1;
};

}  // namespace fanuc0i
