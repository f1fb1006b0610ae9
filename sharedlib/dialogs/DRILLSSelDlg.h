#pragma once
// The choice of a drill: a type from the catalogue "tools/Drills.ini" of the program folder, then
// one drill of that type from "Tools/<type>.ini"; its diameter and length are handed back as the
// files state them. Only mouse clicks load a type or take over a drill, and OK waits for a drill.
#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/dialogs/LumoDialog.h"

class CReportList;
class QLabel;

class LUMO_API CDRILLSSelDlg : public CLumoDialog {
public:
    enum { IDD = 1620, IDC_TYPES = 1617, IDC_DRILLS = 1618, IDC_PICTURE = 1619, IDC_TYPE_GROUP = 1099, IDC_PAR_GROUP = 1100 };
    static constexpr int kMaxEntries = 1000;  // larger counts are damaged catalogues

    CDRILLSSelDlg();

    // Clicks on the two lists (tests call them after selecting a row).
    void OnClickTypes();
    void OnClickDrills();

    CReportList* Types() const { return m_types; }
    CReportList* Drills() const { return m_drills; }
    QLabel* Picture() const { return m_picture; }

    double m_dDiameter = 0.0;
    double m_dLength = 0.0;
    // The folder the catalogue is read from: the running program's.
    std::string m_programFolder;

protected:
    bool OnInitDialog() override;

private:
    CReportList* m_types;
    CReportList* m_drills;
    QLabel* m_picture;
    std::string ProgramPath(const std::string& relative) const;

    class QPushButton* m_ok;
    lumo::CIniFile m_file;
    std::string m_typeName;
    int m_nTypes = 0;
};

// Diameter and length of the chosen drill; 1 after OK, 0 on Cancel (nothing written).
LUMO_EXPORT int GetDrillsParam(double* diameter, double* length);
