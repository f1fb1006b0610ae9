/*
 * Holds the serial interface settings as sixteen fields in two columns, 0 to 7 on the left and 8
 * to 15 on the right, with m_nCurField as the one position all keys act on. A field is either a
 * choice that NextItem steps through or a short input line that takes typed characters. Moves
 * between fields go through Go, and changes are reported to the host if there is one.
 */
#include "controllers/sinumerik802s/dialogs/C802SDISetDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"

// The number after each list is the index of the starting item, counted from 0: 3 picks "9600" in
// the speeds, "NONE" in the parities and "8" in the last list.
C802SDISetDlg::C802SDISetDlg() {
    m_choices[0] = {{"RTS CTS"}, 0};
    m_choices[1] = {{"1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200", "128000",
                     "256000"},
                    3};
    m_choices[2] = {{"0", "1", "2"}, 1};
    m_choices[3] = {{"EVEN", "ODD", "MARK", "NONE"}, 3};
    m_choices[4] = {{"5", "6", "7", "8"}, 3};
    for (Choice& s : m_switches) s = {{"N", "Y"}, 0};
    const char* const texts[3] = {"11", "13", "1a"};
    for (int i = 0; i < 3; ++i) {
        m_lines[size_t(i)].SetText(texts[i]);
        m_lines[size_t(i)].Deactivate();
    }
}

void C802SDISetDlg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

void C802SDISetDlg::SetSoftKeys() {
    if (!m_host) return;
    auto text = [](const char* key) { return g_LangMain.GetValueNoMark("802SDIMAINDLG", key); };
    m_host->SetSoftKeyText(1, "RS232\n" + text("TEXT"));
    m_host->SetSoftKeyText(2, "RS232\n" + text("TYPER"));
    m_host->SetSoftKeyText(3, "");
    m_host->SetSoftKeyText(4, "");
    m_host->SetSoftKeyText(5, text("OK"));
}

// The old line is deactivated while m_nCurField still names it. The caller must pass a field from
// 0 to 15.
void C802SDISetDlg::Go(int field) {
    if (!IsChoice(m_nCurField)) LineOf(m_nCurField).Deactivate();
    m_nCurField = field;
    if (!IsChoice(field)) LineOf(field).Activate();
    Changed();
}

void C802SDISetDlg::MoveUp() {
    const int f = m_nCurField;
    // Fields 0 and 8 head the two columns, so moving up never crosses from one column to the
    // other.
    if (f == 0 || f == 8) return;
    Go(f - 1);
}

void C802SDISetDlg::MoveDown() {
    const int f = m_nCurField;
    if (f == 7 || f == 15) return;
    Go(f + 1);
}

// Field 2 goes to 10, but in fields 5 to 7 the key moves the text cursor, so 13 to 15 are reached
// by moving down the right column.
void C802SDISetDlg::MoveRight() {
    const int f = m_nCurField;
    if (f <= 4) Go(f + 8);
    else if (f <= 7) {
        LineOf(f).CursorRight();
        Changed();
    }
}

void C802SDISetDlg::MoveLeft() {
    const int f = m_nCurField;
    if (f >= 8) Go(f - 8);
    else if (f >= 5) {
        LineOf(f).CursorLeft();
        Changed();
    }
}

void C802SDISetDlg::NextItem() {
    if (!IsChoice(m_nCurField)) return;
    Choice& choice = ChoiceOf(m_nCurField);
    choice.current = (choice.current + 1) % int(choice.items.size());
    Changed();
}

void C802SDISetDlg::DeleteChar() {
    if (IsChoice(m_nCurField)) return;
    LineOf(m_nCurField).DeleteChar();
    Changed();
}

void C802SDISetDlg::InputChar(char c) {
    // The key pad's letters are capitals: the lines hold small ones, so a capital stands for its
    // small letter, or no hexadecimal letter could be typed at all.
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (IsChoice(m_nCurField) || !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return;
    LineOf(m_nCurField).InsertChar(c);
    Changed();
}
