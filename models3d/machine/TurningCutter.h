#pragma once
// The display model of one turning tool: a holder of one of ten kinds with its insert, or (kinds
// 2 and 7) a drill or a tap drawn as repeated flutes, compiled into one display list of the
// context current at BuildDisplayList and drawn from it.
#include "models3d/machine/ToolInsert.h"

class CTurningCutter {
public:
    static constexpr int kKindCount = 10;

    // The sizes of the table below; materials from "<program folder>/Model/Model.ini" (section
    // "CUTTER", keys "MAT_BODY1" and "MAT_BODY2"), else built-in greys.
    CTurningCutter();
    // Every field; the copy has no list until it builds its own.
    CTurningCutter(const CTurningCutter& other);
    CTurningCutter& operator=(const CTurningCutter&) = delete;
    // Deletes the list (its context must be current when one exists).
    virtual ~CTurningCutter();

    // Compiles the builder of the kind into a new list (after deleting the old one); another
    // kind gives an empty list. Kind 9 sets the diameter to twice the insert's size.
    void BuildDisplayList();
    void Draw();

    // The shank cylinder of the drill and the tap: L - 100 above L = 150, else L / 3 (0.333 L).
    double ShankLength() const { return m_dLength > 150.0 ? m_dLength - 100.0 : m_dLength * 0.333; }
    // The flute length of the drill and the tap: 100 above L = 150, else 0.666 L.
    double FluteLength() const { return m_dLength > 150.0 ? 100.0 : 0.666 * m_dLength; }

    CToolInsert m_insert;
    GLMaterial m_matBody1;  // the drill's flutes
    GLMaterial m_matBody2;  // holders and shanks
    double m_dAngle1 = 90.0, m_dAngle2 = 90.0;
    double m_dLength = 160.0;
    double m_dWidth = 30.0;
    double m_dHeight = 10.0;
    double m_dExtra1 = 50.0, m_dExtra2 = 50.0;
    double m_dDiameter = 30.0;
    double m_dExtra3 = 0.0, m_dExtra4 = 0.0;
    int m_nKind = 0;
    double m_dExtra5 = 0.0;
    int m_nExtra1 = 0, m_nExtra2 = 0;
    char m_szName[64] = {};
    unsigned m_nList = 0;

private:
    void BuildKind();
    void DrawHolderBox(double length, double width, double height) const;
    void DrawFlute(double faceDegrees, bool tap) const;
};
