// The welcome page's records, layout, selections and launch table, on the shipped page files and
// on small fixtures.
#include "AppFixture.h"

#include "app/frame/ControllerList.h"
#include "app/startup/LanguageTexts.h"
#include "app/welcome/TrainerLaunch.h"
#include "app/welcome/WelcomeLayout.h"
#include "app/welcome/WelcomePageFile.h"
#include "app/welcome/WelcomeSelection.h"
#include "common/OfferedFamilies.h"
#include "platform/Paths.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

class WelcomePage : public AppFixture {
protected:
    // Replaces the fixture's images.ini and reads it back through RecordsPath. The file stays on
    // disk, so a test can load the page of the latest call again, as the lookup test does.
    WelcomeRecords Records(const std::string& page, bool chinese) {
        Write("common/image/welcome/images.ini", page);
        CWelcomePageFile file;
        EXPECT_TRUE(file.Load(CWelcomePageFile::RecordsPath(false)));
        return BuildWelcomeRecords(file, chinese);
    }
};

std::vector<int> Kinds(const std::vector<tag_Id>& records) {
    std::vector<int> kinds;
    for (const tag_Id& r : records) kinds.push_back(r.kind);
    return kinds;
}

}  // namespace

TEST(WelcomeKinds, KeywordsTrimmedAndExactUnknownIsExitFamiliesMarked) {
    // The flags are global and KindFromKeyword sets them as a side effect, so they start from 0
    // here; otherwise marks left by earlier tests would count. The table may set the FANUC flag
    // and neither of the others.
    SiemensFamilyOffered = FanucFamilyOffered = HncFamilyOffered = 0;
    const struct {
        const char* keyword;
        int kind;
    } cases[] = {{"TITLE_MACHINE", 0}, {"  TITLE_CNC\t", 4}, {"MACH_MEASURE", 11}, {"CALL_GSK980TDb", 34},
                 {"CALL_GSK980TD", 35}, {"FAULT_NORMAL", 38}, {"PRESSURE_HYDRAULIC", 46}, {"title_machine", 5},
                 {"", 5}, {"SOMETHING_ELSE", 5}, {"ELEC_FANUC0ITD", 17}};
    for (const auto& c : cases) EXPECT_EQ(KindFromKeyword(c.keyword), c.kind) << c.keyword;
    EXPECT_EQ(FanucFamilyOffered.load(), 1);
    EXPECT_EQ(SiemensFamilyOffered.load(), 0);
    EXPECT_EQ(HncFamilyOffered.load(), 0);
    KindFromKeyword("ELEC_SIEMENS802M");
    EXPECT_EQ(KindFromKeyword("FAULT_HNC21T"), 44);
    EXPECT_EQ(SiemensFamilyOffered.load(), 1);
    EXPECT_EQ(HncFamilyOffered.load(), 1);
}

