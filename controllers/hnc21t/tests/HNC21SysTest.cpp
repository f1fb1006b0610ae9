// The HNC-21T window, hidden on the test display: power and the screen's panels, positions, the
// reference flags, the close key and the keys that never close it, the keys' dispatch to the
// active menu manager, the screen services over the window's panels, the main and AUTO menus on
// the window's pages.
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "common/IniFile.h"
#include "controllers/hnc21t/menus/HNC21MngAuto.h"
#include "controllers/hnc21t/menus/HNC21MngPLC.h"
#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"
#include "controllers/hnc21t/tests/HncWindowFixture.h"
#include "controllers/hnc21t/gui/LumoHandWheel_HNC21T.h"
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"
#include "controllers/hnc21t/pages/gui/HNC21PageEdit.h"
#include "controllers/hnc21t/pages/gui/HNC21PageMnt.h"
#include "controllers/hnc21t/pages/gui/HNC21PageToolTable.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgFilePage.h"
#include "controllers/hnc21t/params/gui/HncParamPagesGui.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/translator/Hnc21tMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "common/AppGlobals.h"
#include "state/ControllerGlobals.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what reaches it.
class RecordingManager : public CHNC21MenuManager {
public:
    explicit RecordingManager(std::vector<std::string>& log) : m_log(log) {}
    void ShowPages() override { m_log.push_back("refresh"); }
    void ShowMenu() override { m_log.push_back("menu"); }
    void OnChar(char c) override { m_log.push_back(std::string("char ") + c); }
    void OnPageUp() override { m_log.push_back("pgup"); }
    void OnEnter() override { m_log.push_back("enter"); }
    void OnSoftKey(int n) override { m_log.push_back("F" + std::to_string(n + 1)); }

private:
    std::vector<std::string>& m_log;
};

class HNC21SysTest : public HncWindowFixture {
protected:
    RecordingManager* Record(int selector) {
        auto manager = std::make_unique<RecordingManager>(m_log);
        RecordingManager* raw = manager.get();
        m_window->SetManager(selector, std::move(manager));
        return raw;
    }

    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(HNC21SysTest, PowerOffLeavesOnlyTheFrontAndItsKeys) {
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.BackgroundId(), 20902);
    EXPECT_TRUE(w.MenuPanel()->isVisible());
    EXPECT_TRUE(w.StatePanel()->isVisible());
    std::array<std::string, 20> rows{};
    rows[0] = "a", rows[2] = "b";
    w.ShowSubmenu(0, rows);
    EXPECT_TRUE(w.Submenu()->isVisible());
    w.Pages()[0]->show();

    m_common.SetPowerOn(0);
    w.SetNcPower(0);
    EXPECT_EQ(w.BackgroundId(), 20901);
    for (QWidget* page : w.Pages()) EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(w.Submenu()->isVisible());
    EXPECT_FALSE(w.MenuPanel()->isVisible());
    EXPECT_FALSE(w.InfoPanel()->isVisible());
    EXPECT_FALSE(w.StatePanel()->isVisible());
    EXPECT_FALSE(w.SummaryPanel()->isVisible());
    EXPECT_TRUE(w.Key(20316)->isVisible());
    EXPECT_TRUE(w.Key(20365)->isVisible());

    m_common.SetPowerOn(1);
    w.SetNcPower(1);
    EXPECT_TRUE(w.MenuPanel()->isVisible());
    EXPECT_TRUE(w.SummaryPanel()->isVisible());
    EXPECT_EQ(w.BackgroundId(), 20902);

    // Switched off in the AUTO menu at its restart question, showing the distance to go: it
    // comes back on the main menu with the command position and no question.
    w.OnMdiKey(20316);  // F1 AUTO
    w.SetDisplayValue(2);
    w.ShowMessage("?");
    m_common.SetPowerOn(0);
    w.SetNcPower(0);
    m_common.SetPowerOn(1);
    w.SetNcPower(1);
    EXPECT_EQ(w.ActiveManager(), 0);
    EXPECT_EQ(w.MenuPanel()->Label(0)->GetText(), kt::Utf8ToCp936("自动\n加工\nF1"));
    EXPECT_EQ(w.InfoPanel()->Title()->GetText(), kt::Utf8ToCp936("主菜单:"));
    EXPECT_EQ(w.InfoPanel()->Message()->GetText(), "");
    EXPECT_EQ(w.PositionKind(), 0);
    EXPECT_EQ(w.StatePanel()->Field(20400)->GetText(), kt::Utf8ToCp936("机床指令坐标"));
}

TEST_F(HNC21SysTest, SelectorsWithoutAManagerStillUpdateThePanels) {
    CHNC21Sys& w = *m_window;
    Record(7);
    w.SetActiveManager(7);
    w.RefreshScreen();
    EXPECT_EQ(m_log, std::vector<std::string>{"refresh"});
    m_log.clear();
    for (int selector : {3, 5, 6}) {
        w.SetActiveManager(selector);
        w.PushPosition({10.0, 0.0, 20.0});
        w.SetWorkPosition({12.5, 0.0, -3.0});
        w.OnMdiKey(20330);
        w.OnMdiKey(20365);
        w.OnPcKey({Qt::Key_A, false, false});
        EXPECT_TRUE(m_log.empty()) << selector;
        EXPECT_EQ(w.StatePanel()->Field(20402)->GetText(), "   20.000") << selector;
        EXPECT_EQ(w.StatePanel()->Field(20404)->GetText(), "   20.000") << selector;
    }
    // The Upper key works with no manager.
    w.OnMdiKey(20364);
    EXPECT_EQ(w.UpperFlag(), 1);
}

