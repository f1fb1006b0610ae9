// LINK: nc
// The FANUC-M program buffer loading arbitrary program files, then edited, searched and walked.
#include "nc/LumoCFLBuffer_M.h"
#include "QuietMessageBoxSink.h"
#include "state/OutputMessageList.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// Saves the input to a per-process file, loads it into a new buffer and runs a fixed series of
// reads, searches and edits. The message list is global, so both exits after the load attempt
// clear it to keep messages from piling up across inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scoped(&sink);
    static const std::string path = "/tmp/kt_fanuc_program_fuzz_" + std::to_string(getpid()) + ".nc";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CLumoCFLBuffer_M buffer;
    if (!buffer.LoadFile(path)) {
        g_OutputMessages.Clear();
        return 0;
    }
    const int lines = buffer.GetLineCount();
    std::string line;
    // Goes one past each end: with 3 lines, n runs from -1 to 3.
    for (int n = -1; n <= lines; ++n) {
        buffer.GetLine(line, n);
        buffer.GetLineText(n, line);
    }
    buffer.FindBackward(lines - 1, 3, "X");
    buffer.FindForward(0, 0, "N1");
    buffer.GetSequenceNumberAbove(lines);
    int index = 0;
    const char* start = nullptr;
    buffer.FindBlockByNumber(10, index, start);
    buffer.FindProgramByNumber(1, index, start);
    buffer.DeleteBlockByNumber(size > 0 ? data[0] % 40 + 1 : 1);
    // Stale line table: character edits without re-indexing, then reads through it.
    for (size_t i = 0; i < size && i < 16; ++i) {
        // Adding 1 avoids modulo zero on an empty buffer and lets the position equal the length.
        // At length 10, byte 65 removes at 10 and byte 66 inserts 'b' at 0. Setting bit 0x20 means
        // no insert adds a line feed.
        if (data[i] & 1) buffer.RemoveCharAt(int(data[i]) % (buffer.GetLength() + 1));
        else buffer.InsertCharAt(int(data[i]) % (buffer.GetLength() + 1), char(data[i] | 0x20));
    }
    buffer.InsertNewline(0, 1);
    // The count still dates from before the edits.
    for (int n = 0; n <= lines + 1; ++n) buffer.GetLine(line, n);
    buffer.InsertText(lines / 2, 2, "G01X1.");
    buffer.DeleteChar(0, 0);
    buffer.DeleteLine(buffer.GetLineCount() - 1);
    g_OutputMessages.Clear();
    return 0;
}