TEST_F(WelcomePage, RecordsFollowTheLookupRuleInBothLanguages) {
    const std::string page =
        "[COUNT]\nCOUNT=3\nCOUNTCN=2\n"
        "[IMG]\nTYPE1=TITLE_ELECT\nTYPE2=TITLE_CNC\nTYPE3=TITLE_EXIT\nIMG1=a.bmp\nTID1=T1\n"
        "[IMGCN]\nTYPE1=\nTYPE2=TITLE_FAULT\nIMG1=\n"
        "[SUB1]\nSUB_CNT=2\nSUB_CNTCN=0\n"
        "[SUB_IMGS1]\nSUB_TYPE1=ELEC_NORMAL\nSUB_TYPE2=CALL_PLC\nSUB_IMG1=s.bmp\n"
        "[SUB2]\nSUB_CNT=1\n"
        "[SUB_IMGS2]\nSUB_TYPE1=CALL_HNC21T\n"
        "[SUB_IMGS2CN]\nSUB_TYPE1=FAULT_NORMAL\n";
    const WelcomeRecords english = Records(page, false);
    EXPECT_EQ(english.itemCount, 3);
    EXPECT_EQ(Kinds(english.items), (std::vector<int>{1, 4, 5}));
    // Command ids count up from 7135 for items and from 7151 for sub-items. A sub-item's parent
    // holds the item's command id, not its index. The third item has no [SUB3] section and adds no
    // sub-items.
    EXPECT_EQ(english.items[2].commandId, 7137);
    EXPECT_EQ(english.items[2].index, 2);
    EXPECT_EQ(english.items[2].parent, -1);
    ASSERT_EQ(english.subItems.size(), 3u);
    EXPECT_EQ(Kinds(english.subItems), (std::vector<int>{12, 20, 37}));
    EXPECT_EQ(english.subItems[1].commandId, 7152);
    EXPECT_EQ(english.subItems[1].parent, 7135);
    EXPECT_EQ(english.subItems[2].parent, 7136);

    // Chinese: COUNTCN, an empty CN value falls back, SUB_CNTCN 0 records no sub-items.
    const WelcomeRecords chinese = Records(page, true);
    EXPECT_EQ(Kinds(chinese.items), (std::vector<int>{1, 2}));
    // The one left belongs to item 2: [SUB2] has no SUB_CNTCN, so SUB_CNT=1 applies, and the type
    // comes from [SUB_IMGS2CN]. A missing count falls back, while the 0 written in [SUB1] is taken
    // as it stands.
    EXPECT_EQ(Kinds(chinese.subItems), (std::vector<int>{38}));

    // ... while the open item falls back to SUB_CNT and shows the buttons.
    CWelcomePageFile file;
    ASSERT_TRUE(file.Load(CWelcomePageFile::RecordsPath(false)));
    EXPECT_EQ(file.RecordSubItemCount(1, true), 0);
    EXPECT_EQ(file.ShownSubItemCount(1, true), 2);
    // The empty IMG1 in [IMGCN] falls back to the one in [IMG]. Items and sub-items are numbered
    // from 1 here, as in the file's keys, while index in the records starts at 0.
    EXPECT_EQ(file.ItemButton(1, true).picture, "a.bmp");
    EXPECT_EQ(file.SubItemButton(1, 1, false).picture, "s.bmp");

    // No COUNTCN: no items in Chinese, whatever COUNT says.
    EXPECT_TRUE(Records("[COUNT]\nCOUNT=2\n[IMG]\nTYPE1=TITLE_ELECT\n", true).items.empty());
}

TEST_F(WelcomePage, DamagedOrMissingFilesGiveAnEmptyPageAndCountsAreBounded) {
    CWelcomePageFile file;
    EXPECT_FALSE(file.Load(CWelcomePageFile::RecordsPath(false)));
    EXPECT_EQ(file.ItemCount(false), kMissingCount);
    EXPECT_EQ(BuildWelcomeRecords(file, false).itemCount, 0);

    // The explicit length keeps the zero bytes, at which a plain literal would end. The object
    // from the failed load above is used again, and a second failure must leave it with nothing to
    // build from.
    Write("common/image/welcome/images.bin", std::string("\x05\x00\x00\x00garbage", 11));
    EXPECT_FALSE(file.Load(CWelcomePageFile::RecordsPath(true)));
    EXPECT_EQ(BuildWelcomeRecords(file, false).items.size(), 0u);

    // A count above the number of slots is cut to it, for items and sub-items alike; a negative
    // one gives no records.
    const WelcomeRecords huge = Records("[COUNT]\nCOUNT=2000000000\n[SUB1]\nSUB_CNT=2000000000\n", false);
    EXPECT_EQ(huge.items.size(), size_t(kItemSlots));
    EXPECT_EQ(huge.subItems.size(), size_t(kSubItemSlots));
    EXPECT_EQ(Records("[COUNT]\nCOUNT=-4\n", false).items.size(), 0u);
}

