/*
 * Keeps a list control, the batch, occupation and level combos and the exam database in step, and
 * holds small helpers for the dialogs around them. The owner hands over the controls with
 * SetControls, sets up the columns and then loads the batches; the rest relies on those pointers.
 * A batch is a table whose name is the batch combo's current text. Edits go to the table first or
 * are checked against it afterwards, failures are reported through Told, and whatever replaces the
 * rows also drops the remembered selection.
 */
#include "server/admin/gui/TestClassesCommon.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"
#include "server/papers/gui/PaperDialogs.h"
#include "ui/ComboListCtrl.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kSection = "CTestDataDlg";
const char* const kOccupation = "OCCUPATION";

// Works on single bytes, which suits CP936: the second byte of a Chinese character is 0x40 or
// higher, above '9' (0x39), so it is not mistaken for a digit.
bool HasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The caller owns the file object and goes on reading names or codes from it; on false there is
// nothing in it to rely on.
bool ReadOccupationFile(CIniFile& file) {
    std::string path;
    GetTestDataPath(path, "General", "ini");
    file.SetPath(path);
    return file.ReadFile();
}

// Entry k - 1 of the result is NAMEk. GetOccupationCode counts on this, so a blank name must not
// be skipped here.
std::vector<std::string> OccupationNames(CIniFile& file) {
    std::vector<std::string> names;
    const int count = file.GetValueI(kOccupation, "NUM");
    // A NUM of zero or less gives an empty list, and the limit of 10000 bounds the loop when the
    // file holds an absurd count.
    for (int k = 1; k <= count && k <= 10000; ++k)
        names.push_back(file.GetValueNoMark(kOccupation, kt::FormatText("NAME%d", {k})));
    return names;
}

void CTestClassesCommon::SetControls(CComboListCtrl* listCtrl, QComboBox* batches, QComboBox* occupations,
                                     QComboBox* levels) {
    list = listCtrl;
    batchCombo = batches;
    occupationCombo = occupations;
    levelCombo = levels;
}

// The widths array needs at least count entries, as it is read without a check; missing captions
// give empty headings.
void CTestClassesCommon::SetupColumns(int count, const int* widths, const std::vector<std::string>& captions) {
    list->ModifyStyle(0, LVS_REPORT);
    for (int i = 0; i < count; ++i)
        list->InsertColumn(i, size_t(i) < captions.size() ? captions[size_t(i)] : std::string(), LVCFMT_CENTER,
                           widths[i]);
}

std::string CTestClassesCommon::CurrentBatch() const {
    // The combo's text is the one source for the table name, so selecting another entry redirects
    // every later database call. Without a combo the name is empty.
    return batchCombo ? kt::ToCp936(batchCombo->currentText()) : std::string();
}

void CTestClassesCommon::LoadBatches() {
    // Damaged since the start: the teacher learns of it now, not at the first refused change.
    DamagedFile damaged;
    // This has to run before Open, so that a damaged file is dealt with while this object does not
    // yet have it open.
    if (!SetAsideDamagedExamDatabase(databasePath, damaged)) {
        const std::string notice = DamagedFileNotice(damaged, "MSG_DATABASEBAD");
        kt::WriteDiagnostic(notice);
        kt::MessageBox(notice, {}, kt::MB_OK | kt::MB_ICONWARNING);
    }
    database.Open(databasePath);
    std::vector<std::string> names;
    database.GetTableNames(names);
    // A database without tables gets this one, created below, so there is a batch to show and
    // names.front() is valid.
    if (names.empty()) names.push_back("testinfo");
    for (const std::string& name : names) batchCombo->addItem(kt::FromCp936(name));
    batchCombo->setCurrentIndex(0);
    currentBatch = 0;
    database.CreateTable(names.front(), schemaIndex);
    database.Select(names.front());
    FillList();
    CIniFile occupations;
    if (occupationCombo && ReadOccupationFile(occupations)) {
        // The entry for all occupations must stay at index 0, because Refresh takes that index as
        // no filter.
        occupationCombo->addItem(kt::FromCp936(ServerText(kSection, "Allprof")));
        for (const std::string& name : OccupationNames(occupations)) occupationCombo->addItem(kt::FromCp936(name));
        occupationCombo->setCurrentIndex(0);
    }
}

// Needed after every change of the rows: a key left over from the old rows would direct the next
// delete or edit at a holder no longer shown.
void CTestClassesCommon::ForgetSelection() {
    selectedKey.clear();
    hasSelection = false;
    clickedRow = clickedColumn = -1;
}