// A played block leaves its words in the state; the run's next position shows them with the
// program's name, S at the spindle override while the program runs.
TEST_F(HNC21SysTest, TheStatePanelShowsTheWordsOfThePlayedBlock) {
    CHNC21Sys& w = *m_window;
    CLumoCLFCommand_HNC21T::point p(40, 26.0, 0.0, 2.0);
    p.m_fFeed = 120.0f;
    p.m_fSpeed = 600.0f;
    p.m_cTool = 1;
    p.m_cXOffsetNo = 1;
    p.m_nM = 3;
    m_hnc->TakeBlockState(p);
    m_hnc->m_runProgramName = "O0001.cnc";
    m_hnc->m_spindleOverride = 50;
    g_RunFlag = 1;
    w.PushPosition({26.0, 0.0, 2.0});
    const auto field = [&w](int id) { return w.StatePanel()->Field(id)->GetText(); };
    EXPECT_EQ(field(20406), "120");
    EXPECT_EQ(field(20408), "300");
    EXPECT_EQ(field(20415), "M03");
    EXPECT_EQ(field(20416), "T0101");
    EXPECT_EQ(field(20398), "O0001.cnc");
    // The run's end.
    CMachiningDocument::GetWindowRunHub(WINDOW_HNC)->RunStopped();
    EXPECT_EQ(field(20408), "0");
    EXPECT_EQ(field(20406), "120");
    // The emergency stop takes S to 0 at once, the run's end report not waited for.
    m_common.SetPowerOn(1);
    w.SetNcPower(1);
    g_RunFlag = 1;
    w.PushPosition({26.0, 0.0, 2.0});
    ASSERT_EQ(field(20408), "300");
    w.ClickPanelKey(hnc21t::kKeyEmergencyStop);
    EXPECT_EQ(field(20408), "0");
    g_RunFlag = 0;
}

// Every mode's name shows whole in the summary strip, the run state's beside it too, and the
// state panel's block number follows the executing line.
TEST_F(HNC21SysTest, TheStripShowsWholeModeNamesAndThePanelTheExecutingBlock) {
    CHNC21Sys& w = *m_window;
    CHNC21SummPanel* strip = w.SummaryPanel();
    // The text's first and last pixel, centred in its field, are that field's own on the strip.
    const auto showsWhole = [strip](CColorStaticST* field) {
        const int advance = QFontMetrics(field->font()).horizontalAdvance(field->text());
        const QRect r = field->contentsRect().translated(field->pos());
        const int left = r.center().x() - advance / 2, y = r.center().y();
        return advance <= r.width() && strip->childAt(left, y) == field && strip->childAt(left + advance - 1, y) == field;
    };
    CColorStaticST* mode = strip->Mode();
    for (const auto& [key, name] : {std::pair{hnc21t::kKeyAuto, "加工方式:自动"}, {hnc21t::kKeySingleBlock, "加工方式:单段"},
                                    {hnc21t::kKeyJog, "手动"}, {hnc21t::kKeyRef, "回零"}}) {
        w.ClickPanelKey(key);
        EXPECT_EQ(mode->GetText(), kt::Utf8ToCp936(name));
        EXPECT_TRUE(showsWhole(mode)) << name;
        EXPECT_TRUE(showsWhole(strip->RunState())) << name;
    }

    g_HncRunBuffer.SetText("%1\nG00 X40 Z2\nM30\n");
    const auto block = [&w] { return w.StatePanel()->Field(20399)->GetText(); };
    CMachiningDocument::GetWindowRunHub(WINDOW_HNC)->SetProgramLine(2);
    EXPECT_EQ(block(), "L00002");
    w.ShowExecutingBlock(-2);
    EXPECT_EQ(block(), "L00000");
    g_HncRunBuffer.Clear();
}

// Alarms on the HNC-21T's own screen: the run state reads "急停" while the emergency stop is
// pressed and "出错" while an alarm stands, whose number and text the information strip shows;
// an over-travel of the machining view stands while the axis is beyond its end.
TEST_F(HNC21SysTest, TheScreenShowsTheEmergencyStopAndTheOverTravelAlarm) {
    CHNC21Sys& w = *m_window;
    CColorStaticST* runState = w.SummaryPanel()->RunState();
    CColorStaticST* message = w.InfoPanel()->Message();
    EXPECT_EQ(runState->GetText(), kt::Utf8ToCp936("运行正常"));
    IRunHub* hub = CMachiningDocument::GetWindowRunHub(WINDOW_HNC);
    ASSERT_NE(hub, nullptr);
    hub->OverTravel(2, 1);
    EXPECT_EQ(runState->GetText(), kt::Utf8ToCp936("出错"));
    EXPECT_EQ(message->GetText(), kt::Utf8ToCp936("0020H Z轴正向超程"));
    hub->OverTravel(0, -1);
    EXPECT_EQ(message->GetText(), kt::Utf8ToCp936("0020H Z轴正向超程  0021H X轴负向超程"));
    hub->OverTravel(2, 0);
    hub->OverTravel(0, 0);
    EXPECT_EQ(runState->GetText(), kt::Utf8ToCp936("运行正常"));
    EXPECT_EQ(message->GetText(), "");
    w.ClickPanelKey(hnc21t::kKeyEmergencyStop);
    EXPECT_EQ(runState->GetText(), kt::Utf8ToCp936("急停"));
    w.ClickPanelKey(hnc21t::kKeyEmergencyStop);
    EXPECT_EQ(runState->GetText(), kt::Utf8ToCp936("运行正常"));
}

