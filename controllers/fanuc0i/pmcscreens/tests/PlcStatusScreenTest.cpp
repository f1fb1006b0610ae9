// The signal STATUS screen: pages of eight bytes over the ranges, the force cursor over bytes and
// bits, forcing a bit and the address search.
#include "controllers/fanuc0i/pmcscreens/PlcStatusScreen.h"

#include "FakePmcCrt.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"

#include <gtest/gtest.h>

using fanuc0i::CPlcSignalTable;
using fanuc0i::PlcStatusScreen;

namespace {

class PlcStatusScreenTest : public ::testing::Test {
protected:
    void SetUp() override { table.ParseSignalTable("t\nin\nX\n0-15\n-\nout\nY\n0-11\n-\ngrp\nG\n0-15\n-\n"); }
    static std::string Bits(const PlcStatusScreen& s, int row) {
        std::string bits;
        for (int c = 1; c <= 8; ++c) bits += s.Cells().At(row, c);
        return bits;
    }
    CPlcSignalTable table;
};

TEST_F(PlcStatusScreenTest, PagesOfEightBytesWrapOverTheRanges) {
    PlcStatusScreen s(table);
    s.ShowPage();
    EXPECT_EQ(s.Cells().At(1, 0), "ADDRESS");
    EXPECT_EQ(s.Cells().At(1, 1), "7");
    EXPECT_EQ(s.Cells().At(1, 8), "0");
    EXPECT_EQ(s.Cells().At(3, 0), "X0000");
    EXPECT_EQ(s.Cells().At(17, 0), "X0007");
    // X8-X15, then Y0-Y7, then Y8-Y11 with the rows below them left as they were.
    struct Step {
        int key;
        int record, page;
        const char* first;
        const char* fifth;
    } steps[] = {
        {fanuc0i::kKeyPageDown, 0, 1, "X0008", "X0012"},
        {fanuc0i::kKeyPageDown, 1, 0, "Y0000", "Y0004"},
        {fanuc0i::kKeyPageDown, 1, 1, "Y0008", "Y0004"},
        {fanuc0i::kKeyPageDown, 2, 0, "G0000", "G0004"},
        {fanuc0i::kKeyPageDown, 2, 1, "G0008", "G0012"},
        {fanuc0i::kKeyPageDown, 0, 0, "X0000", "X0004"},
        {fanuc0i::kKeyPageUp, 2, 1, "G0008", "G0012"},
        {fanuc0i::kKeyPageUp, 2, 0, "G0000", "G0004"},
        {fanuc0i::kKeyPageUp, 1, 1, "Y0008", "G0004"},
    };
    for (const Step& step : steps) {
        s.OnKey(step.key);
        EXPECT_EQ(s.Record(), step.record) << step.first;
        EXPECT_EQ(s.Page(), step.page) << step.first;
        EXPECT_EQ(s.Cells().At(3, 0), step.first);
        EXPECT_EQ(s.Cells().At(11, 0), step.fifth);
    }
    EXPECT_EQ(s.Cells().At(9, 0), "Y0011");
}

TEST_F(PlcStatusScreenTest, TheForceCursorRunsOverBitsSevenToZeroThenToTheNextByte) {
    PlcStatusScreen s(table);
    s.ShowPage();
    s.OnKey(fanuc0i::kKeyRight);  // force mode off: nothing moves
    EXPECT_EQ(s.MarkFirst(), -1);
    s.ToggleForce();
    EXPECT_EQ(s.HotRow(), 3);
    EXPECT_EQ(s.MarkFirst(), 1);
    EXPECT_EQ(s.MarkLast(), 8);
    for (int n = 1; n <= 8; ++n) {
        s.OnKey(fanuc0i::kKeyRight);
        EXPECT_EQ(s.MarkFirst(), n) << n;
        EXPECT_EQ(s.MarkLast(), n) << n;
        EXPECT_EQ(s.HotRow(), 3);
    }
    s.OnKey(fanuc0i::kKeyRight);
    EXPECT_EQ(s.HotRow(), 5);
    EXPECT_EQ(s.Position(), 1);
    EXPECT_EQ(s.MarkFirst(), 1);
    EXPECT_EQ(s.MarkLast(), 8);
    // LEFT from the whole byte goes back up a byte; UP on the first byte pages back.
    s.OnKey(fanuc0i::kKeyLeft);
    EXPECT_EQ(s.HotRow(), 3);
    s.OnKey(fanuc0i::kKeyUp);
    EXPECT_EQ(s.Record(), 2);
    EXPECT_EQ(s.HotRow(), 17);
    s.OnKey(fanuc0i::kKeyDown);
    EXPECT_EQ(s.Record(), 0);
    EXPECT_EQ(s.HotRow(), 3);
}

TEST_F(PlcStatusScreenTest, ForcingSetsAndClearsTheBitUnderTheCursor) {
    PlcStatusScreen s(table);
    FakePmcCrt crt;
    crt.keyIn = "G8.4";
    s.OnSoftKey(1, crt);
    EXPECT_EQ(s.Cells().At(3, 0), "G0008");
    s.OnSoftKey(5, crt);
    // 1:ON with the whole byte marked changes nothing.
    s.OnSoftKey(2, crt);
    EXPECT_EQ(Bits(s, 3), "00000000");
    for (int n = 0; n < 4; ++n) s.OnKey(fanuc0i::kKeyRight);  // bits 7, 6, 5, 4
    s.OnSoftKey(2, crt);
    EXPECT_EQ(table.GetSignal("G", 8, 4), 1);
    EXPECT_EQ(Bits(s, 3), "00010000");
    EXPECT_EQ(table.Ranges()[2].values[0], 0);  // never the byte a page showed before
    s.OnSoftKey(3, crt);
    EXPECT_EQ(table.GetSignal("G", 8, 4), 0);
    // A bit written elsewhere shows at once on the page showing it, and nowhere else.
    table.SetSignal("G", 9, 0, 1);
    EXPECT_EQ(Bits(s, 5), "00000001");
    table.SetSignal("X", 9, 0, 1);
    EXPECT_EQ(s.Cells().At(5, 0), "G0009");
    EXPECT_EQ(Bits(s, 5), "00000001");
    // Force mode off: 1:ON does nothing.
    s.OnSoftKey(5, crt);
    s.OnSoftKey(2, crt);
    EXPECT_EQ(table.GetSignal("G", 8, 4), 0);
    EXPECT_EQ(crt.captions[5], "");  // no language file loaded: the key's text is empty
    // The continuation key turns force mode on as FORCE does: its 1:ON forces the bit marked.
    s.OnSoftKey(6, crt);
    for (int n = 0; n < 4; ++n) s.OnKey(fanuc0i::kKeyRight);
    s.OnSoftKey(2, crt);
    EXPECT_EQ(table.GetSignal("G", 8, 4), 1);
    s.OnSoftKey(6, crt);  // already on: the cursor stays
    EXPECT_EQ(s.Position(), 5);
}

TEST_F(PlcStatusScreenTest, SearchForAnAddress) {
    struct Row {
        const char* text;
        int record, page;
    } rows[] = {
        {"X8.3", 0, 1}, {"  y ", 1, 0}, {"Y11", 1, 1}, {"", 1, 1}, {"R5", 1, 1}, {"X99", 1, 1}, {"G12.9", 2, 1}, {"x3", 0, 0},
    };
    PlcStatusScreen s(table);
    s.OnSearch("G9");
    for (const Row& r : rows) {
        s.OnSearch(r.text);
        EXPECT_EQ(s.Record(), r.record) << r.text;
        EXPECT_EQ(s.Page(), r.page) << r.text;
        EXPECT_EQ(s.HotCellRow(), -1) << r.text;
    }
    // The continuation key turns force mode on with the cursor on the page's first byte.
    s.OnContinue();
    EXPECT_EQ(s.Force(), 1);
    EXPECT_EQ(s.LastRow(), 17);
    EXPECT_EQ(s.HotRow(), 3);
}

TEST_F(PlcStatusScreenTest, AnEmptyTableShowsAndMovesNothing) {
    CPlcSignalTable empty;
    PlcStatusScreen s(empty);
    s.ToggleForce();
    for (int key : {fanuc0i::kKeyPageDown, fanuc0i::kKeyPageUp, fanuc0i::kKeyDown, fanuc0i::kKeyRight}) s.OnKey(key);
    s.OnForceOn();
    s.OnSearch("X8");
    EXPECT_EQ(s.Record(), -1);
    EXPECT_EQ(s.Cells().At(3, 0), "X0000");  // the placeholder
}

}  // namespace
