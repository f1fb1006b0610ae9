/*
 * Keeps the exam takers' tables in SQLite files, one file name per schema, and sets aside files
 * the engine finds damaged. The CSQLiteClass methods build a statement and run it through Exec,
 * which drops any rows, or GetTable, which keeps them in resultTable until the next query. Values
 * are bound to question marks; table and column names cannot be bound, so they are checked and
 * quoted into the text. The methods share errorText, which each run statement overwrites, so a
 * caller that needs an earlier message must copy it first.
 */
#include "server/admin/ExamDatabase.h"

#include "platform/DiagnosticLog.h"

#include "server/core/ServerPaths.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// Each text follows the quoted table name in CreateTable. The column order is a contract: Insert
// passes values by position, and g_FieldNames lists the same columns in the same order. IDNum is
// the primary key in all three, so a second row with the same IDNum is refused.
const char* const g_TableSchemas[kExamSchemas] = {
    "(IDNum VARCHAR(20) PRIMARY KEY,Name VARCHAR(20),Occpt VARCHAR(50),Lvl INTEGER,Sex VARCHAR(1),Birth "
    "VARCHAR(500),Company VARCHAR(500),LOS INTEGER,Edu VARCHAR(100),Oversea VARCHAR(3),JWTime VARCHAR(500),OOCNum "
    "VARCHAR(200),OCNum VARCHAR(200),OOccpt VARCHAR(100),OLvl INTEGER,Frm VARCHAR(100));",
    "(Name VARCHAR(20),Sex VARCHAR(1),ATNum VARCHAR(20),IDNum VARCHAR(20) PRIMARY KEY,Company VARCHAR(200),RgstOfc "
    "VARCHAR(200),Occpt VARCHAR(200),Lvl INTEGER,TstPlc VARCHAR(100),Edu VARCHAR(100),Frm VARCHAR(200),ThryTime "
    "VARCHAR(200),ThryPlc VARCHAR(200),PrctTime VARCHAR(100),PrctPlc VARCHAR(200),FrgTime VARCHAR(100),FrgPlc "
    "VARCHAR(200),Web VARCHAR(200),Cll VARCHAR(200));",
    "(Name VARCHAR(10),IDNum VARCHAR(20) PRIMARY KEY,TheoryScore VARCHAR(10),OperationScore VARCHAR(10),TheoryInfo "
    "VARCHAR(50),OperationInfo VARCHAR(50));",
};

// Unused places are filled with empty names, and ExamColumnCount stops at the first of them: 16,
// 19 and 6 columns. CheckColumn also takes this table as its list of permitted names, so a new
// column must be added here as well as to the schema.
const char* const g_FieldNames[kExamSchemas][kMaxFieldNames] = {
    {"IDNum", "Name", "Occpt", "Lvl", "Sex", "Birth", "Company", "LOS", "Edu", "Oversea", "JWTime", "OOCNum", "OCNum",
     "OOccpt", "OLvl", "Frm", "", "", "", ""},
    {"Name", "Sex", "ATNum", "IDNum", "Company", "RgstOfc", "Occpt", "Lvl", "TstPlc", "Edu", "Frm", "ThryTime",
     "ThryPlc", "PrctTime", "PrctPlc", "FrgTime", "FrgPlc", "Web", "Cll", ""},
    {"Name", "IDNum", "TheoryScore", "OperationScore", "TheoryInfo", "OperationInfo", "", "", "", "", "", "", "", "",
     "", "", "", "", "", ""},
};

const char* const g_MarkPointKeys[3] = {"ptx", "pty", "ptz"};
const char* const g_MarkItemKeys[6] = {"itemxu", "itemxd", "itemyu", "itemyd", "itemzu", "itemzd"};

