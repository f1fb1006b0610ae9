#pragma once
// The standard sizes of six special milling tools (centre drill, countersink, chamfer mill,
// corner-rounding mill, dovetail mill, keyway cutter), each from its table
// "tools/mill/<kind>/tool.ini" of the data folder beside its picture. The row chosen is the tool
// number (1-based, 0 for none).
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/dialogs/LumoDialog.h"

class CReportList;
class QLabel;

class LUMO_API CGeneralToolParamDlg : public CLumoDialog {
public:
    enum { IDD = 103, IDC_PICTURE = 1123, IDC_LIST = 1124 };
    static constexpr int kFirstKind = 9, kLastKind = 14;
    static constexpr int kMaxRows = 10000;  // a larger count is a damaged table

    CGeneralToolParamDlg();

    int m_nToolKind = 0;
    int m_nToolNumber = 0;

    CReportList* List() const { return m_list; }
    QLabel* Picture() const { return m_picture; }
    // The caption key and table folder of the kind; both empty outside 9..14.
    static std::string CaptionKey(int kind);
    static std::string Folder(int kind);

protected:
    bool OnInitDialog() override;

private:
    void OnSelectionChanged();

    CReportList* m_list;
    QLabel* m_picture;
};

// The tool number (1-based row) in and out; 1 after OK, 0 on Cancel (the value untouched).
LUMO_EXPORT int GetGeneralToolParam(int kind, int* toolNumber);
