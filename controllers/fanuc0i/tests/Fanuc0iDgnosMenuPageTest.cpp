// The parameter set-up menu of the SYSTEM group with its axis setting page, over a page set and
// device data of the test's own: the keys routed by the menu's state, SELECT opening the axis
// page and the left soft key closing it, search and the writes of the axis page.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSAxiSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMainAxiSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSServoSet.h"
#include "controllers/fanuc0i/core/MemorySetupParams.h"
#include "controllers/fanuc0i/grid/MemoryParamData.h"
#include "ui/SkinListCtrl.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace fs = std::filesystem;
using fanuc0i::CDgnosMenu;

namespace {

class DgnosMenuPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-dgnos-menu-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "fanuc0im" / "DGNOS_ini");
        std::ofstream(fs::path(m_root) / "fanuc0im" / "DGNOS_ini" / "dgnos_axis_set2.ini")
            << "[GENERAL]\nTYPENUM=1\nTYPE0=G\n[G]\nNAME=AXIS\nITEMNUM=4\nITEM0=0#0\nITEM1=1001#0\nITEM2=1815#1\nITEM3=1825\n"
               "PAGENUM=3\nPAGEITEM0=0,1\nPAGEITEM1=2,2\nPAGEITEM2=3,3\n";
        std::ofstream(fs::path(m_root) / "fanuc0im" / "DGNOS_ini" / "dgnos_mainaxisset2.txt")
            << "[GENERAL]\nNUM=7\nMOTORNUM=2\nHEADNUM=2\nBODYNUM=5\n[MOTORITEM1]\nINDEX=301\nElectricNAME=M1\n"
               "[MOTORITEM2]\nINDEX=302\nElectricNAME=M2\n";
        params.At(4133) = "301";
        std::ofstream(fs::path(m_root) / "fanuc0im" / "DGNOS_ini" / "dgnos_servro_set2.ini") << "[GENERAL]\nNUM=10\n";
        SetAppDirectory(m_root);
        g_LangFanucPages.SetPath(KT_DIST_DIR "/bin/lang/fanuc0im_lan_en.ini");
        g_LangFanucPages.ReadFile();
        data.Add(0, 2, 1, 8, PARAM_BIN);
        data.Add(1001, 2, 1, 8, PARAM_BIN);
        data.Add(1815, 4, 3, 8, PARAM_BIN);
        data.Add(1825, 3, 3, 1, PARAM_INT);
        for (const char* axis : {"X", "Y", "Z"}) data.values[std::string("1815[") + axis + "]D"] = "00000000";
        data.values["1825[X]D"] = "3000";
        keyIn = std::make_unique<CFanuc0iLineInputCtrl>();
        Fanuc0iDgnosHost host;
        host.setCaption = [this](int n, const std::string& text) { captions[size_t(n - 1)] = text; };
        host.setTitle = [this](const std::string& text) { title = text; };
        host.highlight = [this](int n) { highlighted = n; };
        host.parameterWrite = [this] { return parameterWrite; };
        host.keyIn = keyIn.get();
        page = std::make_unique<CFanuc0iPageDGNOSMenu>(std::move(host), &data, &params, nullptr);
        page->resize(500, 300);
        page->show();
    }
    void TearDown() override {
        page.reset();
        g_LangFanucPages.Reset();
        SetAppDirectory("");
        fs::remove_all(m_root);
    }
    static std::string Text(const char* section, const char* key) { return g_LangFanucPages.GetValueNoMark(section, key); }
    void Type(const std::string& text) {
        keyIn->Clear();
        for (char c : text) keyIn->AppendChar(c);
    }
    // Soft keys 5 and 1 on the cursor's item, then the group's refresh.
    void SelectItem() {
        page->OnSoftKey(5);
        page->Show();
        page->OnSoftKey(1);
        page->Show();
    }
    CDgnosMenu& Menu() { return page->Menu(); }
    CFanuc0iPageDGNOSAxiSet& Axis() { return page->AxisPage(); }

    std::string m_root;
    fanuc0i::CMemoryParamData data;
    fanuc0i::CMemorySetupParams params;
    std::unique_ptr<CFanuc0iLineInputCtrl> keyIn;
    std::unique_ptr<CFanuc0iPageDGNOSMenu> page;
    std::array<std::string, 5> captions;
    std::string title;
    int highlighted = -1;
    int parameterWrite = 0;
};

