// An AUTO run of the shipped lathe program on its own thread, with the FANUC 0i T unit itself as
// the run's hub and display, the GUI thread serving the run's posts in order between its events.
// The posts wait in a queue of our own (Qt's event queue is not instrumented), so that the
// ThreadSanitizer build (build/tsan) sees the hand-over.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/Fanuc0iCheckPage.h"
#include "controllers/fanuc0i/Fanuc0iOffsetPage.h"
#include "controllers/fanuc0i/Fanuc0iPageOft.h"
#include "controllers/fanuc0i/Fanuc0iPagePos.h"
#include "controllers/fanuc0i/Fanuc0iSettingPage.h"
#include "controllers/fanuc0i/Fanuc0iWorkCoordPage.h"
#include "controllers/fanuc0i/Fanuc0iPagePrg.h"
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/FanucLatheMdi.h"
#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"
#include "models3d/SelTool.h"
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/MessageBox.h"
#include "ui/ColorStaticST.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/FanucPanelSwitches.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/StateParams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMetaObject>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Document : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}
};

// Another controller window's hub, registered beside the unit's.
struct CountingHub : CIdleRunHub {
    int calls = 0;
    void SetProgramLine(int) override { ++calls; }
    void ResetCursor() override { ++calls; }
    void RunStopped() override { ++calls; }
    void SetModeText(const std::string&, int) override { ++calls; }
};

class LatheRunThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-lathe-run-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin");
        for (const char* folder : {"Res_0i", "lang"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::create_directories(fs::path(m_root) / "common");
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_root) / "common" / "alarmlist.ini");
        // The diagnosis list of the unit's SYSTEM screen.
        fs::create_directories(fs::path(m_root) / "bin" / "fanuc0im");
        fs::copy(fs::path(KT_DIST_DIR "/bin/fanuc0im/dgnoscommon.ini"), fs::path(m_root) / "bin" / "fanuc0im" / "dgnoscommon.ini");
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        m_boxSink = kt::SetMessageBoxSink(&m_boxes);
        m_state = std::make_unique<CStateParams>();
        m_state->m_emergencyStop = 0;
        m_doc = std::make_unique<Document>();
        SetCurrentMachineKind(MACHINE_FANUC_TC);
        RegisterFanucLatheMachining();
        RegisterFanucLatheRun();
        ReplaceSelTool();
        m_unit = std::make_unique<CFanuc0iCRT>();
        m_unit->CreateDlg();
        m_unit->LoadLanguageTexts();
        m_unit->SetCtrlParam(3);
        m_unit->ApplyLayout(0);
        m_unit->show();
        m_unit->SetPower(1);
        m_run = std::make_unique<CProgramRun>(*m_doc, m_window);
        m_window.run = m_run.get();
        // The SINUMERIK panel's hub, as that panel sets it.
        m_doc->SetRunHub(&m_otherHub);
    }
    void TearDown() override {
        m_run.reset();
        while (m_window.Serve()) {
        }
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        m_doc->SetRunHub(nullptr);
        m_unit.reset();
        m_doc.reset();
        DeleteSelTool();
        m_state.reset();
        SetKindTranslator(MACHINE_FANUC_TC, nullptr);
        SetPlayedPointHook(MACHINE_FANUC_TC, nullptr);
        SetPlayedPointHook(MACHINE_FANUC_TD, nullptr);
        g_ProgramBuffer.SetText("");
        g_FanucLatheSettings = {};
        SetLathePosition({});
        g_RunFlag = 0;
        g_SpindleState = 0;
        g_PointsPerFrame = 1;
        kt::SetMessageBoxSink(m_boxSink);
        kt::ResourceRegistry::Instance().SetFolder("");
        SetCurrentMachineKind(MACHINE_NONE);
        SetAppDirectory("");
        SetDataDirectory("");
        fs::remove_all(m_root);
    }
    // The shipped O0001 into the program buffer.
    static bool LoadShippedProgram() {
        std::ifstream in(std::string(KT_SOURCE_DIR) + "/data/bin/FANUC/O0001.cnc");
        std::stringstream text;
        text << in.rdbuf();
        return g_ProgramBuffer.SetText(text.str()) == 1;
    }
    // The shipped program selected, the spindle turning, one point a frame: a run lasts long enough
    // for the unit to show several of its lines.
    void PrepareAutoRun() {
        ASSERT_TRUE(LoadShippedProgram());
        m_state->m_selectedProgram = 0;
        g_SpindleState = 1;
        g_PointsPerFrame = 1;
        g_RunSpeed = 0;
    }
    // Serves the run a frame at a time while it is active and going() holds (60 s at most),
    // keeping the lines of the points it plays in m_played; then whatever it left. going() is
    // asked after every frame, so the run is never a frame past it however quickly its thread
    // posts (served until none waited, a loaded machine let a run play on frame after frame).
    void ServeRunWhile(const std::function<bool()>& going) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto keepPlayed = [this] {
            if (!g_FanucLatheSettings.hasPlayed) return;
            g_FanucLatheSettings.hasPlayed = false;
            m_played.push_back(g_FanucLatheSettings.played.m_nLine);
        };
        while (m_run->IsActive() && going() && std::chrono::steady_clock::now() < deadline) {
            if (!m_window.ServeFrame(keepPlayed)) WaitForPosts(deadline);
            QCoreApplication::processEvents();
        }
        if (m_run->IsActive()) return;
        while (m_window.Serve()) keepPlayed();
    }
    // Until the run thread has posted again or ended, the deadline at most.
    void WaitForPosts(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        (void)QTest::qWaitFor([this] { return m_window.Waiting() > 0 || !m_run->IsActive(); }, int(std::max<long long>(left, 0)));
    }
    CFanuc0iPagePrg& ProgramPage() { return *dynamic_cast<CFanuc0iPagePrg*>(m_unit->Page(CFanuc0iCrtKeys::kProg)); }

    std::string m_root;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_boxSink = nullptr;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<Document> m_doc;
    std::unique_ptr<CFanuc0iCRT> m_unit;
    QueueWindow m_window;
    std::unique_ptr<CProgramRun> m_run;
    CountingHub m_otherHub;
    std::vector<int> m_played;  // the lines of the points a run played, as the GUI thread hears of them
};

}  // namespace

