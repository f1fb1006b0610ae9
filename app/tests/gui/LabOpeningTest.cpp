// The welcome page's electrics items open the lab frame with its view drawn and the exercise bar
// of the chosen controller.
#include "app/ProgramWindows.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/classroom/ClassroomSession.h"
#include "app/classroom/FilePacking.h"
#include "app/startup/gui/LabShellOfApp.h"
#include "app/startup/gui/LabWorkspace.h"
#include "app/tests/ShippedData.h"
#include "app/welcome/gui/WelcomeButton.h"
#include "app/welcome/gui/WelcomePage.h"
#include "app/welcome/gui/WelcomeView.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/sinumerik802d/C802DControllerWindows.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/LabDebugTargets.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "ui/AutoHideWnd.h"
#include "ui/StatusCombo.h"
#include "ui/TrueColorToolBar.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QApplication>
#include <QMdiArea>
#include <QTextBrowser>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The frame's commands go to the lab first, as in the program.
struct LabCommands : IFrameWorkspace {
    bool OnCommand(int id) override { return RouteLabCommand(id); }
};

// The main frame with its lab frame and view and the welcome page over it, on a copy of the
// installation.
class LabOpening : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-lab-opening-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_userFolders = std::make_unique<PrivateUserFolders>(m_root);
        m_bin = m_root + "/KTMAC/bin";
        const std::string common = m_root + "/KTMAC/common";
        CopyShippedBin(m_bin, {"image", "pic", "res", "Model", "Component", "lab"});
        CopyShippedCommon(common);
        SetAppDirectory(m_bin);
        SetDataDirectory(common);
        m_previous = kt::SetMessageBoxSink(&boxes);
        // The device families the program registers at start, for the exercise templates.
        ASSERT_TRUE(RegisterGeneralLabDevices());
        ASSERT_TRUE(RegisterContactLabDevices());
        ASSERT_TRUE(RegisterLoadLabDevices());
        ASSERT_TRUE(RegisterSystemLabDevices());
        ASSERT_TRUE(RegisterAxisLabDevices());
        ASSERT_TRUE(RegisterConverterLabDevices());
        InstallLabWorkspace();
        SetFrameWorkspace(&m_commands);
        m_language = g_LanguageIndex;
        g_LanguageIndex = 1;
        for (auto [file, ini] : {std::pair{"lab", &g_LangLab}, std::pair{"main", &g_LangMain}}) {
            ini->Reset();
            ini->SetPath(common + "/lang/lang_en_" + file + ".ini");
            ASSERT_TRUE(ini->ReadFile());
        }
        // The controller state writes its message log into the program folder when it goes.
        m_state = std::make_unique<CStateParams>();
        g_pStateParams = m_state.get();
        frame = std::make_unique<CMainFrame>();
        ASSERT_EQ(frame->OnCreate(false), 0);
        lab = new CEDeviceFrame;
        view = new CEDeviceView;
        lab->setWidget(view);
        frame->AddDocumentFrame(lab, CEDeviceFrame::kMenuResource);
        lab->hide();
        frame->resize(1200, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        CreateWelcomePage(frame.get());
        ASSERT_TRUE(ShowWelcomePage());
        page = GetWelcomeView();
        ASSERT_TRUE(page && !page->SubItemButtons().empty());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    }
    void TearDown() override {
        DestroyWelcomePage();
        frame.reset();
        g_pStateParams = nullptr;
        m_state.reset();
        SetWelcomeWorkspace(nullptr);
        SetFrameWorkspace(nullptr);
        kt::SetMessageBoxSink(m_previous);
        SetAppDirectory("");
        SetDataDirectory("");
        g_LangLab.Reset();
        g_LangMain.Reset();
        g_LanguageIndex = m_language;
        m_userFolders.reset();
        fs::remove_all(m_root);
    }

    // Clicks sub-item m of the open (electrics) item and waits for the lab frame to come forward.
    void ChooseSubItem(size_t m) {
        ASSERT_LT(m, page->SubItemButtons().size());
        QTest::mouseClick(page->SubItemButtons()[m], Qt::LeftButton);
        // Under load the window system may take a while to activate and draw the frame; the
        // callers check what came forward.
        (void)QTest::qWaitFor([&] {
            return lab->isVisible() && lab->mdiArea()->activeSubWindow() == lab && view->FramesDrawn() > 0;
        }, 10000);
    }

    kt::RecordingMessageBoxSink boxes;
    std::unique_ptr<CMainFrame> frame;
    CEDeviceFrame* lab = nullptr;
    CEDeviceView* view = nullptr;
    CWelcomeView* page = nullptr;
    std::string m_root, m_bin;
    std::unique_ptr<PrivateUserFolders> m_userFolders;