TEST_F(WelcomePage, ShippedPagesNameTheirPicturesAndTextsInBothLanguages) {
    UseShippedData();
    for (int language : {0, 1}) {
        // GetLabLangText takes no language, so the switch has to come before the text checks and
        // agree with the flag given to the page file: 0 is Chinese.
        SwitchLanguage(language);
        const bool chinese = language == 0;
        for (const char* name : {"images.ini", "oem_images.ini", "images.bin"}) {
            CWelcomePageFile file;
            ASSERT_TRUE(file.Load(kt::JoinPath(CWelcomePageFile::Folder(), name))) << name;
            const WelcomeRecords records = BuildWelcomeRecords(file, chinese);
            ASSERT_EQ(records.itemCount, 6) << name;
            EXPECT_EQ(Kinds(records.items), (std::vector<int>{0, 1, 2, 3, 4, 5}));
            EXPECT_EQ(records.subItems.size(), 28u);
            // Electrics: each FANUC 0i Mate cabinet after its MC/TC sibling, then the HNC and the trainers.
            std::vector<int> electrics;
            for (const tag_Id& sub : records.subItems)
                if (sub.parent == 7136) electrics.push_back(sub.kind);
            EXPECT_EQ(electrics, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20})) << name;
            std::set<std::string> pictures;
            auto check = [&](const WelcomeButtonSpec& spec, const char* section) {
                pictures.insert(spec.picture);
                const std::string path = kt::JoinPath(CWelcomePageFile::Folder(), spec.picture);
                EXPECT_TRUE(fs::is_regular_file(path)) << path;
                // The second picture's name replaces the last four characters, so a.bmp goes with
                // a_d.bmp; this relies on an extension of three letters.
                EXPECT_TRUE(fs::is_regular_file(path.substr(0, path.size() - 4) + "_d.bmp")) << path;
                EXPECT_FALSE(GetLabLangText(section, spec.textId).empty()) << section << " " << spec.textId;
            };
            for (int n = 1; n <= 6; ++n) {
                check(file.ItemButton(n, chinese), "TEXT");
                const int subs = file.ShownSubItemCount(n, chinese);
                EXPECT_LE(subs, kSubItemSlots) << "sub-items of item " << n;
                for (int m = 1; m <= subs; ++m) check(file.SubItemButton(n, m, chinese), "SUB_TEXT");
            }
            // 6 items and 28 sub-items make 34: two buttons sharing a picture would leave the set
            // smaller.
            EXPECT_EQ(pictures.size(), 34u);
        }
        EXPECT_FALSE(GetLabLangText("WELCOME", "NOTINSTALLED").empty());
        EXPECT_FALSE(GetLabLangText("WELCOME", "NOSTART").empty());
    }
}

TEST(WelcomeLayout, ItemsColumnExitCornerAndSubItemColumn) {
    const WelcomeRect page{0, 0, 1600, 1200};
    // gap = (2400 - 2*60*5 - 380) / 11 = 129, y0 = 96 + 98
    const std::vector<WelcomePoint> points = ItemButtonPositions(page, 6, 60);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0].x, 320);
    EXPECT_EQ(points[0].y, 194);
    EXPECT_EQ(points[1].y, 194 + 189);
    const WelcomePoint exit = ExitButtonPosition(page, 260, 60);
    EXPECT_EQ(exit.x, 1600 - 260 - 5);
    EXPECT_EQ(exit.y, 1080 + 30);
    // Truncation toward zero when the screen is too small for the column.
    EXPECT_EQ(ItemButtonPositions({0, 0, 300, 100}, 2, 60)[0].y, (3 * ((200 - 120 - 380) / 3)) / 4 + 98);
    EXPECT_TRUE(ItemButtonPositions(page, 0, 60).empty());
    // This page does not start at 0, which shows its corner being added: x is 10 + 1600 / 2 and y0
    // is 20 + 1200 / 5. Seven buttons could be 800 / 6 = 133 apart, so the plain step of 117
    // stands.
    const SubItemColumn column = SubItemButtonColumn({10, 20, 1610, 1220}, 7);
    EXPECT_EQ(column.x, 810);
    EXPECT_EQ(column.y0, 260);
    EXPECT_EQ(column.step, 96 + 21);
    EXPECT_EQ(column.At(2).y, 260 + 2 * 117);

    // Longer columns close up to end above the bottom strip, never tighter than a button's height.
    const struct {
        WelcomeRect page;
        int count, step;
    } columns[] = {
        {{0, 0, 1600, 1200}, 8, 114},  // (1080 - 40 - 240) / 7
        {{0, 0, 1600, 1200}, 9, 100},
        {{0, 0, 1024, 768}, 9, 62},  // (691 - 40 - 153) / 8
        {{0, 0, 1024, 768}, 1, 74},
        {{0, 0, 300, 100}, 9, 8 + 1},  // the plain step is already below a button's height
    };
    for (const auto& c : columns) {
        const SubItemColumn fitted = SubItemButtonColumn(c.page, c.count);
        EXPECT_EQ(fitted.step, c.step) << c.page.bottom << " " << c.count;
        // Left out for the 300 x 100 page, whose column cannot end above the strip: 20 + 8 * 9 +
        // 40 = 132 against 90. For nine buttons on 1024 x 768 the last one ends at 153 + 8 * 62 +
        // 40 = 689, within 691.
        if (c.step > SubItemColumn::kHeight) {
            EXPECT_LE(fitted.At(c.count - 1).y + SubItemColumn::kHeight, int(0.9 * c.page.bottom));
        }
    }
}

