/*
 * Edits the R parameters of one machining cycle through a window of six fields that scrolls over
 * the cycle's row table. SetupCycle must run first to clear the values and fill the window; after
 * that m_nCurRow is the row in the table, m_nTopRow the first visible row, and their difference
 * the active field. Each typed or deleted character is written to m_dR under its R number at once,
 * so the values are current without leaving the field. Scrolling moves the texts by one field and
 * fills the freed one from m_dR.
 */
#include "controllers/sinumerik802s/dialogs/C802SCycleEditor.h"

#include "common/GlobalIni.h"
#include "platform/Numbers.h"

namespace {

using Row = C802SCycleEditor::Row;

// The order of the rows is their order on the screen, and R numbers may skip. Each number indexes
// m_dR, so it must stay below kRValues.
constexpr Row kDeepHole[] = {{101, "RETURNPLANE"},      {102, "SAFEPLANE"},
                             {103, "REFPLANE"},         {104, "FINALDRILLDEPTH"},
                             {105, "DWELLTIMEINDEPTH"}, {107, "FEEDRATEINDRILL"},
                             {108, "FEEDRATEFORFIRSTDRILLDEPTH"}, {109, "DELLATSTARTPOINT"},
                             {110, "FIRSTDRILLDEPTH"},  {111, "DECRESSAMOUNT"},
                             {127, "MILLINGTYPE"}};
constexpr Row kTapping[] = {{101, "RETURNPLANE"},      {102, "SAFEPLANE"},  {103, "REFPLANE"},
                            {104, "FINALDRILLDEPTH"},  {105, "DWELLTIMEINDEPTH"}, {106, "THREADLEAD"},
                            {112, "TAPPINGSPEED1"},    {113, "RETRACTSPEED1"}};
constexpr Row kHoleRow[] = {{115, "HOLECYCLENUM"}, {116, "REFPOINT"}, {117, "REFPOINTY"},
                            {118, "DISFIRSTHOLETOREFPOINT"}, {119, "HOLENUM"}, {120, "HOLEANGLE"},
                            {121, "DISBTHOLES"}};
// The same R number can mean different things in different cycles: R116 is a reference point in
// kHoleRow and a groove centre here. That is why SetupCycle clears all values.
constexpr Row kPocket[] = {{101, "RETURNPLANE"},         {102, "SAFEPLANE"},          {103, "REFPLANE"},
                           {104, "GROOVEDEPTHABS"},      {116, "GROOVECENPTX"},       {117, "GROOVECENPTY"},
                           {118, "GROOVELENGTH"},        {119, "GROOVEWIDTH"},        {120, "GROOVERADIUS"},
                           {121, "GROOVEMAXCUTDEPTH"},   {122, "GROOVEDEPTHFEEDRATE"}, {123, "GROOVEDEPTHFACING"},
                           {124, "GROOVEFACMILLING"},    {125, "GROOVEDEPTHMILLING"}, {126, "GROOVEMILLDIR"},
                           {127, "GROOVEMILLTYPE"}};

// The third entry is the help shown on opening, and it may differ from that of the first row:
// cycle 84 opens with RETRACTPLANE, but moving away and back to its first row shows RETURNPLANE.
const C802SCycleEditor::Cycle kCycles[] = {
    {83, "DEPTHHOLE", "RETURNPLANE", 6670, kDeepHole},
    {84, "UNCOMPCHUCKTAPPING", "RETRACTPLANE", 6671, kTapping},
    {60, "COLUMNROW", "HOLECYCLENUM", 6672, kHoleRow},
    {75, "TITLESLOTRECTPOCKET", "RETURNPLANE", 6673, kPocket},
};

std::string Text(const char* key) { return g_LangMain.GetValueNoMark("C802SCycleEditor", key); }

}  // namespace

const C802SCycleEditor::Cycle* C802SCycleEditor::Find(int code) {
    for (const Cycle& cycle : kCycles)
        if (cycle.code == code) return &cycle;
    return nullptr;
}

int C802SCycleEditor::RowCount() const {
    const Cycle* cycle = Current();
    return cycle ? int(cycle->rows.size()) : 0;
}

// Only the shown text is rounded: a typed 1.23456 becomes "1.235" while m_dR keeps 1.23456, until
// the next edit of that field stores the number from the text.
std::string C802SCycleEditor::Normalized(const std::string& text) { return kt::FormatFixed(kt::AtoF(text), 3); }

void C802SCycleEditor::SetupCycle(int code) {
    const Cycle* cycle = Find(code);
    if (!cycle) return;
    m_dR.fill(0.0);
    m_nCycle = code;
    m_nCurRow = m_nTopRow = 0;
    for (int i = 0; i < kVisibleRows; ++i) {
        sinumerik::SinumerikParameterField& field = m_fields[size_t(i)];
        field.m_strText = "0.000";
        field.Deactivate();
        // A table with fewer rows than the window would leave its spare labels blank.
        m_labels[size_t(i)] = i < int(cycle->rows.size()) ? Label(cycle->rows[size_t(i)].r) : std::string();
    }
    m_fields[0].Activate();
    m_strTitle = Text(cycle->title);
    m_helpKey = cycle->initialHelp;
    m_strHelp = Text(m_helpKey);
    // The index of the last row, not the number of rows: 10 for the eleven rows of cycle 83.
    m_nScrollMax = int(cycle->rows.size()) - 1;
    m_nPicture = cycle->picture;
}

