/*
 * Lets the user set four overcut and undercut percentages, and carries a total score through
 * controls that stay hidden. The constructor creates the controls, OnInitDialog fills them from
 * the public members, and accept takes the values back from the edits. Control ids link these
 * steps, since Edit and Spin look a control up by its id. accept stores the results only after
 * each field has passed its check, so a refused OK leaves the members unchanged.
 */
#include "sharedlib/dialogs/WPGradeStdSetDg.h"

#include "platform/Numbers.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/UpDownCtrl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

enum : int {
    IDC_TOTAL = 1433,
    IDC_TOTAL_SPIN = 1434,
    IDC_TOTAL_LABEL = 1432,
    IDC_AREA_OVER = 1545,
    IDC_AREA_UNDER = 1546,
    IDC_AREA_OVER_SPIN = 1553,
    IDC_AREA_UNDER_SPIN = 1554,
    IDC_VOLUME_OVER = 1555,
    IDC_VOLUME_UNDER = 1556,
    IDC_VOLUME_OVER_SPIN = 1557,
    IDC_VOLUME_UNDER_SPIN = 1558,
};

}  // namespace

CWPGradeStdSetDg::CWPGradeStdSetDg(QWidget* parent) : CLumoDialog("CWPGRADESTDSETDG", IDD, parent) {
    SetTemplate(250, 176);
    auto* note = AddControl<QLabel>(1416, 7, 7, 236, 26, "IDC_CUTSCORE_STATIC");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The total's controls are created although hidden, because OnInitDialog fills them and accept
    // reads the total from the edit.
    AddControl<QLabel>(IDC_TOTAL_LABEL, 150, 7, 40, 8, "IDC_OVERROLL_STATIC")->hide();
    AddControl<QLineEdit>(IDC_TOTAL, 192, 5, 40, 12)->hide();
    AddControl<CUpDownCtrl>(IDC_TOTAL_SPIN, 232, 5, 10, 12)->hide();
    struct Row {
        int label, edit, spin, percent;
        const char* labelKey;
        const char* percentKey;
    };
    // Builds one group of two rows. With y = 36 the group box covers 36 to 86, the first row
    // starts at 50 and the second, 18 further down, at 68.
    auto rows = [this](int group, const char* groupKey, int y, Row first, Row second) {
        AddControl<QGroupBox>(group, 7, y, 236, 50, groupKey);
        int rowY = y + 14;
        for (const Row& r : {first, second}) {
            AddControl<QLabel>(r.label, 14, rowY + 2, 92, 8, r.labelKey);
            AddControl<QLineEdit>(r.edit, 108, rowY, 36, 12);
            AddControl<CUpDownCtrl>(r.spin, 144, rowY, 10, 12);
            AddControl<QLabel>(r.percent, 157, rowY + 2, 82, 8, r.percentKey);
            rowY += 18;
        }
    };
    rows(1601, "IDC_SQUARE_STATIC", 36,
         {1602, IDC_AREA_OVER, IDC_AREA_OVER_SPIN, 1605, "IDC_SOVERCUT_STATIC", "IDC_SOOCCUR_STATIC"},
         {1608, IDC_AREA_UNDER, IDC_AREA_UNDER_SPIN, 1604, "IDC_SUNDERCUT_STATIC", "IDC_SUOCCUR_STATIC"});
    rows(1600, "IDC_VOLUME_STATIC", 92,
         {1603, IDC_VOLUME_OVER, IDC_VOLUME_OVER_SPIN, 1606, "IDC_VOVERCUT_STATIC", "IDC_VOOCCUR_STATIC"},
         {1609, IDC_VOLUME_UNDER, IDC_VOLUME_UNDER_SPIN, 1607, "IDC_VUNDERCUT_STATIC", "IDC_VUOCCUR_STATIC"});
    AddControl<QPushButton>(kt::IDOK, 124, 152, 50, 14);
    AddControl<QPushButton>(kt::IDCANCEL, 186, 152, 50, 14);
}

