// LINK: sinumerik802d_translator
// The 802D program buffer loading arbitrary program files, then a page replaced by the input's
// tail, edited without re-indexing and read through its line index and cursor operations.
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "FuzzFile.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzWriteFile("802d.mpf", data, size);
    CLumoCFLBuffer_802DM buffer;
    if (!buffer.LoadFile(path)) return 0;
    const std::string before = buffer.GetText();
    const int lines = buffer.GetLineCount();
    std::string line;
    int offset = 0;
    for (int n = -1; n <= lines + 1; ++n) {
        buffer.GetLine(n, line);
        buffer.GetLineText(line, n);
        buffer.GetLineStart(n, offset);
    }
    const std::string_view tail(reinterpret_cast<const char*>(data) + size / 2, size - size / 2);
    const int page = size > 0 ? data[0] % 5 : 1;
    if (page > 0) buffer.LoadProgram(page, tail);
    int cursor = 0;
    // Every read moves the cursor on: the walk ends within the text.
    while (cursor < buffer.GetLength()) buffer.ReadLineAtCursor(line, cursor);
    for (size_t i = 0; i < size && i < 16; ++i) {
        const int at = int(data[i]) % (buffer.GetLength() + 1);
        if (data[i] & 1) buffer.DeleteChar(at);
        else buffer.InsertChar(at, char(data[i] | 0x20));
    }
    buffer.InsertNewline(0, 1);
    for (int n = 0; n <= lines + 1; ++n) buffer.GetLineText(line, n);
    int findLine = 0, findColumn = 0;
    buffer.Find(tail.substr(0, 3), findLine, findColumn);
    buffer.GetTextRange(0, lines / 2, 1, 3, line);
    cursor = size > 1 ? data[1] % (buffer.GetLength() + 1) : 0;
    buffer.ReplaceLineAtCursor(tail.substr(0, 8), cursor);
    buffer.DeleteChars(lines / 2, 2, 5);
    buffer.InsertString(0, 0, before.substr(0, 10));
    return 0;
}
