// LINK: sinumerik802s_controls
// The SINUMERIK program editor over any program text: a script of moves, searches, edits, marking,
// clipboard and cycle calls, with positions a page may leave anywhere, then the drawing. The view
// always keeps its cursor on a line of the program and on screen.
#include "QuietMessageBoxSink.h"
#include "controllers/sinumerik802s/controls/CycleCallText.h"
#include "controllers/sinumerik802s/controls/SinumerikProgramView.h"
#include "nc/LumoCFLBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads the input as operation codes and their arguments. Once the bytes run out, Byte() and
// Value() give zero, so an operation cut off at the end still runs with a full set of arguments.
struct Script {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    int Byte() { return at < size ? data[at++] : 0; }
    // The range is -128 * 40 = -5120 to 127 * 40 = 5080, so positions before the start and far
    // past the end both come up.
    int Signed() { return int(int8_t(Byte())) * (1 + Byte() % 40); }
    double Value() {
        double v = 0;
        // The subtraction cannot wrap, because at never passes size. The bytes are copied raw, so
        // NaN and infinity can come up. With too few bytes left the value is 0 and those bytes
        // stay for Byte().
        if (size - at >= sizeof v) {
            std::memcpy(&v, data + at, sizeof v);
            at += sizeof v;
        }
        return v;
    }
};

// Paints first, so the conditions are those of a drawn view: the cursor is on an existing line,
// within eight rows counted from the top one, and at most one place after the line's last
// character.
void Check(sinumerik::SinumerikProgramView& view, CLumoCFLBuffer& buffer) {
    view.Paint(8, 16);
    const int lines = buffer.CountLines();
    std::string line;
    if (view.m_nCursorLine < 0 || view.m_nCursorLine >= lines) __builtin_trap();
    if (view.m_nTopLine > view.m_nCursorLine || view.m_nCursorLine > view.m_nTopLine + 7) __builtin_trap();
    if (!buffer.GetLine(line, view.m_nCursorLine) || view.m_nCursorColumn > int(line.size())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    static CLumoCFLBuffer buffer;
    if (size < 2) return 0;
    // With 10 bytes of input and a first byte of 3, the script takes bytes 1 to 6 and the program
    // text bytes 7 to 9. A first byte asking for more than there is leaves the program empty.
    const size_t scriptSize = std::min<size_t>(size - 1, data[0] * 2u);
    Script script{data + 1, scriptSize};
    buffer.SetText(std::string(reinterpret_cast<const char*>(data + 1 + scriptSize), size - 1 - scriptSize));
    sinumerik::SinumerikProgramView view(buffer);
    // Widths run from 0 to 472, so a view without any width is drawn too.
    view.SetTextSize(8 * (script.Byte() % 60), 144);
    static const char* const kWords[] = {"X", "G0", " N10 ", "\xB4\xD6", "", "\n"};
    while (script.More()) {
        const int op = script.Byte() % 24;
        switch (op) {
        case 0: view.LineDown(script.Byte() & 1); break;
        case 1: view.LineUp(script.Byte() & 1); break;
        case 2: view.CursorLeft(); break;
        case 3: view.CursorRight(); break;
        case 4: view.SearchText(kWords[script.Byte() % 6]); break;
        case 5: view.SearchTextFrom(kWords[script.Byte() % 6], script.Byte() & 1); break;
        case 6: view.InsertChar(char(script.Byte())); break;
        case 7: view.InsertText(kWords[script.Byte() % 6], script.Byte() % 4); break;
        case 8: view.InsertNewLine(); break;
        case 9: view.Backspace(); break;
        case 10: view.Copy(); break;
        case 11: view.DeleteSelection(); break;
        case 12: view.Paste(); break;
        case 13: view.SetCursorLine(script.Signed()); break;
        case 14: view.ResetCursor(); break;
        case 15: view.ClearSelection(); break;
        case 16:  // the page starts marking
            view.m_bMark = 1;
            view.m_nAnchorLine = view.m_nMarkEndLine = view.m_nCursorLine;
            view.m_nAnchorColumn = view.m_nMarkEndColumn = view.m_nCursorColumn;
            break;
        case 17: view.m_bCurrentBlock = script.Byte() & 1; break;
        case 18: {
            // The script holds at most 510 bytes, which fill no more than 63 of these values; the
            // others are 0.
            double r[128];
            for (double& v : r) v = script.Value();
            view.InsertCycleCall(60 + script.Byte() % 30, r);
            break;
        }
        case 19: {
            // From none to 29 values, whichever cycle code is picked after them.
            std::vector<double> v(size_t(script.Byte() % 30));
            for (double& x : v) x = script.Value();
            static const int kCodes[] = {71, 72, 81, 82, 83, 84, 840, 85, 86, 87, 88, 89, 100013, 100014, 100023, 100034, 100041, 7};
            view.InsertCycleCall802D(kCodes[script.Byte() % 18], v, [](int k) { return std::to_string(k); });
            break;
        }
        case 20:  // a page writes the fields directly, or a program is loaded under the view
            view.m_nCursorLine = script.Signed();
            view.m_nCursorColumn = script.Signed();
            view.m_nTopLine = script.Signed();
            view.Paint(8, 16);
            break;
        case 21:
            view.m_nAnchorLine = script.Signed();
            view.m_nAnchorColumn = script.Signed();
            break;
        // Up to 255 line breaks replace the program while the cursor stays where it was, perhaps
        // far below the new end.
        case 22: buffer.SetText(std::string(size_t(script.Byte()), '\n')); break;
        default: view.m_strClipboard = kWords[script.Byte() % 6]; break;
        }
        Check(view, buffer);
    }
    return 0;
}
