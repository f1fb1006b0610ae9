/*
 * Edits the texts of one language file beside those of a reference language. LanTool.ini lists the
 * languages and their files; the tree picks file and section, FillReference builds the rows from
 * the reference, and FillTarget adds the target's texts to them. Edits go through CommitEditor
 * into m_target, which lives in memory until Save writes it. Whatever replaces m_target or closes
 * the dialog must first commit the open editor and pass AskToSave, or edits are lost.
 */
#include "sharedlib/dialogs/LanguageTool.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/BuiltInEdit.h"
#include "sharedlib/dialogs/EditListCtrl.h"
#include "sharedlib/dialogs/ModuleState.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string text) {
    // The cast is needed because toupper is undefined for negative values, and bytes above 127 are
    // negative where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// A count of the list, bounded by the entries its section holds: a damaged count must not hold
// the editor in a loop that fills the memory.
int ListedCount(CIniFile& list, const char* section) {
    // A NUM of 500 in a section with 6 entries gives 6, a negative one gives 0.
    return std::clamp(list.GetValueI(section, "NUM"), 0, list.GetNumValues(section));
}

}  // namespace

CLanguageTool::CLanguageTool() : MessageWindow<CLumoDialog>("CLANGUAGETOOL", IDD) {
    SetTemplate(500, 300);
    for (int i = 0; i < 4; ++i) m_heads[i] = Text("rgtsz" + std::to_string(i));
    m_tree = AddControl<QTreeWidget>(IDC_TREE, 7, 7, 120, 286);
    m_tree->setHeaderHidden(true);
    AddControl<QLabel>(1095, 135, 9, 60, 10, "REFLAN");
    m_reference = AddControl<QComboBox>(IDC_REFERENCE, 195, 7, 100, 13);
    AddControl<QLabel>(1096, 305, 9, 60, 10, "TGTLAN");
    m_targetCombo = AddControl<QComboBox>(IDC_TARGET, 365, 7, 100, 13);
    m_list = AddControl<CEditListCtrl>(IDC_LIST, 135, 25, 358, 248);
    AddControl<QPushButton>(IDC_SAVE, 380, 279, 50, 14, "IDC_LANGUAGE_TOOL_SAVE");
    AddControl<QPushButton>(IDC_EXIT, 443, 279, 50, 14, "IDC_LANGUAGE_TOOL_EXIT");
    m_lanTool.SetPath(kt::ResolvePath(lumo::DataPath("Lang/LanTool.ini")));
    m_lanToolRead = m_lanTool.ReadFile();
    m_nLanguages = m_lanToolRead ? ListedCount(m_lanTool, "LANNUMS") : 0;
    // With fewer than three languages there is no third one to be the target: the first
    // language is translated from the reference then.
    if (m_nTarget >= m_nLanguages) m_nTarget = 0;
    LoadTargetFile();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { OnTreeSelection(item); });
    connect(m_reference, &QComboBox::activated, this, [this](int index) { OnReferenceChanged(index); });
    connect(m_targetCombo, &QComboBox::activated, this, [this](int index) { OnTargetChanged(index); });
    connect(Item<QPushButton>(IDC_SAVE), &QPushButton::clicked, this, [this] { Save(); });
    connect(Item<QPushButton>(IDC_EXIT), &QPushButton::clicked, this, [this] {
        if (ConfirmLeave()) {
            m_leaving = true;
            done(QDialog::Accepted);
        }
    });
    // The filter sits on the application because presses on child widgets do not reach the
    // dialog's own handlers reliably; eventFilter sorts out those that belong here.
    qApp->installEventFilter(this);
}

CLanguageTool::~CLanguageTool() { qApp->removeEventFilter(this); }

// Both indexes are 0-based while the keys count from 1. Language 1 and file 0 read NAME2 from
// LANNUMS and, if that is "English", FILENAME1 from section ENGLISH. An empty result means that
// the language or the file is not listed, and callers test for it before reading.
std::string CLanguageTool::FilePath(int language, int file) const {
    auto& list = const_cast<CIniFile&>(m_lanTool);
    std::string name = list.GetValue("LANNUMS", Numbered("NAME", language + 1));
    std::string fileName = list.GetValue(Upper(name), Numbered("FILENAME", file + 1));
    if (name.empty() || fileName.empty()) return {};
    return kt::ResolvePath(kt::JoinPath(lumo::DataPath("Lang"), fileName));
}

// Replaces m_target together with any unsaved edits in it, so the callers settle those with
// AskToSave first. The object exists even without a path, which lets FillTarget use it unchecked.
void CLanguageTool::LoadTargetFile() {
    m_targetPath = FilePath(m_nTarget, m_nFile);
    m_target = std::make_unique<CIniFile>(m_targetPath);
    if (!m_targetPath.empty()) m_target->ReadFile();
}