QLineEdit* CWPGradeStdSetDg::Edit(int id) const { return Item<QLineEdit>(id); }
CUpDownCtrl* CWPGradeStdSetDg::Spin(int id) const { return Item<CUpDownCtrl>(id); }

bool CWPGradeStdSetDg::OnInitDialog() {
    const std::pair<int, int> buddies[] = {{IDC_TOTAL_SPIN, IDC_TOTAL},         {IDC_AREA_OVER_SPIN, IDC_AREA_OVER},
                                           {IDC_AREA_UNDER_SPIN, IDC_AREA_UNDER}, {IDC_VOLUME_OVER_SPIN, IDC_VOLUME_OVER},
                                           {IDC_VOLUME_UNDER_SPIN, IDC_VOLUME_UNDER}};
    for (auto [spin, edit] : buddies) {
        Spin(spin)->SetBuddy(Edit(edit));
        // The percentages get a spin range of 0 to 20, while accept tests against kPenaltyMax, so
        // 35 in an edit is still accepted.
        if (spin == IDC_TOTAL_SPIN) Spin(spin)->SetRange(kTotalMin, kTotalMax);
        else Spin(spin)->SetRange(0, kSpinMax);
    }
    CLumoDialog::OnInitDialog();
    // The total cannot be edited here, so a caller's total out of range would make OK impossible.
    const int total = std::clamp(m_nTotal, kTotalMin, kTotalMax);
    // A total of 250 becomes 200, and the default 0 becomes 10. The message needs both numbers, so
    // it comes before the assignment.
    if (total != m_nTotal) {
        Message("TOTALCLAMPED", {m_nTotal, total});
        m_nTotal = total;
    }
    Edit(IDC_TOTAL)->setText(QString::number(m_nTotal));
    Edit(IDC_AREA_OVER)->setText(FormatNumber(m_dAreaOvercut));
    Edit(IDC_VOLUME_OVER)->setText(FormatNumber(m_dVolumeOvercut));
    Edit(IDC_AREA_UNDER)->setText(FormatNumber(m_dAreaUndercut));
    Edit(IDC_VOLUME_UNDER)->setText(FormatNumber(m_dVolumeUndercut));
    return true;
}

// Both bounds are themselves accepted. value is written only on success, so the caller's variable
// keeps its content after a refusal.
bool CWPGradeStdSetDg::ReadInRange(int id, double lower, double upper, double& value) {
    QLineEdit* edit = Edit(id);
    double read = 0;
    if (!ReadNumber(edit, read)) return false;
    if (read < lower || read > upper) {
        Message("OUTOFRANGE", {lower, upper});
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = read;
    return true;
}

void CWPGradeStdSetDg::accept() {
    double total = 0, areaOver = 0, volumeOver = 0, areaUnder = 0, volumeUnder = 0;
    if (!ReadInRange(IDC_TOTAL, kTotalMin, kTotalMax, total)) return;
    // The range check lets 100.5 through; it is refused here, so the cast to int below loses
    // nothing.
    if (std::floor(total) != total) {
        kt::MessageBox(lumo::LangText(kGlobals, "NOTNUMBER"));
        return;
    }
    // The || chain stops at the first field that fails, so one OK gives at most one range message.
    // Both overcut fields come before the undercut fields.
    if (!ReadInRange(IDC_AREA_OVER, 0, kPenaltyMax, areaOver) || !ReadInRange(IDC_VOLUME_OVER, 0, kPenaltyMax, volumeOver) ||
        !ReadInRange(IDC_AREA_UNDER, 0, kPenaltyMax, areaUnder) ||
        !ReadInRange(IDC_VOLUME_UNDER, 0, kPenaltyMax, volumeUnder))
        return;
    m_nTotal = static_cast<int>(total);
    m_dAreaOvercut = areaOver;
    m_dVolumeOvercut = volumeOver;
    m_dAreaUndercut = areaUnder;
    m_dVolumeUndercut = volumeUnder;
    CLumoDialog::accept();
}
