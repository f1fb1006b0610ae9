/*
 * Maps key ids to picture numbers, partly by arithmetic and partly by table. PadKeyImages computes
 * the digits 1 to 9, gives the five middle soft keys one shared pair and searches the table for
 * the rest. The SHIFT latch and the pressed start-up keys have functions of their own, because
 * their pictures depend on a state and not on the key alone. A result of 0 means that there is no
 * picture to load.
 */
#include "controllers/fanuc0im/core/PadImages.h"

namespace fanuc0im {

using namespace fanuc0i;

// The bound is repeated in the header's declaration, so adding a key means changing both. Each key
// listed here must also get a picture from PadKeyImages.
const int kPictureKeys[50] = {
    kKeyO, kKeyN, kKeyG, kKeyX, kKeyY, kKeyZ, kKeyM, kKeyS, kKeyT, kKeyF, kKeyH, kKeyEOB,
    kKey0, kKey1, kKey2, kKey3, kKey4, kKey5, kKey6, kKey7, kKey8, kKey9, kKeyMinus, kKeyDot,
    kKeyPos, kKeyProg, kKeyOfs, kKeyCan, kKeyInput, kKeySys, kKeyMsg, kKeyGraph, kKeyAlter, kKeyInsert, kKeyDel,
    kKeyPageUp, kKeyPageDown, kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyHelp, kKeyReset,
    kSoftReturn, kSoft1, kSoft1 + 1, kSoft1 + 2, kSoft1 + 3, kSoft5, kSoftNext,
};

namespace {

struct Entry {
    int key;
    KeyImages standard, md;  // md {0, 0}: the standard pictures
};

// An empty second pair marks a key that looks the same on variant 5. Digit 0 is listed because its
// numbers follow those of 9 in the standard set but precede those of 1 in the other.
constexpr Entry kEntries[] = {
    {kKeyO, {10641, 10642}, {14021, 14032}},     {kKeyN, {10643, 10644}, {14022, 14033}},
    {kKeyG, {10645, 10646}, {14023, 14034}},     {kKeyX, {10647, 10648}, {14027, 14038}},
    {kKeyY, {10649, 10650}, {14028, 14039}},     {kKeyZ, {10651, 10652}, {14029, 14040}},
    {kKeyM, {10653, 10654}, {14024, 14035}},     {kKeyS, {10655, 10656}, {14025, 14036}},
    {kKeyT, {10657, 10658}, {14026, 14037}},     {kKeyF, {10659, 10660}, {14031, 14042}},
    {kKeyH, {10661, 10662}, {14030, 14041}},     {kKeyEOB, {10663, 10664}, {14051, 14071}},
    {kKey0, {10633, 10634}, {14001, 14011}},     {kKeyMinus, {10635, 10636}, {14052, 14072}},
    {kKeyDot, {10637, 10638}, {14053, 14073}},   {kKeyPos, {10665, 10666}, {14054, 14074}},
    {kKeyProg, {10667, 10668}, {14055, 14075}},  {kKeyOfs, {10669, 10670}, {14056, 14076}},
    {kKeyCan, {10673, 10674}, {14057, 14077}},   {kKeyInput, {10675, 10676}, {14058, 14078}},
    {kKeySys, {10677, 10678}, {14059, 14079}},   {kKeyMsg, {10679, 10680}, {14060, 14080}},
    {kKeyGraph, {10681, 10682}, {14061, 14081}}, {kKeyAlter, {10683, 10684}, {14062, 14082}},
    {kKeyInsert, {10685, 10686}, {14063, 14083}}, {kKeyDel, {10687, 10688}, {14064, 14084}},
    {kKeyPageUp, {10689, 10690}, {}},            {kKeyPageDown, {10691, 10692}, {}},
    {kKeyLeft, {10693, 10694}, {}},              {kKeyRight, {10695, 10696}, {}},
    {kKeyUp, {10697, 10698}, {}},                {kKeyDown, {10699, 10700}, {}},
    {kKeyHelp, {10701, 10702}, {14065, 14085}},  {kKeyReset, {10703, 10704}, {}},
    {kSoftReturn, {10711, 10712}, {}},           {kSoftNext, {10715, 10716}, {}},
};

}  // namespace

KeyImages PadKeyImages(int key, int variant) {
    if (key >= kKey1 && key <= kKey9) {
        const int n = key - kKey1;
        // For kKey3 n is 2: variant 5 gives 14004 and 14014, the others 10619 and 10620. The
        // standard set alternates up and down, the other keeps them in two runs.
        return variant == 5 ? KeyImages{14002 + n, 14012 + n} : KeyImages{10615 + 2 * n, 10616 + 2 * n};
    }
    if (key >= kSoft1 && key <= kSoft5) return {10713, 10714};
    for (const Entry& e : kEntries)
        if (e.key == key) return variant == 5 && e.md.up ? e.md : e.standard;
    return {};
}

int ShiftImage(bool on, int variant) {
    // Variants 3 to 5 share one latch picture pair, so variant 4 switched on gives 13002 and
    // variant 2 gives 10672.
    const int off = variant >= 3 && variant <= 5 ? 13001 : 10671;
    return on ? off + 1 : off;
}

KeyImages StartupImages(int key, int depth) {
    // Depth matters only for RESET and DEL; any depth above 1 gives their second pair, and the two
    // soft keys look the same at each positive depth.
    if (depth <= 0) return {};
    switch (key) {
    case kSoftNext: return {10718, 10717};
    case kSoft5: return {10719, 10720};
    case kKeyReset: return depth == 1 ? KeyImages{10741, 10742} : KeyImages{10743, 10744};
    case kKeyDel: return depth == 1 ? KeyImages{10745, 10746} : KeyImages{10747, 10748};
    default: return {};
    }
}

}  // namespace fanuc0im
