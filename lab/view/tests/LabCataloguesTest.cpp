/*
 * Checks how CEDeviceDoc reads labs, power rules and signal rules from ini files, and how its rule
 * items then judge the wiring between terminals. The fixture points the application directory at a
 * temporary folder, and the constructor of the document loads from there, so a test writes its
 * files first and creates the document afterwards. Wiring tests build small devices from text,
 * match or pair their terminals and compare the resulting message exactly. The application
 * directory and the language table are global, so whatever sets them also puts them back. The last
 * test loads the shipped catalogues instead.
 */
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/LibElem.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/view/EDeviceDoc.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A device of a given type with terminals "name direction" (I input, O output).
struct Device {
    // Each pair becomes one line of socket text, so the sockets come from the same kind of text
    // parsing the class offers its callers. {"A1", 'I'} as the first entry gives "ROUND A1 PD I $
    // 24 A1 1.000000 1 0 2"; x then grows by 2, which keeps the terminals at different positions.
    Device(const std::string& type, int eid, std::initializer_list<std::pair<const char*, char>> terminals)
        : picture(type, 1, 0, 0, 10, 10) {
        elem.SetEID(eid);
        elem.SetPicture(&picture);
        std::string text;
        double x = 1;
        for (const auto& [name, dir] : terminals) {
            text += std::string("ROUND ") + name + " PD " + dir + " $ 24 " + name + " " + std::to_string(x) + " 1 0 2\n";
            x += 2;
        }
        EXPECT_TRUE(elem.LoadLinkSocketsFromText(text));
    }
    // The index follows the order of the constructor's list, so km[0] is the first terminal named
    // there.
    CEDeviceLinkSocket* operator[](int i) { return elem.GetSocket(i); }
    // Declared before elem, so it is destroyed after the element that was given its address.
    CFakePicture picture;
    CLibElem elem;
};

// Gives each test an empty catalogue folder of its own and predictable language texts.
class LabCataloguesTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kt_labcat_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "lib");
        SetAppDirectory(m_dir.string());
        // Each text is its own key in angle brackets, so an expected message shows which entry was
        // used and does not depend on a language file.
        for (const char* key : {"ERRDEVICENOPOWER", "ERRNOLINK", "ERRSHORTCIRCUIT", "LABELSOCKET"})
            g_LangMain.SetValue("FAULTINFO", key, std::string("<") + key + ">");
    }
    // Undoes the global changes as well as the files; otherwise later tests in this process would
    // see the bracketed texts and a deleted folder.
    void TearDown() override {
        g_LangMain.DeleteKey("FAULTINFO");
        SetAppDirectory("");
        fs::remove_all(m_dir);
    }
    // Replaces a file of the same name. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before the next load.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir / "lib" / name, std::ios::binary) << text; }

    fs::path m_dir;
};

// The kind follows from two questions: is the port "in" in either case, and does the device carry
// a socket after a colon. A named port gives 0 with a socket and 1 without, "in" gives 3 with a
// socket and 2 without. Blanks around device and socket are dropped, so "  QF1 : 2  " is QF1 and
// 2. An empty device still makes a rule, of kind 1.
TEST_F(LabCataloguesTest, PowerRuleFileGivesKindsNamesAndWildcards) {
    Write("802c_XK713_pwrule.ini",
          "[GENERAL]\nDEVICENUM=2\nCIRCUITNUM=4\n"
          "[DEVICE0]\nNAME=KM*\nPW_NUM=5\nPW_PORT0=A1\nPW_DEVICE0=  QF1 : 2  \nPW_PORT1=A2\nPW_DEVICE1=QF1\n"
          "PW_PORT2=in\nPW_DEVICE2=QF1\nPW_PORT3=In\nPW_DEVICE3=QF1:4\nPW_PORT4=A3\nPW_DEVICE4=\nCIR0=x\n"
          "[DEVICE1]\nNAME=K\n");
    CEDeviceDoc doc;
    ASSERT_EQ(doc.GetSockRuleItems().size(), 2u);
    const CSockRuleItem& km = *doc.GetSockRuleItems()[0];
    EXPECT_EQ(km.GetName(), "KM*");
    EXPECT_TRUE(km.IsWildcard());
    struct Expect { const char* port; const char* device; const char* socket; int kind; };
    const Expect expect[] = {{"A1", "QF1", "2", 0}, {"A2", "QF1", "", 1}, {"in", "QF1", "", 2},
                             {"In", "QF1", "4", 3}, {"A3", "", "", 1}};
    ASSERT_EQ(km.GetRules().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(km.GetRules()[i]->GetPort(), expect[i].port) << i;
        EXPECT_EQ(km.GetRules()[i]->GetDevice(), expect[i].device) << i;
        EXPECT_EQ(km.GetRules()[i]->GetSocket(), expect[i].socket) << i;
        EXPECT_EQ(km.GetRules()[i]->GetKind(), expect[i].kind) << i;
    }
    EXPECT_FALSE(doc.GetSockRuleItems()[1]->IsWildcard());
    EXPECT_TRUE(doc.GetSockRuleItems()[1]->GetRules().empty());  // no PW_NUM: no rules
    // An item starts with a count of one, before any device has been counted.
    EXPECT_EQ(km.GetCount(), 1);
}