TEST_F(LatheRunThreadTest, AnAutoRunOfTheShippedProgramFollowsOnTheUnitInProgramOrder) {
    PrepareAutoRun();
    const CMillingCutter* cutter = m_doc->m_pCutter;
    const std::vector<tagSELTOOL> magazine = GetCurrentSelTool()->m_places;
    ASSERT_EQ(m_doc->RunHub(), CMachiningDocument::GetWindowRunHub(WINDOW_FANUC_T));
    ASSERT_NE(m_doc->RunHub(), nullptr);

    CFanuc0iBlkCtrl& window = ProgramPage().CheckView().ProgramWindow();
    ASSERT_EQ(m_run->StartProgramRun(), 1);
    // The lines the unit's check view shows, as the GUI thread sees them between its events.
    std::vector<int> shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((m_run->IsActive() || g_RunFlag.load()) && std::chrono::steady_clock::now() < deadline) {
        // A frame at a time, and the next only once the unit shows the line of the point played
        // last (its refreshes come 40 ms apart at most): however the threads are scheduled, the
        // run cannot end before the unit has followed it line by line.
        if (!m_window.ServeFrame()) WaitForPosts(deadline);
        const int played = g_FanucLatheSettings.hasPlayed ? g_FanucLatheSettings.played.m_nLine : window.CurrentLine();
        (void)QTest::qWaitFor([&] { return window.CurrentLine() == played || std::chrono::steady_clock::now() > deadline; }, 2000);
        if (shown.empty() || shown.back() != window.CurrentLine()) shown.push_back(window.CurrentLine());
    }
    ASSERT_FALSE(m_run->IsActive()) << "the run did not end";
    while (m_window.Serve()) {
    }
    const auto& points = m_doc->m_translator.m_aPoints;
    ASSERT_GT(points.size(), 20u);
    const ToolPathPoint& last = points[points.size() - 1];
    // The unit shows a run's reports a few times a second; the last one comes after the end, on
    // the unit's refresh timer.
    (void)QTest::qWaitFor([&] { return window.CurrentLine() == last.m_nLine; }, 10000);
    if (shown.empty() || shown.back() != window.CurrentLine()) shown.push_back(window.CurrentLine());
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
    EXPECT_GT(shown.size(), 3u) << testing::PrintToString(shown);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), last.m_nLine);
    // The unit's own position and the view's tool both end on the last point.
    const std::array<double, 3> end{last.m_dX, last.m_dY, last.m_dZ};
    EXPECT_EQ(GetLathePosition().current, end);
    EXPECT_EQ(m_doc->m_translator.m_ptCurrent, end);
    char z[32];
    std::snprintf(z, sizeof z, "%9.3f", end[2] - m_doc->m_vWorkOrigin[2]);
    EXPECT_EQ(m_unit->PosPage().Cell(CFanuc0iPagePos::kAbsZ)->GetText(), z);
    // The program's T0101 is the tool the run leaves in force, and POS shows it.
    EXPECT_EQ(int(m_state->m_currentTool.load()), 1);
    m_unit->PosPage().Refresh();
    EXPECT_EQ(m_unit->PosPage().Cell(CFanuc0iPagePos::kToolValue)->GetText(), " 1");
    // The turret turned: the machining centre's magazine and spindle stay as they were.
    EXPECT_EQ(m_doc->m_pCutter, cutter);
    const std::vector<tagSELTOOL>& after = GetCurrentSelTool()->m_places;
    ASSERT_EQ(after.size(), magazine.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].toolNumber, magazine[i].toolNumber) << i;
    // The other window's hub heard nothing of the lathe's run.
    EXPECT_EQ(m_otherHub.calls, 0);
}

