/*
 * Translates panel key codes into PMC signal bits and back, using one table for both directions.
 * SetPanelKey writes a key's bits and GetPanelKey derives its state from the store again, so no
 * pressed state is kept here and a signal changed elsewhere shows at once. GetJogDirection reads
 * the G bits that the jog keys 14 to 19 write.
 */
#include "controllers/fanuc0im/core/PanelKeys.h"

#include <initializer_list>
#include <vector>

namespace fanuc0im {

namespace {

struct Bit {
    char letter;
    int byte, bit;
};

// Any of the lists may be empty. Codes 6 and 8 have no inputs and clear each other's G signal, so
// pressing one ends the other.
struct PanelKey {
    int code;
    std::vector<Bit> inputs;   // X signals written
    std::vector<Bit> signals;  // G signals written, and read back
    std::vector<Bit> cleared;  // cleared when the key is pressed: its opposite key
};

// Built once on first use and never changed afterwards, which keeps the pointers handed out by
// Find valid.
const std::vector<PanelKey>& Table() {
    static const std::vector<PanelKey> table = {
        {0, {{'X', 8, 4}}, {{'G', 8, 4}}, {}},
        {5, {{'X', 13, 7}}, {{'G', 46, 3}, {'G', 46, 4}, {'G', 46, 5}, {'G', 46, 6}}, {}},
        {6, {}, {{'G', 70, 4}}, {{'G', 70, 5}}},
        {8, {}, {{'G', 70, 5}}, {{'G', 70, 4}}},
        {9, {{'X', 11, 0}}, {{'G', 7, 2}}, {{'X', 11, 1}, {'G', 8, 5}}},
        {10, {{'X', 11, 1}}, {{'G', 8, 5}}, {}},
        {14, {{'X', 12, 2}}, {{'G', 100, 0}}, {}},
        {15, {{'X', 10, 6}}, {{'G', 100, 1}}, {}},
        {16, {{'X', 12, 4}}, {{'G', 100, 2}}, {}},
        {17, {{'X', 12, 3}}, {{'G', 102, 0}}, {}},
        {18, {{'X', 10, 7}}, {{'G', 102, 1}}, {}},
        {19, {{'X', 12, 5}}, {{'G', 102, 2}}, {}},
        {20, {{'X', 12, 6}}, {}, {}},
        {23, {{'X', 11, 6}}, {{'G', 18, 0}}, {}},
        {24, {{'X', 11, 7}}, {{'G', 18, 1}}, {}},
        {25, {{'X', 13, 6}}, {{'G', 43, 2}}, {}},
        {26, {{'X', 13, 5}}, {{'G', 43, 1}}, {}},
        {27, {{'X', 13, 4}}, {{'G', 43, 0}}, {}},
        {28, {}, {{'G', 43, 7}}, {}},
        {30, {{'X', 8, 0}}, {{'G', 114, 0}}, {}},
        {31, {{'X', 8, 2}}, {{'G', 114, 1}}, {}},
        {32, {{'X', 8, 5}}, {{'G', 114, 2}}, {}},
        {33, {{'X', 8, 1}}, {{'G', 116, 0}}, {}},
        {34, {{'X', 8, 3}}, {{'G', 116, 1}}, {}},
        {35, {{'X', 8, 6}}, {{'G', 116, 2}}, {}},
    };
    return table;
}

const PanelKey* Find(int code) {
    for (const PanelKey& key : Table())
        if (key.code == code) return &key;
    return nullptr;
}

// The result of SetSignal is not looked at, so an address the store lacks does not stop the
// remaining bits from being written.
void Write(IPmcSignals& signals, const std::vector<Bit>& bits, int value) {
    for (const Bit& b : bits) signals.SetSignal(std::string(1, b.letter), b.byte, b.bit, value);
}

}  // namespace

void SetPanelKey(IPmcSignals& signals, int code, int value) {
    const PanelKey* key = Find(code);
    if (!key) return;
    const int on = value ? 1 : 0;
    Write(signals, key->inputs, on);
    Write(signals, key->signals, on);
    // Only a press clears the opposite key; releasing code 9 leaves X11.1 and G8.5 as they are.
    if (on) Write(signals, key->cleared, 0);
}

int GetPanelKey(IPmcSignals& signals, int code) {
    const PanelKey* key = Find(code);
    if (!key) return 0;
    // A key without G signals (the one read directly) is read at its input.
    const std::vector<Bit>& read = key->signals.empty() ? key->inputs : key->signals;
    // One unset bit is enough for 0: code 5 counts as pressed only while G46.3 to G46.6 are all
    // set. Code 20 has no G signals and depends on X12.6 alone.
    for (const Bit& b : read)
        if (!signals.GetSignal(std::string(1, b.letter), b.byte, b.bit)) return 0;
    return 1;
}

// The axis is the bit number, so axis 1 reads G100.1 and then G102.1. With both set the +
// direction wins.
int GetJogDirection(IPmcSignals& signals, int axis) {
    if (axis < 0 || axis > 2) return 0;
    if (signals.GetSignal("G", 100, axis)) return 1;
    if (signals.GetSignal("G", 102, axis)) return -1;
    return 0;
}

}  // namespace fanuc0im
