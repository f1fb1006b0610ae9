/*
 * Decides what a press on the pad or on the PC keyboard comes to, without holding any state. A PC
 * key goes through VirtualKeyOf to a virtual-key code and through MapVirtualKey to a pad key with
 * a wish for the SHIFT latch; TypeKey then looks up that pad key's legend and yields a character
 * if the active page accepts it. Editing and cursor keys type nothing and are checked with
 * PageTakesKey instead. Both mappings depend on the legend table: a changed shift legend also
 * needs its PC key changed in MapVirtualKey.
 */
#include "controllers/fanuc0im/core/MillKeys.h"

#include <Qt>

namespace fanuc0im {

using namespace fanuc0i;

namespace {

// The bit position is the page number, so kOfs is bit 2 for page 2. Bit 3 has no name, and page 3
// therefore takes no key.
enum PageBit : unsigned { kPos = 1u << 0, kProg = 1u << 1, kOfs = 1u << 2, kMsg = 1u << 4, kGraph = 1u << 5, kSys = 1u << 6, kMon = 1u << 7 };
constexpr unsigned kText = kProg | kOfs | kSys;
constexpr unsigned kNumbers = kPos | kText | kGraph;

// The range is tested before the shift, because shifting by a negative or too large count is
// undefined in C++.
bool OnPage(unsigned pages, int page) { return page >= 0 && page < 8 && (pages & (1u << page)); }

// One pad key with its characters and the pages that accept them. The plain and shifted faces have
// separate page masks: X types its plain letter on POS as well, but its shifted U only on PROG,
// OFS and SYSTEM.
struct Legend {
    int key;
    char plain, shifted, shifted2;  // shifted2: variant 2; 0 nothing
    unsigned plainPages, shiftedPages;
    bool shift2Ignored;  // variant 2 types the plain character whatever the latch
};

// A key must appear once, as TypeKey keeps the last match. A 0 character still counts as a face:
// the shifted 6 types nothing yet releases the latch.
constexpr Legend kLegends[] = {
    {kKeyO, 'O', 'P', '(', kText, kText, false},
    {kKeyN, 'N', 'Q', ')', kText, kText, false},
    {kKeyG, 'G', 'R', 'E', kText, kText, false},
    {kKeyX, 'X', 'U', 'U', kText | kPos, kText, false},
    {kKeyY, 'Y', 'V', 'V', kText | kPos, kText, false},
    {kKeyZ, 'Z', 'W', 'W', kText | kPos, kText, false},
    {kKeyM, 'M', 'I', '#', kText, kText, false},
    {kKeyS, 'S', 'J', '=', kText, kText, false},
    {kKeyT, 'T', 'K', '*', kText, kText, false},
    {kKeyF, 'F', 'L', 0, kText, kText, false},
    {kKeyH, 'H', 'D', '&', kText, kText, false},
    {kKeyEOB, ';', 'E', ';', kProg | kSys, kText, true},
    {kKey0, '0', '*', '0', kNumbers, kText, true},
    {kKey1, '1', ',', '1', kNumbers, kText, true},
    {kKey2, '2', '#', '2', kNumbers, kText, true},
    {kKey3, '3', '=', '3', kNumbers, kText, true},
    {kKey4, '4', '[', '4', kNumbers, kText, true},
    {kKey5, '5', ']', '5', kNumbers, kText, true},
    {kKey6, '6', 0, '6', kNumbers, kText, true},
    {kKey7, '7', 'A', '7', kNumbers, kText, true},
    {kKey8, '8', 'B', '8', kNumbers, kText, true},
    {kKey9, '9', 'C', '9', kNumbers, kText, true},
    {kKeyMinus, '-', '+', '-', kNumbers, kNumbers, true},
    {kKeyDot, '.', '/', '.', kNumbers, kText, true},
};

}  // namespace

// Picks the face by the latch and variant first and filters it by page last. An unlisted key
// returns the empty result, which leaves the latch alone.
TypedKey TypeKey(int key, bool shift, int variant, int page) {
    const Legend* legend = nullptr;
    for (const Legend& l : kLegends)
        if (l.key == key) legend = &l;
    if (!legend) return {};
    TypedKey typed;
    if (variant == 2) {
        if (key == kKeyF) return {};  // the key does nothing there
        // Clearing the local shift also keeps releaseShift false, so on variant 2 pressing 5 with
        // the latch on types '5' and the latch stays on for the next letter.
        if (legend->shift2Ignored) shift = false;
    }
    char c = legend->plain;
    unsigned pages = legend->plainPages;
    if (shift) {
        c = variant == 2 ? legend->shifted2 : legend->shifted;
        pages = legend->shiftedPages;
        // Set before the page is checked, so a shifted key releases the latch even on a page that
        // refuses its character.
        typed.releaseShift = true;
    }
    if (variant == 2) {
        // Variant 2 sends EOB to OFS too and the number keys never to GRAPH.
        if (key == kKeyEOB) pages = kText;
        // Removes GRAPH after the masks are chosen; a digit's pages shrink to POS, PROG, OFS and
        // SYSTEM.
        pages &= ~unsigned(kGraph);
    }
    if (c && OnPage(pages, page)) typed.c = c;
    return typed;
}

// A key without a case keeps the mask 0 and is refused on every page, address and number keys
// included, since TypeKey does their page check.
bool PageTakesKey(int key, int page) {
    unsigned pages = 0;
    switch (key) {
    case kKeyCan: pages = kPos | kProg | kOfs | kSys; break;
    case kKeyInput: pages = kProg | kOfs | kGraph | kSys; break;
    case kKeyAlter: pages = kProg | kSys; break;
    case kKeyInsert: pages = kProg; break;
    case kKeyDel: pages = kProg | kSys; break;
    case kKeyPageUp:
    case kKeyPageDown: pages = kPos | kProg | kOfs | kMsg | kSys | kMon; break;
    case kKeyLeft:
    case kKeyRight: pages = kProg | kOfs | kGraph | kSys | kMon; break;
    case kKeyUp:
    case kKeyDown: pages = kProg | kOfs | kGraph | kSys; break;
    default: break;
    }
    return OnPage(pages, page);
}

// Different characters on one physical key give one code, so the Shift state is lost here and has
// to reach MapVirtualKey as its own argument.
int VirtualKeyOf(int qtKey, bool keypad) {
    if (keypad) {
        // Pad digits get their own range, so a pad 7 becomes 103 while the 7 of the main row stays
        // 55. MapVirtualKey relies on this to force the latch off for the pad.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        case Qt::Key_Enter: return 13;
        default: break;  // the arrows and page keys of the pad are the keys themselves
        }
    }
    // Qt's codes for digits and capital letters equal the virtual-key codes, so they pass through
    // unchanged.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    switch (qtKey) {
    // Shifted symbols of a US keyboard come back as the key that carries them.
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Printer: return 42;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    default: return 0;
    }
}

