// LINK: nc
// The program text buffer on any text: the file check of an opened program, loading, line walks,
// ranges, searches and edits.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "nc/LumoCFLBuffer.h"
#include "state/OutputMessageList.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the input as a program file, trapping if an accepted text holds a NUL, then puts the same
// bytes into a buffer that outlives the call. SetText therefore comes first, before the walks,
// searches and edits, whose positions derive from the first two bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    static CLumoCFLBuffer buffer;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string read, error;
    if (CLumoCFLBuffer::ReadProgramTextFile(FuzzWriteFile("program.nc", data, size), read, error) &&
        read.find('\0') != std::string::npos)
        __builtin_trap();
    buffer.SetText(text);
    int lines = buffer.CountLines();
    const char* cursor = buffer.Text();
    std::string line;
    while (*cursor) CLumoCFLBuffer::ReadNextLine(line, cursor);
    int a = size > 0 ? data[0] % 8 : 0, b = size > 1 ? data[1] % 16 : 0;
    // The modulo needs a line count of at least 1, even for empty text. With 3 lines and a first
    // byte of 13, a is 5 and a % lines is 2.
    buffer.GetTextRange(a % lines, lines - 1, b, a, line);
    int l = a, c = b;
    buffer.FindText("G1", l, c);
    buffer.FindBackward(lines - 1, b, "X");
    buffer.GetBlockNumberAtOrBefore(lines);
    buffer.InsertText(a, b, "N10 G1\n");
    buffer.DeleteChars(b % lines, a, b);
    buffer.DeleteLine(a);
    buffer.LoadProgram(1 + a % 3, text.substr(0, 64));
    buffer.DeleteLineByBlockNumber(10);
    // The list is global, so messages would otherwise pile up from input to input.
    g_OutputMessages.Clear();
    return 0;
}
