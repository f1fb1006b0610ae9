/*
 * Translates lab signal codes into PMC bits through one constant table that reading and writing
 * both search. The PMC image belongs to the caller, so nothing is remembered here between calls.
 */
#include "lab/model/LabSignalCodes.h"

#include <array>

namespace {

constexpr tag_PmcBit G(int byte, int bit) { return {'G', byte, bit}; }

constexpr tag_LabSignalCode One(int code, tag_PmcBit bit, tag_PmcBit cleared = {}) {
    tag_LabSignalCode c;
    c.code = code;
    c.bits[0] = bit;
    c.bitCount = 1;
    c.cleared = cleared;
    return c;
}

constexpr tag_LabSignalCode MemoryProtectKeys() {
    tag_LabSignalCode c;
    c.code = 5;
    // Runs over neighbouring bits of one byte: i = 0 gives G46.3 and i = 3 gives G46.6.
    for (int i = 0; i < 4; ++i) c.bits[i] = G(46, 3 + i);
    c.bitCount = 4;
    return c;
}

constexpr std::array<tag_LabSignalCode, 25> kCodes = {{
    One(0, G(8, 4)),
    MemoryProtectKeys(),
    One(6, G(70, 4), G(70, 5)),
    One(8, G(70, 5), G(70, 4)),
    One(9, G(7, 2), G(8, 5)),
    One(10, G(8, 5)),
    One(14, G(100, 0)),
    One(15, G(100, 1)),
    One(16, G(100, 2)),
    One(17, G(102, 0)),
    One(18, G(102, 1)),
    One(19, G(102, 2)),
    One(20, {'X', 12, 6}),
    One(23, G(18, 0)),
    One(24, G(18, 1)),
    One(25, G(43, 2)),
    One(26, G(43, 1)),
    One(27, G(43, 0)),
    One(28, G(43, 7)),
    One(30, G(114, 0)),
    One(31, G(114, 1)),
    One(32, G(114, 2)),
    One(33, G(116, 0)),
    One(34, G(116, 1)),
    One(35, G(116, 2)),
}};

}  // namespace

const tag_LabSignalCode* FindLabSignalCode(int code) {
    for (const tag_LabSignalCode& c : kCodes)
        if (c.code == code) return &c;
    return nullptr;
}

int ReadLabSignal(const ILabPmcBits& pmc, int code) {
    const tag_LabSignalCode* c = FindLabSignalCode(code);
    if (!c) return 0;
    // One clear bit makes the whole code read 0; the cleared partner is not looked at.
    for (int i = 0; i < c->bitCount; ++i)
        if (!pmc.GetPmcBit(c->bits[i].letter, c->bits[i].byte, c->bits[i].bit)) return 0;
    return 1;
}

void WriteLabSignal(ILabPmcBits& pmc, int code, int value) {
    const tag_LabSignalCode* c = FindLabSignalCode(code);
    if (!c) return;
    const int on = value ? 1 : 0;
    for (int i = 0; i < c->bitCount; ++i) pmc.SetPmcBit(c->bits[i].letter, c->bits[i].byte, c->bits[i].bit, on);
    // Only setting touches the partner: code 6 with 1 sets G70.4 and clears G70.5, while code 6
    // with 0 clears G70.4 and leaves G70.5 as it was.
    if (on && c->cleared.letter) pmc.SetPmcBit(c->cleared.letter, c->cleared.byte, c->cleared.bit, 0);
}
