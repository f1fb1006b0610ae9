#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"
#include "controllers/fanuc0i/core/MemorySetupParams.h"

#include "common/IniFile.h"
#include "platform/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace fanuc0i;

namespace {

// The spindle parameters of a new machine.
class MapParams : public CMemorySetupParams {
public:
    MapParams() {
        for (const auto& [number, text] : {std::pair<int, const char*>{4133, "302"}, {3741, "2000"}, {3751, "3000"}, {4002, "00000000"},
                                           {4010, "00000000"}, {4000, "00000000"}})
            At(number) = text;
    }
};

// A data file of `items` items and `motors` motors coded 301, 302, ...
void MakeFile(CIniFile& file, int items, int motors, int bodies = 5) {
    file.SetValue("GENERAL", "NUM", std::to_string(items));
    file.SetValue("GENERAL", "MOTORNUM", std::to_string(motors));
    file.SetValue("GENERAL", "HEADNUM", "2");
    file.SetValue("GENERAL", "BODYNUM", std::to_string(bodies));
    for (int k = 1; k <= motors; ++k) {
        const std::string section = "MOTORITEM" + std::to_string(k);
        file.SetValue(section, "INDEX", std::to_string(300 + k));
        file.SetValue(section, "ElectricNAME", "M" + std::to_string(k));
        file.SetValue(section, "amplifiersNAME", "A" + std::to_string(k));
    }
}

class SpindleSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFile(file, 7, 13);
        ASSERT_TRUE(setup.LoadItems(file));
    }
    std::map<std::string, std::string> texts = {{"ITEMTIP1", "a&b&c&d&e"}, {"ITEMTIP3", "first&temp&third"}, {"BODYNAME2", "BODY"}};
    MapParams params;
    CIniFile file;
    CSpindleSetup setup{params, [this](const std::string& key) { return texts.count(key) ? texts[key] : std::string(); }};
};

TEST_F(SpindleSetupTest, ACodeTypedOnRowOneSetsTheMotorItsNameAndTheTablesPlace) {
    EXPECT_EQ(setup.MainRows()[2][2], "M2");
    EXPECT_EQ(setup.TablePage(), 0);
    EXPECT_EQ(setup.TableRow(), 2);
    setup.Input(" 309 ");
    EXPECT_EQ(params.At(4133), "309");
    EXPECT_EQ(setup.MainRows()[1][2], "309");
    EXPECT_EQ(setup.MainRows()[2][2], "M9");
    EXPECT_EQ(setup.TablePage(), 1);
    EXPECT_EQ(setup.TableRow(), 3);
    // A code the table does not hold changes nothing.
    setup.Input("999");
    EXPECT_EQ(params.At(4133), "309");
    EXPECT_EQ(setup.MainRows()[2][2], "M9");
}

TEST_F(SpindleSetupTest, TheCursorSkipsTheNameRowAndTheMotorTableStaysWithinItsPages) {
    setup.CursorDown();
    EXPECT_EQ(setup.SelectedItem(), 2);
    setup.CursorUp();
    EXPECT_EQ(setup.SelectedItem(), 0);
    EXPECT_EQ(setup.SoftKeys()[1], "ITEMCODE");
    for (int i = 0; i < 9; ++i) setup.CursorDown();
    EXPECT_EQ(setup.SelectedItem(), 6);
    for (int i = 0; i < 4; ++i) setup.CursorUp();
    ASSERT_EQ(setup.SelectedItem(), 2);
    // The motor table: 13 motors, three pages.
    setup.SoftKey2();
    ASSERT_FALSE(setup.SelectingMotor());  // only on the code row
    setup.CursorUp();
    setup.SoftKey2();
    ASSERT_TRUE(setup.SelectingMotor());
    EXPECT_EQ(setup.TablePageCount(), 3);
    EXPECT_EQ(setup.TableRows()[0][2], "PAGE:1/3");
    setup.LocateMotor(301);
    setup.PageUp();
    EXPECT_EQ(setup.TablePage(), 0);
    for (int i = 0; i < 30; ++i) setup.CursorDown();
    EXPECT_EQ(setup.TablePage(), 2);
    EXPECT_EQ(setup.TableRow(), 6);
    EXPECT_EQ(setup.TableRows()[0][2], "PAGE:3/3");
    EXPECT_EQ(setup.TableRows()[7][0], "0");  // past the last motor
    setup.PageDown();
    EXPECT_EQ(setup.TablePage(), 2);
    // SELECT takes the highlighted motor: row 1 of the last page, motor 13.
    for (int i = 0; i < 5; ++i) setup.CursorUp();
    EXPECT_FALSE(setup.SoftKey1());
    EXPECT_EQ(params.At(4133), "313");
    EXPECT_FALSE(setup.SelectingMotor());
}