TEST_F(HNC21SysTest, ReferencedFlagsTakeZeroOrOneAndPushesKeepTheLastTwo) {
    CHNC21Sys& w = *m_window;
    w.SetXReferenced(2);
    EXPECT_EQ(w.XReferenced(), 0);
    w.SetXReferenced(1);
    w.SetXReferenced(1);
    EXPECT_EQ(w.XReferenced(), 1);
    w.SetZReferenced(-1);
    EXPECT_EQ(w.ZReferenced(), 0);

    const CHNC21Sys::Vec3 a{1.0, 2.0, 3.0}, b{4.0, 5.0, 6.0};
    w.PushPosition(a);
    w.PushPosition(b);
    EXPECT_EQ(w.PreviousPosition(), a);
    EXPECT_EQ(w.CurrentPosition(), b);
    // The state's current position follows the tool's machine position.
    w.SetMachinePosition({340.0, 0.0, 400.0});
    const StatePositions p = m_hnc->GetPositions();
    EXPECT_EQ(p.absolute[0], 340.0);
    EXPECT_EQ(p.absolute[2], 400.0);
}

TEST_F(HNC21SysTest, EnterAndEscNeverCloseTheWindowAndTheCloseKeyHidesIt) {
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), 0);
    w.CloseKey()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CHNC21Sys::Instance(), &w);
}

TEST_F(HNC21SysTest, KeysReachTheActiveManager) {
    CHNC21Sys& w = *m_window;
    Record(4);
    Record(7);
    w.SetActiveManager(4);
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.OnMdiKey(20330);
    w.OnMdiKey(20364);
    // The Upper lamp is on.
    const QImage lit = kt::LoadBitmapImage(20145).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(lit.isNull());
    EXPECT_EQ(w.Key(20364)->StateBitmap(CBitmapButton::kNormal).toImage().convertToFormat(QImage::Format_ARGB32), lit);
    w.OnMdiKey(20330);
    w.OnMdiKey(20364);
    w.OnMdiKey(20330);
    EXPECT_EQ(m_log, (std::vector<std::string>{"char M", "char D", "char M"}));
    m_log.clear();
    // Page up: not for the main manager; for the PLC one.
    w.SetActiveManager(0);
    w.OnMdiKey(20356);
    EXPECT_TRUE(m_log.empty());
    w.SetActiveManager(7);
    w.OnMdiKey(20356);
    EXPECT_EQ(m_log, std::vector<std::string>{"pgup"});
    m_log.clear();
    // A soft key, then the menu and the screen are redrawn.
    w.SetActiveManager(4);
    w.OnMdiKey(20325);
    EXPECT_EQ(m_log, (std::vector<std::string>{"F10", "menu", "refresh"}));
    m_log.clear();
    // The PC keyboard: Shift+2 and Shift+8, a Tab the window keeps, F1.
    QTest::keyClick(&w, Qt::Key_At, Qt::ShiftModifier);
    QTest::keyClick(&w, Qt::Key_Asterisk, Qt::ShiftModifier);
    QTest::keyClick(&w, Qt::Key_Tab);
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"char 2", "char *", "F1", "menu", "refresh"}));
}

TEST_F(HNC21SysTest, ScreenServicesOverThePanels) {
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // An empty message clears the line and its highlight.
    CColorStaticST* message = w.InfoPanel()->Message();
    w.ShowMessage("x");
    EXPECT_EQ(message->CurrentBkColor(), kt::RGB(0, 0, 255));
    w.ShowMessage("");
    EXPECT_EQ(message->GetText(), "");
    EXPECT_NE(message->CurrentBkColor(), kt::RGB(0, 0, 255));
    // A three-character prompt still gets 60 pixels.
    w.SetInputPrompt("abc");
    EXPECT_EQ(w.InfoPanel()->Title()->width(), 60);
    // The access code of config.ini, trailing blanks taken, a leading one not.
    w.SetInputText("961  ", 1);
    EXPECT_EQ(w.CheckAccessCode(), 1);
    EXPECT_EQ(m_hnc->m_passwordOk, 1);
    w.SetInputText(" 961", 1);
    EXPECT_EQ(w.CheckAccessCode(), 0);
    EXPECT_EQ(m_hnc->m_passwordOk, 0);
    // A four-row submenu over F10: 68 high, right edge on the state panel, bottom level with it.
    std::array<std::string, 20> rows{};
    for (int i = 0; i < 4; ++i) rows[size_t(2 * i)] = "row", rows[size_t(2 * i + 1)] = "F" + std::to_string(i + 1);
    w.ShowSubmenu(9, rows);
    const QRect box = w.Submenu()->geometry();
    EXPECT_EQ(box.height(), 68);
    EXPECT_EQ(box.right() + 1, w.StatePanel()->geometry().left());
    EXPECT_EQ(box.bottom(), w.StatePanel()->geometry().bottom());
    // Setting the work origin's X asks for one frame.
    w.SetWorkOriginAxis(60.0, 0);
    EXPECT_EQ(w.FrameRequests(), 1);
}