private:
    kt::MessageBoxSink* m_previous = nullptr;
    int m_language = 0;
    LabCommands m_commands;
    std::unique_ptr<CStateParams> m_state;
};

TEST_F(LabOpening, GeneralWiringShowsTheLabFrameWithItsViewDrawn) {
    ChooseSubItem(0);  // electrics, general wiring
    EXPECT_TRUE(lab->isVisible());
    EXPECT_TRUE(lab->isMaximized());
    EXPECT_EQ(lab->mdiArea()->activeSubWindow(), lab);
    EXPECT_FALSE(page->IsCoveringScreen());
    EXPECT_GT(view->FramesDrawn(), 0);
    EXPECT_EQ(frame->windowTitle().toStdString(), "KTCNC Lab");
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}

// In a classroom the template the teacher sent opens in the lab after the view's delay under its
// title, and a returned fault file loads at once and leaves its header for the next upload.
TEST_F(LabOpening, TheClassroomsTemplateAndFaultFileOpenInTheLabWithTheirHeaders) {
    CClassroomSession session;
    EXPECT_FALSE(session.HasLabView());
    session.SetLabShell(LabClassroomShell());
    ChooseSubItem(0);
    ASSERT_EQ(CEDeviceView::GetActive(), view);
    EXPECT_TRUE(session.HasLabView());
    const size_t empty = view->GetModel().GetElements().size();
    const std::string lab = m_root + "/sent.ftl", fault = m_root + "/back.fcl";
    fs::copy_file(m_bin + "/lab/exp/template/normal/JOG.ltl", lab);
    fs::copy_file(lab, fault);
    ASSERT_TRUE(view->GetModel().LoadModel(lab));
    const size_t shown = view->GetModel().GetElements().size();
    view->NewLab();
    ASSERT_NE(view->GetModel().GetElements().size(), shown) << "the test needs a lab that differs from a new one";

    FaultFileHeader title;
    title.title = "Spindle";
    session.SetLabExerciseName("Lathe01");
    OpenExpandedLabFile(lab, 1, 0, title, &session);
    EXPECT_EQ(session.GetLabTemplateTitle(), "Spindle");
    // A fault file of this exercise goes back under the exercise and the template's title.
    EXPECT_EQ(session.GetLabFaultFileHeader().title, "Spindle");
    EXPECT_EQ(session.GetLabFaultFileHeader().exerciseName, "Lathe01");
    EXPECT_EQ(view->GetModel().GetElements().size(), empty);  // not yet: the view waits
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetModel().GetElements().size() == shown; }, 10000));
    EXPECT_FALSE(fs::exists(lab));
    // A template the teacher uploads from here carries the lab's own description.
    view->GetModel().SetDescription("Z motor faults");
    EXPECT_EQ(session.GetLabFileDescription(), "Z motor faults");

    view->NewLab();
    FaultFileHeader header;
    header.title = "Lathe01";
    header.candidateName = "Li";
    header.candidateUnit = "A";
    header.faults.push_back({1, 2, 3, "spindle fuse"});
    OpenExpandedLabFile(fault, 0, 1, header, &session);
    EXPECT_EQ(view->GetModel().GetElements().size(), shown);
    const FaultFileHeader taken = session.GetLabFaultFileHeader();
    EXPECT_EQ(taken.title, "Lathe01");
    EXPECT_EQ(taken.candidateName, "Li");
    ASSERT_EQ(taken.faults.size(), 1u);
    EXPECT_EQ(taken.faults[0].text, "spindle fuse");
    // Once the lab is scored, the fault file carries its full mark, score and score list.
    CEDeviceLabModel& model = view->GetModel();
    ASSERT_GE(model.GetElements().size(), 2u);
    model.GetElements()[0]->SetFault();
    model.GetElements()[0]->SetFaultScore(30);
    model.GetElements()[1]->SetFault();
    model.GetElements()[1]->SetFaultScore(20);
    model.GetElements()[1]->SetDamaged(0);
    model.ComputeScores();
    const FaultFileHeader scored = session.GetLabFaultFileHeader();
    EXPECT_EQ(scored.value1, 50);
    EXPECT_EQ(scored.value2, 20);
    ASSERT_EQ(scored.faults.size(), model.GetScores().size());
    EXPECT_EQ(scored.faults[1].b, 20);
    EXPECT_EQ(scored.faults[1].c, 20);
    EXPECT_EQ(scored.candidateName, "Li");
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}

