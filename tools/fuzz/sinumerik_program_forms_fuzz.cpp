// LINK: sinumerik802s_dialogs state
// The 802S program page's forms under any typed keys: the cycle form's rows and values, the search
// box with its go-to-line key, the program directory over any list of names, the insert list. The
// selections and rows always stay inside their tables and lists.
#include "QuietMessageBoxSink.h"
#include "controllers/sinumerik802s/dialogs/C802SCycleEditor.h"
#include "controllers/sinumerik802s/dialogs/C802SProgramLists.h"
#include "state/StateParams.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    // Never destroyed: its destructor writes the controller files and logs out.
    static CStateParams* state = new CStateParams;
    if (size < 2) return 0;
    size_t at = 0;
    auto byte = [&] { return at < size ? data[at++] : 0; };

    // The directory: up to 40 names cut from the input.
    const int count = byte() % 41;
    state->m_programCount = count;
    for (int i = 0; i < count; ++i) {
        std::string name;
        for (int n = byte() % 14; n > 0; --n) name += char(byte());
        state->m_programNames[size_t(i)] = name;
    }
    C802SPrgListDlg list;
    list.SetState(state);
    C802SCycleListDlg cycles;
    C802SCycleEditor form;
    static const int kCodes[] = {83, 84, 60, 75, 82, 0};
    form.SetupCycle(kCodes[byte() % 6]);
    C802SPrgSearchDlg search;
    C802SPrgInsertDlg insert;

    while (at < size) {
        const int op = byte() % 16;
        const int arg = byte();
        switch (op) {
        case 0: form.InputChar(arg); break;
        case 1: form.DeleteChar(); break;
        case 2: form.MoveDown(); break;
        case 3: form.MoveUp(); break;
        case 4: arg & 1 ? form.CursorLeft() : form.CursorRight(); break;
        case 5: form.SetupCycle(kCodes[arg % 6]); break;
        case 6: search.InputChar(char(arg)); break;
        case 7: search.SetMode(arg % 3); break;
        case 8: search.DeleteChar(); break;
        case 9: {
            const std::string& key = search.TakeKey();
            const int line = C802SPrgSearchDlg::LineIndexOf(key, arg);
            if (line < -1 || line >= (arg > 0 ? arg : 1)) __builtin_trap();
            break;
        }
        case 10: arg & 1 ? list.MoveUp(arg & 2) : list.MoveDown(arg & 2); break;
        case 11: arg & 1 ? cycles.MoveUp(arg & 2) : cycles.MoveDown(arg & 2); break;
        case 12: arg & 1 ? insert.MoveUp() : insert.MoveDown(); break;
        case 13: insert.Select(); break;
        case 14: insert.BackToFunctions(); break;
        default: {
            std::string name, type;
            list.RowText(arg % 9, name, type);
            break;
        }
        }
        const int rows = form.RowCount();
        if (form.m_nTopRow < 0 || form.m_nCurRow < form.m_nTopRow || form.m_nCurRow > form.m_nTopRow + 5 ||
            form.m_nCurRow >= rows)
            __builtin_trap();
        const int selected = list.SelectedIndex();
        if (selected < 0 || (count > 0 && selected >= count) || list.m_nCurRow < 0 || list.m_nCurRow > 7) __builtin_trap();
        if (cycles.SelectedEntry() < 0 || cycles.SelectedEntry() > 10) __builtin_trap();
    }
    return 0;
}