void C802SCycleEditor::ShowHelp() {
    const Cycle* cycle = Current();
    if (!cycle) return;
    m_helpKey = cycle->rows[size_t(m_nCurRow)].help;
    m_strHelp = Text(m_helpKey);
}

void C802SCycleEditor::ReloadTexts() {
    const Cycle* cycle = Current();
    if (!cycle) return;
    m_strTitle = Text(cycle->title);
    // m_nCycle starts at 83, so a cycle is found even before SetupCycle; the key is still null
    // then and must be checked.
    if (m_helpKey) m_strHelp = Text(m_helpKey);
}

// Moves within the window until its last field, then scrolls. In cycle 83, going down from row 5
// with top row 0 gives row 6 and top row 1, and the last field shows R108. On the last row of the
// table nothing happens.
void C802SCycleEditor::MoveDown() {
    const Cycle* cycle = Current();
    if (!cycle || m_nCurRow >= RowCount() - 1) return;
    sinumerik::SinumerikParameterField& field = CurrentField();
    // Done before any shift, so the tidied text is the one copied to the field above.
    field.m_strText = Normalized(field.m_strText);
    if (m_nCurRow - m_nTopRow == kVisibleRows - 1) {
        ++m_nCurRow;
        ++m_nTopRow;
        // Runs upwards so that each text is read before it is overwritten. Field states are not
        // moved, because the active field stays the bottom one.
        for (int i = 0; i < kVisibleRows - 1; ++i) {
            m_labels[size_t(i)] = m_labels[size_t(i + 1)];
            m_fields[size_t(i)].m_strText = m_fields[size_t(i + 1)].m_strText;
        }
        const int r = cycle->rows[size_t(m_nCurRow)].r;
        m_labels[kVisibleRows - 1] = Label(r);
        // The text of a row outside the window is not kept, so it is rebuilt from the stored
        // value.
        m_fields[kVisibleRows - 1].m_strText = kt::FormatFixed(m_dR[size_t(r)], 3);
        m_fields[kVisibleRows - 1].Activate();
    } else {
        // The reference was taken before the row changed, so it still means the field being left;
        // CurrentField below gives the new one.
        field.Deactivate();
        ++m_nCurRow;
        CurrentField().Activate();
    }
    ShowHelp();
}

void C802SCycleEditor::MoveUp() {
    const Cycle* cycle = Current();
    if (!cycle || m_nCurRow <= 0) return;
    sinumerik::SinumerikParameterField& field = CurrentField();
    field.m_strText = Normalized(field.m_strText);
    if (m_nCurRow == m_nTopRow) {
        --m_nCurRow;
        --m_nTopRow;
        // Runs downwards, the reverse of MoveDown, or the first text would be copied into all
        // fields.
        for (int i = kVisibleRows - 1; i > 0; --i) {
            m_labels[size_t(i)] = m_labels[size_t(i - 1)];
            m_fields[size_t(i)].m_strText = m_fields[size_t(i - 1)].m_strText;
        }
        const int r = cycle->rows[size_t(m_nCurRow)].r;
        m_labels[0] = Label(r);
        m_fields[0].m_strText = kt::FormatFixed(m_dR[size_t(r)], 3);
        m_fields[0].Activate();
    } else {
        field.Deactivate();
        --m_nCurRow;
        CurrentField().Activate();
    }
    ShowHelp();
}

void C802SCycleEditor::CursorRight() {
    if (!Current()) return;
    sinumerik::SinumerikParameterField& field = CurrentField();
    // The cursor moves only while the field is in its typing state, and stays between 0 and the
    // text length.
    if (field.m_nState != field.kTyping || field.m_strText.empty()) return;
    if (field.m_nCursor < int(field.m_strText.size())) ++field.m_nCursor;
}

void C802SCycleEditor::CursorLeft() {
    if (!Current()) return;
    sinumerik::SinumerikParameterField& field = CurrentField();
    if (field.m_nState != field.kTyping || field.m_strText.empty()) return;
    if (field.m_nCursor > 0) --field.m_nCursor;
}

// Uses the cycle without a null check, so callers must have checked Current() first.
void C802SCycleEditor::StoreCurrent() {
    const Cycle* cycle = Current();
    m_dR[size_t(cycle->rows[size_t(m_nCurRow)].r)] = kt::AtoF(CurrentField().m_strText);
}

void C802SCycleEditor::DeleteChar() {
    if (!Current()) return;
    CurrentField().Backspace();
    StoreCurrent();
}

void C802SCycleEditor::InputChar(int ch) {
    // Codes outside 1 to 255 do not fit one character and would be cut to a different one by the
    // cast.
    if (!Current() || ch <= 0 || ch > 255) return;
    CurrentField().TypeChar(char(ch));
    StoreCurrent();
}