// The FANUC controllers not installed while it lives, whatever a test before installed in this
// process; installed again afterwards when they were.
class FanucControllersAbsent {
public:
    FanucControllersAbsent()
        : m_wereInstalled(CLabControllerWindow::HasFactory(CLabControllerWindow::kFanuc0iM) ||
                          CLabControllerWindow::HasFactory(CLabControllerWindow::kFanuc0iT)) {
        for (auto family : {CLabControllerWindow::kFanuc0iM, CLabControllerWindow::kFanuc0iT})
            CLabControllerWindow::SetFactory(family, nullptr);
    }
    ~FanucControllersAbsent() {
        if (m_wereInstalled) InstallControllerWindows();
    }
    FanucControllersAbsent(const FanucControllersAbsent&) = delete;
    FanucControllersAbsent& operator=(const FanucControllersAbsent&) = delete;

private:
    bool m_wereInstalled;
};

// The FANUC 0i Mate MD and TD items open the lab of their controller kind with the FANUC
// exercise bar, whose buttons then take that controller's templates and pages.
TEST_F(LabOpening, FanucMateMdAndTdItemsOpenTheirLabKinds) {
    const FanucControllersAbsent absent;
    for (auto family : {CLabControllerWindow::kFanuc0iM, CLabControllerWindow::kFanuc0iT})
        ASSERT_EQ(CLabControllerWindow::Get(family), nullptr) << "a controller window left by a test before";
    const struct {
        size_t subItem;
        int labKind, exerciseBar, lightsCommand;
        const char* folder;
        const char* otherFolder;
    } cases[] = {
        {3, 7, 4, 4664, "fanuc0iMD", "fanuc0iMC"},
        {5, 5, 5, 4774, "fanuc0iTD", "fanuc0iTC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        g_LabControllerKind = 0;
        ASSERT_TRUE(page->IsCoveringScreen() || ShowWelcomePage());
        ChooseSubItem(c.subItem);
        ASSERT_TRUE(lab->isVisible());
        EXPECT_EQ(g_LabControllerKind.load(), c.labKind);
        EXPECT_TRUE(view->GetModel().GetElements().empty()) << "the item starts a new lab";
        for (int bar : {3, 4, 5, 6, 7})
            EXPECT_EQ(frame->ToolBar(bar)->isVisibleTo(frame.get()), bar == c.exerciseBar) << bar;
        // Until the controller is installed the bar says in one line what its exercises need.
        QLabel* note = frame->ExerciseNote(c.exerciseBar);
        ASSERT_NE(note, nullptr);
        // On a maximised frame of the classroom's screens it stands beside the buttons.
        frame->resize(1600, 900);
        QApplication::processEvents();
        EXPECT_TRUE(note->isVisibleTo(frame.get()));
        EXPECT_NE(note->text().toStdString().find("controller window: not installed yet"), std::string::npos)
            << note->text().toStdString();
        frame->resize(1200, 800);
        EXPECT_EQ(note->text().count('\n'), 0);

        QAction* lights = frame->ToolBar(c.exerciseBar)->ActionFor(c.lightsCommand);
        ASSERT_TRUE(lights);
        lights->trigger();
        QApplication::processEvents();
        EXPECT_EQ(lab->GetCurrentExercise() % 100, 5);
        // The controller's own template and page where they are shipped, never the sibling's;
        // one not shipped leaves the new lab empty.
        const std::string templatePath = kt::JoinPath(m_bin, "lab/exp/template", c.folder,
                                                      c.labKind == 7 ? "qrfncMDLight.ltl" : "qrfncTDLights.ltl");
        EXPECT_EQ(view->GetModel().GetElements().empty(), !fs::exists(templatePath)) << templatePath;
        const std::string guide = frame->SidePane()->Browser()->source().toLocalFile().toStdString();
        const bool pageShipped = fs::exists(kt::JoinPath(m_bin, "lab/exp/English", c.folder, "Lights.htm"));
        EXPECT_EQ(guide.find(std::string("/") + c.folder + "/Lights.htm") != std::string::npos, pageShipped) << guide;
        EXPECT_EQ(guide.find(std::string("/") + c.otherFolder + "/"), std::string::npos) << guide;
        for (const auto& box : boxes.Shown()) ADD_FAILURE() << "box [" << box.caption << "] [" << box.text << "] " << box.type;
    }
    // The SINUMERIK's and the general lab's bars need nothing that is missing.
    EXPECT_EQ(frame->ExerciseNote(3), nullptr);
    EXPECT_EQ(frame->ExerciseNote(7), nullptr);
    ASSERT_NE(frame->ExerciseNote(6), nullptr);
    EXPECT_FALSE(frame->ExerciseNote(6)->text().isEmpty());
}

// An empty lab after an exercise, by the lab's New or by the welcome page's lab item again, shows
// what the lab showed when it was opened: no exercise title, no pressed exercise button and no
// Information pane, nor the guide page waiting at the pane's edge; the lab's own title stays.
// New cancelled on a changed lab keeps the exercise and its guide.
TEST_F(LabOpening, AnEmptyLabAfterAnExerciseShowsNoneOfItsGuide) {
    CAutoHideWnd* pane = frame->SidePane();
    QAction* newLab = frame->ToolBar(11)->ActionFor(4441);
    ASSERT_TRUE(pane && newLab);
    struct Shown {
        bool paneVisible;
        std::string page, pageText, exerciseTitle, labTitle;
        int exercise;
        bool pressed;
    };
    QAction* exercise = nullptr;
    auto shown = [&] {
        QApplication::processEvents();
        return Shown{pane->isVisible(), pane->Browser()->source().toString().toStdString(),
                     pane->Browser()->toPlainText().toStdString(), frame->GetPaneString(3), frame->GetPaneString(4),
                     lab->GetCurrentExercise(), exercise->isChecked()};
    };
    // The pane's right edge, where a pane that hid by itself comes back under the pointer.
    auto paneEdge = [&] { return pane->parentWidget()->mapToGlobal(pane->geometry().topRight()) + QPoint(-2, 30); };
    auto away = [&] { return paneEdge() - QPoint(pane->width() + 50, 0); };
    ChooseSubItem(1);  // electrics, SINUMERIK 802C M
    ASSERT_TRUE(lab->isVisible());
    exercise = frame->ToolBar(3)->ActionFor(4107);
    ASSERT_TRUE(exercise);
    const Shown fresh = shown();
    ASSERT_FALSE(fresh.labTitle.empty());
    pane->SetPinned(true);  // the pointer of the test's display stays where it is
    auto runExercise = [&] {
        exercise->trigger();
        const Shown guided = shown();
        ASSERT_TRUE(guided.paneVisible);
        ASSERT_NE(guided.page.find("/mill_trans"), std::string::npos) << guided.page;
        ASSERT_FALSE(guided.pageText.empty());
        ASSERT_FALSE(guided.exerciseTitle.empty());
        ASSERT_EQ(guided.exercise, 401);
        ASSERT_TRUE(guided.pressed);
    };

    ASSERT_NO_FATAL_FAILURE(runExercise());
    const Shown guided = shown();
    view->GetModel().SetNeedsRedraw(1);
    boxes.QueueAnswer(kt::IDCANCEL);
    newLab->trigger();
    const Shown kept = shown();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(view->GetModel().GetElements().empty());
    EXPECT_TRUE(kept.paneVisible);
    EXPECT_EQ(kept.page, guided.page);
    EXPECT_EQ(kept.exerciseTitle, guided.exerciseTitle);
    EXPECT_EQ(kept.exercise, guided.exercise);
    view->GetModel().SetNeedsRedraw(0);
    boxes.Clear();

    const struct {
        const char* way;
        bool paneHidesFirst;
        std::function<void()> toEmptyLab;
    } ways[] = {
        {"the lab's New", false, [&] { newLab->trigger(); }},
        {"the lab's New, the pane hidden by itself", true, [&] { newLab->trigger(); }},
        {"the welcome page's lab item", false, [&] {
             ASSERT_TRUE(ShowWelcomePage());
             ChooseSubItem(1);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        pane->SetPinned(true);
        ASSERT_NO_FATAL_FAILURE(runExercise());
        if (w.paneHidesFirst) {
            pane->SetPinned(false);
            pane->OnMouseMove(away());
            ASSERT_TRUE(pane->IsHiddenByItself());
        }
        w.toEmptyLab();
        EXPECT_TRUE(view->GetModel().GetElements().empty());
        pane->OnMouseMove(away());
        pane->OnMouseMove(paneEdge());
        const Shown empty = shown();
        EXPECT_EQ(empty.paneVisible, fresh.paneVisible);
        EXPECT_EQ(empty.pageText, fresh.pageText);
        EXPECT_EQ(empty.exerciseTitle, fresh.exerciseTitle);
        EXPECT_EQ(empty.labTitle, fresh.labTitle);
        EXPECT_EQ(empty.exercise, fresh.exercise);
        EXPECT_EQ(empty.pressed, fresh.pressed);
        for (const auto& box : boxes.Shown()) ADD_FAILURE() << "box [" << box.text << "]";
    }
    pane->SetPinned(false);
}

// The 802D chosen from the controller list comes up switched on, with its POSITION page.
TEST_F(LabOpening, The802DFromTheControllerListComesUpSwitchedOn) {
    InstallControllerWindows();
    ASSERT_NE(frame->ControllerCombo(), nullptr);
    int index = -1;
    for (int i = 0; i < frame->ControllerCombo()->count(); ++i)
        if (frame->ControllerCombo()->itemText(i).startsWith("SINUMERIK 802D")) index = i;
    ASSERT_GE(index, 0);
    ASSERT_NE(g_pStateParams, nullptr);
    g_pStateParams->SetPowerOn(0);
    frame->OnControllerChange(index);
    EXPECT_TRUE(C802DControllerWindows::IsOpen());
    EXPECT_EQ(g_pStateParams->IsPowerOn(), 1);
    ASSERT_NE(C802DControllerWindows::Screen(), nullptr);
    EXPECT_NE(dynamic_cast<C802DMPostion*>(C802DControllerWindows::Screen()->Page(C802DAreaPage::kPosition)), nullptr);
    C802DControllerWindows::Close();
    C802DAreaPage::SetFactory({});
    SetCurrentMachineKind(MACHINE_NONE);
}

// With the windows the program installs at its start, "调试" on every unit of the lab's table
// opens its window, or says it is not installed and the unit stands in the list of those that
// are not.
TEST_F(LabOpening, EveryDebugTargetOpensItsWindowOrIsNotInstalledYet) {
    InstallControllerWindows();
    InstallDevicePanels();
    ChooseSubItem(0);
    auto shown = [] {
        std::set<QWidget*> widgets;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible()) widgets.insert(w);
        return widgets;
    };
    for (const std::string& type : LabDebugTargetTypeNames()) {
        SCOPED_TRACE(type);
        CEDeviceLabModel& model = view->GetModel();
        model.ClearElements();
        const double at[3] = {0.0, 0.0, 0.0};
        ASSERT_EQ(model.AddEDevice(at, type, 0), 1) << (boxes.Shown().empty() ? "" : boxes.Shown().back().text);
        model.SelectItem(1, model.GetElements().back()->GetEID());
        boxes.Clear();
        const std::set<QWidget*> before = shown();
        view->SetContextMenuPoint(QPoint(100, 100));
        lab->OnCommand(9205);
        QApplication::processEvents();
        std::vector<QWidget*> opened;
        for (QWidget* w : shown())
            if (!before.count(w) && (w->isWindow() || w->parentWidget() == view || w->parentWidget() == static_cast<QWidget*>(frame->MdiClient())))
                opened.push_back(w);
        if (IsLabDebugTargetNotInstalled(type)) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_NE(boxes.Shown().front().text.find("is not installed yet"), std::string::npos) << boxes.Shown().front().text;
            EXPECT_TRUE(opened.empty());
        } else {
            for (const auto& box : boxes.Shown()) ADD_FAILURE() << "box [" << box.text << "]";
            EXPECT_FALSE(opened.empty());
        }
        for (QWidget* w : opened) w->hide();
    }
    view->GetModel().ClearElements();
    CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, nullptr);
}