// An offset measured on OFS/SET or a work coordinate typed there sets its change flag, and the
// program translated again follows it; a typed G58 moves the work origin while G58 is in force.
TEST_F(LatheRunThreadTest, OffsetsAndWorkCoordinatesSetOnTheUnitMoveTheNextTranslation) {
    ASSERT_TRUE(LoadShippedProgram());
    m_state->m_selectedProgram = 0;
    SetLathePosition({{-300.0, 0.0, -380.0}, {}});
    m_doc->m_translator.m_ptCurrent = {-300.0, 0.0, -380.0};
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    auto firstMove = [this] {
        // Where the rapid move of N030 (X42. Z2.) ends as translated.
        std::array<double, 2> end{};
        for (const ToolPathPoint& p : m_doc->m_translator.m_aPoints)
            if (p.m_nLine == 3) end = {p.m_dX, p.m_dZ};
        return end;
    };
    const std::array<double, 2> before = firstMove();

    auto click = [this](std::initializer_list<int> keys) {
        for (int id : keys) {
            auto* key = qobject_cast<QAbstractButton*>(m_unit->Control(id));
            ASSERT_NE(key, nullptr) << id;
            key->click();
        }
    };
    using namespace fanuc0i;
    auto* oft = static_cast<CFanuc0iPageOft*>(m_unit->Page(CFanuc0iCrtKeys::kOfs));
    click({kKeyOfs});
    // Geometry offset 1 measured in X and Z: T0101 moves the program's points by it.
    click({kSoft1, kSoft1 + 1, kKeyX, kKey3, kKey0, kSoft1 + 1});
    for (char c : std::string("Z-5")) oft->TypeChar(c);
    click({kSoft1 + 1});
    const FanucOffsetTables& t = m_state->m_fanucOffsets;
    EXPECT_NE(t.xGeometry[1], 0.0);
    EXPECT_NE(t.zGeometry[1], 0.0);
    EXPECT_EQ(m_state->m_dataChanged[1].load(), 1);
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    std::array<double, 2> after = firstMove();
    EXPECT_DOUBLE_EQ(after[0] - before[0], t.xGeometry[1] / 2);  // a radius
    EXPECT_DOUBLE_EQ(after[1] - before[1], t.zGeometry[1]);

    // WORK: with no work system in force the lathe keeps its origin (the machine origin in its
    // place would move a program without G54-G59 by the machine zero's distance); G58 X typed
    // while G58 is in force moves it.
    const std::array<double, 3> origin = m_doc->m_vWorkOrigin;
    click({kSoftReturn, kSoftReturn, kSoft1 + 2});
    ASSERT_EQ(oft->ShownWindow(), &oft->WorkCoordPage());
    click({kKey5, kSoft1});
    ASSERT_EQ(oft->WorkCoordPage().Table().Number(), 5);
    click({kKey8, kKeyDot, kKey5, kKeyInput});
    EXPECT_DOUBLE_EQ(m_state->GetMillWorkOffset(5, 0), 8.5);
    EXPECT_EQ(m_state->m_dataChanged[0].load(), 1);
    EXPECT_EQ(m_doc->m_vWorkOrigin, origin);
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    EXPECT_EQ(firstMove(), after);

    ASSERT_EQ(m_doc->SelectWorkOrigin(58), 1);
    const std::array<double, 3> g58 = m_doc->m_vWorkOrigin;
    click({kKey9, kKeyInput});
    EXPECT_DOUBLE_EQ(m_state->GetMillWorkOffset(5, 0), 9.0);
    EXPECT_GT(m_doc->m_vWorkOrigin[0], g58[0]);
    EXPECT_DOUBLE_EQ(m_doc->m_vWorkOrigin[0] - g58[0], 0.25);  // half the diameter's 0.5
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    EXPECT_NE(firstMove(), after);
}

