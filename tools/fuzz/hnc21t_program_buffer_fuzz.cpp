// LINK: hnc21t_core
// The HNC-21T program buffer over arbitrary bytes: a program file through LoadProgram and
// LoadFile, then edits at lines and columns taken from the input, each followed by the reads the
// editor and the block panels make.
#include "common/AppGlobals.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "tools/fuzz/FuzzFile.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte tells how many bytes of edits follow the file.
    const size_t edits = std::min<size_t>(data[0], size - 1);
    const size_t fileSize = size - 1 - edits;
    const std::string& path = FuzzWriteFile("hnc21t.cnc", data + 1, fileSize);
    CLumoCFLBuffer_HNC21 buffer;
    buffer.LoadProgram(path);
    if (data[0] & 1) buffer.LoadFile(path);
    const uint8_t* e = data + 1 + fileSize;
    std::string out;
    for (size_t i = 0; i + 3 < edits; i += 4) {
        const int line = int(e[i + 1] % 16) - 1, column = int(e[i + 2] % 32) - 1;
        const char c = char(e[i + 3]);
        switch (e[i] % 12) {
        case 0: buffer.InsertChar(line, column, c); break;
        case 1: buffer.InsertNewLine(line, column); break;
        case 2: buffer.InsertText(line, column, std::string(size_t(e[i + 3] % 8), c)); break;
        case 3: buffer.DeleteChar(line, column); break;
        case 4: buffer.DeleteChars(line, column, e[i + 3] % 8); break;
        case 5: buffer.DeleteLine(line); break;
        case 6: buffer.DeleteLineThrough(line); break;
        case 7: buffer.CopyText(line, line + e[i + 3] % 3, column, e[i + 3] % 20, out); break;
        case 8: {
            int l = line, col = column;
            buffer.FindText(std::string(1, c), l, col);
            buffer.FindForward(line, column, std::string(1, c));
            buffer.FindBackward(line, column, std::string(1, c));
            break;
        }
        case 9: buffer.CopyLine(line, out); break;
        case 10: buffer.IndexLines(); break;
        default: {
            int position = 0, at = 0;
            buffer.GetLineStart(line, position);
            buffer.FindProgramStart(c, position, at);
            buffer.NextSequenceNumber(line);
            break;
        }
        }
        for (int n = 0; n < buffer.GetLineCount() && n < 20; ++n) buffer.GetLine(out, n);
    }
    buffer.GetFirstNonBlankLine(out);
    buffer.GetLastNonBlankLine(out);
    return 0;
}