// PlanSelection takes the item's index, the sub-item's kind and the customer flag. Whole actions
// are compared, so a field that a builder below leaves out is checked at its default, and A{}
// stands for a selection without an action.
TEST(WelcomeSelection, EverySubItemKindOfEveryItem) {
    using A = WelcomeAction;
    auto launch = [](int type) { A a; a.type = A::Launch; a.launchType = type; return a; };
    auto model = [](int kind, int edition) { A a; a.type = A::ModelView; a.kind = kind; a.edition = edition; a.workMode = edition ? 0 : 1; return a; };
    auto lab = [](int kind, bool fault, bool busy) {
        // A fault pairs workMode 3 with documentMode 0, anything else 2 with 3. The item decides
        // as well as the kind: 19 starts a trainer under item 1 and opens the lab under item 2.
        A a; a.type = A::Lab; a.kind = kind; a.workMode = fault ? 3 : 2; a.faultMode = fault; a.documentMode = fault ? 0 : 3; a.checkBusy = busy; return a;
    };
    A exit; exit.type = A::Exit; exit.checkBusy = true;
    A exitCustomer = exit; exitCustomer.checkBusy = false;
    const struct {
        int item, sub;
        bool customer;
        A expected;
    } cases[] = {
        {0, 9, false, launch(19)}, {0, 10, false, launch(20)}, {0, 6, false, model(6, 0)},
        {3, 9, false, model(9, 0)}, {3, 45, false, model(45, 0)},
        {1, 19, false, launch(1)}, {1, 20, false, launch(0)}, {1, 45, false, A{}}, {1, 46, false, A{}},
        {1, 12, false, lab(12, false, true)}, {2, 40, false, lab(40, true, true)}, {2, 19, false, lab(19, true, true)},
        {4, 21, false, launch(2)}, {4, 22, false, launch(11)}, {4, 28, false, launch(3)}, {4, 31, false, launch(9)},
        {4, 35, false, launch(18)}, {4, 37, false, launch(15)}, {4, 38, false, A{}}, {4, 20, false, A{}},
        {5, 0, false, exit}, {7, 0, false, A{}},
        {0, 9, true, model(9, 1)}, {1, 19, true, lab(19, false, false)}, {2, 39, true, lab(39, true, false)},
        {3, 45, true, A{}}, {4, 22, true, A{}}, {5, 0, true, exitCustomer},
    };
    // With the customer flag no row launches a trainer: 0/9 turns from a launch into the model
    // view with edition 1, and 1/19 into the lab without the busy check.
    for (const auto& c : cases)
        EXPECT_EQ(PlanSelection(c.item, c.sub, c.customer), c.expected) << c.item << "/" << c.sub << "/" << c.customer;

    // The older fixed numbering of sub-item buttons.
    const struct {
        // The id's offset from 7151 is added to 1, 1000 or 10000 by item: 7152 under 7136 gives
        // 1001, 7156 under 7137 gives 10005. 7158 under 7137 gets no number, so sub keeps its
        // start value of -3, but it still runs; 7138 does not run.
        int current, id, sub, item;
        bool runs;
    } older[] = {{7135, 7151, 1, 1, true}, {7135, 7157, 7, 1, true}, {7136, 7152, 1001, 2, true},
                 {7137, 7156, 10005, 3, true}, {7137, 7158, -3, 3, true}, {7138, 7151, -3, 0, false}};
    for (const auto& o : older) {
        int sub = -3, item = 0;
        EXPECT_EQ(OlderSubItemNumbering(o.current, o.id, sub, item), o.runs);
        EXPECT_EQ(sub, o.sub);
        if (o.runs) {
            EXPECT_EQ(item, o.item);
        }
    }
}

