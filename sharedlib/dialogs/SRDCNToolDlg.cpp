/*
 * Lets the user pick a turning-tool holder from an ini catalogue and returns seven dimensions of
 * the holder and its insert. OnInitDialog loads the catalogue into the list, one row per holder
 * section, and keeps it loaded, because ShowInsertData and OnClickList look up the insert in it
 * later. Only a click on the list fills the dimension fields from the catalogue; GetSRDCNToolParam
 * seeds them from the caller and copies them back after OK.
 */
#include "sharedlib/dialogs/SRDCNToolDlg.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "sharedlib/dialogs/ReportList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// These serve as ini keys for columns 1 to 8, and the first six also as headings. OnClickList
// counts on a, b, L and h being the first four.
const char* const kHolderKeys[8] = {"a", "b", "L", "h", "f", "e", "Screw", "Wrench"};

struct PictureSpot {
    int id;
    const char* file;
    int x, y, w, h;
};
const PictureSpot kPictures[] = {
    {1588, "Tools/turn/SRDCNtoolpic.gif", 20, 415, 286, 155},
    {1584, "Tools/turn/SRDCNtool1.gif", 20, 26, 115, 142},
    {1587, "Tools/turn/SRDCNtool2.gif", 312, 415, 271, 62},
    {1586, "Tools/turn/SRDCNtool3.gif", 312, 482, 271, 89},
    {1570, "Tools/turn/SRDCNblade.gif", 250, 214, 333, 160},
};

}  // namespace

CSRDCNToolDlg::CSRDCNToolDlg() : CLumoDialog("CSRDCNTOOLDLG", IDD) {
    SetTemplate(400, 395);
    AddControl<QGroupBox>(1577, 7, 7, 386, 112, "IDC_TOOLTYPE_STATIC");
    AddControl<QGroupBox>(1574, 7, 121, 386, 122, "IDC_INSERTTYPE_STATIC");
    AddControl<QGroupBox>(1590, 7, 245, 386, 128, "IDC_TOOLILLUSTRATION_STATIC");
    m_list = AddControl<CReportList>(IDC_LIST, 93, 17, 293, 97);
    m_infoLabel = AddControl<QLabel>(IDC_INFO, 14, 131, 145, 105);
    m_infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_infoLabel->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    for (const PictureSpot& spot : kPictures) {
        // A placeholder rectangle; OnInitDialog sets the real one, in pixels, from kPictures.
        // m_pictures keeps the table's order so that both share an index.
        auto* picture = AddControl<QLabel>(spot.id, 0, 0, 10, 10);
        picture->setAlignment(Qt::AlignCenter);
        m_pictures.push_back(picture);
    }
    AddControl<QPushButton>(1, 283, 376, 50, 14);
    AddControl<QPushButton>(2, 343, 376, 50, 14);
    m_list->clicked = [this] { OnClickList(); };
}

