// The library bar's files: categories and devices of a library file, the keys a pick hands out,
// the wire kinds and the lines of the wire file.
#include "common/GlobalIni.h"
#include "lab/view/LabLibraryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives each test its own files on disk and fills the global language texts, which the library
// functions consult besides the file.
class LabLibraryFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("kt_libfiles_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Lib");
        for (int n = 1; n <= 3; ++n)
            g_LangLab.SetValue("LIB_ELEMENT_ELEMENT", "DISPLAY" + std::to_string(n), "Cat" + std::to_string(n));
        // The texts begin at ELEM2 because the file in the category test supplies ELEM1 itself.
        // ELEM4 has no colon and ELEM5 begins with one, so neither yields an entry.
        g_LangLab.SetValue("LIB_ELEMENT_Sensor", "ELEM2", "Reed switch:REED_1:x");
        g_LangLab.SetValue("LIB_ELEMENT_Sensor", "ELEM3", "Hall:HALL");
        g_LangLab.SetValue("LIB_ELEMENT_Sensor", "ELEM4", "plain text");
        g_LangLab.SetValue("LIB_ELEMENT_Sensor", "ELEM5", ":front");
        g_LangLab.SetValue("LINK_WIRE", "TYPE2", "Wire 0.75");
    }
    void TearDown() override {
        // The language texts are global and outlive the fixture, so whole sections are removed to
        // keep them from reaching later tests.
        for (const char* section : {"LIB_ELEMENT_ELEMENT", "LIB_ELEMENT_Sensor", "LINK_WIRE"}) g_LangLab.DeleteKey(section);
        fs::remove_all(dir);
    }
    std::string Write(const char* name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(dir / "Lib" / name) << text;
        return (dir / "lib" / name).string();  // the file is found whatever the case of its folder
    }
    fs::path dir;
};

// Serves as the name lookup for ReadEntries. An empty result stands for a component without a
// display name, which is how NONAME drops out of the list.
std::string NameOf(const std::string& section, const std::string& key) {
    return key == "NONAME" ? std::string() : section + "/" + key;
}

TEST_F(LabLibraryFilesTest, LibraryFileOfEachLabKind) {
    const struct {
        int kind;
        const char* file;
    } cases[] = {{0, "lib_u.ini"},      {1, "lib_S802CM.ini"}, {2, "lib_S802CM.ini"}, {3, "lib_S802DM.ini"},
                 {4, "lib_F0iCT.ini"},  {5, "lib_F0iCT.ini"},  {6, "lib_F0iDM.ini"},  {7, "lib_F0iDM.ini"},
                 {8, "lib_HNC21T.ini"}};
    for (const auto& c : cases) {
        // The preset text shows whether the function wrote to the path: it must be replaced for
        // kinds 0 to 8 and left alone for the others.
        std::string path = "before";
        ASSERT_TRUE(CLabLibraryFiles::LibraryFileOfLabKind(c.kind, "/opt/kt", path));
        EXPECT_EQ(path, std::string("/opt/kt/lib/") + c.file);
    }
    for (int kind : {-1, 9, 16}) {
        std::string path = "before";
        EXPECT_FALSE(CLabLibraryFiles::LibraryFileOfLabKind(kind, "/opt/kt", path));
        EXPECT_EQ(path, "before");
    }
}

