#pragma once
// The calculation step of the zero-offset measurement: from the axis position, the radius (X, Y)
// or length 1 (Z) of the chosen tool edge with a sign, and a typed distance it computes
// R = S + P - M and stores it into one component of the settable zero offsets. Its window is
// C802SCaculateOrgWindow (template 3314).
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <array>
#include <functional>
#include <string>

class ISinumerikDialogHost;

class C802SCaculateOrg {
public:
    static constexpr int kTemplateId = 3314;

    C802SCaculateOrg();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }
    // The axis position P: the panel's machine position less the document's machine zero.
    void SetPositionSource(std::function<double(int axis)> position) { m_position = std::move(position); }

    void LoadTexts();
    void Open(int toolIndex, int offset, int axis);
    void NextOffset();
    void NextAxis();
    double Calculate();
    void Apply();
    void NextSign();
    void MoveUp();
    void MoveDown();
    void CursorLeft();
    void CursorRight();
    void DeleteChar();
    void InputChar(char c);
    void RefreshPosition();

    // The tool value of the table: geometry radius for X, Y, geometry length 1 for Z; 0 for a
    // tool or edge the table does not have.
    double ToolValue() const;
    double Position() const { return m_position ? m_position(m_nAxis) : 0.0; }

    int m_nToolIndex = 0;
    int m_nEdge = 1;
    int m_nOffset = 54;
    int m_nAxis = 0;
    int m_nField = 0;
    int m_nSign = 0;  // 0 " +", 1 " -", 2 none
    sinumerik::SinumerikInputLine m_edge, m_distance;
    // The texts of the window's cells by their control numbers' roles.
    std::string m_strTitle, m_strOffsetHeader, m_strAxisHeader, m_strPosHeader;
    std::string m_strOffsetName, m_strOffsetValue, m_strAxisName, m_strPosition;
    std::string m_strToolNumber, m_strEdgeLabel, m_strToolType, m_strValueLabel, m_strToolValue;
    std::string m_strDistanceLabel;
    std::array<std::string, 3> m_strSigns;

private:
    void ReadEdge();
    void ShowAxis();
    void ShowOffset();
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
    std::function<double(int)> m_position;
};
