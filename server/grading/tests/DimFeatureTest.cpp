// Grading-standard files: paths by kind and language, the index, and standards to and from the
// editor's tree in both forms.
#include "server/grading/DimFeature.h"

#include "common/AppGlobals.h"
#include "platform/ProfileString.h"
#include "server/core/tests/ServerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Reads raw bytes, so the tests can compare line ends such as \r\n as they stand in the file. A
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DimFeatureTest : public ServerFixture {
protected:
    // The language number and text table are globals that outlive a test. Setting them again here
    // keeps a test that switches to language 1 from changing the paths of the next one.
    void SetUp() override {
        ServerFixture::SetUp();
        g_nLanguage = 0;
        g_LangIni.Reset();
        // Both sections get the same captions, so the band text is the same whichever is read.
        // "Band " ends in a blank because the number follows directly: "Band " and 2 give "Band
        // 2".
        for (const char* section : {"CKtcncDimFeature", "CUserMsgDlg"}) {
            g_LangIni.SetValue(section, "Tolerance", "Band ");
            g_LangIni.SetValue(section, "Penalty", "Marks");
        }
        // hTmp1 to hTmp3 become T1 to T3, the captions the measure rows below carry in column 0.
        for (int i = 1; i <= 3; ++i) g_LangIni.SetValue("CKtcncDimFeature", "hTmp" + std::to_string(i), "T" + std::to_string(i));
        // All four folders must exist beforehand: a test that writes a standard through
        // std::ofstream gets no file if its folder is missing.
        for (const char* kind : {"Standard_turn", "Standard_mill"})
            for (const char* language : {"chs", "enu"}) fs::create_directories(Program() + "/" + kind + "/" + language);
    }
    // Builds a band node as LoadTree returns it: number and mark in the first two columns, one
    // child per axis text. The texts must match the captions from SetUp, so Band(1, "2", ...)
    // gives "Band 1" and "Marks:2".
    static StandardRow Band(int number, const std::string& mark, std::vector<std::string> axes) {
        StandardRow band;
        band.columns[0] = "Band " + std::to_string(number);
        band.columns[1] = "Marks:" + mark;
        for (auto& axis : axes) {
            StandardRow row;
            row.columns[0] = axis;
            band.children.push_back(row);
        }
        return band;
    }
    // Radius and direction default to empty strings, which is also how LoadTree returns them for a
    // measure without an arc.
    static StandardRow Measure(const std::string& caption, const std::string& a, const std::string& b,
                               const std::string& radius = {}, const std::string& direction = {}) {
        StandardRow row;
        row.columns = {caption, a, b, radius, direction};
        return row;
    }
};

TEST(SplitFieldsTable, Pieces) {
    std::string slots[3] = {"x", "x", "x"};
    SplitFields("1;;3", slots, 3);
    EXPECT_EQ((std::vector<std::string>{slots[0], slots[1], slots[2]}), (std::vector<std::string>{"1", "", "3"}));
    // The slots still hold "1", "" and "3" here, so this also shows that slots without a field are
    // emptied and keep nothing from the previous call.
    SplitFields("7", slots, 3);
    EXPECT_EQ((std::vector<std::string>{slots[0], slots[1], slots[2]}), (std::vector<std::string>{"7", "", ""}));
    // With room for two slots the surplus fields are dropped. The last slot is "b", not "b;c;d".
    SplitFields("a;b;c;d", slots, 2);
    EXPECT_EQ(slots[1], "b");
}

TEST_F(DimFeatureTest, PathsFollowKindAndLanguage) {
    std::string path;
    CKtcncDimFeature::GetStandardPath(path, "s1", CKtcncDimFeature::Milling);
    EXPECT_EQ(path, Program() + "/Standard_mill/chs/s1.ini");
    // The language is read at each call, so the same static functions move from chs to enu without
    // any object being set up again.
    g_nLanguage = 1;
    CKtcncDimFeature::GetIndexPath(path, CKtcncDimFeature::Turning);
    EXPECT_EQ(path, Program() + "/Standard_turn/enu/Stnd.ini");
}