// Looks for the pad key whose face carries the wanted character and forces the latch to that face.
// As the shift legends differ, one PC key can lead to different pad keys: '=' is the shifted 3,
// but the shifted S on variant 2. Where no face of variant 2 carries the character, the result is
// none or the slash flag.
PcKey MapVirtualKey(int vk, bool shift, int variant) {
    const bool v2 = variant == 2;
    // Leaving out the second argument gives -1, so the latch stays as it is and the PC Shift key
    // can select the face.
    auto key = [](int k, int s = -1) { return PcKey{k, s, false}; };
    constexpr PcKey none{};
    // Needs the ids kKey0 to kKey9 to be consecutive: 103 gives kKey0 + 7. The forced 0 makes the
    // pad type digits even while the latch is on.
    if (vk >= 96 && vk <= 105) return key(kKey0 + (vk - 96), 0);
    switch (vk) {
    case 8: return key(kKeyCan);
    case 13:
    case 45: return key(kKeyInsert);
    case 33: return key(kKeyPageUp);
    case 34: return key(kKeyPageDown);
    case 35: return key(kKey2, 1);
    case 37: return key(kKeyLeft);
    case 38: return key(kKeyUp);
    case 39: return key(kKeyRight);
    case 40: return key(kKeyDown);
    case 42: return key(kKey0, 1);
    case 44:
    case 188: return key(kKey1, 1);
    case 46: return key(kKeyDel);
    case 48: return key(v2 && shift ? kKeyN : kKey0);
    case 49: return key(kKey1);
    case 50: return v2 ? none : key(kKey2);
    // Shift+3 is '#', found on the shifted M on variant 2 and on the shifted 2 elsewhere. The
    // latch is left alone because Shift is already down.
    case 51: return shift ? key(v2 ? kKeyM : kKey2) : key(kKey3);
    case 52: return key(kKey4);
    case 53: return key(kKey5);
    case 54: return key(kKey6);
    case 55: return key(v2 && shift ? kKeyH : kKey7);
    case 56: return shift ? key(v2 ? kKeyT : kKey0) : key(kKey8);
    case 57: return key(v2 && shift ? kKeyO : kKey9);
    case 61: return key(kKey3, 1);
    // A letter types itself whichever Shift is down: its unit key's plain face is forced.
    case 65:
    case 66:
    case 67: return v2 ? none : key(kKey7 + (vk - 65), 1);
    // A, B and C are the shifted faces of 7, 8 and 9, so 66 gives kKey8. Variant 2 ignores SHIFT
    // on the number keys and so cannot type them.
    case 68: return v2 ? none : key(kKeyH, 1);
    case 69: return key(v2 ? kKeyG : kKeyEOB, 1);
    // E sits on the shifted EOB, but on the shifted G on variant 2.
    case 70: return key(kKeyF, 0);
    case 71: return key(kKeyG, 0);
    case 72: return key(kKeyH, 0);
    case 73: return v2 ? none : key(kKeyM, 1);
    case 74: return v2 ? none : key(kKeyS, 1);
    case 75: return v2 ? none : key(kKeyT, 1);
    case 76: return v2 ? none : key(kKeyF, 1);
    case 77: return key(kKeyM, 0);
    case 78: return key(kKeyN, 0);
    case 79: return key(kKeyO, 0);
    case 80: return v2 ? none : key(kKeyO, 1);
    case 81: return v2 ? none : key(kKeyN, 1);
    case 82: return v2 ? none : key(kKeyG, 1);
    case 83: return key(kKeyS, 0);
    case 84: return key(kKeyT, 0);
    // U, V and W need no variant test, because both shift legends of X, Y and Z agree.
    case 85: return key(kKeyX, 1);
    case 86: return key(kKeyY, 1);
    case 87: return key(kKeyZ, 1);
    case 88: return key(kKeyX, 0);
    case 89: return key(kKeyY, 0);
    case 90: return key(kKeyZ, 0);
    case 91:
    case 219: return key(v2 ? kKeyF : kKey4, 1);
    case 93:
    case 221: return v2 ? none : key(kKey5, 1);
    case 106: return key(v2 ? kKeyT : kKey0, 1);
    case 109: return key(kKeyMinus, 0);
    case 110: return key(kKeyDot, 0);
    // No variant 2 legend holds '/', so it is reported through the slash flag with key 0 instead
    // of a pad key.
    case 111: return v2 ? PcKey{0, -1, true} : key(kKeyDot, 1);
    case 186: return key(kKeyEOB, 0);
    case 187:
        // With Shift held the character is '+', which the minus key carries when shifted; variant
        // 2 has no '+' legend, so nothing happens there.
        if (v2) return shift ? none : key(kKeyS, 1);
        return shift ? key(kKeyMinus) : key(kKey3, 1);
    case 189: return key(kKeyMinus);
    case 190: return key(kKeyDot);
    case 191:
        if (v2) return shift ? none : PcKey{0, -1, true};
        return key(kKeyDot, 1);
    default: return none;
    }
}

}  // namespace fanuc0im
