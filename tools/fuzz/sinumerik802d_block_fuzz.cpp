// LINK: sinumerik802d_translator
// The 802D block checker on any program text: skip, comments, labels on a first and a later
// pass, words and cycle calls over lines, the input-line check and renumbering.
#include "QuietMessageBoxSink.h"
#include "controllers/sinumerik802d/translator/SiemensCodeClass_802DM.h"
#include "state/OutputMessageList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound is inclusive, so empty input still gives one empty line. "A\n" gives "A" and then
    // "": start goes from 0 to 2 and then to 3, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    SiemensCodeClass_802DM block;
    block.m_skipBlocks = int(size % 2);
    std::vector<double> r(SiemensCodeClass_802DM::kRParams, 0.0);
    r[1] = 0.0004;
    std::vector<std::string> labels;
    const std::vector<int> jumps;
    std::string error;
    // The second pass repeats the block steps with the labels that the first one gathered; the
    // input-line check and the renumbering run on the first pass only.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            if (pass == 0) {
                int position = 0;
                block.CheckMdiLine(line, error, position);
                std::string numbered = line;
                block.RenumberLine(numbered, int(i * 7919 % 200000));
            }
            block.PrepareNextBlock();
            if (block.IsSkippedBlock(line)) {
                // Holds the skipped line's place in the list, as CheckLabel is not reached for it.
                if (pass == 0) labels.emplace_back();
                continue;
            }
            int status = 0;
            block.StripComment(line, error, status);
            if (!block.CheckLabel(line, labels, jumps, int(i), error)) {
                // The size test adds an entry only if slot i does not exist yet, so a refused line
                // gets no second one here.
                if (pass == 0 && labels.size() <= i) labels.emplace_back();
                continue;
            }
            if (status != -2) block.ParseBlock(line, r.data());
        }
    }
    g_OutputMessages.Clear();
    return 0;
}