namespace {

constexpr const char* kBaseNames[kExamSchemas] = {"TestTaker", "TestTaker1", "TestTaker2"};

// "name" with embedded quotes doubled.
std::string Quoted(const std::string& name) {
    // A name a"b becomes "a""b", so a quote inside it cannot end the identifier early.
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

// A statement that failed goes to the diagnostic log with the engine's reason (values are bound,
// never in the text); those that succeed are not written anywhere.
void LogFailure(const std::string& statement, const std::string& reason) {
    kt::WriteDiagnostic("exam database: " + statement + ": " + reason);
}

}  // namespace

std::string ExamDatabaseName(int schemaIndex) {
    return schemaIndex >= 0 && schemaIndex < kExamSchemas ? kBaseNames[schemaIndex] : std::string();
}

std::string ExamDatabasePath(int schemaIndex) {
    std::string path;
    GetTestDataPath(path, ExamDatabaseName(schemaIndex), "db");
    return path;
}

int ExamColumnCount(int schemaIndex) {
    if (schemaIndex < 0 || schemaIndex >= kExamSchemas) return 0;
    int count = 0;
    while (count < kMaxFieldNames && *g_FieldNames[schemaIndex][count]) ++count;
    return count;
}

// True means that nothing was moved: the file is missing, sound, or failed for a reason other than
// damage. False means damage was found and described in damaged, even when keptAs is empty. The
// journal has to move along, because SQLite could otherwise roll it back into a new database made
// under the old name.
bool SetAsideDamagedExamDatabase(const std::string& path, DamagedFile& damaged) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return true;
    sqlite3* db = nullptr;
    // Opening read-only keeps the check from changing or creating the file. SQLite reads the
    // header late, so a file that is no database may open here and fail at the prepare or the
    // step.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string why;
    if (rc == SQLITE_OK) {
        // The quick check reads every page of the catalogue and the tables.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            // The check reports damage as rows of text, not as an error code. A first row other
            // than "ok" is therefore turned into SQLITE_CORRUPT, with the row's text as the
            // reason.
            if (rc == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                why = text ? text : "";
                rc = why == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            }
        }
        // The engine's message belongs to the connection, so it is copied before the close below.
        if (rc != SQLITE_OK && why.empty()) why = sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    // Only what the engine calls damaged moves; a busy or unreadable file is left where it is.
    const int primary = rc & 0xFF;
    // The low byte of a result code is its primary code: 779 (a corrupt index) & 0xFF gives 11,
    // SQLITE_CORRUPT.
    if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) return true;
    if (why.empty()) why = sqlite3_errstr(rc);
    damaged = {path, KeepDamagedFile(path, true), why};
    // A journal left beside it belongs to the damaged file.
    if (!damaged.keptAs.empty() && std::filesystem::exists(path + "-journal", ec))
        std::filesystem::rename(path + "-journal", damaged.keptAs + "-journal", ec);
    return false;
}

std::vector<DamagedFile> SetAsideDamagedExamDatabases() {
    std::vector<DamagedFile> found;
    for (int schema = 0; schema < kExamSchemas; ++schema) {
        DamagedFile damaged;
        if (!SetAsideDamagedExamDatabase(ExamDatabasePath(schema), damaged)) found.push_back(damaged);
    }
    return found;
}

CSQLiteClass::~CSQLiteClass() { Close(); }

void CSQLiteClass::Close() {
    if (db) sqlite3_close_v2(db);
    // The null pointer makes a second Close harmless (Open and the destructor both call it) and
    // lets Exec and GetTable see that nothing is open.
    db = nullptr;
}

std::string CSQLiteClass::Open(const std::string& path) {
    Close();
    // The test folder may not exist yet in a fresh installation.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An error here is ignored because the open that follows then fails and gives the reason.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        errorText.clear();
        return {};
    }
    // SQLite can hand out a connection even when the open fails. Its message is read first, then
    // Close releases it.
    errorText = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    Close();
    return errorText;
}

// Runs a single statement to its end; SQLite compiles just the first one in a text. The values go
// to the question marks in order, bound as text, and an INTEGER column converts "5" to a number
// itself.
bool CSQLiteClass::Exec(const std::string& statement, const std::vector<std::string>& values) {
    if (!db) {
        errorText = "the database is not open";
        return false;
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, statement.c_str(), int(statement.size()), &prepared, nullptr) != SQLITE_OK) {
        errorText = sqlite3_errmsg(db);
        sqlite3_finalize(prepared);
        LogFailure(statement, errorText);
        return false;
    }
    // Parameters count from 1, the vector from 0. SQLITE_TRANSIENT makes SQLite take its own copy
    // of the bytes.
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(prepared, int(i + 1), values[i].data(), int(values[i].size()), SQLITE_TRANSIENT);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(prepared);
    const bool ok = rc == SQLITE_DONE;
    lastCode = ok ? SQLITE_OK : sqlite3_extended_errcode(db);
    errorText = ok ? std::string() : std::string(sqlite3_errmsg(db));
    if (!ok && errorText.empty()) errorText = sqlite3_errstr(rc);
    sqlite3_finalize(prepared);
    if (!ok) LogFailure(statement, errorText);
    return ok;
}

