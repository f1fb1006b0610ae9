/*
 * Shows a list of edge finders with a picture and a description that follow the selection.
 * OnInitDialog fills the list, finds the picture folder and calls ShowFinder for the preset; later
 * selection changes arrive in OnSelchangeList, which stores the row in m_nIndex and calls
 * ShowFinder again. m_nIndex is both the preset and the result, and it is a position in the sorted
 * list.
 */
#include "sharedlib/dialogs/EdgeFinderDlg.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/media/PictureCtrl.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CEdgeFinderDlg::CEdgeFinderDlg(QWidget* parent)
    : CLumoDialog("CEDGEFINDERDLG", IDD, parent), m_strProgramFolder(lumo::GetLibProgramFolder()) {
    SetTemplate(372, 262, "\xD0\xC2\xCB\xCE\xCC\xE5", 9);  // "新宋体"
    AddControl<QPushButton>(1, 285, 131, 61, 14);
    AddControl<QPushButton>(2, 285, 151, 61, 14);
    m_list = AddControl<QListWidget>(1560, 271, 39, 96, 84);
    m_list->setSortingEnabled(true);
    m_picture = AddControl<CPictureCtrl>(1562, 5, 5, 16, 15);
    m_description = AddControl<QLabel>(1581, 271, 5, 96, 32);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setWordWrap(true);
    // Four lines in the template's 32 dialog units.
    QFont small = m_description->font();
    small.setPixelSize(11);
    m_description->setFont(small);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { OnSelchangeList(); });
}

std::string CEdgeFinderDlg::FindPictureFolder(const std::string& programFolder) {
    // A "common" folder counts when it holds the finders' pictures, so that a folder of that name
    // that is no data folder (a build tree's) is never taken.
    auto candidate = [](const std::string& base) {
        if (base.empty()) return std::string();
        const std::string common = kt::JoinPath(base, "common");
        return kt::PathExists(kt::ResolvePath(kt::JoinPath(common, "tools/mill/edge_finder"))) ? common : std::string();
    };
    // For a program in "/a/b/bin" the folders tried are "/a/b/common" and "/a/common", and the
    // second wins when both hold the pictures. When parent and grandparent are the same folder,
    // the second try is skipped.
    const std::string parent = kt::ParentPath(programFolder);
    const std::string grandparent = kt::ParentPath(parent);
    std::string folder = candidate(parent);
    if (grandparent != parent && !candidate(grandparent).empty()) folder = candidate(grandparent);
    return folder;
}

std::string CEdgeFinderDlg::PictureFile(const std::string& folder, int index, bool metric) {
    // Files are numbered from 1: index 0 gives "finder1.gif" and index 2 "finder3.gif", or
    // "finder1_in.gif" and "finder3_in.gif" for inch. Index 3 and anything out of range give
    // number 4.
    const int number = index >= 0 && index <= 2 ? index + 1 : 4;
    return kt::JoinPath(folder, kt::FormatText(metric ? "tools/mill/edge_finder/finder%d.gif" : "tools/mill/edge_finder/finder%d_in.gif",
                                               {number}));
}

QString CEdgeFinderDlg::Description() const { return m_description->text(); }

bool CEdgeFinderDlg::OnInitDialog() {
    {
        // Filling and presetting the list is no choice of the user.
        QSignalBlocker quiet(m_list);
        m_list->clear();
        // The order here does not matter, as the list sorts by text: "ME-1020" precedes "ME-420"
        // because '1' is below '4'. The optical finder's text has to sort behind the models to be
        // index 3.
        for (const std::string& name : {std::string("ME-610"), std::string("ME-420"), std::string("ME-1020"), Text("OPTICAL")})
            m_list->addItem(kt::FromCp936(name));
        // An index outside 0 to 3 leaves the list without a current row.
        m_list->setCurrentRow(m_nIndex >= 0 && m_nIndex <= 3 ? m_nIndex : -1);
        if (m_nIndex < 0 || m_nIndex > 3) m_list->clearSelection();
    }
    // The installation's "common" folder; the library's data folder when the program does not
    // lie in one, so the pictures are still found.
    m_strFolder = FindPictureFolder(m_strProgramFolder);
    if (m_strFolder.empty()) m_strFolder = lumo::GetBaseFolder();
    ShowFinder();
    return CLumoDialog::OnInitDialog();
}

void CEdgeFinderDlg::ShowFinder() {
    m_strShown = kt::ResolvePath(PictureFile(m_strFolder, m_nIndex, lumo::IsMetricUnit()));
    // The picture takes what the list leaves free: a dialog 800 wide with a list viewport of 200
    // gives 580.
    const QRect view(5, 5, width() - m_list->viewport()->width() - 20, height() - 10);
    m_picture->setGeometry(view);
    m_picture->SetPicture(view, QRect(), QString::fromStdString(m_strShown));
    std::string text = Text(m_nIndex == 3 ? "IDC_FINDEDGE_STATIC1" : "IDC_FINDEDGE_STATIC2");
    if (!lumo::IsMetricUnit()) {
        // The replacement is 8 characters long, so the search resumes right behind it.
        for (size_t at = text.find("0.005mm"); at != std::string::npos; at = text.find("0.005mm", at + 8))
            text.replace(at, 7, "0.0002in");
    }
    m_description->setText(kt::FromCp936(text));
}

void CEdgeFinderDlg::OnSelchangeList() {
    const int selected = m_list->currentRow();
    // Skips reloading the picture when the row is the one already shown.
    if (selected == m_nIndex) return;
    m_nIndex = selected;
    ShowFinder();
}
