#pragma once
// The exam administration's databases: examinees, admission tickets and scores, one SQLite file
// each in the server's test folder ("TestTaker", "TestTaker1", "TestTaker2"; "_EN" for any
// language but 0), one table per exam batch named by the teacher. CSQLiteClass holds one open
// connection with the result of its latest query and the engine's text of its latest call.
// Every value is a bound parameter and every table name a quoted identifier, so no text the
// teacher types or a workbook holds becomes part of a statement; column names are taken only from
// the schema texts.
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

enum ExamSchema : int { SCHEMA_EXAMINEE = 0, SCHEMA_TICKET = 1, SCHEMA_SCORE = 2 };
constexpr int kExamSchemas = 3;
constexpr int kMaxFieldNames = 20;

// The column lists of the three schemas, each appended to a table name to create a batch.
extern const char* const g_TableSchemas[kExamSchemas];
// Column names by schema and column index; entries past the last column are empty texts.
extern const char* const g_FieldNames[kExamSchemas][kMaxFieldNames];
// Key prefixes of the grading standard files ("%s%d").
extern const char* const g_MarkPointKeys[3];
extern const char* const g_MarkItemKeys[6];

// The base name of a schema's database file ("TestTaker", ...); empty for an unknown index.
std::string ExamDatabaseName(int schemaIndex);
// The database file of a schema in the server's test folder, by the interface language.
std::string ExamDatabasePath(int schemaIndex);
// The number of columns of a schema (16, 19, 6); 0 for an unknown index.
int ExamColumnCount(int schemaIndex);

struct DamagedFile;
// A database file that the engine finds is no database or is damaged is moved aside
// (KeepDamagedFile), so that its list starts anew on an empty one; false, and `damaged` says
// where it is kept and why. A missing file, or one that cannot be opened now, is not damaged.
bool SetAsideDamagedExamDatabase(const std::string& path, DamagedFile& damaged);
// The same for the three databases of the interface language; the ones set aside.
std::vector<DamagedFile> SetAsideDamagedExamDatabases();

class CSQLiteClass {
public:
    // A table name is at most this many bytes.
    static constexpr size_t kMaxTableName = 1023;

    CSQLiteClass() = default;
    virtual ~CSQLiteClass();
    CSQLiteClass(const CSQLiteClass&) = delete;
    CSQLiteClass& operator=(const CSQLiteClass&) = delete;

    // Opens (creating the file and its folder) the database; an earlier connection is closed
    // first. Empty on success, else the engine's text (also kept in errorText).
    std::string Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db != nullptr; }

    // One statement that returns no rows, with its values bound in order; true on success.
    bool Exec(const std::string& statement, const std::vector<std::string>& values = {});
    // A query into the result table (empty after a failure).
    void GetTable(const std::string& query, const std::vector<std::string>& values = {});
    // Cell (column, row) of the latest result; row 0 holds the column names. nullopt for a NULL
    // or a cell outside the result.
    std::optional<std::string> GetCell(int column, int row) const;
    // The same with a NULL as the empty text.
    std::string CellText(int column, int row) const;

    // Each answers empty on success, else the engine's text.
    std::string CreateTable(const std::string& table, int schemaIndex);
    // Every row, restricted by column1 = value1 and column2 = value2 where both are given; a
    // condition with an empty column or value is left out.
    std::string Select(const std::string& table, const std::string& column1 = {}, const std::string& value1 = {},
                       const std::string& column2 = {}, const std::string& value2 = {});
    // One row, one value per column in column order.
    std::string Insert(const std::string& table, const std::vector<std::string>& values);
    std::string DeleteRows(const std::string& table, const std::string& column, const std::string& value);
    // Sets the column where the key column holds the key, then selects every row.
    std::string UpdateAndReselect(const std::string& table, const std::string& column, const std::string& value,
                                  const std::string& keyColumn, const std::string& keyValue);
    // For k < count: the column names[columnIndexes[k]] of every row becomes values[k]; the text of
    // the last statement.
    std::string UpdateColumnsAllRows(const std::string& table, const std::vector<int>& columnIndexes,
                                     const char* const* names, const std::vector<std::string>& values, int count);
    std::string DropTable(const std::string& table);
    // A transaction around several changes: all of them stored at Commit, none after Rollback.
    std::string Begin();
    std::string Commit();
    std::string Rollback();
    // The last statement failed on a constraint (a key already in the table).
    bool LastRefusedByConstraint() const { return (lastCode & 0xFF) == 19; }
    // Appends the names of the database's tables in catalogue order.
    void GetTableNames(std::vector<std::string>& names);

    sqlite3* db = nullptr;
    // Row by row, (rowCount + 1) x columnCount cells.
    std::vector<std::optional<std::string>> resultTable;
    std::string errorText;
    int lastCode = 0;  // the engine's code of the last statement
    int rowCount = 0;
    int columnCount = 0;

private:
    // Empty, or why the name or column cannot be used.
    std::string CheckTable(const std::string& table);
    std::string CheckColumn(const std::string& column);
    std::string Result(bool ok) const { return ok ? std::string() : errorText; }
};