// The old result is dropped first and the new one is published after the last row, so a query that
// fails halfway leaves an empty table and not a part of one.
void CSQLiteClass::GetTable(const std::string& query, const std::vector<std::string>& values) {
    resultTable.clear();
    rowCount = columnCount = 0;
    if (!db) {
        errorText = "the database is not open";
        return;
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), int(query.size()), &prepared, nullptr) != SQLITE_OK) {
        errorText = sqlite3_errmsg(db);
        sqlite3_finalize(prepared);
        LogFailure(query, errorText);
        return;
    }
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(prepared, int(i + 1), values[i].data(), int(values[i].size()), SQLITE_TRANSIENT);
    const int columns = sqlite3_column_count(prepared);
    std::vector<std::optional<std::string>> table;
    // Row 0 holds the column names and the data starts at row 1. Three columns and two rows make 9
    // cells, and column 1 of row 2 is cell 1 + 2 * 3 = 7.
    for (int c = 0; c < columns; ++c) table.emplace_back(sqlite3_column_name(prepared, c));
    int rows = 0, rc;
    while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // NULL is kept apart from an empty text; GetCell passes the difference on, CellText
            // does not.
            if (sqlite3_column_type(prepared, c) == SQLITE_NULL) {
                table.emplace_back(std::nullopt);
                continue;
            }
            // The text is fetched before its size, since the fetch may convert the value and
            // change its length. Taking the size from SQLite keeps zero bytes inside a value.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, c));
            table.emplace_back(std::string(text ? text : "", size_t(sqlite3_column_bytes(prepared, c))));
        }
        ++rows;
    }
    // Any end other than SQLITE_DONE, such as a busy file, discards the rows collected so far.
    if (rc != SQLITE_DONE) {
        errorText = sqlite3_errmsg(db);
        sqlite3_finalize(prepared);
        LogFailure(query, errorText);
        return;
    }
    sqlite3_finalize(prepared);
    errorText.clear();
    resultTable = std::move(table);
    rowCount = rows;
    columnCount = columns;
}

std::optional<std::string> CSQLiteClass::GetCell(int column, int row) const {
    // Row rowCount is valid because row 0 is the header. With no result columnCount is 0, so every
    // column is refused.
    if (column < 0 || column >= columnCount || row < 0 || row > rowCount) return std::nullopt;
    return resultTable[size_t(column + row * columnCount)];
}

std::string CSQLiteClass::CellText(int column, int row) const { return GetCell(column, row).value_or(std::string()); }

// Returns an empty text when the name will do and leaves errorText alone then. Other characters
// are left to Quoted, but a zero byte would end the statement early in SQLite.
std::string CSQLiteClass::CheckTable(const std::string& table) {
    if (table.empty()) errorText = "no table name";
    else if (table.size() > kMaxTableName) errorText = "the table name is too long";
    else if (table.find('\0') != std::string::npos) errorText = "the table name holds a zero byte";
    else return {};
    return errorText;
}

// The comparison respects case and covers the columns of all schemas, so passing does not show
// that this table has the column.
std::string CSQLiteClass::CheckColumn(const std::string& column) {
    for (const auto& row : g_FieldNames)
        if (std::any_of(std::begin(row), std::end(row), [&](const char* name) { return *name && column == name; }))
            return {};
    errorText = "no such column: " + column;
    return errorText;
}

std::string CSQLiteClass::CreateTable(const std::string& table, int schemaIndex) {
    if (!CheckTable(table).empty()) return errorText;
    if (schemaIndex < 0 || schemaIndex >= kExamSchemas) return errorText = "no such schema";
    const std::string statement = "CREATE TABLE " + Quoted(table) + g_TableSchemas[schemaIndex];
    return Result(Exec(statement));
}