// A name without a star must equal the whole type but ignores case: "K" fits "k" and not "KM". A
// lone star leaves an empty text to look for, which is found in every type, the empty one
// included.
TEST_F(LabCataloguesTest, TypeMatchingOfRuleItems) {
    struct Case { const char* item; const char* type; bool match; };
    const Case cases[] = {
        // A wildcard looks for its text anywhere in the type, in the same case.
        {"K*", "SIEMENS_KM3", true}, {"K*", "siemens_km3", false}, {"K", "k", true}, {"K", "KM", false},
        {"*", "anything", true},     {"*", "", true},           {"KM*", "KM", true}, {"", "", true},
    };
    for (const Case& c : cases) {
        CSockRuleItem item;
        item.SetName(c.item);
        EXPECT_EQ(item.MatchesType(c.type), c.match) << c.item << " ~ " << c.type;
    }
}

// The port belongs to the powered terminal, the device and socket to the supplying one. The device
// is compared with the part of the unique name before the underscore, and "qf1" and "a1" show that
// case is ignored. Kind 0 refuses the supplier with an empty type while kind 1 accepts it. Kind 2
// fails only when the powered terminal is an output and the supplying one an input. An unknown
// kind, 4, matches nothing.
TEST_F(LabCataloguesTest, RuleMatchingByKind) {
    Device km("KM", 12, {{"A1", 'I'}, {"A2", 'O'}});
    Device qf("QF1", 5, {{"2", 'O'}, {"4", 'I'}});
    Device bare("", 3, {{"2", 'O'}});  // unique name "_3": the type before the underscore is empty
    ASSERT_EQ(CSocketRule::TypeOfUniqueName(qf.elem.GetUniqueName()), "QF1");
    EXPECT_EQ(CSocketRule::TypeOfUniqueName("KA_12"), "KA");
    EXPECT_EQ(CSocketRule::TypeOfUniqueName("KA"), "");
    struct Case { int kind; const char* port; const char* socket; CEDeviceLinkSocket* powered; CEDeviceLinkSocket* supplying; int result; };
    const Case cases[] = {
        {0, "a1", "2", km[0], qf[0], 1},
        {0, "A1", "4", km[0], qf[0], 0},
        {0, "A1", "2", km[0], bare[0], 0},
        {1, "A1", "", km[0], bare[0], 1},
        {1, "A2", "", km[0], qf[0], 0},
        {2, "IN", "", km[0], qf[1], 1},  // powered is an input
        {2, "IN", "", km[1], qf[0], 1},  // supplying is an output
        {2, "IN", "", km[1], qf[1], 0},
        {3, "IN", "4", km[0], qf[1], 1},
        {3, "IN", "4", km[1], qf[1], 0},
        {4, "A1", "2", km[0], qf[0], 0},
    };
    for (const Case& c : cases) {
        CSocketRule rule(c.port, "qf1", c.socket, c.kind);
        EXPECT_EQ(rule.Matches(c.powered, c.supplying), c.result) << "kind " << c.kind << " port " << c.port;
    }
    // The required device depends on the powered terminal alone: an "IN" rule answers for an
    // input, a port rule for the terminal of that name, and otherwise the answer is empty.
    CSocketRule input("IN", "QF1", "", 2);
    EXPECT_EQ(input.GetRequiredDevice(km[0]), "QF1");
    EXPECT_EQ(input.GetRequiredDevice(km[1]), "");
    CSocketRule port("A2", "QF1", "", 1);
    EXPECT_EQ(port.GetRequiredDevice(km[1]), "QF1");
    EXPECT_EQ(port.GetRequiredDevice(km[0]), "");
}