void CTestClassesCommon::FillList() {
    list->DeleteAllItems();
    // Database rows count from 1 and list rows from 0, so r = 1 becomes list row 0; columns count
    // from 0 in both.
    for (int r = 1; r <= database.rowCount; ++r) {
        const int row = list->InsertItem(r - 1, database.CellText(0, r));
        for (int c = 1; c < database.columnCount; ++c) list->SetItemText(row, c, database.CellText(c, r));
    }
    // Another set of rows: the last click no longer names a row.
    ForgetSelection();
    // Called last, when the rows are complete and the selection is cleared, so the listener sees
    // the final state.
    if (onRefilled) onRefilled();
}

void CTestClassesCommon::Refresh() {
    std::string occupation, level;
    // Index 0 and -1 both mean no filter. With the occupation at 0 and the level at 2, the call
    // below gets an empty first column name and filters by Lvl alone.
    if (occupationCombo && occupationCombo->currentIndex() > 0) occupation = kt::ToCp936(occupationCombo->currentText());
    if (levelCombo && levelCombo->currentIndex() > 0) level = kt::ToCp936(levelCombo->currentText());
    database.Select(CurrentBatch(), occupation.empty() ? "" : "Occpt", occupation, level.empty() ? "" : "Lvl", level);
    FillList();
}

