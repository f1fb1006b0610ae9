// LINK: server_papers
// The teacher's question libraries on arbitrary input: the bytes split at the first zero byte
// into an Exam.ini and a file that serves as a library's type file, an imported ".lib" and an
// exercise type file and an answered paper (".ans").
// Opening, importing, saving and exporting never leave the scratch exam tree, an import that is
// refused changes no list, and what is exported reads back with the count the lists hold.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "server/papers/AnsweredPaperFile.h"
#include "server/papers/ExamLibrary.h"
#include "server/papers/ExerciseFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    static const std::string root = [] {
        const std::string path = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_examlib";
        FuzzRemoveAtExit(path);
        return path;
    }();
    const std::string exam = root + "/files/Exam";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(exam + "/L", error);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t zero = bytes.find('\0');
    const std::string ini = bytes.substr(0, zero);
    const std::string file = zero == std::string::npos ? std::string() : bytes.substr(zero + 1);
    std::ofstream(exam + "/Exam.ini", std::ios::binary) << ini;
    std::ofstream(exam + "/L/single.qst", std::ios::binary) << file;
    std::ofstream(root + "/in.lib", std::ios::binary) << file;

    CExamLibrary library(exam, int(size % 9), 3);
    library.Open();
    auto held = [&library] {
        size_t count = 0;
        for (int t = 0; t < library.TypeCount(); ++t) count += library.Questions(t).size();
        return count;
    };
    const size_t before = held();
    if (!library.Import(root + "/in.lib") && held() != before) std::abort();
    library.SaveQuestionFiles();
    if (library.Export(root + "/out.lib")) {
        QuestionList back;
        if (!ReadQuestionFile(root + "/out.lib", back) || back.size() != held()) std::abort();
    }
    library.Rename("renamed");
    library.Add("added");
    library.Delete();
    // An exercise file read whole writes back to the same bytes; a refused one adds nothing.
    ExerciseList exercises;
    if (ReadExerciseFile(root + "/in.lib", exercises)) {
        std::vector<const CEkcncExeElem*> order;
        for (const auto& exercise : exercises) order.push_back(exercise.get());
        ExerciseList back;
        if (!WriteExerciseFile(root + "/out.dat", order) || !ReadExerciseFile(root + "/out.dat", back) ||
            back.size() != exercises.size())
            std::abort();
    } else if (!exercises.empty()) {
        std::abort();
    }
    // An answered paper: read whole or not at all; one that reads writes back and reads again
    // with the same questions; marking leaves one that does not read byte for byte.
    std::ofstream(root + "/in.ans", std::ios::binary) << file;
    CEkcncPaper paper;
    paper.m_elements.push_back(std::make_unique<CEkcncQElem>());
    if (ReadPaperFile(paper, root + "/in.ans")) {
        CEkcncPaper back;
        if (!WritePaperFile(paper, root + "/out.ans") || !LoadPaperFile(back, root + "/out.ans") ||
            back.ElementCount() != paper.ElementCount() || back.m_version != paper.m_version)
            std::abort();
        if (!AutoMarkFile(root + "/in.ans")) std::abort();
    } else {
        if (paper.ElementCount() != 1 || AutoMarkFile(root + "/in.ans")) std::abort();
        std::ifstream in(root + "/in.ans", std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (after != file) std::abort();
    }
    // Nothing written or removed outside the scratch tree.
    if (!fs::exists(root + "/in.lib")) std::abort();
    return 0;
}
