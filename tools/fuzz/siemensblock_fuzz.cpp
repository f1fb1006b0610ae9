// LINK: nc
// The SINUMERIK block parser on any program text: skip check, comments, labels, words, syntax check.
#include "QuietMessageBoxSink.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/SiemensCodeClass.h"
#include "state/OutputMessageList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Each line goes through the steps in a fixed order: syntax check, start of a block, skip test,
// comment, label and at last the words. A refusal at the skip or label step ends the line there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    std::string text(reinterpret_cast<const char*>(data), size);
    NcEnvironment env;
    // An odd input length turns block skipping on, so both settings come up without costing an
    // input byte.
    env.skipBlocks = size % 2;
    env.rParams[1] = 0.0004;
    SiemensCodeClass record(env);
    std::vector<std::string> labels;
    std::vector<int> jumps;
    // A zero byte inside the input ends the walk, since the loop stops at the first one it meets.
    const char* cursor = text.c_str();
    int index = 0;
    std::string line, error, message;
    while (*cursor) {
        CLumoCFLBuffer::ReadNextLine(line, cursor);
        std::string copy = line;
        int position = 0;
        record.CheckBlockSyntax(copy, message, position);
        record.StartBlock();
        if (record.CheckSkipBlock(line)) continue;
        int status = 0;
        record.StripComment(line, status);
        // The index advances only for lines that get this far, so it counts the lines that were
        // not skipped.
        if (!record.HandleLabel(line, labels, jumps, index++, error)) continue;
        if (status != -2) record.ParseBlock(line);
    }
    g_OutputMessages.Clear();
    return 0;
}