// The window's set-up gives the machining document the lathe's frame, and the screen's origins
// are shown from that frame's display origin.
TEST_F(HNC21SysTest, TheSetUpGivesTheDocumentTheLathesFrame) {
    m_window.reset();
    QuietDocument doc;
    ASSERT_EQ(CMachiningDocument::Current(), &doc);
    doc.SetWorkOrigin(-380, -190, 0);
    SetCurrentMachineKind(MACHINE_HNC21T);
    m_window = std::make_unique<CHNC21Sys>();
    ASSERT_TRUE(doc.HasLatheGeometry());
    EXPECT_EQ(doc.TravelMax(0), 360.0);
    EXPECT_EQ(doc.TravelMax(2), 800.0);
    const auto& tool = doc.m_translator.m_ptCurrent;
    EXPECT_NEAR(tool[0], 230.0, 5.0);
    EXPECT_NEAR(tool[2], 510.0, 5.0);
    EXPECT_EQ(doc.m_vWorkOrigin, (CMachiningDocument::Vec3{300, 0, 380}));
    EXPECT_EQ(doc.m_vToolOffset, (CMachiningDocument::Vec3{300, 0, 380}));
    hnc21t::Vec3 shown{};
    m_window->GetWorkOriginDisplay(shown);
    EXPECT_EQ(shown, (hnc21t::Vec3{60, 0, -220}));
    m_window.reset();
    SetCurrentMachineKind(MACHINE_NONE);
}

// The lab's HNC-21T unit makes the window hidden and switched off, the lab's debug command shows
// it at its point, and the unit's removal hides it again.
TEST_F(HNC21SysTest, TheLabUnitMakesShowsAndHidesTheWindow) {
    m_window.reset();
    CHNC21Sys::RegisterLabFactory();
    auto unit = std::make_unique<CEDeviceSystemHNC21T>();
    unit->OpenPanel();
    CHNC21Sys* window = CHNC21Sys::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetSystemElement(), unit.get());
    EXPECT_EQ(GetCurrentMachineKind(), MACHINE_HNC21T);
    EXPECT_EQ(window->IsPowered(), 0);
    // What the lab view's 9205 does with it.
    CLabControllerWindow* lab = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kHnc21T);
    ASSERT_EQ(lab, window);
    lab->ShowAt(100, 80);
    lab->SetPower(0);
    lab->Refresh();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(100, 80));
    EXPECT_FALSE(window->MenuPanel()->isVisible());
    unit.reset();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetSystemElement(), nullptr);
    delete window;
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kHnc21T), nullptr);
    CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, nullptr);
}

// The operator panel's keys on the front: a powered window comes up in REF with its lamp lit,
// a click on a key lights its own lamp, and the run of kind 8 reports to this window's hub even
// with another controller's hub registered.
TEST_F(HNC21SysTest, TheOperatorPanelKeysActAndTheRunReportsToThisWindow) {
    struct Document : CMachiningDocument {
        void LoadRunProgram(int) override {}
        void ReportRunMessage(const std::string& text, bool statusPane, bool) override {
            if (statusPane) report = text;
        }
        std::string report;
    };
    m_window.reset();
    Document doc;
    CIdleRunHub other;
    CMachiningDocument::SetRunHub(WINDOW_SINUMERIK, &other);
    SetCurrentMachineKind(MACHINE_HNC21T);
    m_window = std::make_unique<CHNC21Sys>();
    CHNC21Sys& w = *m_window;
    ASSERT_NE(w.Key(hnc21t::kKeyCycleStart), nullptr);
    EXPECT_EQ(g_OperatingMode.load(), hnc21t::kModeRef);
    EXPECT_TRUE(w.Panel().Lamp(hnc21t::kKeyRef));
    // The over-travel text of the run before goes with the next mode.
    doc.report = "X over travel!";
    QTest::mouseClick(w.Key(hnc21t::kKeyJog), Qt::LeftButton);
    EXPECT_EQ(doc.report, "");
    EXPECT_EQ(g_OperatingMode.load(), hnc21t::kModeJog);
    EXPECT_TRUE(w.Panel().Lamp(hnc21t::kKeyJog));
    EXPECT_FALSE(w.Panel().Lamp(hnc21t::kKeyRef));

    // Each override key shows its own percentage beside its icon: feed, rapid, spindle.
    const int step = m_hnc->m_config.rateStep;
    const auto percent = [&w](int id) { return w.InfoPanel()->Field(id)->GetText(); };
    QTest::mouseClick(w.Key(hnc21t::kKeyFeedMinus), Qt::LeftButton);
    QTest::mouseClick(w.Key(hnc21t::kKeySpindlePlus), Qt::LeftButton);
    EXPECT_EQ(percent(20540), "%" + std::to_string(100 - step));
    EXPECT_EQ(percent(20541), "%100");
    EXPECT_EQ(percent(20542), "%" + std::to_string(100 + step));
    QTest::mouseClick(w.Key(hnc21t::kKeyFeed100), Qt::LeftButton);
    EXPECT_EQ(percent(20540), "%100");

    IRunHub* hub = doc.RunHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(hub, &other);
    EXPECT_EQ(hub, CMachiningDocument::GetWindowRunHub(WINDOW_HNC));
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    w.ClickPanelKey(hnc21t::kKeyCycleStart);  // refused in JOG: nothing lit
    EXPECT_FALSE(w.Panel().Lamp(hnc21t::kKeyCycleStart));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    hub->RunStopped();
    EXPECT_TRUE(w.Panel().Lamp(hnc21t::kKeyFeedHold));

    m_window.reset();
    EXPECT_EQ(CMachiningDocument::GetWindowRunHub(WINDOW_HNC), nullptr);
    CMachiningDocument::SetRunHub(WINDOW_SINUMERIK, nullptr);
    SetCurrentMachineKind(MACHINE_NONE);
}

