/*
 * Runs the program edit screen as a state machine: m_state picks the captions, what each soft key
 * does and which editing and cursor keys work. Text edits go to m_editor, whole programs to
 * m_library, and dialogs, prompts and the key-in line to m_host. Copy and move take several keys
 * in order: mark a range or choose ALL, which leads to state 13, enter the new program name with
 * INPUT, then press EXEC. m_previous remembers the state left behind, both as the place to return
 * to and, in state 13, as the sign of copy (10) or move (11).
 */
#include "controllers/fanuc0i/core/Fanuc0iPrgEdit.h"

#include "state/ProgramChecks.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"
#include "nc/FanucProgramWord.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/ProgramLink.h"

#include <cctype>

namespace {

// Codes for ShowPrompt; kNoPrompt is sent when a key went through.
constexpr int kFormatError = 0, kEditRejected = 5, kNoPrompt = 6;

std::string Key(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iPagePrgEdit", key); }
std::string FileText(const char* key) { return g_LangMain.GetValueNoMark("FILE", key); }

}  // namespace

bool CFanuc0iPagePrgEdit::InStates(std::initializer_list<int> states) const {
    for (int s : states)
        if (s == m_state) return true;
    return false;
}

// ---- captions ----------------------------------------------------------------------------------

CFanuc0iPagePrgEdit::Captions CFanuc0iPagePrgEdit::GetCaptions() const {
    Captions c;
    // Fills the captions from the first one on; states without a case keep the captions of a fresh
    // Captions.
    auto set = [&c](std::initializer_list<std::string> texts) {
        size_t i = 0;
        for (const std::string& t : texts) c.labels[i++] = t;
    };
    const std::string dir = m_host.ListMode() == 3 ? "DIR+" : "DIR";
    switch (m_state) {
    case 0:
    case 4:
        set({Key("MAIN0"), dir, "", "", Key("MAIN4")});
        // The pressed caption follows the state: the first in state 0, the directory key in state
        // 4.
        c.lit = m_state == 0 ? 1 : 2;
        c.title = Key(m_state == 0 ? "TITLEEXEC" : "TITLEDIR");
        break;
    case 1: set({"BG-EDT", Key("EDTOPT1"), Key("EDTOPT2"), Key("EDTOPT3"), "REWIND"}); break;
    case 2: set({Key("EDTTOPTXT0"), "READ", "PUNCH", "DELETE", "EX-EDT"}); break;
    case 3: set({"", "C-EXT", "", "", ""}); break;
    case 5:
    case 7: set({Key("READ0"), "", Key("READ2"), "CAN", "EXEC"}); break;
    case 6: set({"", "", Key("READ2"), "CAN", "EXEC"}); break;
    case 8: set({"COPY", "MOVE", "INSERT", "", "CHANGE"}); break;
    case 9: set({"(", ")", "@", "", ""}); break;
    case 10: set({"CRSR~", "~CRSR", "~BTTM", "ALL", ""}); break;
    case 11: set({"CRSR~", "~CRSR", "~BTTM", "", ""}); break;
    case 13: set({"", "", "", "", "EXEC"}); break;
    case 14: set({"BEFORE", "", "", "", ""}); break;
    case 15: set({"", "SKIP", "1-EXEC", "", "EXEC"}); break;
    case 17: set({"", "AFTER", "", "", ""}); break;
    default: break;
    }
    if (InStates({1, 2, 5, 6, 7})) c.title = Key("TITLEEXEC");
    return c;
}

// ---- soft keys ---------------------------------------------------------------------------------

void CFanuc0iPagePrgEdit::OnSoftKey(int n) {
    // READ and PUNCH go back to this state when they fail or are cancelled. State 13 is left out
    // because m_previous there still has to tell copy (10) from move (11) when EXEC is pressed.
    if (n == 5 && m_state != 13) m_previous = m_state;
    // State and key form one number: key 4 in state 10 is case 104, key 2 in state 0 is case 2.
    // This stays unambiguous as long as n is 1 to 5.
    switch (m_state * 10 + n) {
    case 2: m_state = 4; break;
    case 5: m_state = 1; break;
    case 12:
        if (m_library && m_library->SearchProgram()) m_host.ClearKeyIn();
        break;
    case 13:
        m_editor.SearchForward();
        m_host.ClearKeyIn();
        break;
    case 14:
        m_editor.SearchBackward();
        m_host.ClearKeyIn();
        break;
    case 15: m_editor.ShowBlock(-100); break;
    // The path chosen here is kept, so EXEC in state 5 reads that file without asking again.
    case 21: m_host.ChooseFile(false, m_readPath); break;
    case 22: m_state = 5; break;
    case 23: m_state = 6; break;
    case 25: m_state = 8; break;
    case 32: m_state = 9; break;
    case 41: m_state = 0; break;
    // Switches between list modes 2 and 3; from any other mode it goes to 2.
    case 42: m_host.SetListMode(m_host.ListMode() == 2 ? 3 : 2); break;
    case 45: m_state = 1; break;
    case 54:
    case 64:
        m_state = 0;
        m_readPath.clear();
        m_host.ClearKeyIn();
        break;
    case 55: Read(); break;
    case 65: Punch(); break;
    case 81: m_state = 10; break;
    case 82: m_state = 11; break;
    case 85: m_state = 14; break;
    case 91: m_host.TypeChar('('); break;
    case 92: m_host.TypeChar(')'); break;
    case 101:
    // With no word under the cursor this leaves no start mark, even if one was set before, and the
    // range keys then do nothing.
    case 111: m_start = CursorMark(true); break;
    case 102:
    case 112:
    case 103:
    case 113:
        if (!m_start) break;
        // Keys 2 and 3 do not pass through the assignment at the top, so the state is saved here.
        // Key 2 ends the range at the cursor word; key 3 runs it to the end of the text and leaves
        // m_end unused.
        m_previous = m_state;
        if (m_state == 10) m_copyKind = 1;
        m_toEnd = n == 3;
        if (n == 2) m_end = CursorMark(false);
        m_state = 13;
        break;
    case 104:
        // Kind 0 copies the whole program, so marks from an earlier selection are dropped.
        m_previous = 10;
        m_copyKind = 0;
        m_state = 13;
        m_start.reset();
        m_end.reset();
        m_toEnd = false;
        break;
    case 135: ExecCopyOrMove(); break;
    case 141:
        // The replacement is collected in steps: the word to find here in state 14, the new word
        // in state 17, and state 15 then carries it out.
        m_before = m_host.KeyInText();
        m_host.ClearKeyIn();
        m_state = 17;
        break;
    case 172:
        m_after = m_host.KeyInText();
        m_host.ClearKeyIn();
        m_state = 15;
        break;
    case 152: m_editor.ReplaceWord(m_before, m_after, 0); break;
    case 153:
        m_editor.ReplaceWord(m_before, m_after, 2);
        // Replacing changes the text the marks point into, so they are dropped.
        ClearMarks();
        break;
    case 155:
        m_editor.ReplaceWord(m_before, m_after, 1);
        ClearMarks();
        m_target.clear();
        m_before.clear();
        m_after.clear();
        break;
    default: break;
    }
}

void CFanuc0iPagePrgEdit::OnSoftKeyReturn() {
    // A target already entered is given up together with its marks. Kind 2 matches neither copy in
    // ExecCopyOrMove; choosing a range or ALL sets the kind again.
    if (!m_target.empty()) {
        m_copyKind = 2;
        m_target.clear();
        m_before.clear();
        m_after.clear();
        ClearMarks();
    }
    switch (m_state) {
    case 1: m_state = 0; break;
    case 2: m_state = 1; break;
    case 3: case 5: case 6: case 8: m_state = 2; break;
    case 9: m_state = 3; break;
    case 10: case 11: case 14: m_state = 8; break;
    // Returns to the copy or move menu that led here, 10 or 11.
    case 13: m_state = m_previous; break;
    case 15: case 17: m_state = 14; break;
    default: break;
    }
}

void CFanuc0iPagePrgEdit::OnSoftKeyNext() {
    if (m_state == 1) {
        m_state = 2;
        // A file chosen on an earlier visit must not be read by the next EXEC.
        m_readPath.clear();
    } else if (m_state == 2) {
        m_state = 3;
    }
}

void CFanuc0iPagePrgEdit::OnTypedChar() {
    // Typing on the first screen or in the directory opens the edit menu; in other states the
    // character does not change the menu.
    if (m_state == 0 || m_state == 4) m_state = 1;
}

std::string CFanuc0iPagePrgEdit::GetConfirmText() {
    const std::string k = m_host.KeyInText();
    if (m_state != 13 || k.empty()) return {};
    // Shows the target's last characters, one fewer than the key-in line holds, which drops the
    // leading O: "O0012" in both gives "0012". Until INPUT has stored a target the number stays
    // blank.
    const size_t n = k.size() - 1;
    const std::string t = n < m_target.size() ? m_target.substr(m_target.size() - n) : m_target;
    const char* format = m_previous == 11 ? "\nMOVE Part PRG=%s" : m_copyKind == 0 ? "\nCopy All PRG=%s" : "\nCopy Part PRG=%s";
    if (m_previous != 10 && m_previous != 11) return {};
    return kt::FormatText(format, {t});
}

// ---- names and marks ---------------------------------------------------------------------------

bool CFanuc0iPagePrgEdit::IsProgramName(const std::string& text) {
    std::string t = text;
    // One closing end-of-block mark is allowed, so "O12;" passes while "O;" fails for want of a
    // digit.
    if (t.size() > 1 && t.back() == ';') t.pop_back();
    if (t.size() < 2 || t[0] != 'O') return false;
    for (size_t i = 1; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

// Rewrites name to its four-digit form whenever the number is 1 to 9999, even if no such program
// exists: "O12" becomes "O0012". Anything after the digits is dropped. Outside that range name is
// untouched, but number still carries the value for the caller to test.
bool CFanuc0iPagePrgEdit::FindProgram(std::string& name, int& index, int& number) const {
    index = -1;
    number = 0;
    if (name.empty() || name[0] != 'O') return false;
    long long n = 0;
    for (size_t i = 1; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
        if (n < 100000) n = n * 10 + (name[i] - '0');
    number = int(n);
    if (n < 1 || n > 9999) return false;
    name = kt::FormatText("O%04d", {number});
    index = m_library ? m_library->FindNumber(number) : -1;
    return index >= 0;
}

void CFanuc0iPagePrgEdit::ClearMarks() {
    m_start.reset();
    m_end.reset();
    m_toEnd = false;
}

// The mark keeps the word's text beside its place, so Offset can tell later whether the same word
// is still there.
std::optional<CFanuc0iPagePrgEdit::Mark> CFanuc0iPagePrgEdit::CursorMark(bool start) const {
    const auto at = m_editor.GetCursorWordPosition();
    // A range starts at a word; it may end on an end-of-block position.
    if (!at || (start && at->text.empty())) return std::nullopt;
    return Mark{at->line, at->word, at->text};
}

// Gives the character offset of a marked word, or nothing when another word now stands at that
// place.
std::optional<int> CFanuc0iPagePrgEdit::Offset(const Mark& mark) const {
    const auto at = m_editor.WordPositionAt(mark.line, mark.word);
    if (!at || at->text != mark.text) return std::nullopt;
    return at->offset;
}

// Start is the first character of the range and end is one past the last. Both are meant for the
// buffer text as it is now, so they hold only until the next edit.
std::optional<std::string> CFanuc0iPagePrgEdit::RangeText(int& start, int& end) const {
    if (!m_start) return std::nullopt;
    const auto from = Offset(*m_start);
    if (!from) return std::nullopt;
    const std::string text = m_buffer.GetText();
    start = *from;
    if (m_toEnd) {
        end = int(text.size());
        return text.substr(size_t(start));
    }
    const auto to = m_end ? Offset(*m_end) : std::nullopt;
    // An end before the start is no range.
    if (!to || *to < start) return std::nullopt;
    // The end word belongs to the range: a four-character word at offset 40 gives an end of 44.
    end = *to + int(m_end->text.size());
    return text.substr(size_t(start), size_t(end - start));
}

// Accepts only a number no program has yet, so copy and move never write over an existing one.
bool CFanuc0iPagePrgEdit::ProgramNumber(int& number) const {
    std::string name = m_target;
    if (name.size() > 1 && name.back() == ';') name.pop_back();
    int index = -1;
    FindProgram(name, index, number);
    // O0 and numbers past 9999 would make an entry the library counts as empty.
    return index < 0 && number >= 1 && number <= 9999;
}

// ---- copy and move -----------------------------------------------------------------------------

bool CFanuc0iPagePrgEdit::CopyAll(int number) {
    // The copy helpers use m_library without a test; ExecCopyOrMove has checked it before calling
    // them.
    const int current = m_library->CurrentIndex();
    std::string text;
    if (current < 0) return false;
    // An edit the file could not take is the program's text, not the file's older one.
    const std::string path = m_library->Path(current);
    if (!UnwrittenProgramText(path, text) && !kt::ReadWholeFile(path, text)) return false;
    const int index = m_library->AddProgram(number, text);
    if (index < 0) return false;
    // The new program becomes the current one, as after a partial copy or a move.
    m_library->SelectIndex(index);
    return true;
}

bool CFanuc0iPagePrgEdit::CopyPart(int number) {
    int start = 0, end = 0;
    const auto range = RangeText(start, end);
    if (!range || range->empty()) return false;
    const int index = m_library->AddProgram(number, *range);
    if (index < 0) return false;
    m_library->SelectIndex(index);
    return true;
}

bool CFanuc0iPagePrgEdit::MovePart(int number) {
    const int source = m_library->CurrentIndex();
    int start = 0, end = 0;
    const auto range = RangeText(start, end);
    if (source < 0 || !range) return false;
    // The moved text is in its new program before it leaves the old one.
    const int index = m_library->AddProgram(number, *range);
    if (index < 0) return false;
    std::string text = m_buffer.GetText();
    std::string rest = text.substr(size_t(end));
    if (m_toEnd) rest.clear();
    else if (!rest.empty() && rest[0] == '\n') rest.erase(0, 1);
    text = text.substr(0, size_t(start)) + rest;
    if (!kt::WriteWholeFile(m_library->Path(source), text)) m_host.Warn(FileText("SAVEPRGFAIL"));
    m_library->RefreshEntry(source);
    m_library->SelectIndex(index);
    return true;
}

// Without a valid target nothing happens and the marks stay, so the name can still be entered.
// Once an attempt is made, target and marks are cleared whether it succeeds or not, and the state
// stays 13 until the return key.
void CFanuc0iPagePrgEdit::ExecCopyOrMove() {
    if (!::CheckProgramWord(m_target) || m_target.empty()) return;
    int number = 0;
    bool done = false;
    if (m_library && ProgramNumber(number)) {
        // m_previous decides between copy and move; the copy kind counts only for a copy.
        if (m_previous == 10 && m_copyKind == 0) done = CopyAll(number);
        else if (m_previous == 10 && m_copyKind == 1) done = CopyPart(number);
        else if (m_previous == 11) done = MovePart(number);
    }
    m_host.ShowPrompt(done ? kNoPrompt : kEditRejected);
    m_target.clear();
    m_before.clear();
    m_after.clear();
    ClearMarks();
}

// ---- READ and PUNCH ----------------------------------------------------------------------------

void CFanuc0iPagePrgEdit::Read() {
    // State 7 stands while the file is read in. Each way out sets the next state and then
    // refreshes the alarm cell: state 0 after success, otherwise m_previous.
    m_state = 7;
    m_host.RefreshAlarmCell();
    // Common way out for a rejected file: tells the reason if there is one and forgets the path,
    // so the next EXEC asks for a file.
    auto back = [this](const std::string& message) {
        if (!message.empty()) m_host.Inform(message);
        m_state = m_previous;
        m_readPath.clear();
        m_host.RefreshAlarmCell();
    };
    if (m_readPath.empty() && !m_host.ChooseFile(false, m_readPath)) {
        m_state = m_previous;
        m_host.RefreshAlarmCell();
        return;
    }
    if (!kt::PathExists(m_readPath)) return back(FileText("NCFILENOFD"));
    int number = -1;
    std::string message;
    // The end is checked only when the start passed, so the message belongs to the first check
    // that failed. The start check also supplies the number the program is read in under.
    if (!CheckProgramStart(m_readPath, number, message) || !CheckProgramEnd(m_readPath, message)) return back(message);
    if (m_library && m_library->ReadInProgram(m_readPath, number)) {
        m_host.ClearKeyIn();
        m_editor.ResetCursor();
        m_state = 0;
    } else {
        m_state = m_previous;
    }
    m_readPath.clear();
    m_host.RefreshAlarmCell();
}

// Writes the editor buffer's text, not the program's file, to the chosen path. Cancelling or a
// failed write returns to m_previous; success goes to the first screen.
void CFanuc0iPagePrgEdit::Punch() {
    m_host.RefreshAlarmCell();
    std::string path;
    if (!m_host.ChooseFile(true, path)) {
        m_state = m_previous;
        m_host.RefreshAlarmCell();
        return;
    }
    if (!kt::WriteWholeFile(path, m_buffer.GetText())) {
        m_host.Warn(FileText("SAVEPRGFAIL"));
        m_state = m_previous;
        m_host.RefreshAlarmCell();
        return;
    }
    m_state = 0;
}

// ---- editing keys ------------------------------------------------------------------------------

bool CFanuc0iPagePrgEdit::Protected() {
    // Besides answering, this shows the warning, so callers test the state first and a key with no
    // use there stays silent.
    if (!m_host.ProgramProtected()) return false;
    m_host.Warn(g_LangCnc.GetValueNoMark("FILE", "EDITPROTECT"));
    return true;
}

void CFanuc0iPagePrgEdit::OnInsert() {
    if (InStates({0, 1, 9})) {
        if (Protected()) return;
        // A program number in the key-in line opens or creates that program; other text is
        // inserted at the cursor. The marks go in both cases, since the text they refer to has
        // changed.
        if (m_library && m_library->IsProgramNumberKeyIn()) {
            m_library->OpenOrCreateProgram(false, true);
            m_editor.ResetCursor();
        } else {
            m_editor.InsertKeyIn();
        }
        ClearMarks();
    } else if (m_state == 4 && m_library && m_library->OpenOrCreateProgram(false, true)) {
        m_state = 0;
        m_editor.ResetCursor();
    }
}

// Refuses with alarm 71 when the key-in names a program that already exists, so altering cannot
// produce a second program of that number.
void CFanuc0iPagePrgEdit::OnAlter() {
    if (!InStates({0, 1, 2, 9}) || Protected()) return;
    std::string k = m_host.KeyInText();
    if (!::CheckProgramWord(k)) {
        m_host.ShowPrompt(kFormatError);
        return;
    }
    m_host.ShowPrompt(kNoPrompt);
    int index = -1, number = 0;
    const bool exists = FindProgram(k, index, number);
    // The key-in line takes the padded name before the alarm test, so "O12" shows as "O0012" even
    // when the alter is refused.
    if (k != m_host.KeyInText()) m_host.SetKeyInText(k);
    if (exists) {
        m_host.RaiseAlarm(71);
        return;
    }
    m_editor.AlterKeyIn();
    ClearMarks();
}

void CFanuc0iPagePrgEdit::OnDelete() {
    const std::string k = m_host.KeyInText();
    // "O12" gives 12 and means the whole program, whatever the state. "O0" gives 0 and falls
    // through to deleting at the cursor unless the directory is showing.
    const int d = k.size() >= 2 && k[0] == 'O' ? kt::AtoI(k.substr(1)) : 0;
    const bool programDelete = d > 0 || m_state == 4 || (m_state == 1 && m_host.DirectoryShown());
    if (programDelete) {
        if (Protected() || !m_library) return;
        if (m_library->DeleteProgram()) m_host.ClearKeyIn();
        return;
    }
    if (!InStates({0, 1, 2, 9}) || Protected()) return;
    m_editor.DeleteAtCursor();
    ClearMarks();
}

void CFanuc0iPagePrgEdit::OnInput() {
    if (m_state == 4) {
        if (m_library && m_library->OpenOrCreateProgram(false, true)) {
            m_state = 0;
            m_editor.ResetCursor();
        }
    } else if (m_state == 13) {
        const std::string k = m_host.KeyInText();
        // Only O followed by digits is taken; other text leaves the earlier target. The key-in
        // line is not cleared, because GetConfirmText shows nothing when it is empty.
        if (!k.empty() && IsProgramName(k)) m_target = k;
    }
}

// ---- page and cursor keys ----------------------------------------------------------------------

void CFanuc0iPagePrgEdit::PageKey(bool up) {
    // While the directory is on the screen, the page keys turn its pages and leave the program
    // text alone.
    if (m_state == 4 || (m_state == 1 && m_host.DirectoryShown())) return m_host.DirectoryPage(up);
    // State 6 pages up only.
    if (InStates({0, 1, 2, 5, 9, 10, 11, 13, 14, 15, 17}) || (up && m_state == 6)) up ? m_editor.PageUp() : m_editor.PageDown();
}

// True means the key-in was a program number and the key is used up, even if opening failed, so
// the caller must not move the cursor as well.
bool CFanuc0iPagePrgEdit::OpenByKeyIn() {
    if (!m_library || !m_library->IsProgramNumberKeyIn()) return false;
    if (m_library->OpenOrCreateProgram(true, true)) {
        m_state = 0;
        m_editor.ResetCursor();
    }
    return true;
}

void CFanuc0iPagePrgEdit::SideKey(bool left) {
    auto move = [&] { left ? m_editor.CursorLeft() : m_editor.CursorRight(); };
    // These states move the cursor without looking at the key-in line, so a number typed there
    // does not open a program.
    if (InStates({2, 5, 6})) return move();
    if (OpenByKeyIn()) return;
    if (InStates({0, 1, 9, 10, 11, 13, 14, 15, 17})) move();
}

void CFanuc0iPagePrgEdit::OnCursorUp() {
    if (OpenByKeyIn()) return;
    if (InStates({0, 1, 2, 9, 10, 11, 13, 14, 15, 17})) m_editor.CursorUpOrSearch();
}

// Unlike cursor up, a program number here starts a library search and leaves the state alone. The
// key-in line is cleared only when the search succeeds, and the text cursor does not move either
// way.
void CFanuc0iPagePrgEdit::OnCursorDown() {
    if (m_library && m_library->IsProgramNumberKeyIn()) {
        if (m_library->SearchProgram()) m_host.ClearKeyIn();
        return;
    }
    if (InStates({0, 1, 2, 9, 10, 11, 13, 14, 15, 17})) m_editor.CursorDownOrSearch();
}