TEST_F(DimFeatureTest, NewStandardAndTurningRoundTrip) {
    CKtcncDimFeature turn;
    ASSERT_TRUE(turn.CreateStandard("shaft", "12.5", "0", "-3"));
    EXPECT_TRUE(turn.LoadTree("shaft").empty());
    std::string path;
    CKtcncDimFeature::GetStandardPath(path, "shaft", 0);
    // The default of -1 tells a written count of 0 from a missing key. An empty tree alone would
    // not show the difference.
    EXPECT_EQ(kt::GetPrivateProfileInt("Count", "Count", -1, path), 0);

    // Points are written X;Y;Z. Turning leaves the middle field empty, and "20;;0" must come back
    // with both semicolons.
    const std::vector<StandardRow> rows = {
        Measure("T2", "20;;0", "20;;-30"),
        Measure("T3", "20;;-30", "40;;-40", "10", "1"),
    };
    std::vector<StandardRow> withBands = rows;
    withBands[0].children = {Band(1, "2", {"X:0.05;-0.05", "Z:0.1;-0.1"}), Band(2, "5", {"X:0.1;-0.1", "Z:0.2;-0.2"})};
    withBands[1].children = {Band(1, "3", {"X:0.02;-0.02", "Z:0.02;-0.02"}), Band(2, "6", {"X:0.2;-0.2", "Z:0.2;-0.2"})};
    ASSERT_TRUE(turn.SaveTree(withBands, "shaft"));
    const auto loaded = turn.LoadTree("shaft");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].columns, (std::array<std::string, 5>{"T2", "20;;0", "20;;-30", "", ""}));
    EXPECT_EQ(loaded[1].columns, (std::array<std::string, 5>{"T3", "20;;-30", "40;;-40", "10", "1"}));
    ASSERT_EQ(loaded[1].children.size(), 2u);
    EXPECT_EQ(loaded[1].children[1].columns[0], "Band 2");
    EXPECT_EQ(loaded[1].children[1].columns[1], "Marks:6");
    // Second measure, second band, second axis: an index mixed up between the levels would bring
    // back a different text here.
    ASSERT_EQ(loaded[1].children[1].children.size(), 2u);
    EXPECT_EQ(loaded[1].children[1].children[1].columns[0], "Z:0.2;-0.2");
    std::string x, y, z;
    // The reference was written by CreateStandard only. SaveTree ran since then and must leave it
    // alone.
    turn.ReadReference("shaft", x, y, z);
    EXPECT_EQ(x + "|" + y + "|" + z, "12.5|0|-3");

    // A shorter save: the old keys stay in the file behind the counts.
    std::vector<StandardRow> shorter = {withBands[0]};
    shorter[0].children.resize(1);
    ASSERT_TRUE(turn.SaveTree(shorter, "shaft"));
    const auto again = turn.LoadTree("shaft");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].children.size(), 1u);
    // The section of the dropped measure is still in the file, so loading has to stop at the count
    // and must not go by the sections it finds.
    EXPECT_NE(ReadAll(path).find("[Measure1]"), std::string::npos);
}

TEST_F(DimFeatureTest, MillingBandsAndFileRules) {
    CKtcncDimFeature mill;
    // The kind belongs to the object. Without this call it works on the turning folder, as the
    // other tests do.
    mill.SetMachineKind(CKtcncDimFeature::Milling);
    std::vector<StandardRow> rows = {Measure("T1", "1;2;3", "")};
    // The second band has no axis rows: it and what follows are not saved.
    rows[0].children = {Band(1, "4", {"X:0.1;-0.1", "Y:0.1;-0.1", "Z:0.1;-0.1"}), Band(2, "9", {}),
                        Band(3, "12", {"X:1;-1", "Y:1;-1", "Z:1;-1"})};
    ASSERT_TRUE(mill.SaveTree(rows, "plate"));
    auto loaded = mill.LoadTree("plate");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].columns[1], "1;2;3");
    // Three bands went in and one comes back. The complete third band is lost too, because saving
    // stops at the first band without axes.
    ASSERT_EQ(loaded[0].children.size(), 1u);
    EXPECT_EQ(loaded[0].children[0].children[1].columns[0], "Y:0.1;-0.1");

    // Keys without case: a hand-written "RDUS" is the radius; 128 characters read back as 127.
    std::string path;
    CKtcncDimFeature::GetStandardPath(path, "arc", 0);
    {
        // The inner block closes the stream, so the text is on disk before LoadTree reads it.
        std::ofstream out(path);
        out << "[count]\nCOUNT=1\n[measure0]\nPTNUM=3\nPTX0=1\nPTZ0=2\nPTX1=3\nPTZ1=4\nRDUS=" << std::string(128, '7')
            << "\nDCT=0\nITEMNUM=0\n";
    }
    CKtcncDimFeature turn;
    loaded = turn.LoadTree("arc");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].columns[3], std::string(127, '7'));
    // The file was written with \n alone. Saving the score turns its line ends into \r\n but keeps
    // the spelling of the sections and keys already there.
    ASSERT_TRUE(turn.WriteScore("88", "arc"));
    EXPECT_NE(ReadAll(path).find("[count]\r\nCOUNT=1"), std::string::npos) << "the file's spelling stays";
    std::string score;
    turn.ReadScore(score, "arc");
    EXPECT_EQ(score, "88");
}

