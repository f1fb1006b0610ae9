// Operator-panel keys written to and read from the PMC signals.
#include "controllers/fanuc0im/core/PanelKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

using namespace fanuc0im;

namespace {

// X and G bytes 0 to 127; any other address is not held.
class FakeSignals : public IPmcSignals {
public:
    // A bit that was never written reads 0, so a new object has all keys released.
    int GetSignal(const std::string& letter, int byte, int bit) override {
        auto it = m_bits.find({letter, byte, bit});
        return it != m_bits.end() && it->second ? 1 : 0;
    }
    // A refused address changes neither the map nor the write count; an accepted write counts even
    // when the bit keeps its value.
    bool SetSignal(const std::string& letter, int byte, int bit, int value) override {
        if ((letter != "X" && letter != "G") || byte < 0 || byte > 127 || bit < 0 || bit > 7) return false;
        m_bits[{letter, byte, bit}] = value ? 1 : 0;
        ++m_writes;
        return true;
    }
    // Reads a bit despite its name; SetSignal is the one that writes.
    int Set(const std::string& letter, int byte, int bit) { return GetSignal(letter, byte, bit); }
    std::map<std::tuple<std::string, int, int>, int> m_bits;
    int m_writes = 0;
};

TEST(PanelKeys, PressWritesInputAndSignalReleaseClears) {
    // Code 10, for example, must set X11.1 and G8.5. Code 28 has no input bit listed and code 20
    // no G signal, yet GetPanelKey has to report both as pressed.
    struct Case {
        int code;
        int xByte, xBit, gByte, gBit;  // -1: none
    } cases[] = {{0, 8, 4, 8, 4},     {10, 11, 1, 8, 5},  {14, 12, 2, 100, 0}, {16, 12, 4, 100, 2},
                 {18, 10, 7, 102, 1}, {24, 11, 7, 18, 1}, {25, 13, 6, 43, 2},  {27, 13, 4, 43, 0},
                 {28, -1, -1, 43, 7}, {31, 8, 2, 114, 1}, {35, 8, 6, 116, 2},  {20, 12, 6, -1, -1}};
    for (const Case& c : cases) {
        // New signals for each case, so a bit left by one key can't satisfy the next.
        FakeSignals s;
        SetPanelKey(s, c.code, 1);
        if (c.xByte >= 0) {
            EXPECT_EQ(s.Set("X", c.xByte, c.xBit), 1) << c.code;
        }
        if (c.gByte >= 0) {
            EXPECT_EQ(s.Set("G", c.gByte, c.gBit), 1) << c.code;
        }
        EXPECT_EQ(GetPanelKey(s, c.code), 1) << c.code;
        SetPanelKey(s, c.code, 0);
        EXPECT_EQ(GetPanelKey(s, c.code), 0) << c.code;
        if (c.xByte >= 0) {
            EXPECT_EQ(s.Set("X", c.xByte, c.xBit), 0) << c.code;
        }
    }
}

TEST(PanelKeys, OppositeKeysAndGroups) {
    FakeSignals s;
    SetPanelKey(s, 6, 1);
    SetPanelKey(s, 8, 1);  // pressing 8 takes 6 back
    EXPECT_EQ(GetPanelKey(s, 6), 0);
    EXPECT_EQ(GetPanelKey(s, 8), 1);
    SetPanelKey(s, 6, 1);
    EXPECT_EQ(GetPanelKey(s, 8), 0);

    // 9 and 10 exclude each other as well: pressing 9 clears 10's input bit X11.1, not just the
    // state read back.
    SetPanelKey(s, 10, 1);
    SetPanelKey(s, 9, 1);
    EXPECT_EQ(s.Set("X", 11, 1), 0);
    EXPECT_EQ(GetPanelKey(s, 10), 0);
    EXPECT_EQ(GetPanelKey(s, 9), 1);
    SetPanelKey(s, 9, 0);
    EXPECT_EQ(s.Set("X", 11, 0), 0);
    EXPECT_EQ(GetPanelKey(s, 10), 0);  // releasing 9 does not bring 10 back

    // Key 5 counts only while all four of its signals are set.
    SetPanelKey(s, 5, 1);
    EXPECT_EQ(GetPanelKey(s, 5), 1);
    // Clears one signal past SetPanelKey, as another writer of the signals could, to show that the
    // key's state is computed from the signals and not remembered.
    s.SetSignal("G", 46, 5, 0);
    EXPECT_EQ(GetPanelKey(s, 5), 0);

    // The codes cover both ends (-1, 36, 999) and gaps between valid keys (1, 7, 21, 29). An
    // unchanged count proves that none of them wrote a signal.
    const int writes = s.m_writes;
    for (int code : {-1, 1, 7, 21, 29, 36, 999}) {
        SetPanelKey(s, code, 1);
        EXPECT_EQ(GetPanelKey(s, code), 0) << code;
    }
    EXPECT_EQ(s.m_writes, writes);
}

// The second argument is the axis index, and it matches the bit in the key table above: 18 sets
// G102.1, minus on axis 1, and 16 sets G100.2, plus on axis 2. Keys held for one axis leave the
// others at 0.
TEST(PanelKeys, JogDirection) {
    FakeSignals s;
    EXPECT_EQ(GetJogDirection(s, 1), 0);
    SetPanelKey(s, 18, 1);
    EXPECT_EQ(GetJogDirection(s, 1), -1);
    SetPanelKey(s, 15, 1);
    EXPECT_EQ(GetJogDirection(s, 1), 1);  // + wins while both are held
    EXPECT_EQ(GetJogDirection(s, 0), 0);
    SetPanelKey(s, 16, 1);
    EXPECT_EQ(GetJogDirection(s, 2), 1);
    EXPECT_EQ(GetJogDirection(s, 3), 0);
}

}  // namespace
