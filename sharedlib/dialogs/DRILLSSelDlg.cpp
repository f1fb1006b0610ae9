/*
 * Lets the user pick a drill in two steps. OnInitDialog fills the type list from the catalogue,
 * OnClickTypes loads the drills of the clicked type and its picture, and OnClickDrills turns the
 * clicked row into the two public numbers that GetDrillsParam copies out. One ini reader, m_file,
 * serves the catalogue and then the type files, so it is reset before it gets another path. OK is
 * enabled only while a drill row is chosen.
 */
#include "sharedlib/dialogs/DRILLSSelDlg.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "sharedlib/dialogs/ReportList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// Packed as 0x00BBGGRR, so the high byte FF is the blue part.
constexpr unsigned kBackground = 0xFFF7F7;  // RGB(247, 247, 255)
constexpr unsigned kText = 0xFF0000;        // RGB(0, 0, 255)

}  // namespace

std::string CDRILLSSelDlg::ProgramPath(const std::string& relative) const {
    return kt::ResolvePath(kt::JoinPath(m_programFolder, relative));
}

CDRILLSSelDlg::CDRILLSSelDlg() : CLumoDialog("CDRILLSSELDLG", IDD), m_programFolder(lumo::GetLibProgramFolder()) {
    SetTemplate(362, 248, "宋体", 9);
    setWindowTitle(QString::fromUtf8("钻头"));
    m_ok = AddControl<QPushButton>(1, 235, 227, 50, 14);
    AddControl<QPushButton>(2, 305, 227, 50, 14);
    AddControl<QGroupBox>(IDC_TYPE_GROUP, 7, 7, 348, 89, "IDC_TOOLS_DRILL_TYPE_S");
    AddControl<QGroupBox>(IDC_PAR_GROUP, 7, 101, 348, 122, "IDC_TOOLS_DRILL_PAR_S");
    m_types = AddControl<CReportList>(IDC_TYPES, 13, 18, 144, 73);
    m_drills = AddControl<CReportList>(IDC_DRILLS, 15, 111, 333, 105);
    m_picture = AddControl<QLabel>(IDC_PICTURE, 165, 22, 20, 20);
    m_picture->setAlignment(Qt::AlignCenter);
    m_types->clicked = [this] { OnClickTypes(); };
    m_drills->clicked = [this] { OnClickDrills(); };
}

bool CDRILLSSelDlg::OnInitDialog() {
    CLumoDialog::OnInitDialog();
    m_ok->setEnabled(false);  // until a drill has been chosen
    auto columns = [this](CReportList* list, bool drills) {
        list->DeleteAllItems();
        list->setColumnCount(0);
        const int w = list->ListWidth();
        if (drills) {
            // The number column takes a twelfth and the others share the rest. A width of 600
            // gives 50 and three times 183, so rounding down leaves the sum at 599 and the columns
            // never exceed the list.
            const int rest = (w - w / 12) / 3;
            list->InsertColumn(0, Text("NO"), w / 12);
            list->InsertColumn(1, Text("DRILL"), rest);
            list->InsertColumn(2, Text("DIA"), rest);
            list->InsertColumn(3, Text("LENGTH"), rest);
        } else {
            list->InsertColumn(0, Text("NO"), w / 5);
            list->InsertColumn(1, Text("DRILL"), w - w / 5);
        }
        list->SetColors(kText, kBackground);
    };
    columns(m_types, false);
    columns(m_drills, true);
    m_file.Reset();
    m_file.SetPath(ProgramPath("tools/Drills.ini"));
    if (!m_file.ReadFile()) return false;
    // Caps the count at the top only; a zero or negative count simply skips the loop.
    m_nTypes = std::min(m_file.GetValueI("Drill", "DrillsNUM"), kMaxEntries);
    for (int i = 1; i <= m_nTypes; ++i) {
        // Sections count from 1 and rows from 0, so "DrillsType1" lands in row 0. The last
        // argument is true for rows 0, 2, 4 and so on.
        int row = m_types->InsertItem(i - 1, std::to_string(i), (i - 1) % 2 == 0);
        m_types->SetItemText(row, 1, m_file.GetValue("DrillsType" + std::to_string(i), "NAME"));
    }
    m_types->FitColumns();
    return true;
}

// The drill list is emptied and OK disabled before the file is read, so when reading fails no
// drill of the former type can be confirmed.
void CDRILLSSelDlg::OnClickTypes() {
    m_drills->DeleteAllItems();
    m_ok->setEnabled(false);
    int row = m_types->GetFirstSelected();
    m_typeName = row < 0 ? std::string() : m_types->GetItemText(row, 1);
    m_file.Reset();
    m_file.SetPath(ProgramPath("Tools/" + m_typeName + ".ini"));
    if (!m_file.ReadFile()) return;
    int count = std::min(m_file.GetValueI("Drill", "DrillNUM"), kMaxEntries);
    for (int j = 1; j <= count; ++j) {
        // The type name doubles as file name and section prefix: drill 3 of a type "A" is section
        // "A3" in "Tools/A.ini".
        std::string section = m_typeName + std::to_string(j);
        int r = m_drills->InsertItem(j - 1, std::to_string(j), (j - 1) % 2 == 0);
        m_drills->SetItemText(r, 1, m_typeName);
        m_drills->SetItemText(r, 2, m_file.GetValue(section, "D"));
        m_drills->SetItemText(r, 3, m_file.GetValue(section, "L"));
    }
    m_drills->FitColumns();
    m_picture->clear();
    // The picture spans from just right of the type list to the right edge of the drill list. The
    // minimum of 1 keeps a usable size for the scaling below.
    const int left = m_types->geometry().right() + 6;
    const int width = std::max(1, m_drills->geometry().right() - left);
    const int height = std::max(1, m_types->height());
    m_picture->setGeometry(left, m_types->y(), width, height);
    QPixmap picture(QString::fromStdString(ProgramPath("Tools/" + m_typeName + ".gif")));
    if (!picture.isNull()) m_picture->setPixmap(picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The numbers are read back from the text in columns 2 and 3, so the column order set up in
// OnInitDialog must match.
void CDRILLSSelDlg::OnClickDrills() {
    int row = m_drills->GetFirstSelected();
    m_dDiameter = kt::AtoF(row < 0 ? std::string() : m_drills->GetItemText(row, 2));
    m_dLength = kt::AtoF(row < 0 ? std::string() : m_drills->GetItemText(row, 3));
    m_ok->setEnabled(row >= 0);
}

int GetDrillsParam(double* diameter, double* length) {
    if (!diameter || !length) return 0;
    // Declared before the dialog, so it is destroyed after it.
    CModuleState state;
    CDRILLSSelDlg dialog;
    if (!lumo::RunModal(dialog)) return 0;
    *diameter = dialog.m_dDiameter;
    *length = dialog.m_dLength;
    return 1;
}
