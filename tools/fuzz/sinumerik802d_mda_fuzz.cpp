// LINK: sinumerik802d_core
// The 802D MDA editor under any keys: each input byte is a key of the MDA menu (the cursor keys,
// INPUT, backspace, delete, the page keys, the soft keys) or a typed character. Whatever is typed,
// the text stays within the editor's size, the line count is the text's, the cursor stands on a
// line of the text within it, and the view shows the cursor's line.
#include "FuzzFile.h"
#include "common/AppGlobals.h"
#include "controllers/sinumerik802d/core/Manager802DJOG.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The machine state the menus read, made once as the program makes it, over a scratch program
// folder (its message log goes there).
CStateParams& State() {
    static CStateParams* state = [] {
        SetAppDirectory(FuzzScratchFolder("802d"));
        return new CStateParams;
    }();
    return *state;
}

class MdaWindows : public I802DPositionWindows {
public:
    sinumerik::MdaText* MdaEditor() override { return &editor; }
    sinumerik::MdaText editor;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckEditor(const sinumerik::MdaText& e) {
    const std::string& text = e.Text();
    Check(int(text.size()) <= sinumerik::MdaText::kMaxChars);
    const int lines = std::max(1, e.CountLines());
    Check(e.m_lineCount == lines);
    Check(e.m_cursorLine >= 0 && e.m_cursorLine < lines);
    std::string line;
    Check(e.GetLine(e.m_cursorLine, line) || (text.empty() && e.m_cursorLine == 0));
    Check(e.m_cursorColumn >= 0 && e.m_cursorColumn <= int(line.size()));
    Check(e.m_firstVisible >= 0 && e.m_firstVisible <= e.m_cursorLine &&
          e.m_cursorLine < e.m_firstVisible + e.m_visibleLines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MdaWindows windows;
    C802DManagerMDA mda(windows, State());
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        switch (b >> 4) {
        case 0: mda.KeyUp(); break;
        case 1: mda.KeyDown(); break;
        case 2: mda.KeyLeft(); break;
        case 3: mda.KeyRight(); break;
        case 4: mda.KeyInput(); break;
        case 5: mda.KeyBackspace(); break;
        case 6: mda.KeyDelete(); break;
        case 7: (b & 1) ? mda.KeyPageUp() : mda.KeyPageDown(); break;
        case 8: mda.VerticalKey(1 + b % 8); break;
        case 9: mda.HorizontalKey(1 + b % 8); break;
        // What the keyboards type: the printable characters.
        default: mda.KeyChar(0x20 + (b - 0xA0) % 0x5F); break;
        }
        CheckEditor(windows.editor);
    }
    // Blocks long enough to reach the size bound, typed on one line.
    for (int k = 0; k < 7000 && size > 0 && data[0] == 0xFF; ++k) mda.KeyChar('1');
    CheckEditor(windows.editor);
    return 0;
}