namespace {

int g_translations = 0;
int CountTranslation(CMachiningDocument&) { return ++g_translations, 1; }
int g_loads = 0;
int LoadAsTheApplication() {
    ++g_loads;
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->CompileProgram();
    return 1;
}

// F4 of the main menu, then F2: the tool-offset table; a trial diameter typed into entry 0 sets
// its X offset from the tool's position and the cell shows it.
TEST_F(HNC21SysTest, ATrialDiameterOnTheToolOffsetTableSetsTheOffset) {
    QuietDocument doc;
    doc.SetWorkOrigin(300, 0, 380);
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The tool at X 50 (a radius) from the work origin, as the run reports it.
    w.PushPosition({50.0, 0.0, 10.0});
    const double x = w.CurrentPosition()[0];
    for (int key : {20319, 20317}) w.OnMdiKey(key);  // F4 F2
    QWidget* page = w.findChild<QWidget*>(QStringLiteral("hncPage20811"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    for (int i = 0; i < 4; ++i) w.OnMdiKey(20359);  // Right to the trial diameter
    w.OnMdiKey(20365);
    for (int i = 0; i < 5; ++i) w.OnMdiKey(20355);
    for (Qt::Key k : {Qt::Key_3, Qt::Key_0}) w.OnPcKey({k, false, false});
    w.OnMdiKey(20365);
    // The position is the tool's from the work origin: only the coordinate-setting zero is taken off.
    const double zero = m_hnc->m_g92[0];
    EXPECT_DOUBLE_EQ(m_hnc->m_trialDiameter[0], 30.0);
    EXPECT_DOUBLE_EQ(m_hnc->m_xOffset[0], 70.0);
    EXPECT_DOUBLE_EQ(m_hnc->m_xOffset[0], 2.0 * (x - zero) - 30.0);
    auto* table = dynamic_cast<CHNC21PageToolTable*>(page);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Cell(1, 0)->GetText(), kt::FormatFixed(2.0 * (x - zero) - 30.0, 3));
    EXPECT_EQ(table->Cell(5, 0)->GetText(), "30.000");
    w.OnMdiKey(20325);  // F10
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(w.ActiveManager(), 4);
}

}  // namespace

// The soft keys through the window: AUTO, the disk program source, the file page listing the
// program folder's programs, Enter making the first one the program the application runs, the
// monitor page listing its blocks, and the restart recompiling it.
TEST_F(HNC21SysTest, AutoChoosesAProgramOnTheFilePageAndTheMonitorPageListsIt) {
    m_window.reset();
    QuietDocument doc;
    SetCurrentMachineKind(MACHINE_HNC21T);
    const KindTranslator previous = SetKindTranslator(MACHINE_HNC21T, &CountTranslation);
    SetCheckNcFileHook(&LoadAsTheApplication);
    Write(InBin("HNC21/O0001.cnc"), "%0001\nG00 X50 Z2 ;start\nG01 Z-20 F100\nM30\n");
    int index = -1;
    std::string msg;
    ASSERT_EQ(m_hnc->CreateProgram("O0001", index, msg), 1) << msg;
    m_window = std::make_unique<CHNC21Sys>();
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    g_loads = g_translations = 0;
    const auto label = [&w](int n) { return w.MenuPanel()->Label(n)->GetText(); };

    EXPECT_TRUE(w.MonitorPage()->isVisible());
    w.OnMdiKey(20316);  // F1 AUTO
    EXPECT_EQ(w.ActiveManager(), 1);
    EXPECT_EQ(label(1), "");
    w.OnMdiKey(20316);  // F1 program source
    EXPECT_TRUE(w.Submenu()->isVisible());
    w.OnMdiKey(20316);  // F1 disk program
    EXPECT_TRUE(w.ProgramFilePage()->isVisible());
    EXPECT_FALSE(w.MonitorPage()->isVisible());
    EXPECT_EQ(w.ProgramFilePage()->Cell(0, 0)->GetText(), "O0001.cnc");
    w.OnMdiKey(20365);  // Enter
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(g_translations, 1);
    EXPECT_EQ(g_WorkFilePath, InBin("HNC21/O0001.cnc"));
    EXPECT_TRUE(w.MonitorPage()->isVisible());
    EXPECT_FALSE(w.ProgramFilePage()->isVisible());
    EXPECT_EQ(w.MonitorPage()->Control(20440)->GetText(), "O0001.cnc");
    EXPECT_EQ(g_HncRunBuffer.GetLineCount(), 5);
    EXPECT_EQ(w.SummaryPanel()->CurrentBlock()->GetText(), "%0001");
    EXPECT_EQ(label(3), kt::Utf8ToCp936("重新\n运行\nF4"));

    // The run's executing line moves the current block; the restart puts it back and translates.
    w.ShowExecutingBlock(2);
    EXPECT_EQ(w.MonitorPage()->BlockList()->CurrentLine(), 2);
    w.OnMdiKey(20319);  // F4
    EXPECT_NE(w.InfoPanel()->Message()->GetText(), "");
    w.OnPcKey({Qt::Key_Y, false, false});
    EXPECT_EQ(w.MonitorPage()->BlockList()->CurrentLine(), 0);
    EXPECT_EQ(g_translations, 2);

    // A program the check refuses is the run program all the same: the strip and the list show
    // its first line, not the line the run before stopped on.
    Write(InBin("HNC21/O0002.cnc"), "%0002\nWHILE #1>0\nM30\n");
    ASSERT_EQ(m_hnc->CreateProgram("O0002", index, msg), 1) << msg;
    w.ShowExecutingBlock(2);
    SetCheckNcFileHook([] { return 0; });
    for (int key : {20316, 20316}) w.OnMdiKey(key);  // F1 F1: disk program
    w.OnMdiKey(20361);                               // Down
    w.OnMdiKey(20365);                               // Enter
    EXPECT_EQ(m_hnc->m_runProgramName, "O0002.cnc");
    EXPECT_EQ(w.SummaryPanel()->CurrentBlock()->GetText(), "%0002");
    EXPECT_EQ(w.MonitorPage()->BlockList()->CurrentLine(), 0);
    EXPECT_EQ(w.MonitorPage()->Control(20440)->GetText(), "O0002.cnc");

    w.OnMdiKey(20325);  // F10 back to the main menu
    EXPECT_EQ(w.ActiveManager(), 0);
    EXPECT_EQ(label(0), kt::Utf8ToCp936("自动\n加工\nF1"));

    m_window.reset();
    SetCheckNcFileHook(nullptr);
    SetKindTranslator(MACHINE_HNC21T, previous);
    SetCurrentMachineKind(MACHINE_NONE);
}

// A fresh installation has chosen no program: the window opened makes the first listed, the shipped
// demonstration, the one AUTO runs. A program chosen before stays, and a run keeps what it plays.
TEST_F(HNC21SysTest, OpenedWithNoProgramChosenTheFirstListedIsTheOneAutoRuns) {
    m_window.reset();
    SetCurrentMachineKind(MACHINE_HNC21T);
    const KindTranslator previous = SetKindTranslator(MACHINE_HNC21T, &CountTranslation);
    SetCheckNcFileHook(&LoadAsTheApplication);
    int index = -1;
    std::string msg;
    for (const char* name : {"O0001", "O0002"}) {
        Write(InBin(std::string("HNC21/") + name + ".cnc"), std::string("%") + (name + 1) + "\nG00 X50 Z2\nM30\n");
        ASSERT_EQ(m_hnc->CreateProgram(name, index, msg), 1) << msg;
    }
    m_window = std::make_unique<CHNC21Sys>();
    struct Case {
        int chosen;  // -1: none
        int running;
        const char* run;
    };
    for (const Case& c : {Case{-1, 0, "O0001.cnc"}, Case{1, 0, "O0002.cnc"}, Case{-1, 1, ""}}) {
        SCOPED_TRACE(c.chosen * 10 + c.running);
        m_hnc->m_runProgramName.clear();
        if (c.chosen >= 0) m_hnc->SelectProgram(c.chosen);
        g_WorkFilePath.clear();
        g_RunFlag = c.running;
        m_window->Open();
        g_RunFlag = 0;
        EXPECT_EQ(m_hnc->m_runProgramName, c.run);
        // Only the window's own choice takes the work file.
        EXPECT_EQ(g_WorkFilePath, c.chosen < 0 && *c.run ? InBin(std::string("HNC21/") + c.run) : std::string());
        m_window->hide();
    }
    m_window.reset();
    SetCheckNcFileHook(nullptr);
    SetKindTranslator(MACHINE_HNC21T, previous);
    SetCurrentMachineKind(MACHINE_NONE);
}

// One position report of a run, as the run sends it: the tool at X 80 Z 20 from the work zero,
// on its way to X 52 Z 2. Command and actual read the same in each frame, the machine read-outs of
// the state panel and the monitor page agree and count from the reference point as the work
// zero's read-out does, the distance to go counts to the move's end, and "X坐标置零" and
// "Z坐标置零" zero the relative read-outs of both kinds.
TEST_F(HNC21SysTest, TheReadOutsOfAMoveAgreeInEveryFrame) {
    m_window.reset();
    QuietDocument doc;
    SetCurrentMachineKind(MACHINE_HNC21T);
    m_window = std::make_unique<CHNC21Sys>();
    CHNC21Sys& w = *m_window;
    // The lathe's set-up: reference point X 270 Z 600, work zero X 300 Z 380 (X 60 Z -220 from it).
    ASSERT_EQ(doc.m_vWorkOrigin, (CMachiningDocument::Vec3{300, 0, 380}));
    w.SetMachinePosition({300.0, 0.0, 380.0});
    w.PushPosition({0.0, 0.0, 0.0});
    w.SetWorkPosition({0.0, 0.0, 0.0});
    EXPECT_EQ(w.StatePanel()->Field(20402)->GetText(), w.StatePanel()->Field(20411)->GetText());
    EXPECT_EQ(w.StatePanel()->Field(20404)->GetText(), w.StatePanel()->Field(20413)->GetText());
    EXPECT_EQ(w.StatePanel()->Field(20411)->GetText(), "   60.000");

    w.SetMachinePosition({340.0, 0.0, 400.0});
    w.PushPosition({40.0, 0.0, 20.0});
    w.SetWorkPosition({26.0, 0.0, 2.0});
    const auto shown = [&w] {
        return std::array<std::string, 2>{w.StatePanel()->Field(20402)->GetText(), w.StatePanel()->Field(20404)->GetText()};
    };
    const auto text = [](double v) { return kt::FormatText("%9.3f", {v}); };
    const std::array<std::string, 2> machine{text(140.0), text(-200.0)};
    const std::array<std::string, 2> work{text(80.0), text(20.0)};
    const std::array<std::string, 2> relative = work;  // the relative zero starts on the work zero
    struct Case {
        int kind, system;
        std::array<std::string, 2> expected;
    };
    for (const Case& c : {Case{0, 0, machine}, Case{1, 0, machine}, Case{0, 1, work}, Case{1, 1, work},
                          Case{0, 2, relative}, Case{1, 2, relative}, Case{2, 0, {text(28.0), text(18.0)}}}) {
        w.SetDisplayValue(c.kind);
        w.SetCoordSystem(c.system);
        EXPECT_EQ(shown(), c.expected) << "kind " << c.kind << " system " << c.system;
    }
    EXPECT_EQ(w.MonitorPage()->Control(20431)->GetText(), machine[0]);
    EXPECT_EQ(w.MonitorPage()->Control(20433)->GetText(), machine[1]);
    EXPECT_EQ(w.MonitorPage()->Control(20436)->GetText(), text(28.0));
    EXPECT_EQ(w.MonitorPage()->Control(20438)->GetText(), text(18.0));

    for (int key : {20320, 20316, 20320, 20317}) w.OnMdiKey(key);  // F5 F1, F5 F2
    for (int kind : {0, 1}) {
        w.SetDisplayValue(kind);
        w.SetCoordSystem(2);
        EXPECT_EQ(shown(), (std::array<std::string, 2>{text(0.0), text(0.0)})) << "kind " << kind;
    }
    m_window.reset();
    SetCurrentMachineKind(MACHINE_NONE);
}

// A relative X typed shows on the state panel as typed, in the relative system, whether the
// actual or the command position is shown; the command position's tool offset (an X offset of
// -600 made 25.5 read 625.5) is no part of it. The display switch rewrites the state panel's and
// the monitor page's titles.
TEST_F(HNC21SysTest, ARelativeValueTypedShowsOnTheStatePanel) {
    m_window.reset();
    QuietDocument doc;
    m_window = std::make_unique<CHNC21Sys>();
    CHNC21Sys& w = *m_window;
    w.PushPosition({40.0, 0.0, 10.0});
    m_hnc->m_xOffsetNumber = 1;
    m_hnc->m_xOffset[1] = -600.0;
    const struct {
        int kind, key;  // the display value and its row's key
        const char* title;
    } kinds[] = {{1, 20317, "相对实际坐标"}, {0, 20316, "相对指令坐标"}};
    for (const auto& k : kinds) {
        for (int key : {20324, 20317, k.key}) w.OnMdiKey(key);  // F9 F2, then the kind's row
        EXPECT_EQ(w.PositionKind(), k.kind);
        for (int key : {20320, 20318}) w.OnMdiKey(key);  // F5 F3: set X
        EXPECT_TRUE(w.InfoPanel()->Input()->isVisibleTo(&w));
        for (Qt::Key c : {Qt::Key_2, Qt::Key_5, Qt::Key_Period, Qt::Key_5}) w.OnPcKey({c, false, false});
        w.OnMdiKey(20365);
        EXPECT_EQ(w.CoordinateSystem(), 2);
        EXPECT_EQ(w.StatePanel()->Field(20402)->GetText(), "   25.500") << k.kind;
        EXPECT_EQ(w.StatePanel()->Field(20400)->GetText(), kt::Utf8ToCp936(k.title));
        EXPECT_EQ(w.MonitorPage()->Control(20443)->GetText(), kt::Utf8ToCp936(k.title));
        EXPECT_EQ(w.MonitorPage()->Control(k.kind == 1 ? 20464 : 20457)->GetText(), "   25.500") << k.kind;
        EXPECT_FALSE(w.InfoPanel()->Input()->isVisibleTo(&w));
    }
    m_window.reset();
}

TEST_F(HNC21SysTest, TheParameterAndPlcMenusShowTheirPagesInTheWindow) {
    Write(InData("machine.ini"), "[MACHINE]\nNUM=1\nNAME1=diameter\nVALUE1=1\n[AXIS0]\nNUM=2\nNAME1=name\nVALUE1=X\n");
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto type = [&w](const char* text) {
        for (const char* c = text; *c; ++c) w.SendCharToMenu(*c);
    };
    w.OnMdiKey(20325);  // F10 extended menu
    w.OnMdiKey(20318);  // F3 parameters
    ASSERT_EQ(w.ActiveManager(), 8);
    w.OnMdiKey(20318);  // F3 password
    type("961");
    w.OnMdiKey(20365);
    EXPECT_EQ(w.GetInputText(), kt::Utf8ToCp936("口令正确"));
    w.OnMdiKey(20316);  // F1 groups
    w.OnMdiKey(20317);  // F2 axis parameters
    w.OnMdiKey(20365);  // axis 0
    EXPECT_TRUE(w.MachineParamPage()->isVisible());
    EXPECT_FALSE(w.MonitorPage()->isVisible());
    EXPECT_EQ(w.MachineParamPage()->NameCell(0)->GetText(), "name");
    EXPECT_EQ(w.MachineParamPage()->ValueCell(0)->GetText(), "X");
    // Back to idle, a backup under a new name, listed on the load page.
    w.OnMdiKey(20325);
    w.OnMdiKey(20325);
    w.OnMdiKey(20325);
    w.OnMdiKey(20322);  // F7
    type("y");
    w.OnMdiKey(20365);
    EXPECT_EQ(w.GetInputText(), kt::Utf8ToCp936("备份完毕！"));
    w.OnMdiKey(20323);  // F8
    type("Y");
    EXPECT_TRUE(w.ParamLoadPage()->isVisible());
    EXPECT_EQ(w.ParamLoadPage()->Cell(0, 0)->GetText(), "OPARA.BAP");
    EXPECT_EQ(w.ParamLoadPage()->Cell(0, 1)->GetText(), "19K");
    w.OnMdiKey(20365);
    EXPECT_TRUE(w.ParamLoadPage()->isVisible());  // the load takes its half second first
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ParamLoadPage()->isVisible(); }, 10000));
    EXPECT_TRUE(w.MonitorPage()->isVisible());

    // Out, into the PLC menu: the I/O page, and a register view F10 leaves.
    w.OnMdiKey(20325);
    ASSERT_EQ(w.ActiveManager(), 0);
    w.OnMdiKey(20316);  // F1 PLC
    ASSERT_EQ(w.ActiveManager(), 7);
    w.OnMdiKey(20318);  // F3 input/output
    EXPECT_TRUE(w.PlcStatusPage()->isVisible());
    // Over the monitor page, which stays shown below it.
    QWidget* top = w.childAt(w.PlcStatusPage()->geometry().center());
    EXPECT_TRUE(top == w.PlcStatusPage() || w.PlcStatusPage()->isAncestorOf(top));
    EXPECT_TRUE(w.MonitorPage()->isVisible());
    // The Y grid whole, its bit 0 left of the state panel.
    const QWidget* yGrid = w.PlcStatusPage()->findChild<QWidget*>(QStringLiteral("hnc1714"));
    ASSERT_NE(yGrid, nullptr);
    EXPECT_LT(yGrid->mapTo(&w, QPoint(yGrid->width() - 1, 0)).x(), w.StatePanel()->x());
    w.OnMdiKey(20325);
    EXPECT_FALSE(w.PlcStatusPage()->isVisible());
    w.OnMdiKey(20319);  // F4 registers
    w.OnMdiKey(20316);  // F1 X
    EXPECT_TRUE(w.RegisterPage()->isVisible());
    EXPECT_FALSE(w.Submenu()->isVisible());
    w.OnMdiKey(20325);
    EXPECT_FALSE(w.RegisterPage()->isVisible());
    EXPECT_EQ(w.PlcMenu().State(), 0);
}

