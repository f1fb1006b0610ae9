// The OFS/SET group's keys and the cursors and edits of its offset, work coordinate and setting
// pages.
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/grid/ParamGrid.h"
#include "controllers/fanuc0im/offsets/GraphFields.h"
#include "controllers/fanuc0im/offsets/OffsetCursor.h"
#include "controllers/fanuc0im/offsets/OftKeys.h"
#include "controllers/fanuc0im/offsets/SettingCursor.h"
#include "controllers/fanuc0im/offsets/WorkCoordCursor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using namespace fanuc0im;

// Flattens a caption for comparison: "=" for a kept label, otherwise the literal followed by the
// text key in brackets, as in "C.[OFSE2]".
std::string CaptionOf(const OftCaption& c) {
    if (c.keep) return "=";
    return std::string(c.literal) + (c.key ? std::string("[") + c.key + "]" : "");
}

// Each row gives the state before the key, the soft key, the state expected after it and the
// request returned. The same key is tried at both levels where its meaning changes, as with key 3
// on OFS: a change to WCD at level 0, C.INPUT at level 1.
TEST(OftGroupKeysTest, SoftKeysMoveBetweenSubPagesAndLevelsAndAskForTheirOperations) {
    struct Case {
        int sub, level, softKey;
        int sub2, level2;
        OftOp op;
        bool clear;
    };
    const Case cases[] = {
        {kOftOfs, 0, 2, kOftSetting, 0, OftOp::kShowSetting, false},
        {kOftOfs, 0, 3, kOftWcd, 0, OftOp::kNone, false},
        {kOftOfs, 0, 5, kOftOfs, 1, OftOp::kNone, false},
        {kOftOfs, 0, 4, kOftOfs, 0, OftOp::kNone, false},
        {kOftOfs, 1, 1, kOftOfs, 1, OftOp::kSearch, true},
        {kOftOfs, 1, 2, kOftOfs, 1, OftOp::kNone, false},
        {kOftOfs, 1, 3, kOftOfs, 1, OftOp::kCInput, true},
        {kOftOfs, 1, 4, kOftOfs, 1, OftOp::kAddInput, true},
        {kOftOfs, 1, 5, kOftOfs, 1, OftOp::kInput, true},
        {kOftOfs, 1, 0, kOftOfs, 0, OftOp::kNone, false},
        {kOftWcd, 1, 2, kOftWcd, 1, OftOp::kMeasure, true},
        {kOftWcd, 1, 3, kOftWcd, 1, OftOp::kNone, false},
        {kOftWcd, 0, 1, kOftOfs, 0, OftOp::kNone, false},
        {kOftSetting, 0, 1, kOftOfs, 0, OftOp::kNone, false},
        {kOftSetting, 0, 3, kOftWcd, 0, OftOp::kNone, false},
        {kOftSetting, 0, 4, kOftSetting, 0, OftOp::kNone, false},
        {kOftSetting, 0, 5, kOftSetting, 0, OftOp::kNone, false},
        {kOftSetting, 0, 0, kOftSetting, 0, OftOp::kNone, false},
        // Without the offset parameter page the right arrow changes nothing.
        {kOftSetting, 0, 6, kOftSetting, 0, OftOp::kNone, false},
        {kOftOfs, 0, 6, kOftOfs, 0, OftOp::kNone, false},
    };
    for (const Case& c : cases) {
        COftGroupKeys keys;
        keys.SetSub(c.sub);
        // There is no setter for the level, so typing a character brings it to 1; the rows with
        // level 1 therefore use only OFS and WCD.
        if (c.level) keys.OnType();
        const OftKeyResult r = keys.OnSoftKey(c.softKey);
        SCOPED_TRACE(testing::Message() << "S " << c.sub << " L " << c.level << " key " << c.softKey);
        EXPECT_EQ(keys.Sub(), c.sub2);
        EXPECT_EQ(keys.Level(), c.level2);
        EXPECT_EQ(r.op, c.op);
        EXPECT_EQ(r.clear, c.clear);
    }
}