// A pair with an empty column or value is left out, so Select(table) reads all rows and an empty
// value cannot be searched for. With "IDNum" and "5" alone the statement ends in WHERE "IDNum"=?.
std::string CSQLiteClass::Select(const std::string& table, const std::string& column1, const std::string& value1,
                                 const std::string& column2, const std::string& value2) {
    if (!CheckTable(table).empty()) {
        // Old rows are cleared so that a refused query is not mistaken for its predecessor's
        // result.
        resultTable.clear();
        rowCount = columnCount = 0;
        return errorText;
    }
    std::string statement = "SELECT * FROM " + Quoted(table);
    std::vector<std::string> values;
    for (const auto& [column, value] : {std::pair(column1, value1), std::pair(column2, value2)}) {
        if (column.empty() || value.empty()) continue;
        if (!CheckColumn(column).empty()) {
            resultTable.clear();
            rowCount = columnCount = 0;
            return errorText;
        }
        // No value collected yet means this is the first condition, even if it comes from the
        // second pair.
        statement += values.empty() ? " WHERE " : " AND ";
        statement += Quoted(column) + "=?";
        values.push_back(value);
    }
    GetTable(statement, values);
    return errorText;
}

// No columns are named, so the values must match the table's columns in number and order; three
// values give VALUES (?,?,?).
std::string CSQLiteClass::Insert(const std::string& table, const std::vector<std::string>& values) {
    if (!CheckTable(table).empty()) return errorText;
    std::string statement = "INSERT INTO " + Quoted(table) + " VALUES (";
    for (size_t i = 0; i < values.size(); ++i) statement += i ? ",?" : "?";
    statement += ")";
    return Result(Exec(statement, values));
}

// SQLite does not nest these: a BEGIN inside an open transaction fails. Outside one, each
// statement commits by itself.
std::string CSQLiteClass::Begin() { return Result(Exec("BEGIN")); }
std::string CSQLiteClass::Commit() { return Result(Exec("COMMIT")); }
std::string CSQLiteClass::Rollback() { return Result(Exec("ROLLBACK")); }

std::string CSQLiteClass::DeleteRows(const std::string& table, const std::string& column, const std::string& value) {
    if (!CheckTable(table).empty() || !CheckColumn(column).empty()) return errorText;
    const std::string statement = "DELETE FROM " + Quoted(table) + " WHERE " + Quoted(column) + "=?";
    return Result(Exec(statement, {value}));
}

std::string CSQLiteClass::UpdateAndReselect(const std::string& table, const std::string& column,
                                            const std::string& value, const std::string& keyColumn,
                                            const std::string& keyValue) {
    if (!CheckTable(table).empty() || !CheckColumn(column).empty() || !CheckColumn(keyColumn).empty()) return errorText;
    const std::string statement =
        "UPDATE " + Quoted(table) + " SET " + Quoted(column) + "=? WHERE " + Quoted(keyColumn) + "=?";
    const bool ok = Exec(statement, {value, keyValue});
    // Select overwrites errorText, so the update's failure is saved here and put back after the
    // table is read again.
    const std::string failure = errorText;
    Select(table);
    if (!ok) errorText = failure;
    return Result(ok);
}

// There is no WHERE, so each value is written to all rows. The lists run in step: index 2 with the
// third schema's names sets TheoryScore to the value at the same place. The loop ends with the
// shortest of count and the two lists, and an unknown column is skipped.
std::string CSQLiteClass::UpdateColumnsAllRows(const std::string& table, const std::vector<int>& columnIndexes,
                                               const char* const* names, const std::vector<std::string>& values,
                                               int count) {
    if (!CheckTable(table).empty()) return errorText;
    std::string last;
    for (int k = 0; k < count && size_t(k) < columnIndexes.size() && size_t(k) < values.size(); ++k) {
        const int index = columnIndexes[size_t(k)];
        const std::string column = index >= 0 && index < kMaxFieldNames && names ? names[index] : "";
        if (!CheckColumn(column).empty()) {
            last = errorText;
            continue;
        }
        last = Result(Exec("UPDATE " + Quoted(table) + " SET " + Quoted(column) + "=?", {values[size_t(k)]}));
    }
    return last;
}

std::string CSQLiteClass::DropTable(const std::string& table) {
    if (!CheckTable(table).empty()) return errorText;
    return Result(Exec("DROP TABLE " + Quoted(table)));
}

// Appends to names without clearing it, and adds nothing when the query fails. Column 1 of
// sqlite_master is the table's name; rows start at 1 to pass the header.
void CSQLiteClass::GetTableNames(std::vector<std::string>& names) {
    GetTable("select * from sqlite_master where type='table'");
    if (!errorText.empty()) return;
    for (int r = 1; r <= rowCount; ++r) names.push_back(CellText(1, r));
}