TEST_F(HNC21SysTest, TheShippedMachineParametersFillEveryGroup) {
    CIniFile ini(std::string(KT_DIST_DIR) + "/bin/hnc21mt/HNC21T/machine.ini");
    ASSERT_TRUE(ini.ReadFile());
    const auto rows = hnc21t::MachineParamRows(ini, 0, 0);
    EXPECT_EQ(rows[0].name, kt::Utf8ToCp936("直径/半径编程（1：直径，0：半径）"));
    EXPECT_EQ(rows[1].name, kt::Utf8ToCp936("公制/英制编程（1：公制，0：英制）"));
    EXPECT_EQ(rows[2].name, kt::Utf8ToCp936("是否采用断电保护机床位置（1：是，0：否）"));
    for (const auto& r : {rows[0], rows[1], rows[2]}) EXPECT_EQ(r.value, "1");
    for (int group = 0; group < hnc21t::kParamGroups; ++group) {
        const auto g = hnc21t::MachineParamRows(ini, group, 0);
        EXPECT_FALSE(g[0].name.empty()) << group;
        EXPECT_FALSE(g[0].value.empty()) << group;
    }
}

// The drawn hand wheel on the front jogs the axis the jog keys chose last, in JOG and INC, by the
// increment in INC; with the power off it turns and sends nothing.
TEST_F(HNC21SysTest, TheDrawnHandWheelJogsTheAxisTheJogKeysChose) {
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    CLumoHandWheel_HNC21T* wheel = w.HandWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->isVisible());
    std::vector<std::pair<int, long>> steps;
    wheel->SetStepSink([&steps](int axis, long amount) { steps.emplace_back(axis, amount); });
    const int half = wheel->width() / 2;
    const auto turnOneTick = [&] {
        // A tick clockwise on the screen from the wheel's right edge.
        const double a = -3.14159265358979 / 25.0;
        const QPoint from(2 * half - 2, half), to(half + int((half - 2) * std::cos(a)), half - int((half - 2) * std::sin(a)));
        QTest::mousePress(wheel, Qt::LeftButton, {}, from);
        QTest::mouseMove(wheel, to);
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, to);
    };
    w.ClickPanelKey(hnc21t::kKeyInc);
    w.ClickPanelKey(hnc21t::kKeyInc01);
    const struct {
        int key, axis;
    } keys[] = {{hnc21t::kKeyZMinus, 2}, {hnc21t::kKeyXPlus, 0}, {hnc21t::kKeyZPlus, 2}};
    for (const auto& k : keys) {
        w.Panel().Jog(k.key, 1);
        w.Panel().Jog(k.key, 0);
        steps.clear();
        turnOneTick();
        ASSERT_EQ(steps.size(), 1u) << k.key;
        EXPECT_EQ(steps[0].first, k.axis) << k.key;
        EXPECT_EQ(steps[0].second, 100) << "one step of 0.1 mm";
    }
    m_hnc->SetNcPower(0);
    steps.clear();
    turnOneTick();
    EXPECT_TRUE(steps.empty());
    m_hnc->SetNcPower(1);
}