// Follows the right arrow to the parameter page and back, then checks the helpers that decide how
// the cursor keys cross the same border.
TEST(OftGroupKeysTest, TheRightArrowPassesBetweenSettingAndTheParameterPage) {
    COftGroupKeys keys(true);
    EXPECT_EQ(keys.OnSoftKey(6).op, OftOp::kNone);  // on OFS nothing
    // The arrow works only from SETTING or the parameter page, so SETTING has to be opened first.
    keys.OnSoftKey(2);
    EXPECT_EQ(keys.OnSoftKey(6).op, OftOp::kShowParam);
    EXPECT_EQ(keys.Sub(), kOftParam);
    EXPECT_TRUE(keys.Title().keep);
    EXPECT_EQ(keys.Highlight(), -1);
    EXPECT_EQ(keys.OnSoftKey(6).op, OftOp::kShowSetting);
    EXPECT_EQ(keys.Sub(), kOftSetting);

    // An empty grid passes every key back; SETTING takes the cursor where the key points.
    fanuc0i::CParamGrid empty;
    // LEFT is in the list because it leaves only through the check for an empty grid; with items
    // to show it stays on the page.
    for (int key : {fanuc0i::kKeyPageUp, fanuc0i::kKeyPageDown, fanuc0i::kKeyUp, fanuc0i::kKeyDown, fanuc0i::kKeyLeft})
        EXPECT_TRUE(ParamPageLeaves(empty, key)) << key;
    EXPECT_EQ(SettingPlaceAfterParamPage(fanuc0i::kKeyPageUp).page, 1);
    EXPECT_EQ(SettingPlaceAfterParamPage(fanuc0i::kKeyUp).row, 2);
    EXPECT_EQ(SettingPlaceAfterParamPage(fanuc0i::kKeyDown).page, 0);
    // Row -1 tells the group to keep SETTING's cursor where it is.
    EXPECT_EQ(SettingPlaceAfterParamPage(fanuc0i::kKeyRight).row, -1);
    EXPECT_EQ(ParamPageTitle("PARAM", "AXIS_CTRL"), "PARAM (AXIS)");
    // The underscore at position 0 does not cut the name, which would otherwise leave empty
    // brackets.
    EXPECT_EQ(ParamPageTitle("PARAM", "_CTRL"), "PARAM (_CTRL)");
    EXPECT_EQ(ParamPageTitle("PARAM", ""), "PARAM ()");
}

// Walks one object through OFS, WCD and SETTING, so each expectation depends on the keys pressed
// before it.
TEST(OftGroupKeysTest, CaptionsTitlesAndHighlightFollowTheSubPageAndLevel) {
    COftGroupKeys keys;
    // Joins the seven captions with a bar after each, so two bars in a row mean a blank label.
    auto captions = [&keys] {
        std::string all;
        for (const OftCaption& c : keys.Captions()) all += CaptionOf(c) + "|";
        return all;
    };
    EXPECT_EQ(captions(), "[OFS0]|SETING|[OFS2]||[OFS4]||+|");
    EXPECT_EQ(keys.Highlight(), 1);
    EXPECT_STREQ(keys.Title().key, "TITLEOFS");
    keys.OnType();
    EXPECT_EQ(captions(), "No.[OFSE0]||C.[OFSE2]|+[OFSE2]|[OFSE2]|<||");
    EXPECT_EQ(keys.Highlight(), 0);
    // The left arrow has to come first: at level 1 soft key 3 would ask for C.INPUT and stay on
    // OFS.
    keys.OnSoftKey(0);
    keys.OnSoftKey(3);
    EXPECT_EQ(captions(), "[OFS0]|SETING|[OFS2]||[OFS4]|=|=|");
    EXPECT_EQ(keys.Highlight(), 3);
    EXPECT_STREQ(keys.Title().key, "TITLEWCD");
    keys.OnType();
    EXPECT_EQ(captions(), "No.[OFSE0]|[WCDE1]||+[OFSE2]|[OFSE2]|=|=|");
    // Back to the page keys again, since soft key 2 on WCD at level 1 asks for a measurement
    // instead of opening SETTING.
    keys.OnSoftKey(0);
    keys.OnSoftKey(2);
    // A character typed on SETTING leaves the page keys.
    keys.OnType();
    EXPECT_EQ(keys.Level(), 0);
    EXPECT_EQ(keys.Highlight(), 2);
    EXPECT_STREQ(keys.Title().literal, "SETTING (HANDY)");
    EXPECT_EQ(keys.OnPadKey(fanuc0i::kKeyLeft).op, OftOp::kNone);
    EXPECT_EQ(keys.OnPadKey(fanuc0i::kKeyInput).clear, true);
    EXPECT_EQ(keys.OnPadKey(fanuc0i::kKeyCan).op, OftOp::kBackspace);
}

