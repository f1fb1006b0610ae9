#include "machining/tools/ToolLibraryEditor.h"

#include "common/AppGlobals.h"
#include "models3d/SelTool.h"
#include "models3d/machine/MillingCutter.h"
#include "state/MachiningControllers.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

class TestDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}

protected:
    void PostReport(const MoveRefusal&) override {}
};

std::string Key(const ToolLibMessage& m) { return m ? m.key : ""; }

ToolCutterFields Fields(int type, int number, double diameter, double radius, double length) {
    ToolCutterFields f;
    f.type = type;
    f.toolNo = number;
    f.name = "T" + std::to_string(number);
    f.diameter = diameter;
    f.radius = radius;
    f.length = length;
    f.feed = 200.0;
    f.speed = 1200;
    return f;
}

class ToolLibraryEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-toollib-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        SetAppDirectory(m_root);
        m_state = std::make_unique<CStateParams>();
        g_nMagazineKind = 0;
        ReplaceSelTool();
        m_doc = std::make_unique<TestDocument>();
        m_doc->m_toolLibrary.Clear();
        m_doc->m_pCutter = nullptr;
        m_doc->m_pPocket.fill(nullptr);
    }
    void TearDown() override {
        m_doc.reset();
        DeleteSelTool();
        m_state.reset();
        g_nMagazineKind = 0;
        std::filesystem::remove_all(m_root);
    }
    // A library of tools numbered 1..n in the document.
    void Library(int n) {
        for (int i = 1; i <= n; ++i) {
            auto tool = std::make_unique<CMillingCutter>();
            tool->m_toolNumber = i;
            tool->SetName("tool" + std::to_string(i));
            m_doc->m_toolLibrary.Add(std::move(tool));
        }
    }
    std::string m_root;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<TestDocument> m_doc;
};

TEST(ToolCutterChecks, TheFirstFailingCheckWins) {
    struct Case {
        ToolCutterFields f;
        const char* key;
    } cases[] = {
        {Fields(2, 1, 10, 5, 80), nullptr},          // 10 is not below 2 x 5
        {Fields(2, 1, 10, 5.01, 80), "TOOLPARERR"},
        {Fields(2, 1, 500, 0.4, 80), "RADIUSERR"},   // before the diameter
        {Fields(0, 1, 10, 0.4, 80), nullptr},        // the radius counts for bull-nose only
        {Fields(6, 1, 30, 0, 100), "DIAMETERERR"},
        {Fields(0, 1, 30, 0, 100), nullptr},
        {Fields(6, 1, 40, 0, 100), nullptr},
        {Fields(7, 1, 50, 0, 80), "LENGTHERR"},
        {Fields(3, 1, 10, 0, 80), nullptr},
        {Fields(0, -1, 10, 0, 80), "TOOLNOERR"},
        {Fields(0, 256, 10, 0, 80), "TOOLNOERR"},
        {Fields(0, 0, 10, 0, 80), nullptr},
        {Fields(0, 255, 1, 0, 250), nullptr},        // bounds pass
        {Fields(0, 1, 0.99, 0, 80), "DIAMETERERR"},
        {Fields(0, 1, 10, 0, 49.9), "LENGTHERR"},
        {Fields(2, 1, 10, 25.01, 80), "RADIUSERR"},
    };
    for (const Case& c : cases) {
        const char* key = CheckToolCutterFields(c.f);
        EXPECT_STREQ(key ? key : "", c.key ? c.key : "")
            << "type " << c.f.type << " no " << c.f.toolNo << " d " << c.f.diameter << " r " << c.f.radius;
    }
    ToolCutterFields unnamed = Fields(0, 1, 10, 0, 80);
    unnamed.name.clear();
    EXPECT_EQ(CheckToolCutterFields(unnamed), nullptr);
}