TEST_F(LabLibraryFilesTest, CategoriesAndTheirDevices) {
    // Section and key names are written in mixed case on purpose: [element], Name3, elem3 and
    // [SWITCH] for the category Switch must all be found. Sensor declares six elements but the
    // file holds only the first, which sends the other five to the language texts.
    const std::string path = Write("lib_u.ini",
                                   "[element]\nnum=3\nNAME1=Switch\nTYPE1=DEVICE\nNAME2=Sensor\nTYPE2=unused\n"
                                   "Name3=Empty\nTYPE3=UNUSED\n"
                                   "[SWITCH]\nNUM=3\nELEM1=HR_31\nELEM2=NONAME\nelem3=XSTE\n"
                                   "[Sensor]\nNUM=6\nELEM1=ZSSY1468\n");
    const tag_LibraryCategories categories = CLabLibraryFiles::ReadCategories(path);
    // The chooser text comes from the language texts, not from the NAME keys, and each item,
    // including the last, ends with a semicolon.
    EXPECT_EQ(categories.listText, "Cat1;Cat2;Cat3;");
    EXPECT_EQ(categories.count, 3);
    // Disabled positions count from 0, whereas ReadEntries counts categories from 1: the second
    // category is position 1 here and number 2 below. Being disabled does not stop its entries
    // from being read.
    EXPECT_EQ(categories.disabled, (std::vector<int>{1, 2}));  // "unused" in any case

    auto keys = [&](int n) {
        std::vector<std::string> listed;
        for (const tag_LibraryEntry& e : CLabLibraryFiles::ReadEntries(path, n, NameOf))
            listed.push_back(e.key + "=" + e.displayName);
        return listed;
    };
    // A component without a display name is not listed.
    EXPECT_EQ(keys(1), (std::vector<std::string>{"HR_31=Switch/HR_31", "XSTE=Switch/XSTE"}));
    // Entries without a key take text and key from the language texts.
    EXPECT_EQ(keys(2), (std::vector<std::string>{"ZSSY1468=Sensor/ZSSY1468", "REED_1=Reed switch:REED_1:x",
                                                 "HALL=Hall:HALL"}));
    // Category 3 has no section of its own in the file, and 4 lies beyond the declared number;
    // both give an empty list and no error.
    EXPECT_TRUE(keys(3).empty());
    EXPECT_TRUE(keys(4).empty());
}

TEST_F(LabLibraryFilesTest, FilesWithoutCategories) {
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"[OTHER]\nNUM=4\n", 0},       // no ELEMENT: an empty chooser
        {"[ELEMENT]\nNUM=-2\n", 1},    // a negative number lists nothing and counts one item
        {"[ELEMENT]\nNUM=x\n", 0},
    };
    for (const auto& c : cases) {
        // Each pass overwrites the same file, so the results also depend on it being read afresh.
        const tag_LibraryCategories categories = CLabLibraryFiles::ReadCategories(Write("bad.ini", c.text));
        EXPECT_EQ(categories.count, c.count) << c.text;
        EXPECT_EQ(categories.listText, "") << c.text;
        EXPECT_TRUE(CLabLibraryFiles::ReadEntries((dir / "lib" / "bad.ini").string(), 1, NameOf).empty());
    }
    EXPECT_EQ(CLabLibraryFiles::ReadCategories((dir / "none.ini").string()).count, 0);
    // A damaged count reads no further than the bound.
    const std::string huge = Write("huge.ini", "[ELEMENT]\nNUM=2000000000\nNAME1=A\n[A]\nNUM=2000000000\n");
    // The count itself is cut to the bound, so callers that loop over it stay within it too.
    EXPECT_EQ(CLabLibraryFiles::ReadCategories(huge).count, CLabLibraryFiles::kMaxCategories);
    EXPECT_TRUE(CLabLibraryFiles::ReadEntries(huge, 1, NameOf).empty());
}