// Checks both ends of the table with one cursor each, then the step between two pages in the
// middle.
TEST(OffsetCursorTest, SearchAndMovesStopAtTheEndsOfTheTable) {
    COffsetCursor c;
    EXPECT_TRUE(c.Search(400));
    EXPECT_EQ(c.Page(), 49);
    EXPECT_EQ(c.Row(), 7);
    EXPECT_FALSE(c.Search(401));
    EXPECT_FALSE(c.Search(0));
    // The two refused searches have left the cursor on offset 400.
    EXPECT_EQ(c.Number(), 400);
    // The search kept column 0, so three steps reach the last column, and the next one has no
    // further cell to go to.
    for (int i = 0; i < 3; ++i) c.Right();
    EXPECT_FALSE(c.Right());
    EXPECT_FALSE(c.Down());
    EXPECT_FALSE(c.PageDown());
    EXPECT_EQ(c.Number(), 400);

    COffsetCursor first;
    EXPECT_FALSE(first.Up());
    EXPECT_FALSE(first.Left());
    EXPECT_FALSE(first.PageUp());
    // Offset 8 is the last row of the first page, so a step right from its last column has to
    // change page, row and column together.
    first.Search(8);
    for (int i = 0; i < 3; ++i) first.Right();
    ASSERT_TRUE(first.Right());
    EXPECT_EQ(first.Page(), 1);
    EXPECT_EQ(first.Number(), 9);
    EXPECT_EQ(first.Column(), 0);
    // The step back returns to the last column of the offset before, not to its first.
    ASSERT_TRUE(first.Left());
    EXPECT_EQ(first.Number(), 8);
    EXPECT_EQ(first.Column(), 3);
    ASSERT_TRUE(first.Down());
    ASSERT_TRUE(first.Up());
    EXPECT_EQ(first.Number(), 8);
}

// Moves one cursor across the columns of offset 3 and checks which table takes the relative Z.
TEST(OffsetCursorTest, MeasuredInputTakesTheRelativeZIntoHColumnsOnly) {
    FanucMillOffsets o;
    COffsetCursor c;
    c.Search(3);
    EXPECT_TRUE(InputMeasuredOffset(o, c, "Z", -12.5));
    // The tables are indexed by the offset number itself, so offset 3 is entry 3 and not entry 2.
    EXPECT_DOUBLE_EQ(o.hGeometry[3], -12.5);
    c.Right();
    // Only the leading Z counts: the 77 is ignored and the relative position is what gets stored.
    EXPECT_TRUE(InputMeasuredOffset(o, c, "Z77", 1.25));
    EXPECT_DOUBLE_EQ(o.hWear[3], 1.25);
    c.Right();
    // A D column answers true as well, although its value stays 0.
    EXPECT_TRUE(InputMeasuredOffset(o, c, "Z", 9.0));
    EXPECT_DOUBLE_EQ(o.dGeometry[3], 0.0);
    EXPECT_FALSE(InputMeasuredOffset(o, c, "X12", 9.0));
    EXPECT_FALSE(InputMeasuredOffset(o, c, "", 9.0));

    EXPECT_EQ(RelativePositionText(2e13), "0.000");
    EXPECT_EQ(RelativePositionText(1e-15), "0.000");
    // The text is padded on the left to nine characters, here with three spaces.
    EXPECT_EQ(RelativePositionText(-3.25), "   -3.250");
    EXPECT_EQ(ValueText(0.1 + -0.05), "    0.050");
}