bool CLanguageTool::OnInitDialog() {
    m_reference->clear();
    m_targetCombo->clear();
    m_tree->clear();
    if (m_lanToolRead) {
        for (int i = 1; i <= m_nLanguages; ++i) {
            QString name = kt::FromCp936(m_lanTool.GetValue("LANNUMS", Numbered("NAME", i)));
            m_reference->addItem(name);
            m_targetCombo->addItem(name);
        }
        // Index -1 leaves the box without a selection when the list has no such language.
        m_reference->setCurrentIndex(m_nReference < m_nLanguages ? m_nReference : -1);
        m_targetCombo->setCurrentIndex(m_nTarget < m_nLanguages ? m_nTarget : -1);
        QSignalBlocker quiet(m_tree);
        const int files = ListedCount(m_lanTool, "FILESNUMS");
        for (int j = 0; j < files; ++j) {
            auto* root = new QTreeWidgetItem(m_tree, {kt::FromCp936(m_lanTool.GetValue("FILESNUMS", Numbered("FILE", j + 1)))});
            // The sections in the tree come from the file of language 1, whichever reference is
            // chosen.
            CIniFile file(FilePath(1, j));
            if (file.ReadFile()) {
                for (int s = 0; s < file.GetNumKeys(); ++s) {
                    std::string name = file.GetSectionName(s);
                    if (name.empty()) break;
                    new QTreeWidgetItem(root, {kt::FromCp936(name)});
                }
            }
        }
        quiet.unblock();
        // The tree's first notice of a selection is its own, at this first selection.
        if (m_tree->topLevelItemCount() > 0) m_tree->setCurrentItem(m_tree->topLevelItem(0));
        m_tree->setFocus();
    }
    m_list->setColumnCount(0);
    m_list->InsertColumn(0, m_heads[0], 0, 40);
    m_list->InsertColumn(1, m_heads[1], 0, 120);
    m_list->InsertColumn(2, m_heads[2], 0, 280);
    m_list->InsertColumn(3, m_heads[3], 0, 280);
    m_list->SetColors(0x000000, 0xFFFFFF, 0xFFFFFF, 0xFF0000);
    m_list->SetRowHeight(20);
    m_list->CreateEditor();
    // The order matters: FillReference creates the rows and sets m_sectionName, and FillTarget
    // relies on both.
    FillReference();
    FillTarget();
    return CLumoDialog::OnInitDialog();
}

