// LINK: companions_paperans
// The answered-paper viewer's reading on arbitrary bytes: never a crash; a paper it reads whole
// the exam's own reader takes too, and its tree places every question it kept exactly once.
#include "QuietMessageBoxSink.h"
#include "companions/paperans/PaperAnsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    if (size == 0) return 0;
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    CEkcncPaper paper;
    const paperans::ReadResult result = paperans::ReadAnsweredPaper(f, paper, (size & 1) != 0);
    std::fclose(f);
    if (result.message.empty()) {
        std::FILE* again = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (!again) return 0;
        CEkcncPaper whole;
        if (whole.Read(again, true) != 1 || whole.ElementCount() != paper.ElementCount()) std::abort();
        std::fclose(again);
    }
    for (bool typesRead : {false, true}) {
        std::vector<int> seen(size_t(paper.ElementCount()), 0);
        for (const auto& group : paperans::GroupQuestions(paper, {"a", "b", "c"}, typesRead))
            for (int index : group.questions) ++seen.at(size_t(index));
        for (int count : seen)
            if (count != 1) std::abort();
    }
    return 0;
}