TEST_F(ToolLibraryEditorTest, LibraryEditsKeepEveryFieldAndReachTheDocumentOnlyAtOk) {
    Library(3);
    m_doc->m_toolLibrary.m_tools[0]->m_toothCount = 2;
    m_doc->m_toolLibrary.m_tools[0]->m_fluteColor[0] = 0.9f;
    {
        CToolLibraryEditor editor(*m_doc);
        EXPECT_EQ(Key(editor.CanModify()), "SELTOOL");
        EXPECT_EQ(Key(editor.DeleteSelected()), "SELTOOL");
        // Deleting the second of three keeps rows and records in step.
        editor.SelectTool(1);
        EXPECT_EQ(Key(editor.DeleteSelected()), "");
        ASSERT_EQ(editor.ToolCount(), 2);
        editor.SelectTool(1);
        EXPECT_EQ(editor.RememberedToolNo(), 3);
        ToolCutterFields f = editor.FieldsOf(1);
        f.feed = 123.456;
        f.type = 1;
        f.diameter = 12;
        editor.ModifyTool(1, f);
        editor.AddTool(Fields(2, 3, 20, 2, 100));  // a second tool 3
        // Cancel: the document keeps its three tools.
    }
    ASSERT_EQ(m_doc->m_toolLibrary.m_tools.size(), 3u);
    CToolLibraryEditor editor(*m_doc);
    editor.SelectTool(1);
    editor.DeleteSelected();
    ToolCutterFields f = editor.FieldsOf(1);
    f.feed = 123.456;
    f.type = 1;
    f.diameter = 12;
    editor.ModifyTool(1, f);
    editor.AddTool(Fields(2, 3, 20, 2, 100));
    // Tool 3 twice; the spindle holds tool 3.
    GetCurrentSelTool()->m_places[24].toolNumber = 3;
    editor.Commit();
    const auto& tools = m_doc->m_toolLibrary.m_tools;
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(tools[0]->m_toothCount, 2);
    EXPECT_FLOAT_EQ(tools[0]->m_fluteColor[0], 0.9f);
    EXPECT_DOUBLE_EQ(tools[1]->m_feedRate, 123.456);
    EXPECT_DOUBLE_EQ(tools[1]->m_cornerRadius, 6.0);  // ball-nose: half the diameter
    // The later of the two tools 3 goes into the spindle.
    EXPECT_EQ(m_doc->m_pCutter, tools[2].get());
    EXPECT_EQ(m_state->m_currentTool.load(), 25);
}

TEST_F(ToolLibraryEditorTest, AMountedToolCannotBeDeletedAndOnlyAPocketBlocksModifying) {
    Library(2);
    CToolLibraryEditor editor(*m_doc);
    editor.SelectTool(0);
    ASSERT_EQ(Key(editor.PlaceTool(24)), "");  // tool 1 into the spindle
    EXPECT_EQ(Key(editor.CanModify()), "");
    EXPECT_EQ(Key(editor.DeleteSelected()), "DELTOOL");
    editor.SelectTool(1);
    ASSERT_EQ(Key(editor.PlaceTool(4)), "");
    EXPECT_EQ(Key(editor.CanModify()), "MDFTOOL");
    EXPECT_EQ(Key(editor.DeleteSelected()), "DELTOOL");
    EXPECT_EQ(editor.ToolCount(), 2);
    TestDocument none;
    none.m_toolLibrary.Clear();
    CToolLibraryEditor empty(none);
    EXPECT_EQ(Key(empty.DeleteSelected()), "");
}

TEST_F(ToolLibraryEditorTest, SavingWritesTheEditorsRecordsAndAFailedWriteKeepsTheFile) {
    Library(2);
    const std::string path = m_root + "/tool.lib";
    {
        CToolLibraryEditor editor(*m_doc);
        editor.AddTool(Fields(3, 9, 8, 0, 90));
        ASSERT_TRUE(editor.Save(path));
        CMillingToolLibrary back;
        EXPECT_EQ(back.Load(path), 3);
        EXPECT_EQ(back.m_tools[2]->m_toolNumber, 9);
        EXPECT_EQ(back.m_tools[2]->Name(), "T9");
        const auto size = std::filesystem::file_size(path);
        EXPECT_FALSE(editor.Save(m_root + "/no/such/folder/tool.lib"));
        std::filesystem::create_directory(m_root + "/blocked");
        EXPECT_FALSE(editor.Save(m_root + "/blocked"));  // a folder cannot be replaced by the file
        EXPECT_EQ(std::filesystem::file_size(path), size);
        editor.AddTool(Fields(3, 10, 8, 0, 90));  // added after the save, then cancelled
    }
    // Cancel: the runs keep their tools, and the next opening shows what was saved, so that
    // saving again keeps it.
    EXPECT_EQ(m_doc->m_toolLibrary.m_tools.size(), 2u);
    {
        CToolLibraryEditor editor(*m_doc);
        ASSERT_EQ(editor.ToolCount(), 3);
        EXPECT_EQ(editor.Tool(2).m_toolNumber, 9);
        editor.SelectTool(0);
        editor.DeleteSelected();
        editor.Commit();
    }
    // After OK the document's list is the one shown, whatever was saved before.
    CToolLibraryEditor editor(*m_doc);
    ASSERT_EQ(editor.ToolCount(), 2);
    EXPECT_EQ(editor.Tool(1).m_toolNumber, 9);
}

