#pragma once
// The first step of measuring a zero offset with a tool: the X values of the two offsets of the
// zero-offset page and the number of the tool that touches the workpiece. CheckTool hands the
// target offset (54 .. 57), the axis and the tool's table index to the calculation step. Its window
// is C802SToolCalOrgWindow (template 3315).
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <array>
#include <string>

class ISinumerikDialogHost;

class C802SToolCalOrg {
public:
    static constexpr int kTemplateId = 3315;

    C802SToolCalOrg();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }

    // page 0 / 1 and field 0 .. 5 of the zero-offset page.
    void Setup(int page, int field);
    // The tool's table index, -1 when the tool is missing or of a type that cannot measure (both
    // reported); offset and axis always get the target.
    int CheckTool(int& offset, int& axis);

    void InputChar(char c);
    void DeleteChar();
    void CursorRight();
    void CursorLeft();

    int m_nOffset = 54;
    int m_nAxis = 0;
    std::array<std::string, 2> m_strColumns{"G54", "G55"};
    std::array<std::string, 2> m_strValues{"0.000", "0.000"};
    sinumerik::SinumerikInputLine m_tool;

private:
    void Changed();
    ISinumerikDialogHost* m_host = nullptr;
};