TEST(LabLibraryKeys, PickedAndExtractedKeys) {
    // Hyphens, dots and slashes become underscores, except for a hyphen at the very end: M.N-
    // turns into M_N-, while the final slash of A-B.C/ is replaced.
    const struct {
        const char* key;
        const char* picked;
    } picks[] = {{"A-B.C/", "A_B_C_"}, {"X-", "X-"}, {"M.N-", "M_N-"}, {"DZ47-63/C10", "DZ47_63_C10"}, {"", ""}};
    for (const auto& c : picks) EXPECT_EQ(CLabLibraryFiles::PickedKey(c.key), c.picked) << c.key;

    // The type is the part between the first and second colon, and a key without a colon is kept
    // whole. An empty second part gives an empty type, as with A::B.
    const struct {
        const char* key;
        const char* type;
    } extracts[] = {{"P:Q:R", "Q"}, {":Q", "Q"}, {"Q", "Q"}, {"P:", ""}, {"A::B", ""}};
    for (const auto& c : extracts) {
        std::string key = c.key;
        // The key is changed in place, hence the copy above.
        CLabLibraryFiles::ExtractTypeKey(key);
        EXPECT_EQ(key, c.type) << c.key;
    }
    // The rules differ from those of ExtractTypeKey: A::C gives :C here and not an empty key, and
    // a text that begins with a colon is rejected.
    const struct {
        const char* text;
        bool listed;
        const char* key;
    } texts[] = {{"A:B:C", true, "B"}, {"A:B", true, "B"}, {"A::C", true, ":C"}, {"AB", false, ""},
                 {":B", false, ""},    {"", false, ""}};
    for (const auto& c : texts) {
        tag_LibraryEntry entry;
        EXPECT_EQ(CLabLibraryFiles::EntryFromLanguageText(c.text, entry), c.listed) << c.text;
        // The key is compared only for accepted texts; what a rejected one leaves in the entry is
        // not fixed by this test.
        if (c.listed) {
            EXPECT_EQ(entry.key, c.key) << c.text;
        }
    }
}

TEST_F(LabLibraryFilesTest, WireKindsAndWireLines) {
    using F = CLabLibraryFiles;
    // The last argument decides on the gas pipe: 1 leaves it out and 0 offers it. The order of the
    // kinds is part of the expectation, with cables first, then wire, then pipe.
    EXPECT_EQ(F::OfferedWireKinds(false, false, false, 1), std::vector<int>{F::kWire});
    EXPECT_EQ(F::OfferedWireKinds(false, false, false, 0), (std::vector<int>{F::kWire, F::kGasPipe}));
    EXPECT_EQ(F::OfferedWireKinds(true, true, true, 0),
              (std::vector<int>{F::kSiemensCable, F::kFanucCable, F::kHncCable, F::kWire, F::kGasPipe}));
    EXPECT_EQ(F::OfferedWireKinds(false, true, false, 1), (std::vector<int>{F::kFanucCable, F::kWire}));

    const std::string path = Write("LINE.INI",
                                   "[wire]\nNUM=2\nTYPE1=Red 0.5\nTYPE2=\n"
                                   "[FANUC0ICABLE]\nNUM=1\nTYPE1=I/O link\nIMAGE1=jd1a.png\nNAME1=JD1A_JD1B\n"
                                   "[SKINTUBE]\nNUM=1\nTYPE1=Tube\n");
    const std::vector<tag_WireLine> wires = F::ReadWireLines(path, F::kWire);
    ASSERT_EQ(wires.size(), 2u);
    EXPECT_EQ(wires[0].text, "Red 0.5");
    EXPECT_EQ(wires[1].text, "Wire 0.75");  // an empty type shows its language text
    // A line without a NAME key has an empty name and is still listed.
    EXPECT_EQ(wires[0].name, "");
    const std::vector<tag_WireLine> cables = F::ReadWireLines(path, F::kFanucCable);
    ASSERT_EQ(cables.size(), 1u);
    EXPECT_EQ(cables[0].image, "jd1a.png");
    EXPECT_EQ(cables[0].name, "JD1A_JD1B");
    // A kind outside the known ones, such as -1, still reads one line here, unlike the HNC cable
    // below, whose missing section gives an empty list.
    for (int kind : {int(F::kSiemensCable), int(F::kGasPipe), -1}) EXPECT_EQ(F::ReadWireLines(path, kind).size(), 1u) << kind;
    EXPECT_TRUE(F::ReadWireLines(path, F::kHncCable).empty());  // a missing section
    EXPECT_TRUE(F::ReadWireLines((dir / "none.ini").string(), F::kWire).empty());
}

}  // namespace