// The second argument of CheckWiring is the number of devices to check for: with 0 the item passes
// without a pair. The message is replaced on each call, which is why it starts as "old".
TEST_F(LabCataloguesTest, CheckWiringReportsMissingSupplyOpenInputsAndShortCircuits) {
    Device km("KM", 20, {{"A1", 'I'}, {"A2", 'I'}, {"13", 'O'}});
    Device qf("QF", 21, {{"2", 'O'}, {"4", 'O'}});
    CSockRuleItem item;
    item.SetName("KM");
    std::string message = "old";
    EXPECT_EQ(item.CheckWiring(message, 0), 1);
    EXPECT_EQ(message, "");
    EXPECT_EQ(item.CheckWiring(message, 1), 0);
    EXPECT_EQ(message, "KM<ERRDEVICENOPOWER>\n");

    // One pair is enough to count as powered, so the check moves on to the inputs and names A2,
    // which has no pair yet.
    item.AddPowerPair(km[0], qf[0]);
    EXPECT_EQ(item.CheckWiring(message, 1), 0);
    EXPECT_EQ(message, "<LABELSOCKET>:A2<ERRNOLINK>\n");

    // Both inputs now hang on the same supplying terminal, which is reported as a short circuit
    // between them.
    item.AddPowerPair(km[1], qf[0]);
    EXPECT_EQ(item.CheckWiring(message, 1), 0);
    EXPECT_EQ(message, "<LABELSOCKET>:" + km[0]->FormatFullName(true) + " <LABELSOCKET>:" + km[1]->FormatFullName(true) +
                           " <ERRSHORTCIRCUIT>");

    // Pairs accumulate until cleared. With a supplier for each input the check passes, although
    // output 13 has no pair: only inputs must be connected.
    item.ClearPowerPairs();
    item.AddPowerPair(km[0], qf[0]);
    item.AddPowerPair(km[1], qf[1]);
    EXPECT_EQ(item.CheckWiring(message, 1), 1);
    EXPECT_EQ(message, "");
}

// KM fits both items, so the test also shows which queries stop at the first item and which visit
// them all.
TEST_F(LabCataloguesTest, DocumentQueriesOverTheRules) {
    Write("802c_XK713_pwrule.ini",
          "[GENERAL]\nDEVICENUM=2\n[DEVICE0]\nNAME=KM\nPW_NUM=2\nPW_PORT0=A1\nPW_DEVICE0=QF:2\nPW_PORT1=IN\nPW_DEVICE1=QS\n"
          "[DEVICE1]\nNAME=K*\nPW_NUM=1\nPW_PORT0=X\nPW_DEVICE0=PS\n");
    Write("rule.ini", "[GENERAL]\nSIGNALNUM=3\n[NOBOTHLINK]\nSIGNAL0=L1\nSIGNAL2=PE\n");
    CEDeviceDoc doc;
    Device km("KM", 30, {{"A1", 'I'}, {"A2", 'I'}});
    Device qf("QF", 31, {{"2", 'O'}});
    EXPECT_EQ(doc.GetNoBothLinkSignals().size(), 3u);
    EXPECT_EQ(doc.IsNoBothLinkSignal("pe"), 1);
    EXPECT_EQ(doc.IsNoBothLinkSignal("L2"), 0);
    EXPECT_EQ(doc.IsNoBothLinkSignal(""), 1);  // the missing SIGNAL1 is an empty entry

    // A1 is an input and so fits the IN rule too, but the port rule stands first and its QF is the
    // answer. A2 is left to the IN rule.
    EXPECT_EQ(doc.GetPowerDevice(km[0]), "QF");
    EXPECT_EQ(doc.GetPowerDevice(km[1]), "QS");
    EXPECT_EQ(doc.GetPowerDevice(qf[0]), "");
    // The powered terminal comes first. Swapped, the powered device would be QF, which has no
    // item, and nothing is recorded.
    EXPECT_EQ(doc.RecordPowerPair(km[0], qf[0]), 1);
    EXPECT_EQ(doc.RecordPowerPair(qf[0], km[0]), 0);
    EXPECT_EQ(doc.GetSockRuleItems()[0]->GetPowerPairs().size(), 1u);

    std::string message;
    EXPECT_EQ(doc.CheckDeviceWiring(&km.elem, message), 0);  // A2 is still open
    EXPECT_EQ(message, "<LABELSOCKET>:A2<ERRNOLINK>\n");
    EXPECT_EQ(doc.CheckDeviceWiring(&qf.elem, message), 1);  // no item for QF
    // The K* item has no pair, since its only rule asks for port X, so it fails in its turn and
    // its text replaces the one about A2.
    EXPECT_EQ(doc.CheckAllRuleItems(message), 0);
    EXPECT_EQ(message, "K*<ERRDEVICENOPOWER>\n");  // the text of the last item checked

    // Both counts go from 1 to 2. The query then gives 2, not the sum of 4.
    doc.CountRuleDevice(km[0]);  // KM matches both items
    EXPECT_EQ(doc.GetRuleDeviceCount(km[0]), 2);
    EXPECT_EQ(doc.GetSockRuleItems()[1]->GetCount(), 2);
    EXPECT_EQ(doc.GetRuleDeviceCount(qf[0]), 0);
    doc.ClearPowerPairs();
    EXPECT_TRUE(doc.GetSockRuleItems()[0]->GetPowerPairs().empty());

    // A count of zero is a valid file: the load succeeds and empties the list, and a check over no
    // items passes.
    Write("802c_XK713_pwrule.ini", "[GENERAL]\nDEVICENUM=0\n");
    EXPECT_TRUE(doc.LoadPowerRules());
    EXPECT_TRUE(doc.GetSockRuleItems().empty());
    EXPECT_EQ(doc.CheckAllRuleItems(message), 1);
}

