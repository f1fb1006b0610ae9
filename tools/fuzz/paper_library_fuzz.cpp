// LINK: server_papers
// The teacher's question-file reader on arbitrary bytes (a library type file, a paper, an
// imported export): a refused file adds nothing to the list; an accepted one is written grouped
// by type and reads back with the same count and the same bytes when written again.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "server/papers/QuestionFiles.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    const std::string path = FuzzWriteFile("paper.pap", data, size);
    QuestionList list;
    list.push_back(std::make_unique<CEkcncQElem>());
    const bool read = ReadQuestionFile(path, list);
    if (!read) {
        if (list.size() != 1) std::abort();
        return 0;
    }
    list.erase(list.begin());
    const std::string written = path + ".out";
    FuzzRemoveAtExit(written);
    if (!WriteQuestionFile(written, GroupedByType(list))) std::abort();
    QuestionList again;
    if (!ReadQuestionFile(written, again) || again.size() != list.size()) std::abort();
    const std::string first = Bytes(written);
    if (!WriteQuestionFile(written, GroupedByType(again)) || Bytes(written) != first) std::abort();
    return 0;
}
