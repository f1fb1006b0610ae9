/*
 * Lets the user pick one row of a milling tool's size table in a modal dialog and hands back its
 * 1-based number. GetGeneralToolParam sets the kind and the caller's number before it runs the
 * dialog, since OnInitDialog needs both to load the table and preselect the row. From then on
 * OnSelectionChanged keeps the number in step with the list, and the caller's variable is written
 * after OK only.
 */
#include "sharedlib/dialogs/GeneralToolParamDlg.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "sharedlib/dialogs/ReportList.h"

#include <QLabel>

#include <algorithm>
#include <QPixmap>
#include <QPushButton>

namespace {

// What sets one kind apart. The column names serve twice: as headings of the list and as the value
// keys read from each section of the table.
struct ToolKind {
    const char* folder;
    const char* captionKey;
    std::vector<const char*> columns;  // after "NO"
};

// The order of the array is the numbering of the kinds: code 9 is entry 0, code 12 is entry 12 - 9
// = 3, cornerround. A new kind needs its entry at the matching place and kFirstKind or kLastKind
// moved with it. Codes outside the range give null, which the callers check.
const ToolKind* Kind(int code) {
    static const ToolKind kKinds[] = {
        {"centerdrill", "CENDRILL", {"A1", "A2", "d", "D", "h", "H"}},
        {"countersink", "COUNTERSINK", {"A", "d1", "d2", "D", "h", "H"}},
        {"chamfermill", "CHAMFERMILL", {"A", "d", "D", "h", "H"}},
        {"cornerround", "CORNERROUNDMILL", {"R", "d", "D", "h", "H"}},
        {"dovetailmill", "DOVETAILMILL", {"A", "d", "D", "h", "H"}},
        {"keywaycutter", "KEYWAYCUTTER", {"d", "D", "h", "H"}},
    };
    if (code < CGeneralToolParamDlg::kFirstKind || code > CGeneralToolParamDlg::kLastKind) return nullptr;
    return &kKinds[code - CGeneralToolParamDlg::kFirstKind];
}

}  // namespace

std::string CGeneralToolParamDlg::CaptionKey(int kind) {
    const ToolKind* k = Kind(kind);
    return k ? k->captionKey : "";
}

std::string CGeneralToolParamDlg::Folder(int kind) {
    const ToolKind* k = Kind(kind);
    return k ? k->folder : "";
}

CGeneralToolParamDlg::CGeneralToolParamDlg() : CLumoDialog("CGENERALTOOLPARAMDLG", IDD) {
    SetTemplate(388, 167);
    setWindowTitle(QStringLiteral("Tool"));
    AddControl<QPushButton>(1, 262, 149, 50, 16)->setText(QStringLiteral("OK"));
    AddControl<QPushButton>(2, 330, 149, 50, 16)->setText(QStringLiteral("Cancel"));
    m_picture = AddControl<QLabel>(IDC_PICTURE, 0, 0, 15, 13);
    m_picture->setAlignment(Qt::AlignCenter);
    m_list = AddControl<CReportList>(IDC_LIST, 117, 2, 263, 142);
    m_list->selectionMoved = [this] { OnSelectionChanged(); };
}

void CGeneralToolParamDlg::OnSelectionChanged() {
    // A negative row means that nothing is selected and gives 0; row 4 gives tool number 5.
    int row = m_list->GetFirstSelected();
    m_nToolNumber = row < 0 ? 0 : row + 1;
}

bool CGeneralToolParamDlg::OnInitDialog() {
    Relayout();
    // Blocks the list's Qt signals until the function returns, by the early return too; the tool
    // number is set explicitly below.
    QSignalBlocker quiet(m_list);
    m_list->DeleteAllItems();
    m_list->setColumnCount(0);
    const ToolKind* kind = Kind(m_nToolKind);
    if (kind) {
        const int columns = static_cast<int>(kind->columns.size()) + 1;
        // The extra NO column shares the width evenly: the six sizes of centerdrill make seven
        // columns.
        const int width = m_list->ListWidth() / columns;
        m_list->InsertColumn(0, "NO", width, CReportList::kCentre);
        for (int c = 1; c < columns; ++c) m_list->InsertColumn(c, kind->columns[c - 1], width, CReportList::kCentre);
        lumo::CIniFile table(kt::ResolvePath(lumo::DataPath(std::string("tools/mill/") + kind->folder + "/tool.ini")));
        // Without its table the dialog still opens, with the headings only and the caller's number.
        if (!table.ReadFile()) return false;
        // A count of 0 or less leaves the list empty. Section TOOL3 lands in row 2, which
        // OnSelectionChanged turns back into tool number 3.
        int rows = std::min(table.GetValueI("TOOL", "NUM"), kMaxRows);
        for (int r = 1; r <= rows; ++r) {
            std::string section = "TOOL" + std::to_string(r);
            int row = m_list->InsertItem(r - 1, std::to_string(r));
            for (int c = 1; c < columns; ++c) m_list->SetItemText(row, c, table.GetValue(section, kind->columns[c - 1]));
        }
        m_list->FitColumns();
    }
    // A number below 1 becomes 1, so OK without touching the list gives the first tool.
    if (m_nToolNumber < 1) {
        m_list->SelectRow(0);
        m_nToolNumber = 1;
    } else {
        m_list->SelectRow(m_nToolNumber - 1);
    }
    m_picture->setGeometry(m_picture->x(), m_picture->y(), 167, 269);
    if (kind) {
        QPixmap picture(QString::fromStdString(
            kt::ResolvePath(lumo::DataPath(std::string("Tools/mill/") + kind->folder + "/tool.gif"))));
        if (!picture.isNull()) m_picture->setPixmap(picture.scaled(167, 269, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The buttons' texts come from the library's table; the caption, unlike the other dialogs',
    // from the main language file, and the template's stays when that file cannot be read.
    const QString templateTitle = windowTitle();
    // The title is saved before this call and put back after it, so that a caption set here does
    // not last.
    ApplyCaptions();
    setWindowTitle(templateTitle);
    std::string langFile;
    GetLangFileName(kt::JoinPath(lumo::GetBaseFolder(), "lang", "lang_%s.ini"), langFile, lumo::GetLanguageIndex());
    lumo::CIniFile lang(kt::ResolvePath(langFile));
    if (!langFile.empty() && lang.ReadFile()) setWindowTitle(kt::FromCp936(lang.GetValue("TOOL", kind ? kind->captionKey : "")));
    return true;
}

int GetGeneralToolParam(int kind, int* toolNumber) {
    if (!toolNumber) return 0;
    // Built before the dialog and therefore destroyed after it.
    CModuleState state;
    CGeneralToolParamDlg dialog;
    dialog.m_nToolKind = kind;
    dialog.m_nToolNumber = *toolNumber;
    if (!lumo::RunModal(dialog)) return 0;
    *toolNumber = dialog.m_nToolNumber;
    return 1;
}