// NUM decides how many sections are read: LAB2 lies beyond it and is ignored, while the absent
// DEVICE2 within it still becomes an entry with empty fields. A lab whose device file is absent
// stays in the list with no devices.
TEST_F(LabCataloguesTest, LabListAndDeviceLists) {
    Write("802c_XK713_lab.ini",
          "[GENERAL]\nNUM=2\n[LAB0]\nTITLE=Spindle\nDESC=Run it\nLABNAME=spindle.ini\n[LAB1]\nTITLE=Other\nLABNAME=none.ini\n"
          "[LAB2]\nTITLE=Not read\n");
    Write("spindle.ini", "[GENERAL]\nNUM=3\n[DEVICE0]\nCLASS=Breaker\nDEVICE=DZ47_63_C2\n[DEVICE1]\nCLASS=Motor\nDEVICE=Y80M1_2_Y\n");
    CEDeviceDoc doc;
    ASSERT_EQ(doc.GetLabItems().size(), 2u);
    const CLabItem& lab = *doc.GetLabItems()[0];
    EXPECT_EQ(lab.GetTitle(), "Spindle");
    EXPECT_EQ(lab.GetDescription(), "Run it");
    ASSERT_EQ(lab.GetDeviceCount(), 3);
    EXPECT_EQ(lab.GetDevice(1).GetDevice(), "Y80M1_2_Y");
    EXPECT_EQ(lab.GetDevice(2).GetClass(), "");  // NUM names one more section than the file has
    EXPECT_EQ(doc.GetLabItems()[1]->GetDeviceCount(), 0);
    EXPECT_EQ(doc.GetLabItems()[1]->GetDescription(), "");

    EXPECT_TRUE(doc.LoadLabList());  // a second read replaces
    EXPECT_EQ(doc.GetLabItems().size(), 2u);
    Write("spindle.ini", "[GENERAL]\n");
    CLabItem item;
    item.SetFileName("spindle.ini");
    EXPECT_TRUE(item.ReadDevices());
    EXPECT_EQ(item.GetDeviceCount(), 0);
}