bool CSRDCNToolDlg::OnInitDialog() {
    Relayout();
    const int w = m_list->ListWidth();
    m_list->DeleteAllItems();
    m_list->setColumnCount(0);
    // The widths are proportions rather than a fit: for w = 600 they add up to 3 * 120 + 6 * 50 =
    // 660, and FitColumns scales them once the rows are in.
    m_list->InsertColumn(0, Text("RGTSZ0"), w / 5);
    for (int c = 0; c < 6; ++c) m_list->InsertColumn(c + 1, kHolderKeys[c], w / 12);
    m_list->InsertColumn(7, Text("RGTSZ1"), w / 5);
    m_list->InsertColumn(8, Text("RGTSZ2"), w / 5);
    m_catalogue.Reset();
    m_catalogue.SetPath(kt::ResolvePath(lumo::DataPath("tools/turn/SRDCN.ini")));
    if (m_catalogue.ReadFile()) {
        m_nCount = std::min(m_catalogue.GetValueI("SRDCN", "SRDCNNUM"), kMaxHolders);
        // Sections are numbered from 1 and rows from 0, so row 0 shows SRDCN1; ShowInsertData and
        // OnClickList add the 1 back. A count of zero or less adds no rows.
        for (int i = 1; i <= m_nCount; ++i) {
            std::string section = "SRDCN" + std::to_string(i);
            // InsertItem clears the earlier selection, so of the rows 0, 2 and 4 only the last
            // stays selected.
            int row = m_list->InsertItem(i - 1, m_catalogue.GetValue(section, "NAME"), (i - 1) % 2 == 0);
            for (int c = 0; c < 8; ++c) m_list->SetItemText(row, c + 1, m_catalogue.GetValue(section, kHolderKeys[c]));
        }
    }
    m_list->FitColumns();
    m_info = kt::FormatText("%s:\n\n", {Word("TOOLSTYPE")});
    for (const std::string& label : {Word("INSERTTYPE"), std::string("d"), std::string("s"), std::string("d1"), Word("MATERIAL")})
        m_info += kt::FormatText("%10s :  \n", {label});
    m_infoLabel->setText(kt::FromCp936(m_info));
    // The row that opens selected shows its insert at once; the caller's values stay until a click.
    if (m_list->GetFirstSelected() >= 0) ShowInsertData(m_list->GetFirstSelected());
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const PictureSpot& spot = kPictures[i];
        m_pictures[i]->setGeometry(spot.x, spot.y, spot.w, spot.h);
        QPixmap picture(QString::fromStdString(kt::ResolvePath(lumo::DataPath(spot.file))));
        if (!picture.isNull()) m_pictures[i]->setPixmap(picture.scaled(spot.w, spot.h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return CLumoDialog::OnInitDialog();
}

void CSRDCNToolDlg::ShowInsertData(int row) {
    const std::string section = "SRDCN" + std::to_string(row + 1);
    // The holder's Insert entry names another section of the same file, and that section holds the
    // insert's data.
    const std::string insert = m_catalogue.GetValue(section, "Insert");
    m_info = kt::FormatText("%s: %s \n\n", {Word("TOOLSTYPE"), m_catalogue.GetValue(section, "NAME")});
    const std::pair<std::string, const char*> lines[] = {
        {Word("INSERTTYPE"), "NAME"}, {"d", "d"}, {"s", "s"}, {"d1", "d1"}, {Word("MATERIAL"), "MATERIAL"}};
    for (const auto& [label, key] : lines)
        m_info += kt::FormatText("%10s :  %s \n", {label, m_catalogue.GetValue(insert, key)});
    m_infoLabel->setText(kt::FromCp936(m_info));
}

void CSRDCNToolDlg::OnClickList() {
    const int row = m_list->GetFirstSelected();
    const std::string section = "SRDCN" + std::to_string(row + 1);
    const std::string insert = m_catalogue.GetValue(section, "Insert");
    ShowInsertData(row);
    double* holder[4] = {&m_a, &m_b, &m_L, &m_h};
    // A press beside the rows also arrives here, with row -1; the holder dimensions are then
    // parsed from empty text.
    for (int c = 0; c < 4; ++c) *holder[c] = kt::AtoF(row < 0 ? std::string() : m_list->GetItemText(row, c + 1));
    m_d = kt::AtoF(m_catalogue.GetValue(insert, "d"));
    m_s = kt::AtoF(m_catalogue.GetValue(insert, "s"));
    m_d1 = kt::AtoF(m_catalogue.GetValue(insert, "d1"));
}

// A null pointer gives 0 before any dialog opens. The arrays values and fields must list the seven
// dimensions in the same order, as they are copied by index.
int GetSRDCNToolParam(double* a, double* b, double* L, double* h, double* d, double* s, double* d1) {
    double* values[7] = {a, b, L, h, d, s, d1};
    for (double* v : values)
        if (!v) return 0;
    CModuleState state;
    CSRDCNToolDlg dialog;
    double* fields[7] = {&dialog.m_a, &dialog.m_b, &dialog.m_L, &dialog.m_h, &dialog.m_d, &dialog.m_s, &dialog.m_d1};
    for (int i = 0; i < 7; ++i) *fields[i] = *values[i];
    if (!lumo::RunModal(dialog)) return 0;
    for (int i = 0; i < 7; ++i) *values[i] = *fields[i];
    return 1;
}
