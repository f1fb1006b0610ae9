#pragma once
// The keys of the FANUC 0i T CRT/MDI unit by command id (the control id of each key), what the
// address and number keys type with and without SHIFT in both key legends, and the PC keyboard
// mapped onto them.
namespace fanuc0i {

enum Key : int {
    kKeyO = 9671, kKeyN, kKeyG, kKeyX, kKeyY, kKeyZ, kKeyM, kKeyS, kKeyT, kKeyF, kKeyH,
    kKeyEOB = 9682,
    kKey0 = 9683, kKey1, kKey2, kKey3, kKey4, kKey5, kKey6, kKey7, kKey8, kKey9,
    kKeyMinus = 9693, kKeyDot = 9694,
    kKeyPos = 9695, kKeyProg = 9696, kKeyOfs = 9697,
    kKeyShift = 9698, kKeyCan = 9699, kKeyInput = 9700,
    kKeySys = 9701, kKeyMsg = 9702, kKeyGraph = 9703,
    kKeyAlter = 9704, kKeyInsert = 9705, kKeyDel = 9706,
    kKeyPageUp = 9707, kKeyPageDown = 9708,
    kKeyHelp = 9709, kKeyReset = 9710,
    kKeyLeft = 9711, kKeyRight = 9712, kKeyUp = 9713, kKeyDown = 9714,
    kSoftReturn = 9715, kSoft1 = 9716, kSoft5 = 9720, kSoftNext = 9721,
    kFirstCaption = 9722, kTitle = 9728, kSequenceNumber = 9729, kProgramNumber = 9730, kStatusLine = 9731,
    kLeftArrowCaption = 9732, kRightArrowCaption = 9733,
    kCloseButton = 30044,
};
constexpr int kFirstKey = kKeyO;
constexpr int kLastKey = kSoftNext;

// Key legend sets: 0 standard, 1 lathe, 2 lathe with the other key-cap pictures (types as 1).
constexpr bool IsLatheLegend(int legend) { return legend == 1 || legend == 2; }

// Address keys, EOB, number keys, MINUS and DOT: the keys that type.
bool IsCharacterKey(int key);
bool IsAddressKey(int key);
// INSERT, ALTER, DELETE and INPUT.
bool IsEditKey(int key);
bool IsNumberKey(int key);
// The character the key types in the legend with SHIFT on or off; 0 for none (shifted "6", or a
// key that does not type).
char TypedChar(int key, int legend, bool shift);
// The caption of a key as its picture shows it ("POS", "7", "PAGE\nUP"); empty for none.
const char* KeyCaption(int key);

// A PC key mapped onto a unit key. shift: -1 the current SHIFT state counts, 0 forced off,
// 1 forced on. typeC: the key types "C" straight onto the PROG or OFS page. key 0: the PC key
// has no unit key (swallowed).
struct PcKey {
    int key = 0;
    int shift = -1;
    bool typeC = false;
};
// qtKey is a Qt::Key code; shiftHeld the PC Shift key; keypad a key of the numeric pad.
PcKey MapPcKey(int qtKey, bool shiftHeld, bool keypad);

}  // namespace fanuc0i
