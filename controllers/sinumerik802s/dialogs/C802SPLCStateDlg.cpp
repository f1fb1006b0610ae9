/*
 * Holds the simulated PLC bytes as text in an in-memory INI image and lets six address rows look
 * into it. SetSignal finds a signal's rule, changes characters of one byte, passes spindle outputs
 * to the host and refreshes the rows. OnInitDialog has to run first to load the image, and running
 * it again discards what signals have set since. Typing only edits an address; its value is looked
 * up by ShowRowValue or by the next refresh.
 */
#include "controllers/sinumerik802s/dialogs/C802SPLCStateDlg.h"

#include "common/AppGlobals.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "platform/Paths.h"

#include <cstring>

namespace {

constexpr const char* kSection = "GENERAL";

std::string Trimmed(const std::string& text) {
    const size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return {};
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// What a signal does to its byte: characters set while the signal is on, and while it is off
// (a "?" position is set only when it reads "0"), and the spindle outputs afterwards.
struct SignalRule {
    const char* name;
    const char* byte;
    const char* on;   // pairs of position and character, e.g. "70" "31" "50"
    const char* off;  // the same; a position followed by '?' is set to "1" only while it is "0"
    int outputs;      // 0 none, 1 output 10 on, 2 output 11 on, 3 both off
};

// Positions count from the left, starting at 0. XAXISP on "00000000": switching on clears 7, sets
// 3 and clears 5, giving "00010000"; switching off leaves 3, which is already "1", and sets 7,
// giving "00010001".
constexpr SignalRule kRules[] = {
    {"XAXISP", "IB0", "703150", "3?71", 0}, {"XAXISM", "IB0", "305071", "7?31", 0},
    {"XAXISZ", "IB0", "513171", "50", 0},   {"ZAXISP", "IB0", "602140", "2?61", 0},
    {"ZAXISM", "IB0", "204061", "6?21", 0}, {"ZAXISZ", "IB0", "412161", "40", 0},
    {"STOP", "IB0", "00", "01", 3},         {"YAXISP", "IB1", "503140", "3?51", 0},
    {"YAXISM", "IB1", "304051", "5?31", 0}, {"YAXISZ", "IB1", "413151", "40", 0},
    {"K1", "IB1", "01", "00", 0},           {"M03", "QB0", "6071", "70", 1},
    {"M04", "QB0", "6170", "60", 2},        {"M05", "QB0", "6070", "", 3},
    {"M08", "QB0", "51", "50", 0},
};

// Positions are not checked against the length, so bits needs at least eight characters, which
// Byte provides. Pairs are applied from left to right until the string ends.
void Apply(std::string& bits, const char* changes) {
    for (size_t i = 0; changes[i] && changes[i + 1]; i += 2) {
        const size_t at = size_t(changes[i] - '0');
        if (changes[i + 1] == '?') {
            if (bits[at] == '0') bits[at] = '1';
        } else {
            bits[at] = changes[i + 1];
        }
    }
}

}  // namespace

C802SPLCStateDlg::C802SPLCStateDlg() : m_strPath(kt::JoinPath(GetAppDirectory(), "Infor", "PLC.ini")) {
    for (Row& row : m_rows) row.address.Deactivate();
    m_rows[0].address.Activate();
}

void C802SPLCStateDlg::OnInitDialog() {
    m_file.Reset();
    m_file.SetPath(kt::ResolvePath(m_strPath));
    m_file.ReadFile();
    // Puts the padded bytes into the image, so ReadValue finds these three addresses even when the
    // file is missing or lacks them.
    for (const char* name : {"IB0", "IB1", "QB0"}) m_file.SetValue(kSection, name, Byte(name));
}

// Zeros are added on the right because positions count from the left: "101" becomes "10100000" and
// positions 0 to 2 keep their meaning. A longer value stays whole.
std::string C802SPLCStateDlg::Byte(const char* name) {
    std::string bits = m_file.GetValue(kSection, name);
    // A short or missing value would be written beyond its end.
    if (bits.size() < 8) bits.append(8 - bits.size(), '0');
    return bits;
}

void C802SPLCStateDlg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

void C802SPLCStateDlg::SetSignal(const std::string& name, int state) {
    for (const SignalRule& rule : kRules) {
        if (name != rule.name) continue;
        std::string bits = Byte(rule.byte);
        const char* change = state ? rule.on : rule.off;
        // M05 has no changes for switching off, so its byte is not written then.
        if (*change) {
            Apply(bits, change);
            m_file.SetValue(kSection, rule.byte, bits);
        }
        if (m_host) {
            // Switching a signal off acts on the outputs only for rules with code 3: STOP and M05
            // clear outputs 10 and 11 in both states, while ending M03 or M04 leaves the outputs
            // as they are.
            const int outputs = state ? rule.outputs : (rule.outputs == 3 ? 3 : 0);
            if (outputs == 1) m_host->SetPlcOutput(10, 1);
            if (outputs == 2) m_host->SetPlcOutput(11, 1);
            if (outputs == 3) {
                m_host->SetPlcOutput(10, 0);
                m_host->SetPlcOutput(11, 0);
            }
        }
        break;
    }
    RefreshValues();
}

// Deactivates every row first, so exactly one is active afterwards. The row must lie within 0 to
// kRows - 1, as it indexes the array unchecked.
void C802SPLCStateDlg::Activate(int row) {
    for (Row& r : m_rows) r.address.Deactivate();
    m_nActiveRow = row;
    m_rows[size_t(row)].address.Activate();
}

void C802SPLCStateDlg::InputChar(char c) {
    m_rows[size_t(m_nActiveRow)].address.InsertChar(c);
    Changed();
}

void C802SPLCStateDlg::DeleteChar() {
    m_rows[size_t(m_nActiveRow)].address.DeleteChar();
    Changed();
}

void C802SPLCStateDlg::CursorRight() {
    m_rows[size_t(m_nActiveRow)].address.CursorRight();
    Changed();
}

void C802SPLCStateDlg::CursorLeft() {
    m_rows[size_t(m_nActiveRow)].address.CursorLeft();
    Changed();
}

void C802SPLCStateDlg::MoveUp() {
    if (m_nActiveRow > 0) {
        Activate(m_nActiveRow - 1);
    } else {
        // At the top row the contents shift down instead. Copying starts at the bottom so that
        // each row is read before it is overwritten; the last row's old content is lost and row 0
        // keeps its own.
        for (int r = kRows - 1; r > 0; --r) {
            m_rows[size_t(r)].address.SetText(m_rows[size_t(r - 1)].address.m_strText);
            m_rows[size_t(r)].format = m_rows[size_t(r - 1)].format;
            m_rows[size_t(r)].value = m_rows[size_t(r - 1)].value;
        }
        Activate(0);
    }
    Changed();
}

void C802SPLCStateDlg::MoveDown() {
    if (m_nActiveRow < kRows - 1) {
        Activate(m_nActiveRow + 1);
    } else {
        // The mirror of MoveUp: copying runs from the top, row 0's old content is lost and the
        // last row keeps its own.
        for (int r = 0; r < kRows - 1; ++r) {
            m_rows[size_t(r)].address.SetText(m_rows[size_t(r + 1)].address.m_strText);
            m_rows[size_t(r)].format = m_rows[size_t(r + 1)].format;
            m_rows[size_t(r)].value = m_rows[size_t(r + 1)].value;
        }
        Activate(kRows - 1);
    }
    Changed();
}

// Checks that the address exists before reading, so an unknown one gives an empty text. Any key of
// the GENERAL section can be shown, not only the three signal bytes.
std::string C802SPLCStateDlg::ReadValue(const std::string& address) {
    const int k = m_file.FindKey(kSection);
    if (k < 0 || m_file.FindValue(k, address) < 0) return {};
    return m_file.GetValue(kSection, address);
}

void C802SPLCStateDlg::ShowRowValue() {
    Row& row = m_rows[size_t(m_nActiveRow)];
    const std::string address = Trimmed(row.address.m_strText);
    // A blank address leaves the value already shown in place.
    if (!address.empty()) row.value = ReadValue(address);
    Changed();
}

void C802SPLCStateDlg::ClearRow() {
    Row& row = m_rows[size_t(m_nActiveRow)];
    if (Trimmed(row.address.m_strText).empty()) return;
    row.address.SetText("");
    row.format.clear();
    row.value.clear();
    Changed();
}

// Looks up every row that has an address but notifies the host just once, at the end.
void C802SPLCStateDlg::RefreshValues() {
    for (Row& row : m_rows) {
        const std::string address = Trimmed(row.address.m_strText);
        if (!address.empty()) row.value = ReadValue(address);
    }
    Changed();
}