// MIRROR IMAGE X switched on the setting page mirrors the next MDI run about the work origin's X.
TEST_F(LatheRunThreadTest, TheSettingPagesMirrorImageMirrorsTheNextMdiRun) {
    using namespace fanuc0i;
    // A point of the shipped program, so that it lies within the travel.
    ASSERT_TRUE(LoadShippedProgram());
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    ASSERT_GT(m_doc->m_translator.m_aPoints.size(), 3u);
    ToolPathPoint p = m_doc->m_translator.m_aPoints[3];
    p.m_nMCode = p.mCode = -1;
    const double axis = p.m_dX - 2.0;
    m_doc->SetWorkOrigin(axis, 0.0, p.m_dZeroOffset[2]);

    auto* oft = static_cast<CFanuc0iPageOft*>(m_unit->Page(CFanuc0iCrtKeys::kOfs));
    for (int id : {int(kKeyOfs), kSoft1 + 1}) qobject_cast<QAbstractButton*>(m_unit->Control(id))->click();
    ASSERT_EQ(oft->ShownWindow(), &oft->SettingPage());
    for (int r = 0; r < 9; ++r) oft->CursorDown();
    oft->TypeChar('1');
    oft->Input();
    EXPECT_EQ(oft->SettingPage().ValueText(0), "1");
    ToolPathPointStore points;
    points.push_back(p);
    g_PointsPerFrame = 1;
    g_LatheSpindleOn = 1;
    ASSERT_EQ(m_run->StartMdiRun(points), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((m_run->IsActive() || g_RunFlag.load()) && std::chrono::steady_clock::now() < deadline) {
        if (!m_window.ServeFrame()) WaitForPosts(deadline);
        QCoreApplication::processEvents();
    }
    while (m_window.Serve()) {
    }
    g_FanucPanelSwitches.mirror[0] = 0;
    g_LatheSpindleOn = 0;
    ASSERT_FALSE(m_run->IsActive()) << "the run did not end";
    // 2 mm on the plus side of the mirror axis plays 2 mm on its minus side.
    EXPECT_DOUBLE_EQ(GetLathePosition().current[0], axis - 2.0);
    EXPECT_DOUBLE_EQ(GetLathePosition().current[2], p.m_dZ);
}

// RESET while a feed hold stands cancels the held program: the unit shows its first line, the next
// cycle start runs the program from its beginning, and a feed hold after that holds again.
TEST_F(LatheRunThreadTest, AResetDuringAFeedHoldStartsTheProgramAgain) {
    PrepareAutoRun();
    auto holdAt = [&](int line) {
        ServeRunWhile([&] { return m_played.empty() || m_played.back() < line; });
        g_RunFlag = 0;  // feed hold
        ServeRunWhile([] { return true; });
        ASSERT_FALSE(m_run->IsActive()) << "the run did not stop";
    };

    ASSERT_EQ(m_run->StartProgramRun(), 1);
    holdAt(5);
    ASSERT_GE(m_played.back(), 5);
    ASSERT_GT(m_doc->m_nCurPoint, 0);

    m_unit->OnResetKey();
    m_played.clear();
    ASSERT_EQ(m_run->StartProgramRun(), 1);
    holdAt(3);
    ASSERT_FALSE(m_played.empty());
    EXPECT_LT(m_played.front(), 3) << "the run went on from the held block";
    // This hold is a hold: the next start goes on from here.
    EXPECT_GT(m_doc->m_nCurPoint, 0);
}

// RESET on the unit while the program runs stops the run and takes it back to its beginning.
TEST_F(LatheRunThreadTest, AResetDuringARunStopsItAtTheProgramsStart) {
    PrepareAutoRun();
    ASSERT_EQ(m_run->StartProgramRun(), 1);
    ServeRunWhile([&] { return m_played.empty() || m_played.back() < 4; });
    ASSERT_TRUE(m_run->IsActive());
    m_unit->OnResetKey();
    m_played.clear();
    ServeRunWhile([] { return true; });
    ASSERT_FALSE(m_run->IsActive()) << "the run did not stop";
    // At most the batch under way is played after the key; the program's last lines are not.
    EXPECT_LE(m_played.size(), 2u);
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
    EXPECT_EQ(m_state->m_resetRequest.load(), 0);
}

// The position page tells the lathe's state: at rest the actual feed is 0 whatever F and S the
// last block set, T is the tool at the turret's cutting position (never the machining centre's
// empty spindle place 25), each run that reaches its M30 is one part more, and RESET leaves no
// distance to go.
TEST_F(LatheRunThreadTest, ThePositionPageShowsTheLathesState) {
    PrepareAutoRun();
    g_PointsPerFrame = 20;
    m_state->m_programmedFeed = 0.2f;
    m_state->m_programmedSpeed = 500;
    CFanuc0iPagePos& pos = m_unit->PosPage();
    auto cell = [&pos](int id) { return pos.Cell(id)->GetText(); };
    const struct {
        const char* moment;
        int runs;
        const char* parts;
    } moments[] = {{"at rest before a run", 0, "0"}, {"after a run to M30", 1, "1"}, {"after a second run", 1, "2"}};
    for (const auto& m : moments) {
        for (int r = 0; r < m.runs; ++r) {
            ASSERT_EQ(m_run->StartProgramRun(), 1) << m.moment;
            ServeRunWhile([] { return true; });
            ASSERT_FALSE(m_run->IsActive()) << m.moment;
            g_RunFlag = 0;
        }
        pos.Refresh();
        const std::string feed = cell(CFanuc0iPagePos::kFeedPlain);
        EXPECT_EQ(feed.substr(0, feed.find(' ')), "0") << m.moment;
        EXPECT_EQ(cell(CFanuc0iPagePos::kToolValue), " 1") << m.moment;
        EXPECT_EQ(cell(CFanuc0iPagePos::kPartsValue), m.parts) << m.moment;
    }
    // A block end the run reported and did not reach is a distance to go, until RESET.
    const double end[3] = {20.0, 0.0, -30.0};
    m_unit->SetRemainingDistance(end);
    EXPECT_NE(cell(CFanuc0iPagePos::kDisZ), "    0.000");
    m_unit->OnResetKey();
    EXPECT_EQ(cell(CFanuc0iPagePos::kDisX), "    0.000");
    EXPECT_EQ(cell(CFanuc0iPagePos::kDisZ), "    0.000");
}