TEST(TrainerLaunch, CommandLinesBesideTheInstallationWithArgumentsApart) {
    // The suite's root is two levels above bin, whatever the installation's own folder is called:
    // /home/a b/x y/bin gives /home/a b. Arguments are kept apart from the program, so blanks in a
    // path need no quoting.
    const std::string bin = "/opt/suite/KTMAC/bin";
    const struct {
        int type;
        const char* program;
        std::vector<std::string> arguments;
        const char* folder;
    } cases[] = {
        {0, "/opt/suite/KTPLC/Bin/KTPLC", {"KTMAC"}, ""},
        {1, "/opt/suite/KTCNCBuilder/KTCNCBuilder", {"KTMAC"}, ""},
        {2, "/opt/suite/KTCNC/Common/InterSim/KTInter", {}, ""},
        {3, "/opt/suite/KTCNC/SINUMERIK/802SeT/ktcnc", {"KTMAC"}, "/opt/suite/KTCNC/Common/Bin"},
        {11, "/opt/suite/KTCNC/FANUC/FANUC0iT/ktcnc", {"KTMAC"}, "/opt/suite/KTCNC/Common/Bin"},
        {18, "/opt/suite/KTCNC/GSK/GSK980TD/ktcnc", {"KTMAC"}, "/opt/suite/KTCNC/Common/Bin"},
        {19, "/opt/suite/KTASM/bin/KTAssembly", {"KTMAC"}, "/opt/suite/KTASM/bin"},
        {20, "/opt/suite/KTMCM/bin/KTMCM", {"KTMAC"}, "/opt/suite/KTMCM/bin"},
    };
    for (const auto& c : cases) {
        TrainerCommand command;
        ASSERT_TRUE(TrainerCommandFor(c.type, bin, command)) << c.type;
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
        EXPECT_EQ(command.workingFolder, c.folder);
    }
    TrainerCommand command;
    EXPECT_FALSE(TrainerCommandFor(-1, bin, command));
    EXPECT_FALSE(TrainerCommandFor(21, bin, command));
    // A folder with blanks stays one program path.
    ASSERT_TRUE(TrainerCommandFor(16, "/home/a b/x y/bin", command));
    EXPECT_EQ(command.program, "/home/a b/KTCNC/HAAS/VF/ktcnc");
}

TEST(TrainerFallback, AMissingControllerTrainerOpensThatControllerInTheMainWindow) {
    const ControllerListSpec list = ReadControllerList(std::string(KT_DIST_DIR) + "/bin/Model/control.ini", 1);
    ASSERT_TRUE(list.offered);
    const struct {
        int type;
        const char* controller;  // empty: none stands in
    } cases[] = {{3, "SINUMERIK 802C"}, {4, "SINUMERIK 802S"}, {5, "SINUMERIK 802C"}, {6, "SINUMERIK 802S"},
                 {7, ""},               {8, "SINUMERIK 802D"}, {11, "FANUC 0i Mate-TC"}, {12, "FANUC 0i Mate-MC"},
                 {15, "HNC-21T"},       {2, ""},               {19, ""}};
    for (const auto& c : cases) {
        // The result is an index into the shipped controller list, so the order in control.ini and
        // this mapping have to change together. Trainers may share a controller: 3 and 5 both open
        // the 802C.
        const int index = MainWindowControllerFor(c.type);
        if (!*c.controller) {
            EXPECT_EQ(index, -1) << c.type;
            continue;
        }
        // The lower bound is checked first, as a negative index cast to size_t would turn into a
        // huge one; both checks stop the test before the list is indexed.
        ASSERT_GE(index, 0) << c.type;
        ASSERT_LT(size_t(index), list.names.size()) << c.type;
        EXPECT_EQ(list.names[size_t(index)].rfind(c.controller, 0), 0u) << c.type << ": " << list.names[size_t(index)];
    }
}

TEST_F(WelcomePage, InstalledTrainerIsAnExecutableFileFoundWithoutRegardToCase) {
    TrainerCommand command;
    // The added /x makes m_root the folder two levels up, and so the root under which the trainer
    // is looked for.
    ASSERT_TRUE(TrainerCommandFor(12, Bin() + "/x", command));  // <root>/KTCNC/FANUC/FANUC0iM/ktcnc
    EXPECT_EQ(FindInstalledTrainer(command), "");
    Write("ktcnc/fanuc/fanuc0im/KTCNC", "#!/bin/sh\n");
    EXPECT_EQ(FindInstalledTrainer(command), "") << "not executable";
    fs::permissions(m_root + "/ktcnc/fanuc/fanuc0im/KTCNC", fs::perms::owner_all);
    // The path comes back as it is spelled on disk and not as the command spells it, since a
    // case-sensitive file system would not find the other spelling.
    EXPECT_EQ(FindInstalledTrainer(command), m_root + "/ktcnc/fanuc/fanuc0im/KTCNC");
}
