/*
 * Edits two colour arrays owned by the caller, with one list row per tool in each. The spans and
 * the G00 flag refer straight to the caller's values, so a picked or restored colour is stored at
 * once, while the check box is copied only by UpdateSwitches. CreateControls has to run before
 * FillLists or any other method that touches the controls.
 */
#include "sharedlib/dialogs/MacColorPage.h"

#include "platform/TextFormat.h"
#include "sharedlib/dialogs/ColorChooser.h"
#include "sharedlib/dialogs/ColorListCBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

CMacColorPage::CMacColorPage(std::string section, int templateId, std::span<kt::COLORREF> path,
                             std::span<kt::COLORREF> workpiece, int& g00Dashed, QWidget* parent)
    : CTabPageKTL(std::move(section), templateId, parent), m_path(path), m_workpiece(workpiece),
      m_g00Dashed(g00Dashed) {}

void CMacColorPage::CreateControls(int pathLabelId, const char* pathKey, int workpieceLabelId,
                                   const char* workpieceKey) {
    SetTemplate(266, 185);
    AddControl<QLabel>(pathLabelId, 7, 6, 110, 10, pathKey);
    m_pathList = AddControl<CColorListCBox>(IDC_PATH_LIST, 7, 18, 110, 120);
    AddControl<QLabel>(workpieceLabelId, 130, 6, 110, 10, workpieceKey);
    m_workpieceList = AddControl<CColorListCBox>(IDC_WORKPIECE_LIST, 130, 18, 110, 120);
    m_pathDefault = AddControl<QPushButton>(1505, 7, 142, 110, 14, "IDC_TRACE_COLOR_DEFAULT");
    m_workpieceDefault = AddControl<QPushButton>(1506, 130, 142, 110, 14, "IDC_MAC_COLOR_DEFAULT");
    m_g00 = AddControl<QCheckBox>(1507, 7, 162, 122, 10, "IDC_G00_DISP");
    for (CColorListCBox* list : {m_pathList, m_workpieceList}) {
        list->Attach();
        const int id = list == m_pathList ? IDC_PATH_LIST : IDC_WORKPIECE_LIST;
        // The list and its identifier are captured by value, since the loop variables are gone by
        // the time a row is double-clicked.
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list, id](QListWidgetItem* item) { PickRow(id, list->row(item)); });
    }
    connect(m_pathDefault, &QPushButton::clicked, this, [this] { ResetPathColors(); });
    connect(m_workpieceDefault, &QPushButton::clicked, this, [this] { ResetWorkpieceColors(); });
}

void CMacColorPage::FillLists() {
    // The path span sets the row count and the workpiece span is read at the same index, so both
    // need one entry per tool. Index 0 is labelled T1.
    for (size_t i = 0; i < m_path.size(); ++i) {
        const std::string text = kt::FormatText("    T%d", {int(i + 1)});
        m_pathList->AddColorString(text, m_path[i]);
        m_workpieceList->AddColorString(text, m_workpiece[i]);
    }
}

void CMacColorPage::PickRow(int listId, int row) {
    const bool path = listId == IDC_PATH_LIST;
    std::span<kt::COLORREF> colours = path ? m_path : m_workpiece;
    // A negative row, which QListWidget gives for an item it does not hold, ends before the dialog
    // opens; a row past the last tool is dropped only after a colour was chosen.
    if (row < 0) return;
    kt::COLORREF chosen = 0;
    if (!lumo::ChooseColor(this, 0, chosen)) return;
    if (size_t(row) >= colours.size()) return;
    colours[size_t(row)] = chosen;
    (path ? m_pathList : m_workpieceList)->SetItemColor(row, chosen);
    update();
}

void CMacColorPage::ResetPathColors() {
    // The derived page writes the defaults into the storage that m_path refers to, so the loop
    // below already reads the new colours.
    SetPathDefaults();
    for (size_t i = 0; i < m_path.size(); ++i) m_pathList->SetItemColor(int(i), m_path[i]);
    m_pathList->viewport()->update();
    update();
}

void CMacColorPage::ResetWorkpieceColors() {
    SetWorkpieceDefaults();
    for (size_t i = 0; i < m_workpiece.size(); ++i) m_workpieceList->SetItemColor(int(i), m_workpiece[i]);
    m_workpieceList->viewport()->update();
    update();
}

bool CMacColorPage::UpdateSwitches(bool saveAndValidate) {
    // Stores exactly 0 or 1, although any nonzero flag checks the box in the other direction.
    if (saveAndValidate) m_g00Dashed = m_g00->isChecked() ? 1 : 0;
    else m_g00->setChecked(m_g00Dashed != 0);
    return true;
}
