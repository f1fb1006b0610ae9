#pragma once
// The choice of an SRDCN turning-tool holder from "tools/turn/SRDCN.ini" of the data folder, with
// the data of its insert; seven dimensions of the holder and insert are handed back.
#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/dialogs/LumoDialog.h"

class CReportList;
class QLabel;

class LUMO_API CSRDCNToolDlg : public CLumoDialog {
public:
    enum { IDD = 1563, IDC_LIST = 1566, IDC_INFO = 1578 };
    static constexpr int kMaxHolders = 10000;

    CSRDCNToolDlg();
    // The click on the list: the first selected row's holder and its insert.
    // The insert data of a holder row in the information text.
    void ShowInsertData(int row);
    void OnClickList();
    CReportList* List() const { return m_list; }
    std::string InformationText() const { return m_info; }

    double m_a = 0, m_b = 0, m_L = 0, m_h = 0, m_d = 0, m_s = 0, m_d1 = 0;

protected:
    bool OnInitDialog() override;
    // A word of the information text (CP936): "TOOLSTYPE", "INSERTTYPE" or "MATERIAL".
    virtual std::string Word(const std::string& key) const { return Text(key); }

private:
    CReportList* m_list;
    QLabel* m_infoLabel;
    std::vector<QLabel*> m_pictures;
    lumo::CIniFile m_catalogue;
    std::string m_info;
    int m_nCount = 0;
};

// a, b, L, h (holder) and d, s, d1 (insert) in and out; 1 after OK (all seven written), else 0.
LUMO_EXPORT int GetSRDCNToolParam(double* a, double* b, double* L, double* h, double* d, double* s, double* d1);
