#pragma once
// The engine of the three exam lists (examinees, admission tickets, scores): one batch (one table
// of the dialog's database) at a time in an editable list, the batches in a combo box, optional
// occupation and level filters; adding and deleting batches, re-querying with the filters,
// selecting, deleting and editing rows, batch-wide column updates and the occupation codes. A
// database that refuses a change is told with [CTestDataDlg] MSG_DBFAIL and the list keeps what
// the table holds.
#include "server/admin/ExamDatabase.h"

#include <QPoint>

#include <functional>
#include <string>
#include <vector>

class CComboListCtrl;
class CIniFile;
class CWorksheet;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QWidget;
struct LVDispInfo;

class CTestClassesCommon {
public:
    CTestClassesCommon() = default;
    virtual ~CTestClassesCommon() = default;

    void SetDatabasePath(const std::string& path) { databasePath = path; }
    void SetSchemaIndex(int index) { schemaIndex = index; }
    void SetControls(CComboListCtrl* listCtrl, QComboBox* batches, QComboBox* occupations, QComboBox* levels);
    void SetupColumns(int count, const int* widths, const std::vector<std::string>& captions);
    void LoadBatches();

    void AddBatch();
    void DeleteBatch();
    void Refresh();
    // A click on the list: the row and column under it (-1 beside the rows).
    void SelectRow(int keyColumn, int row, int column);
    // The same from a point of the list's client area.
    void ClickAt(int keyColumn, QPoint point);
    // Deletes the row selected by the last click, found by its key; nothing when no row is
    // selected (every refill forgets the selection).
    void DeleteSelected(const std::string& keyColumnName, int keyColumn);
    // Stores the cell the list has just edited; a refused update puts the stored text back.
    void CommitCellEdit(const LVDispInfo& edit);
    void SetColumnForAll(const std::vector<int>& columnIndexes, const std::vector<std::string>& values, int count);
    std::string GetOccupationCode(const std::string& occupationName) const;
    CSQLiteClass& GetDatabase() { return database; }
    void FillList();
    // Tells MSG_DBFAIL with the engine's text when the operation failed; true when it succeeded.
    static bool Told(const std::string& failure);
    std::string CurrentBatch() const;

    // The shown batch into the sheet of its name (the sheet replaced whole; the other sheets kept);
    // an empty path asks for the file, the caption heading the dialog's filter. False when
    // cancelled or not written.
    bool ExportWorkbook(const std::string& caption, const std::vector<std::string>& captions, int count,
                        std::string path);
    // One sheet's rows into the shown batch, columns found by their captions; the list is filled
    // again from the table and the counts told. False when cancelled or unreadable.
    bool ImportWorkbook(const std::string& caption, const std::vector<std::string>& captions, int count,
                        std::string path);
    // Inserts the sheet's data rows, all of them or none: a row without an ID number is not
    // stored, nor one whose ID number is in the batch already; each kind is counted. A database
    // that fails otherwise stores none of them (failed then holds its reason).
    struct ImportCounts {
        int stored = 0, inBatch = 0, withoutId = 0;
        std::string failed;
    };
    ImportCounts ImportSheet(const CWorksheet& sheet, const std::vector<std::string>& captions, int count);
    // The first column whose header cell equals the caption without case; -1 when none.
    static int FindSheetColumn(const CWorksheet& sheet, const std::string& caption);
    static std::string GetCellText(const CWorksheet& sheet, int row, int column);

    // The file prompt (a file dialog unless a test sets one): empty when cancelled.
    std::function<std::string(bool save, const std::string& caption)> askFile;
    // The sheet chooser (the chooser dialog unless a test sets one): false when cancelled.
    std::function<bool(const std::vector<std::string>& names, int& index)> chooseSheet;

    // The name prompt (the name dialog unless a test sets one): false when cancelled.
    std::function<bool(std::string& name)> askName;
    // Called after every refill of the list (the dialogs disable their delete-row button).
    std::function<void()> onRefilled;
    QWidget* dialogParent = nullptr;

    CSQLiteClass database;
    std::string databasePath;
    CComboListCtrl* list = nullptr;
    QComboBox* batchCombo = nullptr;
    QComboBox* occupationCombo = nullptr;
    QComboBox* levelCombo = nullptr;
    int schemaIndex = 0;
    std::string selectedKey;
    bool hasSelection = false;
    std::string editColumnName;
    std::string editValue;
    int currentBatch = 0;
    int batchCount = 0;
    int clickedRow = -1;
    int clickedColumn = -1;

private:
    bool AskBatchName(std::string& name);
    void ForgetSelection();
};

// The occupation file "General[_EN].ini" of the test folder; false when it cannot be read.
bool ReadOccupationFile(CIniFile& file);
// Its names, NAME1 to NAME<NUM>.
std::vector<std::string> OccupationNames(CIniFile& file);
// OK (the default) and Cancel of the exam dialogs, closing the dialog.
QDialogButtonBox* ExamOkCancel(QDialog* dialog);
// An entry dialog: its box above OK and Cancel.
void LayOutEntry(QDialog* dialog, QWidget* box);
// An entry's name and ID number are given (blanks count); else NAMENULL or IDNUMNULL is told, the
// name first.
bool NameAndIdGiven(const std::string& name, const std::string& id);