TEST_F(DgnosMenuPageTest, KeysLeaveTheResetStateAndSelectOpensTheAxisPageUntilTheLeftSoftKey) {
    ASSERT_FALSE(Text("CFanuc0iPageDGNOSMenu", "TITLEPARAMHELP").empty());
    // The first showing after a reset has the help title; the list then is in state 1.
    page->Reset();
    page->Show();
    EXPECT_EQ(title, Text("CFanuc0iPageDGNOSMenu", "TITLEPARAMHELP"));
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    EXPECT_EQ(captions[2], "PMC");
    EXPECT_EQ(captions[4], Text("CFanuc0iPageDGNOSMenu", "ITEMOPRT"));
    EXPECT_EQ(page->List().GetItemText(2, 2), Text("CFanuc0iPageDGNOSMenu", "INFOSET"));
    page->Show();
    EXPECT_EQ(title, Text("CFanuc0iPageDGNOSMenu", "TITLEPARAM"));
    // In state 0 a key only moves to state 1; UP, DOWN, the page keys and soft key 5 act too.
    struct Case {
        void (CFanuc0iPageDGNOSMenu::*key)();
        int row, page;
    } cases[] = {{&CFanuc0iPageDGNOSMenu::OnCursorLeft, 2, 0}, {&CFanuc0iPageDGNOSMenu::OnInput, 2, 0},
                 {&CFanuc0iPageDGNOSMenu::OnCursorDown, 3, 0}, {&CFanuc0iPageDGNOSMenu::OnPageUp, 9, 1}};
    for (const Case& c : cases) {
        page->Reset();
        if (Menu().Page() != 0) Menu().PageDown(), Menu().Reset();
        ((*page).*c.key)();
        EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
        EXPECT_EQ(Menu().CursorRow(), c.row);
        EXPECT_EQ(Menu().Page(), c.page);
    }
    // The list's cursor follows: PAGE UP leaves it on row 9 of the second page.
    EXPECT_EQ(page->List().CursorRow(), 9);
    page->OnPageDown();
    // Soft key 1 without the operation flag does nothing; the right soft key in state 0 turns
    // the flag on and the next soft key 1 only moves to state 1.
    page->OnSoftKey(1);
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    page->Reset();
    page->OnSoftKeyNext();
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kReset);
    EXPECT_TRUE(page->Operation());
    page->OnSoftKey(1);
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    // Soft keys 5 and 1 on item 2 open the axis page.
    page->Reset();
    page->Show();
    SelectItem();
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kAxis);
    EXPECT_TRUE(Axis().isVisible());
    EXPECT_FALSE(page->List().isVisible());
    EXPECT_EQ(title, Text("CFanuc0iPageDGNOSAxiSet", "TITLEAXISSET"));
    EXPECT_EQ(captions[0], Text("CFanuc0iPageDGNOSAxiSet", "ITEMSEARCH"));
    EXPECT_EQ(captions[1], "INIT");
    EXPECT_EQ(highlighted, 1);
    // One left soft key returns to the menu list.
    page->OnGroupReturnKey();
    page->Show();
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    EXPECT_FALSE(page->Operation());
    EXPECT_TRUE(page->List().isVisible());
    EXPECT_FALSE(Axis().isVisible());
    // SELECT on the second menu page opens nothing; CAN takes one character in every state.
    page->OnPageDown();
    SelectItem();
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    Type("12");
    page->OnCanKey();
    EXPECT_EQ(keyIn->Text(), "1");
}