TEST_F(ToolLibraryEditorTest, PlacingToolsIntoPocketsAndTheSpindle) {
    Library(3);
    CToolLibraryEditor editor(*m_doc);
    editor.SelectTool(0);
    // A drop on the spindle: no animation, the spindle slot's T number is current.
    ASSERT_EQ(Key(editor.PlaceTool(24)), "");
    EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 1);
    EXPECT_EQ(m_state->m_currentTool.load(), 25);
    EXPECT_EQ(Key(editor.PlaceTool(3)), "TOOLMOUNTED");
    editor.SelectTool(1);
    ASSERT_EQ(Key(editor.PlaceTool(3)), "");
    EXPECT_EQ(Key(editor.PlaceTool(5)), "TOOLEXIST");
    // Another tool over an occupied pocket replaces it without a word.
    editor.SelectTool(2);
    ASSERT_EQ(Key(editor.PlaceTool(3)), "");
    EXPECT_EQ(editor.SlotToolNo(3), 3);
    EXPECT_EQ(editor.SlotLabel(3), "tool3");
    EXPECT_EQ(m_doc->m_pPocket[3]->m_toolNumber, 3);
    EXPECT_EQ(Key(editor.PlaceTool(25)), "");  // beyond the spindle: nothing
    // The pocket menu lists the pockets of the magazine and the spindle.
    EXPECT_EQ(editor.PocketMenuRows().size(), 25u);
    g_nMagazineKind = 1;
    EXPECT_EQ(editor.PocketMenuRows().size(), 13u);
    EXPECT_EQ(editor.PocketMenuRows().back(), 12);
}

TEST_F(ToolLibraryEditorTest, TheSpindleRisesThenSwapsWithThePocket) {
    Library(2);
    CToolLibraryEditor editor(*m_doc);
    editor.SelectTool(0);
    editor.PlaceTool(24);  // tool 1 in the spindle (T 25)
    editor.SelectTool(1);
    editor.PlaceTool(6);   // tool 2 in pocket 7 (T 7)
    std::vector<double> heights;
    std::vector<std::pair<int, int>> changes;
    int done = 0;
    ToolLibMachine machine;
    machine.raiseStep = [&](bool) { heights.push_back(m_doc->m_translator.m_ptCurrent[2]); };
    machine.raiseDone = [&] { ++done; };
    machine.animateChange = [&](int from, int to) { changes.emplace_back(from, to); };
    EXPECT_EQ(Key(editor.AddToSpindle(-1, machine)), "SELTOOL");
    EXPECT_EQ(Key(editor.AddToSpindle(24, machine)), "TOOLMOUNTED");
    m_doc->m_translator.m_ptCurrent = {1.0, 2.0, -100.0};
    ASSERT_EQ(Key(editor.AddToSpindle(6, machine)), "");
    ASSERT_EQ(heights.size(), 6u);
    EXPECT_NEAR(heights[0], -83.333, 1e-3);
    EXPECT_DOUBLE_EQ(heights.back(), 0.0);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(25, 7));
    EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 2);
    EXPECT_EQ(m_doc->m_pPocket[6]->m_toolNumber, 1);
    // The rows show each other's former tools and T numbers.
    EXPECT_EQ(editor.SlotToolNo(24), 2);
    EXPECT_EQ(editor.SlotTNumber(24), 7);
    EXPECT_EQ(editor.SlotToolNo(6), 1);
    EXPECT_EQ(editor.SlotTNumber(6), 25);
    EXPECT_EQ(m_state->m_currentTool.load(), 7);
    // At Z 0 nothing moves; an empty pocket takes the spindle's tool and leaves it empty.
    heights.clear();
    ASSERT_EQ(Key(editor.AddToSpindle(9, machine)), "");
    EXPECT_TRUE(heights.empty());
    EXPECT_EQ(m_doc->m_pCutter, nullptr);
    EXPECT_EQ(m_doc->m_pPocket[9]->m_toolNumber, 2);
    EXPECT_EQ(m_state->m_currentTool.load(), 10);
}