TEST_F(DimFeatureTest, IndexNamesAndDeletes) {
    CKtcncDimFeature turn;
    ASSERT_TRUE(turn.WriteIndex({"Alpha", "beta"}));
    std::vector<std::string> names;
    turn.GetNames(names, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta"}));
    // No file for Alpha exists yet, so the answer comes from the index list, compared without
    // case.
    EXPECT_EQ(turn.IsNameFree("alpha"), 0) << "one file for both spellings";
    EXPECT_EQ(turn.IsNameFree("gamma"), 1);
    EXPECT_FALSE(CKtcncDimFeature::IsGoodName("../x"));
    EXPECT_FALSE(CKtcncDimFeature::IsGoodName("a:b"));
    // CreateStandard checks the name itself, so a caller that skipped IsGoodName still gets false.
    EXPECT_FALSE(turn.CreateStandard("a/b", "", "", ""));

    ASSERT_TRUE(turn.CreateStandard("Alpha", "", "", ""));
    ASSERT_TRUE(turn.CreateStandard("beta", "", "", ""));
    std::string index;
    CKtcncDimFeature::GetIndexPath(index, 0);
    const auto before = ReadAll(index);
    // Equal contents could also come from rewriting the same bytes. The time stamp shows that the
    // file was not written at all.
    const auto stamp = fs::last_write_time(index);
    turn.DeleteListedStandards("nobody", 0);
    // STNDNAME is the section of the index's own list. Taken for an examinee's name, in either
    // spelling, it would delete Alpha and beta.
    turn.DeleteListedStandards("STNDNAME", 0);
    turn.DeleteListedStandards("stndname", 0);
    EXPECT_EQ(ReadAll(index), before);
    EXPECT_EQ(fs::last_write_time(index), stamp);
    std::string alpha;
    CKtcncDimFeature::GetStandardPath(alpha, "Alpha", 0);
    EXPECT_TRUE(fs::exists(alpha));

    // An examinee's list names the standards to drop with it.
    {
        // Append mode keeps the main list in front of the new section. The section has the same
        // form as that list: a COUNT and names numbered from 0.
        std::ofstream out(index, std::ios::app);
        out << "[ann]\nCOUNT=1\nName0=beta\n";
    }
    turn.DeleteListedStandards("ann", 0);
    std::string beta;
    CKtcncDimFeature::GetStandardPath(beta, "beta", 0);
    EXPECT_FALSE(fs::exists(beta));
    EXPECT_EQ(ReadAll(index).find("[ann]"), std::string::npos);

    turn.DeleteAllStandards();
    EXPECT_FALSE(fs::exists(alpha));
    EXPECT_FALSE(fs::exists(index));
}

TEST_F(DimFeatureTest, AHandEditedIndexIsWrittenAsItIsReadAndAHugeCountReadsTheFirstNames) {
    CKtcncDimFeature turn;
    std::string index;
    CKtcncDimFeature::GetIndexPath(index, 0);
    // Another spelling of the section and keys: the list was written beside it as a second
    // [STNDNAME] that no reading saw, and the editor kept showing the old names.
    std::ofstream(index, std::ios::binary) << "[stndname]\r\ncount=3\r\nname0=Old\r\nname1=x\r\nname2=y\r\n";
    ASSERT_TRUE(turn.WriteIndex({"A", "B"}));
    std::vector<std::string> names;
    turn.GetNames(names, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    // The count drops from 3 to 2 and name2 stays behind it unread. The lower-case section and
    // keys are reused, so no second list appears.
    EXPECT_EQ(ReadAll(index), "[stndname]\r\ncount=2\r\nname0=A\r\nname1=B\r\nname2=y\r\n");
    // A count far beyond any list reads its first names at once.
    std::ofstream(index, std::ios::binary) << "[STNDNAME]\nCOUNT=2000000000\nName0=S\n";
    turn.GetNames(names, 0);
    // Reading stops at 10000 entries whatever the count says. Only Name0 exists, so the entries
    // after it stand for keys that are missing.
    ASSERT_EQ(names.size(), 10000u);
    EXPECT_EQ(names.front(), "S");
    EXPECT_EQ(turn.IsNameFree("s"), 0);
}

}  // namespace
