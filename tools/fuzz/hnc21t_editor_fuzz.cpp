// LINK: hnc21t_menus hnc21t_pages hnc21t_core
// The HNC-21T editor and program edit menu over arbitrary bytes: a program text in the edit
// buffer, then keys and characters of the menu driving the editor's cursor, block and clipboard
// rules. After every key the buffer's line count matches its text and the cursor stands on it.
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"
#include "controllers/hnc21t/menus/tests/RecordingScreen.h"
#include "controllers/hnc21t/pages/HncProgramEditor.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The edit page over the real editor; the program list is empty.
class EditorScreen : public hnc21t::IHncEditScreen {
public:
    explicit EditorScreen(hnc21t::ProgramEditor& editor) : m_e(editor) {}
    void EditInsertChar(char c) override { m_e.InsertChar(c); }
    void EditInsertNewLine() override { m_e.InsertNewLine(); }
    void EditDeleteChar() override { m_e.DeleteChar(); }
    void EditBackspace() override { m_e.Backspace(); }
    void EditDeleteLine() override { m_e.DeleteLine(); }
    void EditCursorLeft() override { m_e.CursorLeft(); }
    void EditCursorRight() override { m_e.CursorRight(); }
    void EditCursorUp(bool page) override { m_e.LineUp(page); }
    void EditCursorDown(bool page) override { m_e.LineDown(page); }
    void EditUpdateCursorInfo() override {}
    // Drops the block marks along with the cursor, so no block survives a reset.
    void EditReset() override {
        m_e.ResetCursor();
        m_e.ClearBlock();
    }
    int EditCutBlock() override { return m_e.CutBlock(); }
    int EditCopyBlock() override { return m_e.CopyBlock(); }
    int EditPasteBlock() override { return m_e.PasteBlock(); }
    void EditBlockHead() override { m_e.DefineBlockHead(); }
    void EditBlockTail() override { m_e.DefineBlockTail(); }
    int EditIsModified() const override { return 0; }
    int EditSave(std::string&) override { return 0; }
    int EditOpenRunning() override { return 0; }
    void EditDiscard() override {}
    std::string ChangedProgramQuestion() const override { return "?"; }
    int OpenProgramForEdit(int) override { return 0; }
    // The comma expression stores the text in msg first and then yields 0. The index reference is
    // left untouched, as in the other program operations below that take one.
    int CreateProgram(const std::string&, int&, std::string& msg) override { return msg = "no", 0; }
    int RenameProgram(int, const std::string&, std::string& msg) override { return msg = "no", 0; }
    int CopyProgram(int, const std::string&, int&, std::string& msg) override { return msg = "no", 0; }
    int DeleteProgram(int, std::string& msg) override { return msg = "no", 0; }
    int SaveProgramAs(const std::string&, int&, std::string& msg) override { return msg = "no", 0; }
    std::string ProgramName(int) const override { return {}; }
    int ProgramCount() const override { return 0; }
    std::string EditProgramName() const override { return {}; }
    int EditedRunProgramIndex() const override { return -1; }
    void FilePreviousPage() override {}
    void FileNextPage() override {}
    void FileMoveUpOneRow() override {}
    void UpdateFilePageCount() override {}
    void RefillFilePage() override {}
    void ShowError(const std::string&) override {}

private:
    // Not owned: the editor must outlive this screen, which the entry point ensures by declaring
    // the editor first.
    hnc21t::ProgramEditor& m_e;
};

// The raw key byte, not its remainder: a reported 65 means case 65 % 24 = 17, the delete key. It
// is -1 until the first key of the process.
int g_lastKey = -1;

