// LINK: server_grading
// An answered paper of any bytes as the teacher's library takes it in (import, review, auto
// mark): a refused file writes nothing; an accepted one is written as it stands and reads back
// to the same bytes when written again; its header always lists.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "exam/paper/EkcncPaper.h"
#include "server/grading/AnsweredPaperLib.h"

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
    const std::string path = FuzzWriteFile("paper.ans", data, size);
    lumo::CEkcncPaper header;
    header.ReadHeaderFromFile(path);
    (void)grading::TimeText(header.m_nTimeUsed, header.m_nTimeLimit, {"m", "s", "y", "n"});
    (void)grading::ScoreBands({std::string(reinterpret_cast<const char*>(data), size)});
    CEkcncPaper paper;
    if (!grading::LoadPaper(path, paper)) return 0;
    const std::string written = path + ".out";
    FuzzRemoveAtExit(written);
    if (!grading::WritePaper(written, paper)) std::abort();
    CEkcncPaper again;
    if (!grading::LoadPaper(written, again) || again.m_elements.size() != paper.m_elements.size()) std::abort();
    const std::string first = Bytes(written);
    if (!grading::WritePaper(written, again) || Bytes(written) != first) std::abort();
    return 0;
}