// A failed load must leave the earlier list in place, so each list is checked for its single entry
// after every damaged file.
TEST_F(LabCataloguesTest, UnreadableOrDamagedCataloguesKeepTheirLists) {
    // Writes one valid entry per catalogue. Called again after each case, it ensures that only one
    // file is damaged at a time.
    auto writeSound = [&] {
        Write("802c_XK713_lab.ini", "[GENERAL]\nNUM=1\n[LAB0]\nTITLE=One\n");
        Write("802c_XK713_pwrule.ini", "[GENERAL]\nDEVICENUM=1\n[DEVICE0]\nNAME=KM\n");
        Write("rule.ini", "[GENERAL]\nSIGNALNUM=1\n[NOBOTHLINK]\nSIGNAL0=L1\n");
    };
    writeSound();
    CEDeviceDoc doc;
    struct Case { const char* file; std::string text; };
    // Counts each within their limits whose product is not: five labs naming one list of 4,000
    // devices, five device types of 4,000 rules each.
    std::string manyLabs = "[GENERAL]\nNUM=5\n";
    // Five types of 4,000 rules make 20,000 in all, so the total has to be limited as well as each
    // count.
    std::string manyRules = "[GENERAL]\nDEVICENUM=5\n";
    for (int i = 0; i < 5; ++i) {
        manyLabs += "[LAB" + std::to_string(i) + "]\nLABNAME=devices.ini\n";
        manyRules += "[DEVICE" + std::to_string(i) + "]\nPW_NUM=4000\n";
    }
    Write("devices.ini", "[GENERAL]\nNUM=4000\n");
    const Case damaged[] = {
        {"802c_XK713_lab.ini", "[GENERAL]\nNUM=2000000000\n"},
        {"802c_XK713_pwrule.ini", "[GENERAL]\nDEVICENUM=99999999\n"},
        {"802c_XK713_pwrule.ini", "[GENERAL]\nDEVICENUM=1\n[DEVICE0]\nNAME=KM\nPW_NUM=2147483647\n"},
        {"rule.ini", "[GENERAL]\nSIGNALNUM=50000000\n"},
        {"802c_XK713_lab.ini", manyLabs},
        {"802c_XK713_pwrule.ini", manyRules},
    };
    for (const Case& c : damaged) {
        Write(c.file, c.text);
        // The loads run in order and stop at the first failure, so the files before the damaged
        // one must load and the damaged one gives the false.
        EXPECT_FALSE(doc.LoadLabList() && doc.LoadPowerRules() && doc.LoadSignalRules()) << c.text.substr(0, 40);
        EXPECT_NE(doc.GetErrorText(), "") << c.text.substr(0, 40);
        EXPECT_EQ(doc.GetLabItems().size(), 1u);
        EXPECT_EQ(doc.GetSockRuleItems().size(), 1u);
        EXPECT_EQ(doc.GetNoBothLinkSignals().size(), 1u);
        writeSound();
    }
    // One oversized device list does not fail the lab list: the lab is kept without devices and
    // carries the error text itself.
    Write("802c_XK713_lab.ini", "[GENERAL]\nNUM=1\n[LAB0]\nLABNAME=big.ini\n");
    Write("big.ini", "[GENERAL]\nNUM=100000000\n");
    EXPECT_TRUE(doc.LoadLabList());
    EXPECT_EQ(doc.GetLabItems()[0]->GetDeviceCount(), 0);
    EXPECT_NE(doc.GetLabItems()[0]->GetErrorText(), "");
    fs::remove_all(m_dir / "lib");
    EXPECT_FALSE(doc.LoadLabList());
    EXPECT_EQ(doc.GetLabItems().size(), 1u);
}

// Runs without the fixture, so it sets the application directory itself and clears it at the end.
TEST(ShippedLabCatalogues, LoadWithEveryDeviceListAndRule) {
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    CEDeviceDoc doc;
    EXPECT_EQ(doc.GetErrorText(), "");
    ASSERT_GE(doc.GetLabItems().size(), 2u);
    for (const auto& lab : doc.GetLabItems()) {
        EXPECT_GT(lab->GetDeviceCount(), 0) << lab->GetFileName();
        EXPECT_NE(lab->GetTitle(), "");
    }
    ASSERT_GE(doc.GetSockRuleItems().size(), 3u);
    for (const auto& item : doc.GetSockRuleItems()) EXPECT_FALSE(item->GetRules().empty()) << item->GetName();
    EXPECT_EQ(doc.IsNoBothLinkSignal("PE"), 1);
    SetAppDirectory("");
}

}  // namespace