[[noreturn]] void Fail(const char* what, const CLumoCFLBuffer_HNC21& buffer, const hnc21t::ProgramEditor& editor) {
    std::fprintf(stderr, "%s: lines %d, cursor %d/%d, top %d, after key %d\n", what, buffer.GetLineCount(), editor.CursorLine(),
                 editor.CursorColumn(), editor.TopLine(), g_lastKey);
    // Unsigned, so that a byte such as 0xE9 prints as \xe9 and not as a sign-extended value. Line
    // breaks come out as \x0a, which keeps the dump on one line.
    for (unsigned char c : buffer.Text()) std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

// The buffer is not const because the check indexes it again. The count is read before that, so
// the number kept up by the edits is compared with one worked out afresh from the text.
void Check(CLumoCFLBuffer_HNC21& buffer, const hnc21t::ProgramEditor& editor) {
    const int count = buffer.GetLineCount();
    if (buffer.IndexLines() != count) Fail("line count", buffer, editor);
    std::string line;
    // An empty buffer has no valid line index, so the range is tested only when there are lines.
    if (count > 0 && (editor.CursorLine() < 0 || editor.CursorLine() > count - 1)) Fail("cursor line", buffer, editor);
    // The column may equal the line's length, which is the place after the last character: 0 to 3
    // for "G01". This call also fills the line that the shown-column test uses.
    if (buffer.GetLine(line, editor.CursorLine()) && editor.CursorColumn() > int(line.size())) Fail("cursor column", buffer, editor);
    if (editor.TopLine() < 0 || editor.TopLine() > editor.CursorLine()) Fail("top line", buffer, editor);
    const int first = editor.FirstShownColumn(line);
    if (first < 0 || first > int(line.size()) + 1) Fail("shown column", buffer, editor);
}

}  // namespace

// The first byte gives the number of key bytes, taken from the end of the input; what lies between
// is the text. With 10 bytes and a first byte of 3, bytes 1 to 6 are text and 7 to 9 are keys. A
// first byte of 200 is cut to 9 keys and leaves the text empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t keys = std::min<size_t>(data[0], size - 1);
    const size_t textSize = size - 1 - keys;
    // The buffer is global and outlives the call, so each input has to set its own text.
    CLumoCFLBuffer_HNC21& buffer = g_HncEditBuffer;
    buffer.SetText(std::string_view(reinterpret_cast<const char*>(data + 1), textSize));
    buffer.IndexLines();
    hnc21t::ProgramEditor editor(buffer);
    // Adding 1 keeps both view sizes above zero: 1 to 17 and 1 to 37. A first byte of 40 gives 7
    // and 4.
    editor.SetView(1 + data[0] % 17, 1 + data[0] % 37);
    RecordingScreen screen;
    screen.active = hnc21t::kEditMenu;
    EditorScreen edit(editor);
    CHNC21MngPrgEdit menu(screen, edit);
    // The program is open: the editing keys reach the editor.
    Press(menu, "F2 F1 Enter");
    const uint8_t* k = data + 1 + textSize;
    for (size_t i = 0; i < keys; ++i) {
        const uint8_t b = k[i];
        g_lastKey = b;
        // Remainders 20 to 23 fall to the default and type the byte itself: 'D' (68) is typed,
        // while 'A' (65) deletes.
        switch (b % 24) {
        case 0: menu.OnF1(); break;
        case 1: menu.OnF2(); break;
        case 2: menu.OnF4(); break;
        case 3: menu.OnF7(); break;
        case 4: menu.OnF8(); break;
        case 5: menu.OnF9(); break;
        case 6: menu.OnF10(); break;
        case 7: menu.OnF6(); break;
        case 8: menu.OnEsc(); break;
        case 9: menu.OnEnter(); break;
        case 10: menu.OnUp(); break;
        case 11: menu.OnDown(); break;
        case 12: menu.OnLeft(); break;
        case 13: menu.OnRight(); break;
        case 14: menu.OnPageUp(); break;
        case 15: menu.OnPageDown(); break;
        case 16: menu.OnBackspace(); break;
        case 17: menu.OnDelete(); break;
        case 18: menu.OnF3(); break;
        case 19: menu.OnF5(); break;
        default: menu.OnChar(char(b)); break;
        }
        menu.ShowMenu();
        menu.ShowPages();
        // F10 leaves the menu; the editor stays reachable through its idle state.
        if (screen.active != hnc21t::kEditMenu) {
            // Without this the condition could stay true, and later keys would each find the menu
            // put back to idle.
            screen.active = hnc21t::kEditMenu;
            menu.SetState(CHNC21MngPrgEdit::kIdle);
        }
        // Checking inside the loop makes the key in the report the one after which a rule first
        // failed.
        Check(buffer, editor);
    }
    return 0;
}
