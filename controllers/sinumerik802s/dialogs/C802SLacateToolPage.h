#pragma once
// Tool measuring: with the tool touching a reference surface, the geometry length along the
// chosen axis is L = P - R - O (machine position, typed reference value, offset of the chosen
// work offset G54-G57, 0 for G500), stored as length 1 (Z), 2 (Y) or 3 (X) of the tool edge.
// Its window is C802SLacateToolWindow (template 3310).
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <functional>
#include <string>

class ISinumerikDialogHost;

class C802SLacateToolPage {
public:
    static constexpr int kTemplateId = 3310;
    static constexpr int kSidePicture = 3311;  // X and Y
    static constexpr int kFacePicture = 3313;  // Z

    C802SLacateToolPage();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }
    void SetPositionSource(std::function<double(int axis)> position) { m_position = std::move(position); }

    void LoadTexts();
    void Open(int toolRow, int edge, int typeCode);
    void NextAxis();
    double Calculate();
    // Calculate, then the length into the table; nothing for a row or edge the table lacks.
    void StoreResult();
    void RefreshPosition();
    void MoveUp();
    void MoveDown();
    void CursorLeft();
    void CursorRight();
    void DeleteChar();
    void InputChar(char c);

    static bool ValidG(int g) { return g == 500 || (g >= 54 && g <= 57); }
    double Position(int axis) const { return m_position ? m_position(axis) : 0.0; }
    // O(g, axis): 0 for G500.
    static double Offset(int g, int axis);
    int Picture() const { return m_nMeasureAxis == 2 ? kFacePicture : kSidePicture; }

    int m_nToolRow = 1;
    int m_nEdge = 1;
    int m_nMeasureAxis = 0;
    int m_nLastG = 500;
    int m_nField = 0;
    sinumerik::SinumerikInputLine m_reference, m_workOffset;
    std::string m_strTitle, m_strToolLabel, m_strToolNumber, m_strAxisLabel, m_strPosition, m_strOfsLabel;
    std::string m_strOffsetValue, m_strResultLabel, m_strResult;
    int m_bOffsetGrey = 0;

private:
    int TypedG() const;
    void NormaliseWorkOffset();
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
    std::function<double(int)> m_position;
};
