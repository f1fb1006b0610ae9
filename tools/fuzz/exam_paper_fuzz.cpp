// LINK: exam_paper
// The exam paper's readers on arbitrary bytes: the question list, the answered paper and the
// resume file, the latter also for its answers alone. A refused read leaves the paper as it was;
// an accepted one writes back to bytes that read again and write the same.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Written(CEkcncPaper& paper) {
    std::FILE* f = std::tmpfile();
    if (!f) return {};
    if (!paper.Write(f, "fuzz")) std::abort();
    std::string out(size_t(std::ftell(f)), '\0');
    std::rewind(f);
    if (std::fread(out.data(), 1, out.size(), f) != out.size()) std::abort();
    std::fclose(f);
    return out;
}

void RoundTrip(CEkcncPaper& paper) {
    const std::string first = Written(paper);
    std::FILE* f = fmemopen(const_cast<char*>(first.data()), first.size(), "rb");
    if (!f) return;
    CEkcncPaper again;
    if (again.Read(f, true) != 1) std::abort();
    std::fclose(f);
    if (Written(again) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    if (size == 0) return 0;
    for (int kind = 0; kind < 2; ++kind) {
        std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (!f) return 0;
        CEkcncPaper paper;
        paper.m_examineeName = "kept";
        const bool read = kind == 0 ? paper.ReadQuestionList(f) >= 0 : paper.Read(f, true) == 1;
        std::fclose(f);
        if (!read && (paper.ElementCount() != 0 || paper.m_examineeName != "kept")) std::abort();
        if (read) {
            for (int i = 0; i < paper.ElementCount() + 1; ++i) (void)paper.ElementAt(i);
            RoundTrip(paper);
        }
    }
    const std::string resume = FuzzWriteFile("paper.tmp", data, size);
    CEkcncPaper paper;
    int remaining = -1;
    if (LoadResumeFile(resume, paper, "fuzz", remaining)) {
        if (remaining < 0 || paper.m_order.size() != size_t(paper.ElementCount())) std::abort();
        for (int i = 0; i < paper.ElementCount(); ++i)
            if (!paper.ElementAt(i)) std::abort();
    } else if (paper.ElementCount() != 0) {
        std::abort();
    }
    // The answers of a resume file not taken, kept as an answered paper.
    CEkcncPaper answers;
    answers.m_examineeName = "kept";
    std::string from;
    if (ReadResumeAnswers(resume, answers, from)) {
        if (answers.m_order.size() != size_t(answers.ElementCount())) std::abort();
        RoundTrip(answers);
    } else if (answers.ElementCount() != 0 || answers.m_examineeName != "kept") {
        std::abort();
    }
    return 0;
}