TEST_F(SpindleSetupTest, TipsBitsAndBodyRows) {
    // Five pieces: the first three lines and an empty fourth; "temp" shows blank.
    EXPECT_EQ(setup.TipLines(), (std::array<std::string, 4>{"a", "b", "c", ""}));
    EXPECT_EQ(SplitTip("x&y"), (std::array<std::string, 4>{"x", "y", "", ""}));
    EXPECT_EQ(SplitTip("p&q&r&s"), (std::array<std::string, 4>{"p", "q", "r", "s"}));
    setup.CursorDown();
    EXPECT_EQ(setup.TipLines()[1], " ");
    // A value row takes the typed number; a text without one leaves the value.
    ASSERT_EQ(setup.SelectedItem(), 2);
    setup.Input("XYZ");
    EXPECT_EQ(params.At(3741), "2000");
    setup.Input("2500");
    EXPECT_EQ(params.At(3741), "2500");
    // Bit rows take 0 or 1 only.
    for (int i = 0; i < 2; ++i) setup.CursorDown();
    ASSERT_EQ(setup.SelectedItem(), 4);
    setup.Input("2");
    EXPECT_EQ(params.At(4002), "00000000");
    setup.Input("1");
    EXPECT_EQ(params.At(4002), "00000001");
    setup.Input("X");
    EXPECT_EQ(params.At(4002), "00000001");
    // A body row's value: by soft key 5 it is kept across a reload, by INPUT it reverts.
    setup.SoftKeyNext();
    setup.SoftKey2();
    ASSERT_TRUE(setup.HeadBodyView());
    ASSERT_EQ(setup.BodyRow(), 1);
    setup.SoftKey5("42");
    EXPECT_EQ(setup.BodyRows()[1].info1, "42");
    setup.CursorDown();
    setup.Input("77");
    EXPECT_EQ(setup.BodyRows()[2].info1, "77");
    ASSERT_TRUE(setup.LoadItems(file));
    EXPECT_EQ(setup.BodyRows()[1].info1, "42");
    EXPECT_EQ(setup.BodyRows()[2].info1, "0");
    g_spindleBodyValues = {};
    // The left soft key resets the page and leaves it; with the second set shown while a motor
    // is chosen it only closes the table, and soft key 1 of the second set leaves.
    EXPECT_TRUE(setup.SoftKeyReturn());
    EXPECT_FALSE(setup.HeadBodyView());
    setup.SoftKey2();
    ASSERT_TRUE(setup.SelectingMotor());
    setup.SoftKeyNext();
    EXPECT_FALSE(setup.SoftKeyReturn());
    EXPECT_FALSE(setup.SelectingMotor());
    EXPECT_TRUE(setup.SoftKey1());
}

TEST(SpindleData, CountsAreBoundedAndShortFilesShowEmptyRows) {
    std::string lines;
    auto old = kt::SetDiagnosticSink([&](const std::string& line) { lines += line + "\n"; });
    MapParams params;
    CSpindleSetup setup(params, [](const std::string&) { return std::string(); });
    CIniFile file;
    MakeFile(file, 3, 2, 9);
    ASSERT_TRUE(setup.LoadItems(file));
    // Three items: rows 4-7 are empty; body rows end with the value table.
    EXPECT_EQ(setup.Items().size(), 3u);
    EXPECT_EQ(setup.MainRows()[4][2], "");
    EXPECT_EQ(setup.BodyRows().size(), g_spindleBodyValues.size());
    for (int i = 0; i < 9; ++i) setup.CursorDown();
    setup.Input("1");  // the bit row of 4000, shown empty
    // Counts out of range are brought into it and told.
    CIniFile wild;
    MakeFile(wild, 100000, 0);
    wild.SetValue("GENERAL", "MOTORNUM", "-5");
    ASSERT_TRUE(setup.LoadItems(wild));
    EXPECT_EQ(setup.Items().size(), size_t(SpindleData::kMaxItems));
    EXPECT_TRUE(setup.Data().motors.empty());
    EXPECT_NE(lines.find("MOTORNUM=-5"), std::string::npos);
    EXPECT_NE(lines.find("NUM=100000"), std::string::npos);
    // A file without its counts changes nothing.
    CIniFile empty;
    EXPECT_FALSE(setup.LoadItems(empty));
    EXPECT_EQ(setup.Items().size(), size_t(SpindleData::kMaxItems));
    kt::SetDiagnosticSink(old);
}

}  // namespace