TEST_F(DgnosMenuPageTest, TheAxisPageSearchesWritesOnlyWithParameterWriteAndLeadsBackFromItsSecondLevel) {
    page->Reset();
    page->Show();
    SelectItem();
    ASSERT_EQ(Menu().GetState(), CDgnosMenu::kAxis);
    ASSERT_FALSE(Axis().Grid().Groups().empty());
    // Search by the key-in line's leading number, blanks around it; letters search 0.
    struct Search {
        const char* text;
        int number;
    } searches[] = {{" 1815 ", 1815}, {"1825", 1825}, {"ABC", 0}, {"", 0}};
    for (const Search& s : searches) {
        Type(s.text);
        page->OnSoftKey(1);
        EXPECT_EQ(Axis().Grid().Number(), s.number) << s.text;
        EXPECT_EQ(keyIn->Text(), "") << s.text;
    }
    // INPUT and soft key 5 both write only while parameter write is on; refused, the key-in stays.
    Type("1825");
    page->OnSoftKey(1);
    for (int write : {0, 1}) {
        parameterWrite = write;
        for (bool softKey : {false, true}) {
            data.values.erase("1825[X]U");
            Type("2500");
            softKey ? page->OnSoftKey(5) : page->OnInput();
            EXPECT_EQ(data.values.count("1825[X]U") ? data.values["1825[X]U"] : "", write ? "2500" : "") << write << softKey;
            EXPECT_EQ(keyIn->Text(), write ? "" : "2500") << write << softKey;
        }
    }
    // At the second soft-key level INPUT and soft key 5 do nothing; soft key 1 goes back to the
    // menu.
    page->OnSoftKeyNext();
    page->Show();
    EXPECT_EQ(captions[0], Text("CFanuc0iPageDGNOSAxiSet", "ITEMMODE"));
    data.values.erase("1825[X]U");
    Type("2600");
    page->OnInput();
    page->OnSoftKey(5);
    EXPECT_EQ(data.values.count("1825[X]U"), 0u);
    EXPECT_EQ(keyIn->Text(), "2600");
    page->OnSoftKey(1);
    EXPECT_FALSE(Axis().Mode());
    page->Show();
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    EXPECT_TRUE(page->List().isVisible());
}

TEST_F(DgnosMenuPageTest, TheAxisPagesZoomStaysWithinOneToEightDigits) {
    page->Reset();
    page->Show();
    SelectItem();
    CXMLOperateClass& view = Axis().GridView();
    EXPECT_EQ(view.DigitWidth(), 1);
    for (int i = 0; i < 9; ++i) page->OnCursorRight();
    EXPECT_EQ(view.DigitWidth(), 8);
    for (int i = 0; i < 9; ++i) page->OnCursorLeft();
    EXPECT_EQ(view.DigitWidth(), 1);
    // The page keys move within the parameter's cells: slot 8 is the rightmost.
    const int slot = Axis().Grid().Slot();
    page->OnPageDown();
    EXPECT_EQ(Axis().Grid().Slot(), slot - 1);
    page->OnPageUp();
    EXPECT_EQ(Axis().Grid().Slot(), slot);
}

// SELECT on item 8 opens the spindle page: its keys go to it, soft key 2 on the code row opens
// its motor table and the left soft key closes the table and returns to the menu.
TEST_F(DgnosMenuPageTest, TheSpindleItemOpensTheSpindlePage) {
    page->Reset();
    page->Show();
    for (int i = 0; i < 6; ++i) page->OnCursorDown();
    SelectItem();
    ASSERT_EQ(Menu().GetState(), CDgnosMenu::kMotor);
    CFanuc0iPageDGNOSMainAxiSet& motor = page->MotorPage();
    EXPECT_TRUE(motor.isVisible());
    EXPECT_EQ(highlighted, 2);
    EXPECT_EQ(title, Text("CFanuc0iPageDGNOSMainAxiSet", "TITLEAXISSET"));
    EXPECT_EQ(captions[1], Text("CFanuc0iPageDGNOSMainAxiSet", "ITEMCODE"));
    EXPECT_EQ(motor.MainList().GetItemText(2, 2), "M1");
    page->OnSoftKey(2);
    page->Show();
    ASSERT_TRUE(motor.Setup().SelectingMotor());
    EXPECT_TRUE(motor.MotorTable().isVisible());
    // DOWN moves the table's cursor, and it stays there through the refresh of the next key.
    page->OnCursorDown();
    EXPECT_EQ(motor.Setup().TableRow(), 2);
    page->OnSoftKey(1);
    page->Show();
    EXPECT_EQ(params.At(4133), "302");
    EXPECT_EQ(motor.MainList().GetItemText(2, 2), "M2");
    page->OnSoftKey(2);
    page->Show();
    page->OnGroupReturnKey();
    page->Show();
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    EXPECT_FALSE(motor.isVisible());
}