void CLanguageTool::FillReference() {
    CIniFile reference(FilePath(m_nReference, m_nFile));
    if (!FilePath(m_nReference, m_nFile).empty()) reference.ReadFile();
    // The section is taken by position. The index comes from the tree, so the reference shows the
    // section at that same place in its own file. The target is looked up by this section's name
    // instead.
    m_sectionName = reference.GetSectionName(m_nSection);
    m_list->DeleteAllItems();
    const int section = reference.FindKey(m_sectionName);
    // An unknown section gives no keys and leaves the list empty.
    const int keys = section >= 0 ? reference.GetNumValues(m_sectionName) : 0;
    for (int i = 0; i < keys; ++i) {
        std::string key = reference.GetKeyName(section, i);
        int row = m_list->InsertItem(i, std::to_string(i));
        m_list->SetItemText(row, 1, key);
        m_list->SetItemText(row, 2, reference.GetValue(m_sectionName, key));
    }
    if (m_list->GetItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
}

void CLanguageTool::FillTarget() {
    CIniFile first(FilePath(1, m_nFile));
    if (!FilePath(1, m_nFile).empty()) first.ReadFile();
    // Each row shows the target text of its own key, the one an edit of the row goes to: a
    // reference whose keys run in another order than the first file's must not put another key's
    // text beside it.
    for (int r = 0; r < m_list->GetItemCount(); ++r) {
        const std::string key = m_list->GetItemText(r, 1);
        std::string text;
        if (!m_sectionName.empty() && !key.empty()) {
            text = m_target->GetValue(m_sectionName, key);
            // A text the target lacks is shown (and kept in memory) from the first file; it reaches
            // the disk with the next Save, not before.
            if (text.empty()) {
                text = first.GetValue(m_sectionName, key);
                // m_bModified is not raised here, so merely looking at a section does not lead to
                // a question about saving.
                if (!text.empty()) m_target->SetValue(m_sectionName, key, text);
            }
        }
        m_list->SetItemText(r, 3, text);
    }
}

// True means that the caller may go on. Yes counts only if Save succeeds, so a failed write keeps
// the user with the edits; No clears the flag, and the edits vanish when the caller loads another
// file or closes.
bool CLanguageTool::AskToSave() {
    if (!m_bModified) return true;
    int answer = kt::MessageBox(Text("SAVECHAGNES"), {}, kt::MB_YESNOCANCEL | kt::MB_ICONINFORMATION);
    if (answer == kt::IDCANCEL) return false;
    if (answer == kt::IDYES && !Save()) return false;
    m_bModified = false;
    return true;
}

void CLanguageTool::OnTreeSelection(QTreeWidgetItem* item) {
    // The first notice arrives from OnInitDialog before the columns of the list are set up; that
    // function fills the list itself afterwards.
    if (m_bFirstNotify) {
        m_bFirstNotify = false;
        return;
    }
    if (!item) return;
    int file = 0, sectionIndex = 0;
    if (QTreeWidgetItem* parent = item->parent()) {
        file = m_tree->indexOfTopLevelItem(parent);
        sectionIndex = parent->indexOfChild(item);
    } else {
        file = m_tree->indexOfTopLevelItem(item);
    }
    // Must come before AskToSave and before the rows are rebuilt, since it finds the key through
    // the edited row.
    CommitEditor();
    // Another section of the same file needs no question, because m_target stays loaded with its
    // edits.
    if (file != m_nFile) {
        if (!AskToSave()) {
            // Cancel: back to where the edits are.
            QSignalBlocker quiet(m_tree);
            QTreeWidgetItem* root = m_tree->topLevelItem(m_nFile);
            // Section 0 goes back to the file's root item, which stands for section 0 too; section
            // 3 goes back to child 3.
            QTreeWidgetItem* back = root && m_nSection < root->childCount() && m_nSection > 0 ? root->child(m_nSection) : root;
            m_tree->setCurrentItem(back);
            return;
        }
        m_nFile = file;
        LoadTargetFile();
    }
    m_nSection = sectionIndex;
    FillReference();
    FillTarget();
}

// The target file stays loaded, so nothing is asked and unsaved edits reappear from memory beside
// the new reference.
void CLanguageTool::OnReferenceChanged(int index) {
    m_nReference = index;
    FillReference();
    FillTarget();
}

void CLanguageTool::OnTargetChanged(int index) {
    CommitEditor();
    if (!AskToSave()) {
        // Qt emits activated for the user's choices only, so setting the index back does not call
        // this function again.
        m_targetCombo->setCurrentIndex(m_nTarget);
        return;
    }
    m_nTarget = index;
    LoadTargetFile();
    // The rows depend on the reference alone, so only the fourth column is filled anew.
    FillTarget();
}

kt::LRESULT CLanguageTool::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == CEditListCtrl::WM_EDITLIST_CLICK) {
        // CommitEditor later needs this row to find the key. The flag is raised by the click
        // itself, even if nothing is typed; CommitEditor does not raise it, and without it Save
        // would return early.
        m_nEditRow = m_list->LastRow();
        m_nEditColumn = m_list->LastColumn();
        m_bModified = true;
        return 1;
    }
    return MessageWindow<CLumoDialog>::OnWindowMessage(message, wParam, lParam);
}

// Copies the editor's text into m_target but neither closes the editor nor touches the cell. It
// does nothing while the editor is hidden, so it can be called at any point before data is saved
// or replaced.
void CLanguageTool::CommitEditor() {
    if (!m_list->EditorVisible()) return;
    std::string text;
    m_list->GetEditText(text);
    const std::string key = m_list->GetItemText(m_nEditRow, 1);
    if (m_sectionName.empty() || key.empty()) return;
    if (!m_target->SetValue(m_sectionName, key, text))
        kt::MessageBox("Failed to write the item", {}, kt::MB_OK);
}

bool CLanguageTool::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget))) {
            // The filter sees the press before the list does, so m_nEditRow still names the row
            // being edited, not the one just clicked.
            CommitEditor();
            bool onList = widget == m_list || m_list->isAncestorOf(widget);
            // Presses on the list, its editor included, are left to the list's own handling;
            // elsewhere the text is put into the cell and the editor hidden here.
            if (!onList && m_bModified) m_list->EditCell(0, m_nEditRow, m_nEditColumn);
        }
    }
    return MessageWindow<CLumoDialog>::eventFilter(watched, event);
}

// Commits first so that text still in the open editor is saved too. With no changes it reports
// success without writing; after a failure the flag stays raised, and a later attempt writes
// again.
bool CLanguageTool::Save() {
    CommitEditor();
    if (!m_bModified) return true;
    if (m_targetPath.empty() || !m_target->WriteFile()) {
        Message("SAVEFAILED", {m_targetPath}, kt::MB_OK | kt::MB_ICONERROR);
        return false;
    }
    m_bModified = false;
    return true;
}

bool CLanguageTool::ConfirmLeave() {
    CommitEditor();
    return AskToSave();
}

void CLanguageTool::reject() {
    // Once leaving has been confirmed, here or by the Exit button, a further call closes without
    // asking again.
    if (m_leaving || ConfirmLeave()) {
        m_leaving = true;
        MessageWindow<CLumoDialog>::reject();
    }
}

void EditLanguageTool() {
    CModuleState state;
    CLanguageTool dialog;
    lumo::RunModal(dialog);
}
