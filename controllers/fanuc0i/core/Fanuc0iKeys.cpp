/*
 * Holds the character and caption tables of the unit's keys and translates PC keys into unit keys.
 * TypedChar reads a character by key, legend and SHIFT, and the same table decides through
 * IsCharacterKey which keys count as typing keys. MapPcKey works the other way round: it names the
 * unit key, and where needed the SHIFT state, whose standard face is the wanted character. A
 * change to a standard face in the table therefore needs the matching change in MapPcKey.
 */
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"

#include <Qt>

namespace fanuc0i {

namespace {

// Per typing key: standard, standard shifted, lathe, lathe shifted.
struct CharRow {
    int key;
    char chars[4];
};
// A 0 marks a face without a character, as on shifted 6. Adding a row makes its key a typing key,
// which OnKey then sends to OnCharacterKey ahead of its other branches.
constexpr CharRow kChars[] = {
    {kKeyO, {'O', 'P', 'O', 'P'}},  {kKeyN, {'N', 'Q', 'N', 'Q'}},  {kKeyG, {'G', 'R', 'G', 'R'}},
    {kKeyX, {'X', 'U', 'X', 'C'}},  {kKeyY, {'Y', 'V', 'Z', 'Y'}},  {kKeyZ, {'Z', 'W', 'F', 'L'}},
    {kKeyM, {'M', 'I', 'M', 'I'}},  {kKeyS, {'S', 'J', 'S', 'K'}},  {kKeyT, {'T', 'K', 'T', 'J'}},
    {kKeyF, {'F', 'L', 'U', 'H'}},  {kKeyH, {'H', 'D', 'W', 'V'}},  {kKeyEOB, {';', 'E', ';', 'E'}},
    {kKey0, {'0', '*', '0', '*'}},  {kKey1, {'1', ',', '1', ','}},  {kKey2, {'2', '#', '2', '#'}},
    {kKey3, {'3', '=', '3', '='}},  {kKey4, {'4', '[', '4', '['}},  {kKey5, {'5', ']', '5', ']'}},
    {kKey6, {'6', 0, '6', 0}},      {kKey7, {'7', 'A', '7', 'A'}},  {kKey8, {'8', 'B', '8', 'B'}},
    {kKey9, {'9', 'C', '9', 'D'}},  {kKeyMinus, {'-', '+', '-', '+'}}, {kKeyDot, {'.', '/', '.', '/'}},
};

struct CaptionRow {
    int key;
    const char* caption;
};
constexpr CaptionRow kCaptions[] = {
    {kKeyO, "O"}, {kKeyN, "N"}, {kKeyG, "G"}, {kKeyX, "X"}, {kKeyY, "Y"}, {kKeyZ, "Z"}, {kKeyM, "M"}, {kKeyS, "S"},
    {kKeyT, "T"}, {kKeyF, "F"}, {kKeyH, "H"}, {kKey0, "0"}, {kKey1, "1"}, {kKey2, "2"}, {kKey3, "3"}, {kKey4, "4"},
    {kKey5, "5"}, {kKey6, "6"}, {kKey7, "7"}, {kKey8, "8"}, {kKey9, "9"},
    {kKeyEOB, "EOB"},         {kKeyMinus, "-"},          {kKeyDot, "."},          {kKeyPos, "POS"},
    {kKeyProg, "PROG"},       {kKeyOfs, "OFS\nSET"},     {kKeyShift, "SHIFT"},    {kKeyCan, "CAN"},
    {kKeyInput, "INPUT"},     {kKeySys, "SYS-\nTEM"},    {kKeyMsg, "MESS-\nAGE"}, {kKeyGraph, "GRAPH"},
    {kKeyAlter, "ALTER"},     {kKeyInsert, "INSERT"},    {kKeyDel, "DELETE"},     {kKeyPageUp, "PAGE\n\u2191"},
    {kKeyPageDown, "PAGE\n\u2193"}, {kKeyHelp, "HELP"},  {kKeyReset, "RESET"},    {kKeyLeft, "\u2190"},
    {kKeyRight, "\u2192"},    {kKeyUp, "\u2191"},        {kKeyDown, "\u2193"},    {kSoftReturn, "\u25c0"},
    {kSoftNext, "\u25b6"},
};

const CharRow* FindChars(int key) {
    for (const CharRow& row : kChars)
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace

// These range tests depend on the order of the key ids: the letter keys must run from kKeyO to
// kKeyH and the digits from kKey0 to kKey9, with no other key between.
bool IsAddressKey(int key) { return key >= kKeyO && key <= kKeyH; }
bool IsEditKey(int key) { return key == kKeyInsert || key == kKeyAlter || key == kKeyDel || key == kKeyInput; }
bool IsNumberKey(int key) { return key >= kKey0 && key <= kKey9; }
// The key counts even if one of its faces is empty, so shifted 6 is still handled as a typing key
// and uses up SHIFT.
bool IsCharacterKey(int key) { return FindChars(key) != nullptr; }

char TypedChar(int key, int legend, bool shift) {
    const CharRow* row = FindChars(key);
    if (!row) return 0;
    // The legend picks the pair and SHIFT the face within it. Shifted 9 on the lathe legend is 2 +
    // 1 = 3, "D"; on the standard legend it is 0 + 1 = 1, "C". A caller must test for 0, which
    // stands for an unknown key as well as an empty face.
    return row->chars[(IsLatheLegend(legend) ? 2 : 0) + (shift ? 1 : 0)];
}

const char* KeyCaption(int key) {
    for (const CaptionRow& row : kCaptions)
        if (row.key == key) return row.caption;
    // A key without a caption gives an empty text rather than null, so the result can be used
    // directly as a string.
    return "";
}

PcKey MapPcKey(int qtKey, bool shiftHeld, bool keypad) {
    // The second value is the SHIFT state for the unit key: 1 forces the shifted face, 0 the plain
    // one, and -1 leaves it to the Shift keys.
    auto with = [](int key, int shift) { return PcKey{key, shift, false}; };
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        // Shift+3 and Shift+8 of the main block type "#" and "*"; the pad's keys never do.
        if (!keypad && shiftHeld && digit == 3) return with(kKey2, 1);
        if (!keypad && shiftHeld && digit == 8) return with(kKey0, 1);
        // Forced plain, so 9 stays "9" with Shift down, where the shifted face would be a letter.
        if (digit == 9) return with(kKey9, 0);
        // Needs consecutive digit ids. With -1 the Shift state still counts, so Shift and digit 5
        // arriving as Key_5 type "]".
        return with(kKey0 + digit, -1);
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return with(kKeyCan, -1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert: return with(kKeyInsert, -1);
    case Qt::Key_PageUp: return with(kKeyPageUp, -1);
    case Qt::Key_PageDown: return with(kKeyPageDown, -1);
    case Qt::Key_End:
    case Qt::Key_NumberSign: return with(kKey2, 1);
    case Qt::Key_Left: return with(kKeyLeft, -1);
    case Qt::Key_Up: return with(kKeyUp, -1);
    case Qt::Key_Right: return with(kKeyRight, -1);
    case Qt::Key_Down: return with(kKeyDown, -1);
    case Qt::Key_Asterisk: return with(kKey0, 1);
    case Qt::Key_Comma: return with(kKey1, 1);
    case Qt::Key_Delete: return with(kKeyDel, -1);
    case Qt::Key_BracketLeft: return with(kKey4, 1);
    case Qt::Key_BracketRight: return with(kKey5, 1);
    // Shift decides between two unit keys here: with it the shifted minus key gives "+", without
    // it the shifted 3 key gives "=".
    case Qt::Key_Equal: return shiftHeld ? with(kKeyMinus, 1) : with(kKey3, 1);
    case Qt::Key_Plus: return with(kKeyMinus, 1);
    // The pad's minus is always "-", while the main block's follows Shift and can become "+". The
    // period below works the same way, with "/" as its shifted face.
    case Qt::Key_Minus: return keypad ? with(kKeyMinus, 0) : with(kKeyMinus, -1);
    case Qt::Key_Period: return keypad ? with(kKeyDot, 0) : with(kKeyDot, -1);
    case Qt::Key_Slash: return with(kKeyDot, 1);
    case Qt::Key_Semicolon: return with(kKeyEOB, 0);
    // A letter types itself whichever Shift is down: its unit key's plain face is forced.
    case Qt::Key_A: return with(kKey7, 1);
    case Qt::Key_B: return with(kKey8, 1);
    // The key is 0 here, so OnPcKey has to look at typeC before it discards results without a key.
    case Qt::Key_C: return PcKey{0, -1, true};
    // From here on a letter found on a shifted face asks for SHIFT 1: D is the shifted H key, and
    // P further down the shifted O key.
    case Qt::Key_D: return with(kKeyH, 1);
    case Qt::Key_E: return with(kKeyEOB, 1);
    case Qt::Key_F: return with(kKeyF, 0);
    case Qt::Key_G: return with(kKeyG, 0);
    case Qt::Key_H: return with(kKeyH, 0);
    case Qt::Key_I: return with(kKeyM, 1);
    case Qt::Key_J: return with(kKeyS, 1);
    case Qt::Key_K: return with(kKeyT, 1);
    case Qt::Key_L: return with(kKeyF, 1);
    case Qt::Key_M: return with(kKeyM, 0);
    case Qt::Key_N: return with(kKeyN, 0);
    case Qt::Key_O: return with(kKeyO, 0);
    case Qt::Key_P: return with(kKeyO, 1);
    case Qt::Key_Q: return with(kKeyN, 1);
    case Qt::Key_R: return with(kKeyG, 1);
    case Qt::Key_S: return with(kKeyS, 0);
    case Qt::Key_T: return with(kKeyT, 0);
    case Qt::Key_U: return with(kKeyX, 1);
    case Qt::Key_V: return with(kKeyY, 1);
    case Qt::Key_W: return with(kKeyZ, 1);
    case Qt::Key_X: return with(kKeyX, 0);
    case Qt::Key_Y: return with(kKeyY, 0);
    case Qt::Key_Z: return with(kKeyZ, 0);
    default: return {};
    }
}

}  // namespace fanuc0i