bool CTestClassesCommon::AskBatchName(std::string& name) {
    // A set askName replaces the dialog, but its answer still goes through all the checks below.
    if (askName) {
        if (!askName(name)) return false;
    } else {
        CNewLibDlg dialog(ServerText(kSection, "AddTakerDlg"), dialogParent);
        if (dialog.exec() != QDialog::Accepted) return false;
        name = dialog.Name();
    }
    if (name.empty()) return false;
    if (HasDigit(name)) {
        kt::MessageBox("The table name can not contain number");
        return false;
    }
    for (int i = 0; i < batchCombo->count(); ++i) {
        // The comparison ignores case, so "abc" is refused when "ABC" is already in the combo.
        if (kt::Cp936CompareNoCase(name, kt::ToCp936(batchCombo->itemText(i))) == 0) {
            kt::MessageBox(ServerText(kSection, "AddTaker"), {}, kt::MB_OK | kt::MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

void CTestClassesCommon::AddBatch() {
    std::string name;
    if (!AskBatchName(name)) return;
    if (!database.IsOpen()) database.Open(databasePath);
    // The combo gets its entry only after the table exists, so a failed creation leaves combo and
    // list unchanged.
    if (!database.CreateTable(name, schemaIndex).empty()) return;
    // With three batches present the count becomes 4 and the new one gets index 3, the place
    // addItem gives it at the end.
    batchCount = batchCombo->count() + 1;
    batchCombo->addItem(kt::FromCp936(name));
    currentBatch = batchCount - 1;
    batchCombo->setCurrentIndex(currentBatch);
    list->DeleteAllItems();
    ForgetSelection();
    if (onRefilled) onRefilled();
}

void CTestClassesCommon::DeleteBatch() {
    const int index = batchCombo->currentIndex();
    if (index < 0) return;
    const std::string name = CurrentBatch();
    const std::string question = kt::FormatText(
        "%s %s %s", {ServerText(kSection, "DelInfo1"), name, ServerText(kSection, "DelInfo2")});
    if (kt::MessageBox(question, {}, kt::MB_YESNO | kt::MB_ICONERROR) != kt::IDYES) return;
    // The combo entry goes only after the table is gone; a refused drop leaves both in place.
    if (!Told(database.DropTable(name))) return;
    --batchCount;
    batchCombo->removeItem(index);
    if (batchCombo->count() == 0) batchCombo->setCurrentIndex(-1);
    else batchCombo->setCurrentIndex(std::min(index, batchCombo->count() - 1));
    list->DeleteAllItems();
    ForgetSelection();
    if (onRefilled) onRefilled();
}

// Keeps two separate things: the cell that was clicked, and the key of the row the list has
// selected. They can differ, for instance when a click below the rows gives row -1 while a row is
// still selected.
void CTestClassesCommon::SelectRow(int keyColumn, int row, int column) {
    clickedRow = row;
    clickedColumn = column;
    const int selected = list->GetNextSelected();
    hasSelection = selected >= 0;
    selectedKey = hasSelection ? list->GetItemText(selected, keyColumn) : std::string();
}

void CTestClassesCommon::ClickAt(int keyColumn, QPoint point) {
    const int row = list->HitTest(point);
    int column = -1;
    // The column is found by testing each cell rectangle of the hit row. A point outside the rows
    // skips the loop, and one beside the cells leaves -1.
    for (int c = 0; row >= 0 && c < list->ColumnCount(); ++c)
        if (list->GetSubItemRect(row, c).contains(point)) column = c;
    SelectRow(keyColumn, row, column);
}

void CTestClassesCommon::DeleteSelected(const std::string& keyColumnName, int keyColumn) {
    if (!hasSelection) return;
    const std::string key = selectedKey;
    if (!Told(database.DeleteRows(CurrentBatch(), keyColumnName, key))) return;
    // The list row is looked up by its key, because the remembered click need not be the selected
    // row, and is removed without refilling the list.
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row, keyColumn) != key) continue;
        list->DeleteItem(row);
        break;
    }
    ForgetSelection();
}

void CTestClassesCommon::CommitCellEdit(const LVDispInfo& edit) {
    if (edit.item < 0 || edit.subItem < 0 || edit.subItem >= kMaxFieldNames) return;
    // The list already shows the edited text at this point, which is why a refused update has to
    // put the old text back further down.
    editValue = list->GetItemText(edit.item, edit.subItem);
    editColumnName = g_FieldNames[schemaIndex][edit.subItem];
    // The place of IDNum is looked up by name, since it depends on the schema in use.
    const int keyColumn = int(std::find_if(std::begin(g_FieldNames[schemaIndex]), std::end(g_FieldNames[schemaIndex]),
                                           [](const char* name) { return std::string(name) == "IDNum"; }) -
                              std::begin(g_FieldNames[schemaIndex]));
    // The row's key as the table holds it: the selection's, or the edited row's own cell.
    const std::string key = hasSelection ? selectedKey : list->GetItemText(edit.item, keyColumn);
    const std::string failure = database.UpdateAndReselect(CurrentBatch(), editColumnName, editValue, "IDNum", key);
    if (Told(failure)) {
        // The key itself was edited, so the remembered one must follow, or the next edit or delete
        // would look for an ID the table no longer has.
        if (edit.subItem == keyColumn) selectedKey = editValue;
        return;
    }
    // The list shows what the table kept.
    for (int r = 1; r <= database.rowCount; ++r) {
        if (database.CellText(keyColumn, r) != key) continue;
        list->SetItemText(edit.item, edit.subItem, database.CellText(edit.subItem, r));
        return;
    }
}

void CTestClassesCommon::SetColumnForAll(const std::vector<int>& columnIndexes, const std::vector<std::string>& values,
                                         int count) {
    // The result is not used: the list is read again either way, so after a refused update it
    // still shows what the table holds. The indexes pick the column names from the schema's row of
    // g_FieldNames.
    Told(database.UpdateColumnsAllRows(CurrentBatch(), columnIndexes, g_FieldNames[schemaIndex], values, count));
    // Selected without a filter, so the list then shows the whole batch.
    database.Select(CurrentBatch());
    FillList();
}

std::string CTestClassesCommon::GetOccupationCode(const std::string& occupationName) const {
    // An empty name, an unreadable file and an unknown name all give an empty code; the caller
    // cannot tell them apart.
    if (occupationName.empty()) return {};
    CIniFile file;
    if (!ReadOccupationFile(file)) return {};
    // The NAME key holding the name gives its number (NAME12: 12); the code is CODE of that number.
    const std::vector<std::string> names = OccupationNames(file);
    const auto found = std::find(names.begin(), names.end(), occupationName);
    if (found == names.end()) return {};
    return file.GetValueNoMark(kOccupation, kt::FormatText("CODE%d", {int(found - names.begin()) + 1}));
}

// The database calls report failure as a text, and an empty one means success. The user is told
// here, so callers just stop on false and add no message of their own.
bool CTestClassesCommon::Told(const std::string& failure) {
    if (failure.empty()) return true;
    kt::MessageBox(kt::FormatText(ServerText(kSection, "MSG_DBFAIL"), {failure}), {}, kt::MB_OK | kt::MB_ICONERROR);
    return false;
}

QDialogButtonBox* ExamOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(kt::FromCp936(ServerText("GENERALMSG", "IDOK")), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(kt::FromCp936(ServerText("GENERALMSG", "IDCANCEL")), QDialogButtonBox::RejectRole);
    // The call is virtual, so OK reaches a dialog's own accept, which may refuse and keep the
    // dialog open, as CEnterTicketDataDlg does.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void LayOutEntry(QDialog* dialog, QWidget* box) {
    // Installs itself as the dialog's layout, so the dialog must not have one yet.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(box);
    layout->addWidget(ExamOkCancel(dialog));
}

bool NameAndIdGiven(const std::string& name, const std::string& id) {
    // Only an empty text is refused; blanks stay as typed.
    const char* missing = name.empty() ? "NAMENULL" : id.empty() ? "IDNUMNULL" : nullptr;
    if (missing) kt::MessageBox(ServerText("ExamLibMSG", missing));
    return !missing;
}
