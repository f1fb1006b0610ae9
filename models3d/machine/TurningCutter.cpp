/*
 * Sets up and copies the data of a turning cutter; no GL call is made here. A new cutter starts
 * with insert shape 6 and built-in materials, which the model file may then replace.
 */
#include "models3d/machine/TurningCutter.h"

#include <cstring>

CTurningCutter::CTurningCutter() {
    m_insert.m_nShape = 6;
    m_matBody1.Set(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.8f, 0.8f, 0.8f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 50.0f);
    m_matBody2.Set(0.3f, 0.3f, 0.3f, 0.5f, 0.2f, 0.2f, 0.2f, 0.5f, 0.2f, 0.2f, 0.2f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 20.0f);
    // A file without one of the keys keeps that material's built-in values.
    ReadModelMaterial("CUTTER", "MAT_BODY1", m_matBody1);
    ReadModelMaterial("CUTTER", "MAT_BODY2", m_matBody2);
}

// Fields are copied by hand, so a new one must be added here too. The list name stays 0 because
// the destructor deletes its list, and two owners would delete the same one.
CTurningCutter::CTurningCutter(const CTurningCutter& other)
    : m_insert(other.m_insert), m_matBody1(other.m_matBody1), m_matBody2(other.m_matBody2),
      m_dAngle1(other.m_dAngle1), m_dAngle2(other.m_dAngle2), m_dLength(other.m_dLength), m_dWidth(other.m_dWidth),
      m_dHeight(other.m_dHeight), m_dExtra1(other.m_dExtra1), m_dExtra2(other.m_dExtra2),
      m_dDiameter(other.m_dDiameter), m_dExtra3(other.m_dExtra3), m_dExtra4(other.m_dExtra4), m_nKind(other.m_nKind),
      m_dExtra5(other.m_dExtra5), m_nExtra1(other.m_nExtra1), m_nExtra2(other.m_nExtra2), m_nList(0) {
    std::memcpy(m_szName, other.m_szName, sizeof m_szName);
}