// The controller's screen shows the spindle's new T at once.
TEST_F(ToolLibraryEditorTest, AToolChangedIntoTheSpindleRefreshesTheControllersScreen) {
    struct Controller : IMachiningController {
        void SetMachinePosition(double, double, double) override {}
        void SetCurrentPosition(double, double, double) override {}
        void SetWorkPosition(double, double, double) override {}
        void SetExecutingBlock(int) override {}
        void SetProgramLine(int) override {}
        void RefreshPage() override { ++refreshed; }
        int refreshed = 0;
    } controller;
    const int kind = GetCurrentMachineKind();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    SetMachiningController(WINDOW_FANUC_M, &controller);
    Library(1);
    CToolLibraryEditor editor(*m_doc);
    editor.SelectTool(0);
    editor.PlaceTool(6);
    ToolLibMachine machine;
    ASSERT_EQ(Key(editor.AddToSpindle(6, machine)), "");
    EXPECT_EQ(controller.refreshed, 1);
    // A refused change shows nothing new.
    EXPECT_EQ(Key(editor.AddToSpindle(24, machine)), "TOOLMOUNTED");
    EXPECT_EQ(controller.refreshed, 1);
    SetMachiningController(WINDOW_FANUC_M, nullptr);
    SetCurrentMachineKind(kind);
}

TEST_F(ToolLibraryEditorTest, RemovingEmptiesTheRowAndWarnsForTheSpindlesTool) {
    Library(2);
    CToolLibraryEditor editor(*m_doc);
    editor.SelectTool(0);
    editor.PlaceTool(24);
    EXPECT_EQ(Key(editor.Remove(-1)), "REMOVETOOL");
    EXPECT_EQ(Key(editor.Remove(3)), "");  // an empty row: nothing
    EXPECT_EQ(Key(editor.Remove(24)), "REMOVETOOLTIP");
    EXPECT_EQ(m_doc->m_pCutter, nullptr);
    EXPECT_EQ(editor.SlotToolNo(24), -1);
}

TEST_F(ToolLibraryEditorTest, ACancelledEditorLeavesTheDocumentNamingLiveRecords) {
    Library(1);
    {
        CToolLibraryEditor editor(*m_doc);
        editor.AddTool(Fields(0, 7, 20, 0, 100));
        editor.SelectTool(1);
        editor.PlaceTool(24);  // the new tool, known only to the editor, into the spindle
        editor.SelectTool(0);
        editor.PlaceTool(2);
    }
    ASSERT_NE(m_doc->m_pCutter, nullptr);
    EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 7);  // read under ASan: the record lives
    EXPECT_EQ(m_doc->m_toolLibrary.Find(7), m_doc->m_pCutter);
    EXPECT_EQ(m_doc->m_pPocket[2], m_doc->m_toolLibrary.Find(1));
    EXPECT_EQ(m_doc->m_toolLibrary.m_tools.size(), 2u);
}

TEST_F(ToolLibraryEditorTest, AToolFileSetsTheMagazineAndABadOneChangesNothing) {
    Library(2);
    SelTool table;
    table.InitSlots();
    table.m_places[4].toolNumber = 2;
    std::strcpy(table.m_places[4].name, "tool2");
    table.m_places[24].toolNumber = 1;
    std::strcpy(table.m_places[24].name, "other");  // a name the library does not know
    const std::string path = m_root + "/a.ct";
    ASSERT_EQ(table.Save(path), 1);
    std::ofstream(m_root + "/bad.ct") << "not a tool file";
    CToolLibraryEditor editor(*m_doc);
    editor.SelectTool(0);
    editor.PlaceTool(24);
    EXPECT_FALSE(editor.LoadToolFile(m_root + "/bad.ct"));
    EXPECT_NE(m_doc->m_pCutter, nullptr);
    ASSERT_TRUE(editor.LoadToolFile(path));
    EXPECT_EQ(editor.SlotToolNo(4), 2);
    EXPECT_EQ(m_doc->m_pPocket[4]->m_toolNumber, 2);
    EXPECT_EQ(m_doc->m_pCutter, nullptr);
}

TEST_F(ToolLibraryEditorTest, EveryRecordTheDocumentNamesIsPreparedAndReplacedOnesLastAsLongAsTheEditor) {
    Library(2);
    CMillingCutter* old = m_doc->m_toolLibrary.m_tools[0].get();
    std::vector<const CMillingCutter*> prepared;
    {
        CToolLibraryEditor editor(*m_doc);
        editor.SetToolPreparer([&](CMillingCutter& tool) { prepared.push_back(&tool); });
        editor.SelectTool(1);
        editor.PlaceTool(24);
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(prepared[0], m_doc->m_pCutter);
        prepared.clear();
        editor.Commit();
        // OK prepares the whole library: a program's tool change may name any of its records.
        EXPECT_EQ(prepared.size(), 3u);  // the spindle's again and both tools
        EXPECT_EQ(m_doc->m_toolLibrary.m_tools.size(), 2u);
        EXPECT_NE(m_doc->m_toolLibrary.m_tools[0].get(), old);
        // The replaced record is still there (read under ASan) until the editor goes.
        EXPECT_EQ(old->m_toolNumber, 1);
    }
}

}  // namespace
