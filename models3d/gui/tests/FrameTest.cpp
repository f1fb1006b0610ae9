// The model-view frame on the shipped models and texts: lab items, model buttons by mode, the
// measurement pane, documentation pages, the button states and the reset; the shipped
// documentation (pages, lists and texts) in both languages.
#include "../../tests/ModelFixture.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "models3d/DocumentationList.h"
#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewChildFrame3D.h"
#include "models3d/gui/MacViewChildFrameDlgBar.h"
#include "models3d/gui/MacViewChildFrameList.h"
#include "models3d/gui/MacViewFrameHost.h"
#include "models3d/gui/MacViewView.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTableWidget>

#include <filesystem>
#include <map>

namespace {

// Models and documentation pages are looked up under bin, the language files under common, so the
// tests check the files as they are shipped.
const std::string kBin = std::string(KT_DIST_DIR) + "/bin";
const std::string kCommon = std::string(KT_DIST_DIR) + "/common";

// Takes the place of the program's main window for the frame: it records what the frame asks for
// and answers with fixed values. The vectors keep each call in order, while the maps and the pane
// fields keep only the latest value.
class RecordingHost : public CMacViewFrameHost {
public:
    void ArrangeBars(int kind, int lock) override { bars.push_back({kind, lock}); }
    void SetPaneString(const std::string& text, int index) override { panes[index] = text; }
    void ShowInfoPage(const std::string& path) override { pages.push_back(path); }
    // Kept apart from ShowInfoPage, so a test can tell a page replaced on a language switch from
    // one newly opened.
    void SwapInfoPage(const std::string& path) override { swapped.push_back(path); }
    // The expected pane rectangles in the tests are worked out from this size.
    QSize ClientSize() const override { return {1000, 700}; }
    bool HasSidePane() const override { return true; }
    void PlaceSidePane(const QRect& rect, bool shown, bool pinned, bool locked) override {
        pane = rect;
        paneShown = shown;
        panePinned = pinned;
        paneLocked = locked;
    }
    // Only the tick is recorded, under the command's id; whether the command is enabled is not
    // kept.
    void SetCommandState(int id, bool enabled, int check) override { checks[id] = check; }
    std::string DocFolder() const override { return folder; }

    std::vector<std::pair<int, int>> bars;
    std::map<int, std::string> panes;
    std::vector<std::string> pages, swapped;
    QRect pane;
    bool paneShown = false, panePinned = false, paneLocked = false;
    std::map<int, int> checks;
    std::string folder = "English";
};

// Gives each test a fresh document and frame. The host, the two directories and the language are
// global, so SetUp replaces them and TearDown puts them back or clears them for the tests that
// follow.
class FrameTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // Installed before the frame is made, so requests from the frame's construction are
        // recorded as well.
        CMacViewFrameHost::Install(&m_host);
        SetAppDirectory(kBin);
        // Read before SetDataDirectory replaces it, so that TearDown can restore it.
        m_data = GetDataDirectory();
        SetDataDirectory(kCommon);
        m_language = g_LanguageIndex;
        UseLanguage(1);
        m_frame = std::make_unique<CMacViewChildFrame3D>();
        m_frame->SetView(new CMacViewView(&m_doc));
    }
    void TearDown() override {
        // The frame goes first, while the host, the language and the document it works with are
        // still in place. The host is a member of this fixture, so it must be uninstalled before
        // the fixture ends.
        m_frame.reset();
        g_LanguageIndex = m_language;
        SetDataDirectory(m_data);
        SetAppDirectory({});
        CMacViewFrameHost::Install(nullptr);
        ModelFixture::TearDown();
    }
    // Keeps the language index, the host's documentation folder and the two language files in
    // step. It sends no event: a frame already open learns of the change only when the test sends
    // LanguageChange.
    void UseLanguage(int index) {
        const char* code = index == 0 ? "cn" : "en";
        g_LanguageIndex = index;
        m_host.folder = index == 0 ? "Chinese" : "English";
        for (CIniFile* file : {&g_LangLab, &g_LangMain}) file->Reset();
        g_LangLab.SetPath(kCommon + "/lang/lang_" + code + "_lab.ini");
        g_LangMain.SetPath(kCommon + "/lang/lang_" + code + "_main.ini");
        ASSERT_TRUE(g_LangLab.ReadFile());
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
    CMacViewChildFrameDlgBar& Bar() { return *m_frame->Bar(); }

    RecordingHost m_host;
    std::string m_data;
    int m_language = 0;
    CMacViewDoc m_doc;
    // Declared after the document and the host, so it would be destroyed before them even without
    // the reset in TearDown.
    std::unique_ptr<CMacViewChildFrame3D> m_frame;
};

