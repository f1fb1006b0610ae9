// LINK: server_papers
// The index files of the teacher's papers and exercises on arbitrary bytes, cut at "@@@\n" into the
// exam tree's Exam.ini, its Paper.ini, a question file (the type file "L/q" and the paper
// "Paper/P.pap"), the default title and notice, the exercise tree's Exam.ini and its type file
// "L/q". The paper library, the exam run's paper list and default texts, the composition pool and
// the exercise library read them: counts stay bounded, what is listed agrees between the readers,
// and a paper the library saves reads back with as many questions.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "server/core/ServerDoc.h"
#include "server/papers/ExamRun.h"
#include "server/papers/ExerciseLibrary.h"
#include "server/papers/IndexCounts.h"
#include "server/papers/PaperComposition.h"
#include "server/papers/PaperLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct World {
    World() {
        fs::create_directories(root + "/bin");
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        SetAppDirectory(root + "/bin");
        document = new CServerDoc;  // kept to the end, as the server keeps its one document
    }
    const std::string root = FuzzScratchFolder("papers");
    const std::string exam = root + "/files/Exam";
    const std::string exe = root + "/files/Exe";
    CServerDoc* document = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    static World* world = new World;
    const std::string& exam = world->exam;
    const std::string& exe = world->exe;
    std::error_code error;
    fs::remove_all(world->root + "/files", error);
    for (const std::string& folder : {exam + "/L", exam + "/Paper", exe + "/L"}) fs::create_directories(folder, error);
    const std::vector<std::string> part = FuzzParts(data, size, 6);
    Write(exam + "/Exam.ini", part[0]);
    Write(exam + "/Paper.ini", part[1]);
    Write(exam + "/L/q", part[2]);
    Write(exam + "/Paper/P.pap", part[2]);
    for (const char* name : {"ptitle.txt", "ptitle_EN.txt", "pnotice.txt", "pnotice_EN.txt"})
        Write(exam + "/Paper/" + name, part[3]);
    Write(exe + "/Exam.ini", part[4]);
    Write(exe + "/L/q", part[5]);
    const int language = size % 3 == 0 ? 0 : size % 3 == 1 ? 1 : 7;
    const int typeCount = int(size % 12);

    CPaperLibrary library(exam, language, typeCount);
    const bool opened = library.Open();
    if (!opened && (!library.Libraries().empty() || !library.Papers().empty())) std::abort();
    if (library.Libraries().size() > size_t(kMaxIndexEntries) || library.Papers().size() > size_t(kMaxIndexEntries)) std::abort();
    for (int i = 0; i < int(library.Libraries().size()) && i < 3; ++i) {
        library.SelectLibrary(i);
        for (int t = 0; t < library.TypeCount(); ++t)
            for (const auto& question : library.LibraryQuestions(t))
                if (!question) std::abort();
        (void)library.TypeComment(i);
    }

    // The exam run lists the same papers, sorted.
    CExamRun run(*world->document, exam, language);
    std::vector<std::string> names;
    const bool listed = run.ReadPapers(names);
    if (!std::is_sorted(names.begin(), names.end())) std::abort();
    if (opened && (!listed || names.size() != library.Papers().size())) std::abort();
    std::string text = "kept";
    if (CExamRun::LoadDefaultText(run.DefaultTitlePath(), text)) {
        if (text.size() > 102401 || text.find('\0') != std::string::npos) std::abort();
        if (part[3].compare(0, text.size(), text) != 0) std::abort();
    }

    // The composition's pool of every library, thinned to half of each type.
    CIniFile examIni(exam + "/Exam.ini");
    if (examIni.ReadFile()) {
        std::vector<std::string> folders;
        for (const auto& entry : library.Libraries())
            if (folders.size() < 3) folders.push_back(entry.folder);
        QuestionList pool = ReadLibraryPool(exam, examIni, folders, typeCount);
        std::vector<int> wanted = CountByType(pool, typeCount);
        for (int& count : wanted) count /= 2;
        unsigned seed = unsigned(size);
        if (!ThinPool(pool, wanted, typeCount, [&seed] { return int((seed = seed * 1103515245u + 12345u) >> 17); }))
            std::abort();
        if (CountByType(pool, typeCount) != wanted) std::abort();
    }

    // A paper the library holds is saved at the close and reads back whole (a save that fails,
    // as for a name too long for a file, is told and keeps the paper).
    for (int p = 0; p < int(library.Papers().size()) && p < 3; ++p) {
        if (!library.SelectPaper(p).empty()) continue;
        const size_t held = library.Paper().size();
        std::string message;
        if (!library.Close(message) || library.CurrentPaperPath().empty()) continue;
        QuestionList back;
        if (!ReadQuestionFile(library.CurrentPaperPath(), back) || back.size() != held) std::abort();
    }

    CExerciseLibrary exercises(exe);
    if (!exercises.Open() && (!exercises.Names().empty() || exercises.TypeCount() != 0)) std::abort();
    if (exercises.TypeCount() > kMaxExerciseTypes || exercises.Names().size() > size_t(kMaxIndexEntries)) std::abort();
    for (int i = 0; i < int(exercises.Names().size()) && i < 3; ++i) exercises.Select(i);
    return 0;
}