// SELECT on item 5 opens the servo page; soft key 5 writes in the second soft-key set too (only
// under PARAMETER WRITE), soft key 2 there switches to the parameter screen, and the left soft
// key returns to the menu.
TEST_F(DgnosMenuPageTest, TheServoItemOpensTheServoPage) {
    page->Reset();
    page->Show();
    for (int i = 0; i < 3; ++i) page->OnCursorDown();
    SelectItem();
    ASSERT_EQ(Menu().GetState(), CDgnosMenu::kServo);
    CFanuc0iPageDGNOSServoSet& servo = page->ServoPage();
    EXPECT_TRUE(servo.isVisible());
    EXPECT_TRUE(servo.GuidanceList().isVisible());
    EXPECT_EQ(title, Text("CFanuc0iPageDGNOSMenu", "SERVOTITLE"));
    EXPECT_EQ(captions[3], Text("CFanuc0iPageDGNOSMainAxiSet", "ITEMAXISSWITCH"));
    EXPECT_EQ(servo.GuidanceList().GetItemText(1, 0), Text("CFanuc0iPageDGNOSServoSet", "NAME1"));
    page->OnSoftKeyNext();
    page->Show();
    EXPECT_EQ(captions[0], Text("CFanuc0iPageDGNOSMainAxiSet", "ITEMMODEL"));
    // Without PARAMETER WRITE the parameter keeps its value and the text stays typed.
    Type("1");
    page->OnSoftKey(5);
    page->Show();
    EXPECT_EQ(params.At(1006, 0), "");
    EXPECT_EQ(keyIn->Text(), "1");
    parameterWrite = 1;
    page->OnSoftKey(5);
    page->Show();
    EXPECT_EQ(params.At(1006, 0), "00000001");
    EXPECT_EQ(servo.GuidanceList().GetItemText(1, 2), "1");
    page->OnSoftKey(2);
    page->Show();
    EXPECT_TRUE(servo.ParameterList().isVisible());
    EXPECT_FALSE(servo.GuidanceList().isVisible());
    EXPECT_EQ(captions[1], "ON:1");
    page->OnGroupReturnKey();
    page->Show();
    EXPECT_EQ(Menu().GetState(), CDgnosMenu::kList);
    EXPECT_FALSE(servo.isVisible());
}

// On a screen lower than the servo table (the lathe's page) the cursor row stays in view down to
// the table's last parameter, and the headings come back with the cursor's return to the top.
TEST_F(DgnosMenuPageTest, TheServoTableFollowsItsCursorOnALowScreen) {
    page->resize(300, 172);
    page->Reset();
    page->Show();
    for (int i = 0; i < 3; ++i) page->OnCursorDown();
    SelectItem();
    ASSERT_EQ(Menu().GetState(), CDgnosMenu::kServo);
    page->OnSoftKeyNext();
    page->Show();
    page->OnSoftKey(2);
    page->Show();
    CSkinListCtrl& table = page->ServoPage().ParameterList();
    ASSERT_TRUE(table.isVisible());
    ASSERT_EQ(table.GetItemCount(), 11);
    ASSERT_LT(table.GetCountPerPage(), 11);
    const auto shown = [&table](int row) {
        return row >= table.GetTopIndex() && table.GetItemRect(row).bottom() <= table.ClientRect().bottom();
    };
    EXPECT_TRUE(shown(0));
    for (int row = 2; row <= 10; ++row) {
        page->OnCursorDown();
        ASSERT_EQ(table.CursorRow(), row);
        EXPECT_TRUE(shown(row)) << row;
    }
    page->OnCursorDown();  // row 0 of the Y column
    ASSERT_EQ(table.CursorRow(), 1);
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
}

}  // namespace