// The FANUC 0i Mate MC cabinet's unit opens its controller window on "调试" whichever way the
// student came into the lab, switched on as the lab's power reaches it: the window lives on
// after a lab closed its controllers, and the unit takes it again.
TEST_F(LabOpening, TheMillCabinetsUnitOpensItsWindowAfterEveryWayIntoTheLab) {
    InstallControllerWindows();
    InstallDevicePanels();
    auto element = [&](const char* label) -> CLibElem* {
        for (const auto& e : view->GetModel().GetElements())
            if (e->GetTipText() == label) return e.get();
        return nullptr;
    };
    auto switchOn = [&] {
        for (const char* label : {"QS", "QF1", "QF2"}) {
            CLibElem* e = element(label);
            ASSERT_NE(e, nullptr) << label;
            const double at[3] = {0, 0, 0};
            int id = -1, duration = -1;
            ASSERT_TRUE(e->HitTestControl(at, id, duration, 0)) << label;
            e->HitTestControl(at, id, duration, 1);
            view->GetModel().Update(1);
        }
        for (int pass = 0; pass < 3; ++pass) view->GetModel().Update(1);
    };
    // A wired cabinet: the parameter back-up exercise's.
    auto cabinet = [&] {
        ASSERT_TRUE(page->IsCoveringScreen() || ShowWelcomePage());
        ChooseSubItem(2);  // electrics, FANUC 0i Mate MC
        ASSERT_TRUE(lab->isVisible());
        QAction* exercise = frame->ToolBar(4)->ActionFor(4665);
        ASSERT_TRUE(exercise);
        exercise->trigger();
        QApplication::processEvents();
        ASSERT_NE(element("A1"), nullptr) << "the exercise's unit";
        switchOn();
    };
    auto fromControllerList = [&] {
        int index = -1;
        for (int i = 0; i < frame->ControllerCombo()->count(); ++i)
            if (frame->ControllerCombo()->itemText(i).startsWith("FANUC 0i Mate-MC")) index = i;
        ASSERT_GE(index, 0);
        frame->OnControllerChange(index);
        ASSERT_NE(CFanuc0iMCRT::Instance(), nullptr);
        CFanuc0iMCRT::Instance()->hide();
    };
    const struct {
        const char* entry;
        std::function<void()> comeIn;
    } entries[] = {
        {"the welcome page's exercise", cabinet},
        {"the exercise again, the window made before", cabinet},
        {"the controller list's unit first, then the lab", [&] {
             fromControllerList();
             cabinet();
         }},
        {"the lab's controllers closed as the program's exit closes them", [&] {
             CEDeviceLabModel::CloseControllerWindows();
         }},
        {"the controllers closed, then the same lab again", [&] {
             CEDeviceLabModel::CloseControllerWindows();
             cabinet();
         }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        e.comeIn();
        CLibElem* unit = element("A1");
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->IsPowered(), 1) << "the cabinet's switches power the unit";
        if (CFanuc0iMCRT* mill = CFanuc0iMCRT::Instance()) mill->hide();
        boxes.Clear();
        view->GetModel().SelectItem(1, unit->GetEID());
        view->SetContextMenuPoint(QPoint(100, 100));
        lab->OnCommand(9205);
        QApplication::processEvents();
        for (const auto& box : boxes.Shown()) ADD_FAILURE() << "box [" << box.text << "]";
        CFanuc0iMCRT* mill = CFanuc0iMCRT::Instance();
        ASSERT_NE(mill, nullptr);
        EXPECT_TRUE(mill->isVisible());
        EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM), static_cast<CLabControllerWindow*>(mill));
        EXPECT_EQ(mill->IsPowered(), 1);
        mill->hide();
    }
    view->GetModel().ClearElements();
    CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, nullptr);
}

}  // namespace