TEST_F(FrameTest, CreatedInTheDisassemblyModeAndNotClosable) {
    EXPECT_EQ(m_frame->windowTitle(), "Model View");
    EXPECT_EQ(Bar().GetBarMode(), CMacViewChildFrameDlgBar::Disassembly);
    // A QCloseEvent starts out accepted, so the check passes only if the frame refuses it
    // explicitly. sendEvent returns after the event is handled, so the result can be read at once.
    QCloseEvent close;
    QCoreApplication::sendEvent(m_frame.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    // Until it is activated the frame has a fixed English title; activation takes the title from
    // the language file.
    m_frame->OnMDIActivate();
    EXPECT_EQ(m_frame->windowTitle().toStdString(), g_LangMain.GetValue("MachineFrame", "TITLE"));
    EXPECT_FALSE(m_frame->windowTitle().isEmpty());
}

// Each row gives a lab item with the mode, bar lock, pane layout and text keys it must lead to.
// Items 6 to 8 are the exercises with a narrow pane, the other three the documentation lists with
// a wide one.
TEST_F(FrameTest, LabItemsSetModesBarsPanesAndTexts) {
    struct Row {
        int item, mode, lock;
        bool paneWide;
        const char *text4, *text1;
        // The page the wide pane starts with: the blank page of the bar's own list.
        const char* blank;
    };
    const Row rows[] = {
        {6, 0, 0, false, "SUB_TEXT1", "MACHINETIP", nullptr},
        {7, 1, 0, false, "SUB_TEXT2", "ASSEMTIP", nullptr},
        {8, 2, 0, false, "SUB_TEXT3", "DISASSEMTIP", nullptr},
        {11, 3, 1, true, "SUB_TEXT4", "MEASURESTD", "/lab/Assembly/English/Measure/blank.html"},
        {45, 4, 1, true, "SUB_TEXT12", "AIRELEMENT", "/lab/Air/English/Air/blank.html"},
        {46, 5, 1, true, "SUB_TEXT13", "PRESSELEMENT", "/lab/Air/English/Hyd/blank.html"},
    };
    for (const Row& row : rows) {
        // Cleared in each round, so the exact comparison of bars below also proves that the bars
        // were arranged just once.
        m_host.bars.clear();
        m_host.pages.clear();
        m_frame->SelectLabItem(row.item, 0);
        if (row.blank) {
            ASSERT_FALSE(m_host.pages.empty()) << row.item;
            EXPECT_EQ(kt::ResolvePath(m_host.pages.back()), kt::ResolvePath(kBin + row.blank)) << row.item;
            EXPECT_TRUE(std::filesystem::is_regular_file(kt::ResolvePath(m_host.pages.back()))) << row.item;
        }
        EXPECT_EQ(m_frame->Mode(), row.mode) << row.item;
        EXPECT_EQ(Bar().GetBarMode(), row.mode) << row.item;
        EXPECT_EQ(m_host.bars, (std::vector<std::pair<int, int>>{{1, row.lock}})) << row.item;
        EXPECT_EQ(m_host.paneShown, row.paneWide) << row.item;
        EXPECT_EQ(m_host.panePinned, row.paneWide) << row.item;
        EXPECT_EQ(m_host.paneLocked, row.paneWide) << row.item;
        const int bar = std::max(Bar().width(), Bar().DockedWidth());
        // A wide pane takes what the bar leaves: with a bar of 300 it is 700 wide from x 300. A
        // narrow one is 250 wide at the right edge, from 1000 - 250 = 750.
        const QRect pane = row.paneWide ? QRect(bar, 0, 1000 - bar, 700) : QRect(750, 0, 250, 700);
        EXPECT_EQ(m_host.pane, pane) << row.item;
        EXPECT_EQ(m_host.panes[4], g_LangLab.GetValueNoMark("SUB_TEXT", row.text4)) << row.item;
        EXPECT_EQ(m_host.panes[1], g_LangLab.GetValueNoMark("DEVICEFRM", row.text1)) << row.item;
        // If both keys gave an empty text, the comparisons above would hold without showing
        // anything, so the texts must not be empty.
        EXPECT_FALSE(m_host.panes[4].empty()) << row.item;
        EXPECT_FALSE(m_host.panes[1].empty()) << row.item;
    }
    // An item of no table changes nothing but the variant flag.
    m_frame->SelectLabItem(99, 0);
    // The last row, item 46, left the frame in mode 5; after item 99 it is expected in mode 0.
    EXPECT_EQ(m_frame->Mode(), 0);
    // The second argument is the variant flag: 1 here, where the rows above passed 0.
    m_frame->SelectLabItem(6, 1);
    EXPECT_TRUE(m_frame->OpenedDirectly());
}

// In mode 0 a model button loads plain parts and shows info.htm; in the two exercises it loads
// parts with connections and shows ass.htm. Model numbers start at 1, so button 4000 is model 1
// and 4006 is model 7.
TEST_F(FrameTest, ModelButtonsLoadByMode) {
    struct Row {
        int item, button;
        const char* page;
        bool structure;
    };
    // The order matters: the last row loads a plain model after two structures, so it also shows
    // that the assembly parts of the earlier model are gone.
    const Row rows[] = {
        {6, 4000, "/lab/Assembly/English/Milling/SCREW/info.htm", false},
        {7, 4000, "/lab/Assembly/English/Milling/SCREW/ass.htm", true},
        {8, 4005, "/lab/Assembly/English/Milling/assembly/ass.htm", true},
        {6, 4006, "/lab/Assembly/English/Lathe/All/info.htm", false},
    };
    for (const Row& row : rows) {
        m_frame->SelectLabItem(row.item, 0);
        // Choosing the item may have shown a page too; from here on the list holds only what the
        // button brings.
        m_host.pages.clear();
        m_frame->OnCommand(row.button);
        CMacViewChildFrameList& parts = *Bar().PartList();
        if (row.structure) {
            ASSERT_FALSE(m_doc.GetAssemblyParts().empty()) << row.button;
            EXPECT_EQ(parts.GetItemCount(), int(m_doc.GetAssemblyParts().size())) << row.button;
            EXPECT_EQ(Bar().ConnectionList()->GetItemCount(), int(m_doc.GetConnections().size())) << row.button;
            // Mounted in the disassembly exercise, removed in the assembly exercise.
            EXPECT_EQ(parts.GetCellCheck(0, 0), row.item == 8 ? 1 : 0) << row.button;
        } else {
            EXPECT_TRUE(m_doc.GetAssemblyParts().empty()) << row.button;
            EXPECT_EQ(parts.GetItemCount(), int(m_doc.GetParts().size())) << row.button;
            EXPECT_FALSE(parts.GetItemText(0, 0).empty()) << row.button;
        }
        ASSERT_FALSE(m_host.pages.empty());
        // Both sides go through ResolvePath, so the comparison is of the files reached and not of
        // how the paths are spelled.
        EXPECT_EQ(kt::ResolvePath(m_host.pages.back()), kt::ResolvePath(kBin + row.page));
        EXPECT_TRUE(std::filesystem::is_regular_file(kt::ResolvePath(m_host.pages.back()))) << m_host.pages.back();
        EXPECT_EQ(m_frame->CurrentModelButton(), row.button - 3999);
        EXPECT_EQ(m_host.checks[row.button], 1);
        // One other button must be unticked: 4001 when 4000 was pressed, otherwise 4000.
        EXPECT_EQ(m_host.checks[row.button == 4000 ? 4001 : 4000], 0);
        EXPECT_EQ(m_host.panes[3], g_LangLab.GetValueNoMark("MAC_MILL", "SUB_TEXT" + std::to_string(row.button - 3999)));
    }
    // Pressing the same model again gives one row per part, not two.
    m_frame->OnCommand(4006);
    // The frame is still on the last row's item and model, so this is a second load of the same
    // parts.
    EXPECT_EQ(Bar().PartList()->GetItemCount(), int(m_doc.GetParts().size()));
}

TEST_F(FrameTest, DocumentationModesLoadNoModelAndOpenTheirPages) {
    m_frame->SelectLabItem(11, 0);
    // Loaded straight into the document, so that the buttons pressed next have a model they could
    // wrongly replace.
    m_doc.LoadModel(kBin + "/Model/Milling/SCREW");
    const size_t parts = m_doc.GetParts().size();
    // The first button shows the film page; the others load nothing.
    m_frame->OnCommand(4000);
    EXPECT_EQ(kt::ResolvePath(m_host.pages.back()), kt::ResolvePath(kBin + "/lab/Assembly/English/Measure/shipin.html"));
    EXPECT_EQ(m_frame->CurrentModelButton(), 1);
    m_frame->OnCommand(4003);
    EXPECT_EQ(m_doc.GetParts().size(), parts);
    // The current button is still 1 from the press of 4000: in this mode 4003 does not become the
    // current one.
    EXPECT_EQ(m_frame->CurrentModelButton(), 1);
    // Entries and the blank page below them.
    ASSERT_GT(Bar().EntryPages().size(), 1u);
    // The first argument chooses the list, false for entries and true for procedures; the second
    // is the row.
    m_frame->OnEntryPage(false, 0);
    EXPECT_EQ(m_host.pages.back(), Bar().EntryPages()[0]);
    // Row -1, meaning no row, is answered with the last page of the list; row 500, far beyond the
    // end, with the blank page.
    m_frame->OnEntryPage(true, -1);
    EXPECT_EQ(m_host.pages.back(), Bar().ProcedurePages().back());
    m_frame->OnEntryPage(true, 500);
    EXPECT_EQ(kt::ResolvePath(m_host.pages.back()), kt::ResolvePath(kBin + "/lab/Assembly/English/Measure/blank.html"));
}

// The same item chosen again after a language switch lists its entries and pages in the new
// language; without a switch the lists stay as they are.
TEST_F(FrameTest, TheSameDocumentationItemAfterALanguageSwitchListsInTheNewLanguage) {
    // SetUp left English loaded, so the item is first listed in Chinese to give the later switch
    // something to change.
    UseLanguage(0);
    m_frame->SelectLabItem(45, 0);
    ASSERT_GT(Bar().EntryList()->rowCount(), 0);
    const QString chinese = Bar().EntryList()->item(0, 0)->text();
    // The language files hold their texts in code page 936 and the table holds Unicode, so the
    // text is converted to UTF-8 before the two are compared.
    EXPECT_EQ(chinese.toStdString(), kt::Cp936ToUtf8(g_LangLab.GetValueNoMark("AIR_PRESSURE", "FRL")));
    // A mark no language file provides: it survives only if the list is not filled again. Hiding,
    // resetting and choosing the item again imitates a user who leaves it and comes back.
    Bar().EntryList()->item(0, 0)->setText("kept");
    m_frame->ShowFrame(CMacViewChildFrame3D::SW_HIDE);
    m_frame->ResetFrame();
    m_frame->SelectLabItem(45, 0);
    EXPECT_EQ(Bar().EntryList()->item(0, 0)->text().toStdString(), "kept");

    UseLanguage(1);
    m_frame->ShowFrame(CMacViewChildFrame3D::SW_HIDE);
    m_frame->ResetFrame();
    m_frame->SelectLabItem(45, 0);
    ASSERT_GT(Bar().EntryList()->rowCount(), 0);
    EXPECT_EQ(Bar().EntryList()->item(0, 0)->text().toStdString(), g_LangLab.GetValueNoMark("AIR_PRESSURE", "FRL"));
    EXPECT_NE(Bar().EntryList()->item(0, 0)->text(), chinese);
    ASSERT_FALSE(Bar().EntryPages().empty());
    // The paths of the pages must have changed folder along with the texts, not just the names in
    // the table.
    EXPECT_NE(Bar().EntryPages()[0].find("/English/"), std::string::npos) << Bar().EntryPages()[0];
}

// A language switch while the frame shows a lab item retitles its lists and names the loaded
// model's rows in the new language, keeping the rows, their ticks and the exercise; the
// documentation lists are read again in the new language.
TEST_F(FrameTest, ALanguageSwitchRetitlesTheListsAndKeepsTheModel) {
    // A column without a heading gives an empty text, so the comparison fails instead of reading
    // through a null item.
    const auto header = [](QTableWidget* list, int column) {
        const QTableWidgetItem* item = list->horizontalHeaderItem(column);
        return item ? item->text().toStdString() : std::string();
    };
    // This and the next lambda read the global files at the moment of the call, so after
    // UseLanguage the same call gives the text of the new language.
    const auto main = [](const char* key) { return kt::Cp936ToUtf8(g_LangMain.GetValueNoMark("Siemens802C", key)); };
    const auto lab = [](const char* section, const char* key) { return kt::Cp936ToUtf8(g_LangLab.GetValueNoMark(section, key)); };
    const auto name = [](CMacViewChildFrameList& list, int row) { return kt::Cp936ToUtf8(list.GetItemText(row, 0)); };
    m_frame->SelectLabItem(6, 0);
    m_frame->OnCommand(4000);
    CMacViewChildFrameList& parts = *Bar().PartList();
    const int rows = parts.GetItemCount();
    ASSERT_GT(rows, 0);
    // Both ticks of the first row are set by the test itself, so their value after the switch is
    // known and does not rest on what loading the model sets.
    parts.SetCellCheck(0, 0, 1);
    parts.SetCellCheck(0, 1, 1);
    const std::string english = name(parts, 0);
    UseLanguage(0);
    // No translator is installed in the test, so the event is sent by hand. It has to follow
    // UseLanguage, since the frame reads the language files while handling it.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_frame.get(), &change);
    EXPECT_EQ(header(&parts, 0), main("LISTITEMNAME"));
    EXPECT_EQ(header(&parts, 1), main("LABELSHOW"));
    EXPECT_EQ(header(&parts, 2), main("LABELTRANS"));
    EXPECT_EQ(parts.GetItemCount(), rows);
    EXPECT_EQ(parts.GetCellCheck(0, 0), 1);
    EXPECT_EQ(parts.GetCellCheck(0, 1), 1);
    EXPECT_EQ(name(parts, 0), lab("STRUCT_MODEL_MILLING_SCREW_MODEL1", "NAME"));
    EXPECT_NE(name(parts, 0), english);
    // The 3-D view's hover tip reads the same record.
    EXPECT_EQ(kt::Cp936ToUtf8(m_doc.GetParts()[0].GetTip()), lab("STRUCT_MODEL_MILLING_SCREW_MODEL1", "TIP"));
    EXPECT_EQ(m_frame->windowTitle().toStdString(), kt::Cp936ToUtf8(g_LangMain.GetValueNoMark("MachineFrame", "TITLE")));

    // The second half switches back to English in the assembly exercise, where there is more to
    // lose: connections, a mounted part and the part in progress.
    m_frame->SelectLabItem(7, 0);
    m_frame->OnCommand(4000);
    CMacViewChildFrameList& connections = *Bar().ConnectionList();
    ASSERT_GT(parts.GetItemCount(), 0);
    ASSERT_GT(connections.GetItemCount(), 0);
    // The student has mounted the base unit: it is the part in progress until its screws are in.
    Bar().OnPartAction(&parts, 0);
    ASSERT_EQ(parts.GetCellCheck(0, 0), 1);
    // The address is kept to compare it after the switch: the document must go on with the same
    // part object, not with a new one of the same name.
    const CAssemblyPart* inProgress = m_doc.GetCurrentPart();
    const std::string chinesePart = name(parts, 0), count = connections.GetItemText(0, 1);
    UseLanguage(1);
    QCoreApplication::sendEvent(m_frame.get(), &change);
    EXPECT_EQ(header(&parts, 0), main("LABELPARTNAME"));
    EXPECT_EQ(header(&parts, 1), main("LABELASSEMED"));
    EXPECT_EQ(header(Bar().ConnectionList(), 1), main("LABELCONNAME"));
    EXPECT_EQ(parts.GetItemCount(), int(m_doc.GetAssemblyParts().size()));
    EXPECT_EQ(name(parts, 0), lab("STRUCT_ASSEM_MILLING_SCREW_PART1", "NAME"));
    EXPECT_NE(name(parts, 0), chinesePart);
    EXPECT_EQ(name(connections, 0), lab("STRUCT_ASSEM_MILLING_SCREW_CONN1", "NAME"));
    EXPECT_EQ(parts.GetCellCheck(0, 0), 1);
    EXPECT_EQ(connections.GetItemText(0, 1), count);
    EXPECT_EQ(m_doc.GetCurrentPart(), inProgress);
    // The row still carries the address of the document's own part, so an action on the row
    // reaches the right object after the renaming.
    EXPECT_EQ(parts.GetItemData(0), m_doc.GetAssemblyParts()[0].get());

    // The documentation lists take the other way: no model is kept, and their rows are expected as
    // the newly loaded language file gives them.
    m_frame->SelectLabItem(45, 0);
    UseLanguage(0);
    QCoreApplication::sendEvent(m_frame.get(), &change);
    ASSERT_GT(Bar().EntryList()->rowCount(), 0);
    EXPECT_EQ(Bar().EntryList()->item(0, 0)->text().toStdString(), kt::Cp936ToUtf8(g_LangLab.GetValueNoMark("AIR_PRESSURE", "FRL")));
    EXPECT_EQ(header(Bar().EntryList(), 0), main("LABELAIRELEMENT"));
}

// The side pane's page and the status-bar texts followed a language switch only at the next model
// button: the student read the old language beside the new one.
TEST_F(FrameTest, ALanguageSwitchShowsThePageAndTheStatusTextsInTheNewLanguage) {
    struct Row {
        int item;
        bool modelButton;
    };
    // Item 11 comes twice because it can show two kinds of page: the blank one right after the
    // choice and the film page after the first button.
    const Row rows[] = {{6, true}, {7, true}, {11, false}, {11, true}, {45, false}};
    QEvent change(QEvent::LanguageChange);
    for (const Row& row : rows) {
        // The round before ended in Chinese, so the frame is first brought back to English, event
        // included.
        UseLanguage(1);
        QCoreApplication::sendEvent(m_frame.get(), &change);
        m_frame->SelectLabItem(row.item, 0);
        if (row.modelButton) m_frame->OnCommand(4000);
        ASSERT_FALSE(m_host.pages.empty()) << row.item;
        std::string page = m_host.pages.back();
        const size_t at = page.rfind("/English/");
        ASSERT_NE(at, std::string::npos) << page;
        // Position at + 1 skips the slash and 7 is the length of "English":
        // /lab/Air/English/Air/blank.html becomes /lab/Air/Chinese/Air/blank.html. The last match
        // is used, as a folder higher up could have the same name.
        page.replace(at + 1, 7, "Chinese");
        // Copies taken before the switch, because the recorder overwrites a pane's text when a new
        // one arrives.
        const std::string english3 = m_host.panes[3], english1 = m_host.panes[1], english4 = m_host.panes[4];
        m_host.swapped.clear();
        UseLanguage(0);
        QCoreApplication::sendEvent(m_frame.get(), &change);
        // Exactly one swap: the page must be replaced through SwapInfoPage, and not a second time
        // for the same switch.
        ASSERT_EQ(m_host.swapped.size(), 1u) << row.item;
        EXPECT_EQ(m_host.swapped.back(), page);
        EXPECT_TRUE(std::filesystem::is_regular_file(kt::ResolvePath(page))) << page;
        EXPECT_NE(m_host.panes[1], english1) << row.item;
        EXPECT_NE(m_host.panes[4], english4) << row.item;
        // The text in pane 3 names the chosen model, so it is compared only in the rows that
        // pressed a model button.
        if (row.modelButton) {
            EXPECT_FALSE(m_host.panes[3].empty()) << row.item;
            EXPECT_NE(m_host.panes[3], english3) << row.item;
        }
    }
    // A pane emptied by the frame stays empty.
    m_frame->ResetFrame();
    // Cleared after the reset, so that only a swap caused by the coming switch would be counted.
    m_host.swapped.clear();
    UseLanguage(1);
    QCoreApplication::sendEvent(m_frame.get(), &change);
    EXPECT_TRUE(m_host.swapped.empty());
}

TEST_F(FrameTest, ResetEmptiesTheLabItem) {
    m_frame->SelectLabItem(6, 0);
    m_frame->OnCommand(4001);
    // Makes sure there is something to empty; otherwise the count of 0 after the reset would prove
    // nothing.
    ASSERT_GT(Bar().PartList()->GetItemCount(), 0);
    m_frame->ResetFrame();
    EXPECT_EQ(m_frame->Mode(), 0);
    EXPECT_EQ(m_frame->CurrentModelButton(), 0);
    EXPECT_EQ(Bar().PartList()->GetItemCount(), 0);
    EXPECT_EQ(m_host.panes[3], "");
    EXPECT_EQ(m_host.pages.back(), "");
    // Pressing 4001 ticked its button, so the frame has to report the tick's removal to the host
    // as well.
    EXPECT_EQ(m_host.checks[4001], 0);
}

TEST_F(FrameTest, ViewCommandsReachTheViewThroughTheFrame) {
    // OnCommand tells whether somebody took the command. The frame passes on the ids of the view's
    // tools, and an id known to neither, like 12345, comes back false.
    EXPECT_TRUE(m_frame->OnCommand(CMacViewView::ID_TOOL_ROTATE));
    EXPECT_EQ(m_frame->View()->ToolMode(), CMacViewView::ActionRotate);
    EXPECT_EQ(m_host.checks[CMacViewView::ID_TOOL_ROTATE], 1);
    EXPECT_EQ(m_host.checks[CMacViewView::ID_TOOL_PAN], 0);
    EXPECT_FALSE(m_frame->OnCommand(12345));
}

// ---- the shipped documentation ----

TEST_F(FrameTest, ShippedDocumentationInBothLanguages) {
    // Four lists in two languages make eight readings. Nothing here goes through the frame: the
    // shipped files themselves are checked.
    const DocumentationKind kinds[] = {DocumentationKind::Pneumatic, DocumentationKind::Hydraulic, DocumentationKind::Standards,
                                       DocumentationKind::Procedures};
    for (int language : {0, 1}) {
        UseLanguage(language);
        for (DocumentationKind kind : kinds) {
            DocumentationList list;
            // The texts come through a callback, so the list is read with the language file
            // UseLanguage has just loaded.
            ASSERT_TRUE(ReadDocumentationList(kind, kBin, m_host.folder,
                                              [](const std::string& s, const std::string& k) { return g_LangLab.GetValueNoMark(s, k); },
                                              list));
            EXPECT_GE(list.rows.size(), 4u) << int(kind);
            // One page more than rows, the extra one being the page for no chosen row: 4 rows need
            // 5 pages. It is an ASSERT because the checks below rely on the list being complete.
            ASSERT_EQ(list.pages.size(), list.rows.size() + 1);
            for (const std::string& row : list.rows) EXPECT_FALSE(row.empty()) << int(kind);
            for (const std::string& page : list.pages)
                EXPECT_TRUE(std::filesystem::is_regular_file(kt::ResolvePath(page))) << page;
        }
        // Checked per language, since a key left out of one file would show up only after a switch
        // to that language.
        for (const char* key : {"MENUSHOWALL", "MENUTRANSALL", "MENUCANSHOWALL", "MENUCANTRANSALL", "LABELASSEM", "LABELDISASSEM",
                                "LISTITEMNAME", "LABELPARTNAME", "LABELSHOW", "LABELASSEMED", "LABELTRANS", "LABELCONNAME",
                                "LABELCANNTASSEM", "LABELCANNTDISASSEM", "WARNUNFINISHEDCANNTASSOTHERPART", "LABELAIRELEMENT",
                                "LABELHYDELEMENT", "LABELMEASURESTD", "LABELMEASUREFLOW"})
            EXPECT_FALSE(g_LangMain.GetValue("Siemens802C", key).empty()) << language << " " << key;
        for (const char* key : {"LABELDISASSEMBLYCONFIRM", "DUMPFAILED"})
            EXPECT_FALSE(g_LangMain.GetValue("ASSMODELLOAD", key).empty()) << language << " " << key;
        // By the rule of button - 3999, texts 1 to 8 belong to the model buttons 4000 to 4007.
        for (int n = 1; n <= 8; ++n) EXPECT_FALSE(g_LangLab.GetValue("MAC_MILL", "SUB_TEXT" + std::to_string(n)).empty()) << n;
        for (const char* page : {"Measure/blank.html", "Measure/shipin.html"})
            EXPECT_TRUE(std::filesystem::is_regular_file(kt::ResolvePath(kBin + "/lab/Assembly/" + m_host.folder + "/" + page))) << page;
        // Each of the eight models needs both pages, info.htm for viewing and ass.htm for the
        // exercises, which makes 16 files per language.
        for (const char* model : {"Milling/SCREW", "Milling/SPINDLE", "Milling/Servo", "Milling/ZAXIS", "Milling/spindleframe",
                                  "Milling/assembly", "Lathe/All", "Milling/VR1-All"})
            for (const char* page : {"info.htm", "ass.htm"})
                EXPECT_TRUE(std::filesystem::is_regular_file(kt::ResolvePath(kBin + "/lab/Assembly/" + m_host.folder + "/" + model + "/" + page)))
                    << model << " " << page;
    }
}

}  // namespace
