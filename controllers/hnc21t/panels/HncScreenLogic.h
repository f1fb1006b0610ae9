#pragma once
// What the HNC-21T screen works out without a window: the MDI key pad's characters, the PC
// keyboard's routing, the screen services' coordinate conversions, the access code, the
// submenu's place, the override read-out, the input line's editing and the position read-outs.
// Texts are CP936.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hnc21t {

using Vec3 = std::array<double, 3>;  // X, Y, Z, mm

// ---- MDI key pad ---------------------------------------------------------------------------------
constexpr int kFirstSoftKeyId = 20316;  // F1 .. F10: 20316 .. 20325
constexpr int kFirstMdiKeyId = 20326;   // the forty character and editing keys: 20326 .. 20365
constexpr int kMdiKeys = 40;
enum MdiKeyId : int {
    kKeyEsc = 20339, kKeyTab = 20340, kKeySpace = 20350, kKeyBackspace = 20355, kKeyPageUp = 20356,
    kKeyPageDown = 20357, kKeyLeft = 20358, kKeyRight = 20359, kKeyUp = 20360, kKeyDown = 20361,
    kKeyAlt = 20362, kKeyDelete = 20363, kKeyUpper = 20364, kKeyEnter = 20365,
};
// The text a character key sends with the shift flag on or off ("" for an editing key).
std::string MdiKeyText(int id, int shift);
// The key's two captions as the key cap shows them: the shifted one (may be empty) and the plain.
struct MdiCaption {
    const char* shifted;
    const char* plain;
};
MdiCaption MdiKeyCaption(int id);

// The menu managers by selector; 3, 5 and 6 name none.
bool IsManagerSelector(int selector);
// Page up and down reach only the program-edit, MDI, PLC and parameter managers.
bool TakesPageKeys(int selector);

// A PC key, as the window's key filter hands it over.
struct PcKey {
    int qtKey = 0;       // Qt::Key
    bool shift = false;
    bool keypad = false;
};
// What a key-down does: runs an MDI key or soft key (command), sends a character, or nothing.
struct PcKeyAction {
    int command = 0;   // 20316 .. 20365, 0 none
    char character = 0;
};
PcKeyAction RoutePcKey(const PcKey& key);

// ---- screen services -----------------------------------------------------------------------------
// Components below 0.0001 in magnitude become 0.
Vec3 Cleaned(Vec3 v);
// O display origin, W work origin, K origin offset, S saved relative origin, R relative origin.
struct ScreenFrames {
    Vec3 displayOrigin{270.0, 0.0, 600.0};
    Vec3 workOrigin{};
    Vec3 originOffset{};
    Vec3 savedRelative{};
    Vec3 relativeOrigin{};
};
Vec3 WorkOriginDisplay(const ScreenFrames& f);
Vec3 RelativeOriginDisplay(const ScreenFrames& f);
// The new work origin (machine coordinates) for a displayed value of axis 0 (X, a diameter) or
// 2 (Z); another axis gives W unchanged.
Vec3 WorkOriginWithAxis(const ScreenFrames& f, double value, int axis);
Vec3 RelativeOriginWithAxis(const ScreenFrames& f, double value, int axis);

// Trailing white space of the typed text removed, compared without regard to case.
bool AccessCodeMatches(std::string_view typed, std::string_view code);

// Where the submenu goes: over its soft key's label, never over the state panel, never left of
// the window (x 0), its bottom level with the state panel's bottom.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Box SubmenuBox(const Box& keyLabel, const Box& statePanel, int width, int height);
// 17 pixels a row.
int SubmenuHeight(int rows);
// The rapid-override read-out: "%" and the percentage, "%00" at 0.011 and below.
std::string OverrideText(double factor);
// The title label's width: 6 pixels a character, at least 60.
int TitleWidth(std::string_view text);

// ---- input line ----------------------------------------------------------------------------------
// The number the typed text starts with, as atof reads it, whatever the locale; 0 for a text that
// starts with no number and for one that is infinite or not a number ("inf", "nan", "1e999").
double InputLineNumber(std::string_view text);

class InputLine {
public:
    void SetAcceptAll(bool all) { m_acceptAll = all; }
    void SetText(std::string text);
    void Clear() { SetText(""); }
    const std::string& Text() const { return m_text; }
    int Caret() const { return m_caret; }
    void SetCaret(int caret) { m_caret = caret; }
    void InsertChar(char c);
    void Backspace();
    void DeleteChar();
    void CursorLeft();
    void CursorRight();
    // What the line shows in `visible` characters and where its caret stands (in characters).
    std::string ShownText(int visible) const;
    int CaretColumn(int visible) const;

private:
    std::string m_text;
    int m_caret = 0;
    bool m_acceptAll = true;
};

// ---- position read-outs --------------------------------------------------------------------------
// The command position and the move's end are from the work zero, the actual position and the
// origins in the machine's frame; X as a radius.
struct PositionInputs {
    Vec3 command{}, actual{}, moveEnd{}, machineOrigin{}, relativeOrigin{};
    Vec3 workZero{}, displayCorrection{};
    int offsetNumber = 0;
    double xOffset = 0.0, xWear = 0.0, zOffset = 0.0, zWear = 0.0;  // of that offset number
};
// X (a diameter) and Z of kind 0-5 in system 0 machine, 1 work, 2 relative.
std::array<double, 2> DisplayedPosition(const PositionInputs& in, int kind, int system);
// The relative origin with axis 0 (X, a diameter) or 2 (Z) moved so that the position shown in
// the relative system reads `value` there: the command position with its tool-offset correction
// for kind 0, the actual position for the other kinds. Another axis leaves it as it is.
Vec3 RelativeOriginShowing(const PositionInputs& in, int kind, double value, int axis);
// The state panel's heading of the kind and system; "" where it keeps its title.
std::string PositionTitle(int kind, int system);

// The state panel's auxiliary fields: the M code, the tool with its offset number, the program
// name, the feed and the spindle speed.
struct AuxiliaryInputs {
    int mCode = -1;
    int tool = 0, offsetNumber = 0;
    std::string program;
    double feed = 0.0, spindleSpeed = 0.0;
};
struct AuxiliaryTexts {
    std::string m, t, program, f, s;
};
AuxiliaryTexts AuxiliaryFields(const AuxiliaryInputs& in);

// ---- submenu rows ---------------------------------------------------------------------------------
// Up from the first row wraps to the last; Down from the last to the first.
int SubmenuRowUp(int row, int rows);
int SubmenuRowDown(int row, int rows);

// ---- program block list ------------------------------------------------------------------------
// How a line of the run program is drawn: cut to the visible columns, letters white, everything
// else yellow, from the first ';' on bright green.
enum class BlockInk { Letter, Other, Comment };
struct BlockRun {
    int column = 0, length = 0;
    BlockInk ink = BlockInk::Other;
};
std::vector<BlockRun> BlockLineRuns(std::string_view line, int columns);
// The list's current and first visible line after SetCurrentLine (n outside 0 .. count - 1: the
// top).
struct BlockListView {
    int current = 0, first = 0;
};
BlockListView SetBlockLine(BlockListView view, int n, int lineCount, int rows);

// ---- PLC byte grid ---------------------------------------------------------------------------------
// The byte numbers the rows of a page show; the image has 128 bytes.
std::vector<int> ByteGridRows(int page, int rows);

// A text cut to at most maxBytes without splitting a double-byte character.
std::string CutText(std::string_view text, size_t maxBytes);

}  // namespace hnc21t
