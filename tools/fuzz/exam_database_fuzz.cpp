// LINK: server_admin server_core
// An exam database file of any bytes, as the server finds it at its start or a list opens it:
// either it is set aside as damaged (and gone from its place, kept under its ".bad" name) or it
// opens, lists its tables and reads each of them, never a crash.
#include "FuzzFile.h"
#include "server/admin/ExamDatabase.h"
#include "server/core/ServerPaths.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("exam.db", data, size);
    std::error_code ec;
    std::filesystem::remove(path + "-journal", ec);
    DamagedFile damaged;
    if (!SetAsideDamagedExamDatabase(path, damaged)) {
        if (std::filesystem::exists(path) || damaged.keptAs.empty() || !std::filesystem::exists(damaged.keptAs))
            std::abort();
        std::filesystem::remove(damaged.keptAs, ec);
        return 0;
    }
    CSQLiteClass database;
    if (!database.Open(path).empty()) return 0;
    std::vector<std::string> tables;
    database.GetTableNames(tables);
    for (const std::string& table : tables) database.Select(table);
    return 0;
}
