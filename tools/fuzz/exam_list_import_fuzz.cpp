// LINK: server_admin_gui
// The teacher's workbook import into the exam lists on arbitrary bytes, cut at the first "@@@\n"
// into the occupation file "General_EN.ini" of the test folder and the workbook: the examinee,
// ticket or score list (by the input's size) opens over a fresh database, reads the occupations
// and imports the chosen sheet. The occupations stay bounded, the list shows what the table holds,
// and the same sheet imported again stores nothing (every row's ID number is in the batch now).
// Runs on the offscreen platform; message boxes answer at once.
#include "FuzzFile.h"
#include "FuzzQtApp.h"
#include "QuietMessageBoxSink.h"
#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "server/admin/ExamDatabase.h"
#include "server/admin/gui/TestClassesCommon.h"
#include "server/core/ServerGlobals.h"
#include "server/workbook/Workbook.h"
#include "ui/ComboListCtrl.h"

#include <QComboBox>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The font library keeps the fonts the list's texts look up, out of the leak checker's sight.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

const std::string& Root() {
    static const std::string root = [] {
        const std::string path = FuzzScratchFolder("examlist");
        setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        SetAppDirectory(path + "/bin");
        g_nLanguage = 1;
        OffscreenApp();
        return path;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    const std::string& root = Root();
    std::error_code error;
    fs::remove_all(root + "/bin", error);
    fs::create_directories(root + "/bin/test", error);
    const std::vector<std::string> part = FuzzParts(data, size, 2);
    std::ofstream(root + "/bin/test/General_EN.ini", std::ios::binary) << part[0];
    const std::string book = root + "/book.xls";
    std::ofstream(book, std::ios::binary) << part[1];

    const int schema = int(size % kExamSchemas);
    const int count = ExamColumnCount(schema);
    std::vector<std::string> captions;
    for (int c = 0; c < count; ++c) captions.push_back(g_FieldNames[schema][c]);
    CComboListCtrl list;
    QComboBox batches, occupations;
    CTestClassesCommon engine;
    engine.SetDatabasePath(ExamDatabasePath(schema));
    engine.SetSchemaIndex(schema);
    engine.SetControls(&list, &batches, &occupations, nullptr);
    const std::vector<int> widths(size_t(count), 50);
    engine.SetupColumns(count, widths.data(), captions);
    engine.LoadBatches();
    // "All" and the names, NAME1 to NAME<NUM>.
    if (occupations.count() > 10001) std::abort();
    CIniFile file;
    if (ReadOccupationFile(file) && OccupationNames(file).size() > 10000) std::abort();

    const int chosen = int(size / kExamSchemas % 4);
    engine.chooseSheet = [chosen](const std::vector<std::string>& names, int& index) {
        if (names.size() < 2) std::abort();
        index = chosen < int(names.size()) ? chosen : 0;
        return true;
    };
    if (!engine.ImportWorkbook("Examinees", captions, count, book)) return 0;
    CSQLiteClass& database = engine.GetDatabase();
    if (list.GetItemCount() != database.rowCount) std::abort();

    CWorkbook again;
    if (!again.Load(book)) std::abort();
    const CWorksheet* sheet = again.GetWorksheet(again.GetTotalWorkSheets() > 1 && chosen < again.GetTotalWorkSheets() ? chosen : 0);
    if (!sheet) std::abort();
    const CTestClassesCommon::ImportCounts counts = engine.ImportSheet(*sheet, captions, count);
    if (counts.failed.empty() && (counts.stored != 0 || counts.inBatch + counts.withoutId != std::max(0, sheet->GetTotalRows() - 1)))
        std::abort();
    return 0;
}