// Tries the limits of both number ranges, a bare P, a signed number, a decimal number and a
// foreign letter.
TEST(WorkCoordCursorTest, SearchFindsTheSystemsAndRefusesTheRest) {
    struct Case {
        const char* keyIn;
        bool found;
        int page, row, system;
    };
    const Case cases[] = {
        {"P48", true, 13, 3, 54}, {"P1", true, 2, 0, 7}, {"P49", false, 0, 0, 0}, {"P0", false, 0, 0, 0},
        {"P", false, 0, 0, 0},    {"6", true, 1, 2, 6},  {"0", true, 0, 0, 0},     {"+3", true, 0, 3, 3},
        {"7", false, 0, 0, 0},    {"5.0", false, 0, 0, 0}, {"X1", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CWorkCoordCursor cursor;
        // Starting on Z makes the return to X visible after a successful search.
        cursor.SetAxis(2);
        SCOPED_TRACE(c.keyIn);
        EXPECT_EQ(cursor.Search(c.keyIn), c.found);
        // For a refused text the page, row and system in the table are fillers and are not
        // compared.
        if (!c.found) continue;
        EXPECT_EQ(cursor.Page(), c.page);
        EXPECT_EQ(cursor.Row(), c.row);
        EXPECT_EQ(cursor.Axis(), 0);
        EXPECT_EQ(cursor.System(), c.system);
    }
    EXPECT_EQ(CWorkCoordCursor::NumberText(13, 3), "P48");
    EXPECT_EQ(CWorkCoordCursor::NameText(13, 3), "G54");
    EXPECT_EQ(CWorkCoordCursor::NumberText(1, 2), "06");
    EXPECT_EQ(CWorkCoordCursor::NameText(1, 2), "(G59)");
    EXPECT_EQ(CWorkCoordCursor::NameText(0, 0), "(EXT)");
    EXPECT_EQ(CWorkCoordCursor::SystemAt(1, 3), -1);
}

// Covers the two walking orders, the hidden row of page 1 and the wrap of the page keys, using
// searches to set each starting cell.
TEST(WorkCoordCursorTest, WalksInColumnAndScreenOrderAndThePageKeysWrap) {
    CWorkCoordCursor c;
    // RIGHT from row 0 X goes to the top right system.
    ASSERT_TRUE(c.Right());
    EXPECT_EQ(c.Row(), 2);
    EXPECT_EQ(c.Axis(), 0);
    ASSERT_TRUE(c.Left());
    EXPECT_FALSE(c.Left());
    EXPECT_FALSE(c.Up());
    // DOWN and UP over page 1's row 2 Z.
    c.Search("6");
    c.SetAxis(2);
    ASSERT_TRUE(c.Down());
    EXPECT_EQ(c.Page(), 2);
    EXPECT_EQ(c.Row(), 0);
    EXPECT_EQ(c.Axis(), 0);
    ASSERT_TRUE(c.Up());
    EXPECT_EQ(c.Page(), 1);
    EXPECT_EQ(c.Row(), 2);
    EXPECT_EQ(c.Axis(), 2);
    // LEFT from page 2's first cell reaches page 1's row 1 Z; RIGHT on page 1 skips row 3.
    c.Search("P1");
    ASSERT_TRUE(c.Left());
    EXPECT_EQ(c.Page(), 1);
    EXPECT_EQ(c.Row(), 1);
    EXPECT_EQ(c.Axis(), 2);
    // Row 1 Z is the last visible cell of page 1 in screen order, so RIGHT goes straight on to
    // page 2.
    ASSERT_TRUE(c.Right());
    EXPECT_EQ(c.Page(), 2);
    // The page keys wrap; arriving on page 1 from row 3 puts the cursor on row 2 Z.
    c.Search("3");
    // Starting on Y shows that arriving on page 1 from row 3 changes the axis as well as the row.
    c.SetAxis(1);
    c.PageDown();
    EXPECT_EQ(c.Page(), 1);
    EXPECT_EQ(c.Row(), 2);
    EXPECT_EQ(c.Axis(), 2);
    // The first press goes from page 1 to page 0 and the second wraps to page 13.
    c.PageUp();
    c.PageUp();
    EXPECT_EQ(c.Page(), 13);
    c.PageDown();
    EXPECT_EQ(c.Page(), 0);
    // Row 3 Z of the last page ends both walking orders, so DOWN and RIGHT both stop there.
    c.Search("P48");
    c.SetAxis(2);
    EXPECT_FALSE(c.Down());
    EXPECT_FALSE(c.Right());
}

TEST(WorkCoordCursorTest, MeasurementReadsTheWholeNumberWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string the pointer refers to.
    const std::string saved = old ? old : "C";
    // This locale writes decimals with a comma, so a reader that followed it would stop at the
    // point in "10.5".
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    Measurement m;
    ASSERT_TRUE(ReadMeasurement("Z10.5", m));
    EXPECT_EQ(m.axis, 2);
    EXPECT_DOUBLE_EQ(m.value, 10.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(ReadMeasurement("X-3", m));
    EXPECT_EQ(m.axis, 0);
    EXPECT_DOUBLE_EQ(m.value, -3.0);
    // In order: no axis letter, two letters without a number, an unknown axis, two numbers with
    // text left over or none at all, and an empty text.
    for (const char* bad : {"10", "X", "Z", "A5", "Z1.2.3", "Zx", ""}) EXPECT_FALSE(ReadMeasurement(bad, m)) << bad;
    // The base of -300 is subtracted, so it adds 300 and the result is 187.5.
    EXPECT_DOUBLE_EQ(MeasuredWorkOffset(2, -100.0, 10.5, -300.0, 2.0), -100.0 - 10.5 + 300.0 - 2.0);
    // For EXT the base and EXT arguments are passed but have no effect: -100 - 10.5 = -110.5.
    EXPECT_DOUBLE_EQ(MeasuredWorkOffset(0, -100.0, 10.5, -300.0, 2.0), -110.5);
}

// One cursor runs through both pages, and each step starts where the one before ended.
TEST(SettingCursorTest, PagesAndRowsRaiseTheLeaveFlagAtBothEnds) {
    CSettingCursor c;
    c.PageUp();
    EXPECT_TRUE(c.Leave());
    // Eight steps reach the last of the nine settings; the ninth crosses to the mirror page
    // without raising the flag.
    for (int i = 0; i < 8; ++i) c.Down();
    EXPECT_EQ(c.Row(), 8);
    c.Down();
    EXPECT_EQ(c.Page(), 1);
    EXPECT_EQ(c.Row(), 0);
    EXPECT_FALSE(c.Leave());
    // Two steps reach row 2, and the third raises the flag while the row stays.
    c.Down();
    c.Down();
    c.Down();
    EXPECT_EQ(c.Row(), 2);
    EXPECT_TRUE(c.Leave());
    c.PageUp();
    EXPECT_FALSE(c.Leave());
    EXPECT_EQ(c.Page(), 0);
    c.SetRow(0);  // the group's step after a page key
    c.Up();
    EXPECT_TRUE(c.Leave());
    // Row 5 does not exist on the mirror page, so PAGE DOWN has to bring the cursor to row 0.
    c.Place(0, 5);
    c.PageDown();
    EXPECT_EQ(c.Row(), 0);
    c.PageDown();
    EXPECT_TRUE(c.Leave());
    // UP crosses from the top mirror row to the last setting, and the flag raised just before does
    // not block it.
    c.Up();
    EXPECT_EQ(c.Page(), 0);
    EXPECT_EQ(c.Row(), 8);
}

// The settings, mirrors and positions carry over from call to call, so the order of the inputs
// matters.
TEST(SettingCursorTest, InputTakesZeroOrOneInMdiOrUnderEmergencyStopAndMirrorsInAnyMode) {
    std::array<int, 9> settings{};
    int mirror[3] = {0, 0, 0};
    double at[3] = {0, 0, 0};
    CSettingCursor c;
    EXPECT_FALSE(InputSetting(c, "1", 0, false, settings, mirror, at, 0).changed);  // JOG
    EXPECT_EQ(settings[0], 0);
    SettingInput r = InputSetting(c, "1", 7, false, settings, mirror, at, 0);
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.alarm100);
    // Still on: alarm 100 again, whatever was typed.
    EXPECT_TRUE(InputSetting(c, "5", 7, false, settings, mirror, at, 0).alarm100);
    // Emergency stop opens the settings in a mode other than 7, and storing 0 ends the alarm in
    // the same call.
    EXPECT_FALSE(InputSetting(c, "0", 0, true, settings, mirror, at, 0).alarm100);
    EXPECT_EQ(settings[0], 0);
    c.Place(0, 4);
    InputSetting(c, "1", 7, false, settings, mirror, at, 0);
    // The 1 stored just before shows that a refused text leaves the setting alone.
    EXPECT_FALSE(InputSetting(c, "2", 7, false, settings, mirror, at, 0).changed);
    EXPECT_EQ(settings[4], 1);
    c.Place(1, 1);
    r = InputSetting(c, "1", 0, false, settings, mirror, at, 42.5);
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(mirror[1], 1);
    EXPECT_DOUBLE_EQ(at[1], 42.5);
    // A mirror row asks for a redraw even when the text is refused, and the switch stays on.
    EXPECT_TRUE(InputSetting(c, "x", 0, false, settings, mirror, at, 1.0).redraw);
    EXPECT_EQ(mirror[1], 1);
    InputSetting(c, "0", 0, false, settings, mirror, at, 1.0);
    EXPECT_EQ(mirror[1], 0);
    // Switching off keeps the position taken at switch-on; the 1.0 passed in is not stored.
    EXPECT_DOUBLE_EQ(at[1], 42.5);
}

// Pins the size of the table and how many of its fields have a text key or the plane flag.
TEST(GraphFieldsTest, ThirtyFixedFieldsWithSevenLanguageLabels) {
    int keyed = 0, planes = 0;
    for (const GraphField& f : GraphFields()) {
        // The comparison adds 1 for each field that has a key and 0 for the rest.
        keyed += f.key != nullptr;
        planes += f.plane;
    }
    EXPECT_EQ(GraphFields().size(), 30u);
    EXPECT_EQ(keyed, 7);
    EXPECT_EQ(planes, 1);
}

}  // namespace
