// The lab's commands under a real display, on the installation tree: save, new, open and load
// layout with their file kinds, the element commands and the Delete key refused while the main
// switch is on, "New Socket" moving a wire's end, troubleshooting that stops when its save does
// not happen, the view tools, "调试" on a SINUMERIK unit with and without its controller window,
// and the tool-bar states.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/LabShell.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/FaultScoreDialogs.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/LabCamera.h"
#include "lab/view/LabMachineAxes.h"
#include "lab/view/LabViewTimers.h"
#include "lab/view/gui/TravelDlg.h"
#include "lab/view/gui/LabFrameShell.h"
#include "lab/view/gui/LibElemStatusDlg.h"
#include "lab/view/gui/ViewSettingDlg.h"
#include "common/GlobalInfor.h"
#include "ui/GradientStatic.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/core/LumoSetup.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kFixture = KT_TEST_DATA_DIR "/general_lab.ltl";
const std::string kBin = KT_DIST_DIR "/bin";

class CStateShell : public CLabFrameShell {
public:
    void SetCommandState(int id, bool enabled, bool checked) override { states[id] = {enabled, checked}; }
    // The terminal menu, whose one entry reselects a wire's end.
    QMenu* BuildLabMenu(int kind, QWidget* parent) override {
        if (kind != 4) return nullptr;
        auto* menu = new QMenu(parent);
        menu->addAction(QStringLiteral("New Socket"))->setData(32950);
        return menu;
    }
    std::map<int, std::pair<bool, bool>> states;
};

// The exam screen as the lab reads it, with a document mode of its own.
class CExamShell : public CLabShell {
public:
    bool IsExamScreen() const override { return exam; }
    int GetUserType() const override { return userType; }
    int GetDocumentMode() const override { return mode; }
    void SetDocumentMode(int m) const override { mode = m; }
    bool exam = false;
    int userType = 0;
    mutable int mode = 0;
};

// The SINUMERIK panel as "调试" reaches it.
class CPanelDouble : public CLabControllerWindow {
public:
    CPanelDouble() { Set(kSiemens802S, this); }
    ~CPanelDouble() override {
        if (Get(kSiemens802S) == this) Set(kSiemens802S, nullptr);
    }
    int SetOwnerDevice(CLibElem* device) override {
        owner = device;
        return 1;
    }
    CLibElem* GetSystemElement() const override { return owner; }
    void ShowAt(int x, int y) override { shownAt.push_back({x, y}); }
    void PowerOff() override { ++powerOffs; }
    void SetPositions(const double machine[3], const double work[3]) override { ++positions; }
    CLibElem* owner = nullptr;
    std::vector<std::pair<int, int>> shownAt;
    int powerOffs = 0;
    int positions = 0;
};

class LabCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        SetAppDirectory(kBin);
        g_LanguageIndex = 1;
        for (auto [file, ini] : {std::pair{"lab", &g_LangLab}, std::pair{"main", &g_LangMain}}) {
            ini->Reset();
            ini->SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_" + file + ".ini");
            ASSERT_TRUE(ini->ReadFile());
        }
        ASSERT_TRUE(RegisterGeneralLabDevices());
        ASSERT_TRUE(RegisterContactLabDevices());
        ASSERT_TRUE(RegisterLoadLabDevices());
        ASSERT_TRUE(RegisterSystemLabDevices());
        CEDevicePictureLoader::InstallForProgram();
        CEDevice::SetLogSink([](const std::string&) {});
        previousSink = kt::SetMessageBoxSink(&boxes);
        previousLibrarySink = lumo::SetMessageBoxSink(&boxes);
        CLabFrameShell::Install(&frameShell);
        CLabShell::Install(&labShell);
        g_pStateParams = &state;
        folder = fs::temp_directory_path() / ("lab_commands_" + std::to_string(getpid()));
        fs::create_directories(folder);
        frame = std::make_unique<CEDeviceFrame>();
        view = new CEDeviceView;
        frame->setWidget(view);
        frame->resize(900, 640);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        CEDeviceView::SetFileChooser([this](bool save, const std::vector<LabCommandRules::tag_FileFilter>& filters) {
            chooserCalls.push_back({save, filters.empty() ? std::string() : filters.front().extension});
            return chosen;
        });
    }
    void TearDown() override {
        CEDeviceView::SetFileChooser(nullptr);
        frame.reset();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, nullptr);
        panel.reset();
        g_pStateParams = nullptr;
        CLabShell::Install(nullptr);
        CLabFrameShell::Install(nullptr);
        kt::SetMessageBoxSink(previousSink);
        lumo::SetMessageBoxSink(previousLibrarySink);
        CElemPictureLoader::Install(nullptr);
        CEDevice::SetLogSink(nullptr);
        g_LangLab.Reset();
        g_LangMain.Reset();
        g_LanguageIndex = 0;
        SetAppDirectory("");
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    CEDeviceLabModel& Model() { return view->GetModel(); }
    std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
    std::string LastBox() { return boxes.Shown().empty() ? std::string() : boxes.Shown().back().text; }
    CLibElem* Breaker() {
        for (const auto& e : Model().GetElements())
            if (e->IsMainSwitch()) return e.get();
        return nullptr;
    }
    // The fixture with a main switch placed below it.
    CLibElem* LoadWithMainSwitch() {
        if (view->LoadFromPath(kFixture) != 1) return nullptr;
        const double free[3] = {0.0, -400.0, 0.0};
        return Model().AddEDevice(free, "HR_31", 0) == 1 ? Breaker() : nullptr;
    }
    // The client pixel of a terminal.
    QPoint PixelOf(const CEDeviceLinkSocket* socket) {
        double world[3], window[3];
        if (!socket || !Model().GetSocketPosition(socket->GetId(), world)) return {};
        view->ProjectPoint(world, window);
        const double r = view->devicePixelRatioF();
        return QPoint(int(window[0] / r), int(view->height() - window[1] / r));
    }
    // A button pressed and let go at a point, sent to the view itself.
    void ClickView(QPoint at, Qt::MouseButton button) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
            QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, {});
            QApplication::sendEvent(view, &event);
        }
    }

    CStateParams state;
    CStateShell frameShell;
    CExamShell labShell;
    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previousSink = nullptr;
    kt::MessageBoxSink* previousLibrarySink = nullptr;
    std::unique_ptr<CEDeviceFrame> frame;
    CEDeviceView* view = nullptr;
    fs::path folder;
    std::string chosen;
    std::vector<std::pair<bool, std::string>> chooserCalls;
    std::unique_ptr<CPanelDouble> panel;
};

TEST_F(LabCommandsTest, SaveNewOpenAndLayoutRoundTripWithTheirFileKinds) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << LastBox();
    const size_t devices = Model().GetElements().size();
    // Outside the exam screen a lab is saved as a lab template, its extension appended.
    chosen = (folder / "wiring").string();
    EXPECT_TRUE(frame->OnCommand(30114));
    ASSERT_TRUE(fs::exists(folder / "wiring.ltl")) << LastBox();
    EXPECT_EQ(chooserCalls.back(), (std::pair<bool, std::string>{true, "ltl"}));
    // Saved once, the lab has its file: Save writes it again without asking for a name.
    const size_t asked = chooserCalls.size();
    fs::remove(folder / "wiring.ltl");
    Model().SetNeedsRedraw(1);
    EXPECT_TRUE(frame->OnCommand(4443));
    EXPECT_EQ(chooserCalls.size(), asked);
    EXPECT_TRUE(fs::exists(folder / "wiring.ltl"));
    EXPECT_FALSE(Model().IsModified());
    // A lab opened from elsewhere is named by the user.
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    chosen = (folder / "second.TXT").string();
    EXPECT_TRUE(frame->OnCommand(4443));
    EXPECT_EQ(chooserCalls.size(), asked + 1);
    EXPECT_TRUE(fs::exists(folder / "second.TXT.ltl"));

    // A saved lab is new without a question; the new lab is empty.
    boxes.Clear();
    EXPECT_TRUE(frame->OnCommand(4441));
    EXPECT_TRUE(boxes.Shown().empty()) << LastBox();
    EXPECT_TRUE(Model().GetElements().empty());

    chosen = (folder / "wiring.ltl").string();
    EXPECT_TRUE(frame->OnCommand(9005));
    EXPECT_EQ(Model().GetElements().size(), devices) << LastBox();

    // A cabinet layout, named without its extension.
    chosen = (fs::path(kBin) / "lab/layout/XK713_cabinet").string();
    EXPECT_TRUE(frame->OnCommand(30175));
    EXPECT_TRUE(Model().HasLayout()) << LastBox();
    EXPECT_EQ(chooserCalls.back(), (std::pair<bool, std::string>{false, "lot"}));
    chosen = (folder / "missing.lot").string();
    boxes.Clear();
    frame->OnCommand(30175);
    EXPECT_EQ(LastBox(), Text("FILE", "OPENLAYOUTFILE"));
    EXPECT_TRUE(Model().HasLayout());

    // A save that cannot be written is told and the lab stays; a cancelled dialog does nothing.
    view->ForgetLabPath();
    chosen = (folder / "no-such-folder" / "lab.ltl").string();
    boxes.Clear();
    frame->OnCommand(30114);
    EXPECT_EQ(LastBox(), Text("FILE", "SAVEFAIL"));
    EXPECT_EQ(Model().GetElements().size(), devices);
    chosen.clear();
    boxes.Clear();
    frame->OnCommand(30114);
    EXPECT_TRUE(boxes.Shown().empty());
    // The layout changed the lab: Open offers it first; No, and the open dialog cancelled.
    boxes.QueueAnswer(kt::IDNO);
    frame->OnCommand(9005);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(LastBox(), Text("FILE", "FILEMODIFY"));
    EXPECT_EQ(Model().GetElements().size(), devices);
    EXPECT_TRUE(Model().HasLayout());
}

// A lab opened from the program's own exercise templates is written back there by no save: Save
// and Yes to the question before a new lab ask for a name, the real dialog starting in the user's
// documents rather than the template's folder. Saved under the user's name, it is saved there
// again without asking.
TEST_F(LabCommandsTest, AShippedTemplateIsNeverSavedOver) {
    const fs::path shipped = fs::path(kBin) / "lab/exp/template/normal/JOG.ltl";
    static const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string original = read(shipped);
    ASSERT_FALSE(original.empty());
    // Should a save go through, the installation tree gets its template back.
    struct Restore {
        const fs::path& path;
        const std::string& text;
        ~Restore() {
            if (read(path) != text) std::ofstream(path, std::ios::binary) << text;
        }
    } restore{shipped, original};
    const fs::file_time_type written = fs::last_write_time(shipped);

    chosen = shipped.string();
    ASSERT_TRUE(frame->OnCommand(9005));
    ASSERT_FALSE(Model().GetElements().empty()) << LastBox();
    const double free[3] = {0.0, -400.0, 0.0};
    ASSERT_EQ(Model().AddEDevice(free, "HR_31", 0), 1);
    const auto saveDialogs = [&] { return std::count_if(chooserCalls.begin(), chooserCalls.end(), [](const auto& c) { return c.first; }); };
    chosen = (folder / "mine").string();
    EXPECT_TRUE(frame->OnCommand(4443));
    EXPECT_EQ(saveDialogs(), 1);
    EXPECT_TRUE(fs::exists(folder / "mine.ltl"));
    Model().SetNeedsRedraw(1);
    EXPECT_TRUE(frame->OnCommand(4443));
    EXPECT_EQ(saveDialogs(), 1);

    chosen = shipped.string();
    ASSERT_TRUE(frame->OnCommand(9005));
    Model().SetNeedsRedraw(1);
    chosen = (folder / "other").string();
    boxes.QueueAnswer(kt::IDYES);
    EXPECT_TRUE(frame->OnCommand(4441));
    EXPECT_EQ(saveDialogs(), 2);
    EXPECT_TRUE(fs::exists(folder / "other.ltl"));
    EXPECT_TRUE(Model().GetElements().empty());
    EXPECT_EQ(fs::last_write_time(shipped), written);
    EXPECT_EQ(read(shipped), original);

    // The dialog itself, where the open left the current folder among the templates.
    chosen = shipped.string();
    ASSERT_TRUE(frame->OnCommand(9005));
    const fs::path home = folder / "home";
    fs::create_directories(home / "Documents");
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
    const QString current = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(shipped.parent_path().string()));
    CEDeviceView::SetFileChooser(nullptr);
    QString startedIn;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            startedIn = dialog->directory().absolutePath();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    EXPECT_FALSE(view->SaveLab(1));
    QDir::setCurrent(current);
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(startedIn.toStdString(), (home / "Documents").string());
    EXPECT_EQ(read(shipped), original);
}

TEST_F(LabCommandsTest, ExamScreenOpensByKindAndAChangedLabAsksFirst) {
    labShell.exam = true;
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << LastBox();
    chosen = (folder / "plan").string();
    frame->OnCommand(30114);
    ASSERT_TRUE(fs::exists(folder / "plan.ftl")) << LastBox();
    // A fault file opened in capitals is a fault file, read where it is.
    fs::copy_file(folder / "plan.ftl", folder / "PLAN.FCL");
    chosen = (folder / "PLAN.FCL").string();
    frame->OnCommand(9005);
    EXPECT_EQ(labShell.mode, 2);
    EXPECT_FALSE(Model().GetElements().empty()) << LastBox();
    // A file that does not load leaves the lab and its mode.
    chosen = (folder / "gone.ltl").string();
    frame->OnCommand(9005);
    EXPECT_EQ(labShell.mode, 2);
    EXPECT_FALSE(Model().GetElements().empty());

    // A changed lab without a file of its own: Cancel keeps it, Yes with a cancelled save keeps
    // it too.
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    Model().SetNeedsRedraw(1);
    boxes.QueueAnswer(kt::IDCANCEL);
    frame->OnCommand(4441);
    EXPECT_EQ(LastBox(), Text("FILE", "FILEMODIFY"));
    EXPECT_FALSE(Model().GetElements().empty());
    chosen.clear();
    boxes.QueueAnswer(kt::IDYES);
    frame->OnCommand(4441);
    EXPECT_FALSE(Model().GetElements().empty());
    boxes.QueueAnswer(kt::IDNO);
    frame->OnCommand(4441);
    EXPECT_TRUE(Model().GetElements().empty());
}

// Every open that replaces the lab (the menu's and the tool bar's Open, the teacher's open of
// an uploaded fault) offers a changed lab first: Cancel keeps it before any file is chosen.
TEST_F(LabCommandsTest, EveryOpenOffersAChangedLabFirst) {
    labShell.exam = true;
    for (int command : {9005, 4442, 30191}) {
        SCOPED_TRACE(command);
        ASSERT_EQ(view->LoadFromPath(kFixture), 1) << LastBox();
        const size_t devices = Model().GetElements().size();
        Model().SetNeedsRedraw(1);
        chooserCalls.clear();
        boxes.Clear();
        boxes.QueueAnswer(kt::IDCANCEL);
        EXPECT_TRUE(frame->OnCommand(command));
        EXPECT_EQ(LastBox(), Text("FILE", "FILEMODIFY"));
        EXPECT_TRUE(chooserCalls.empty());
        EXPECT_EQ(Model().GetElements().size(), devices);
        EXPECT_TRUE(Model().IsModified());
    }
    // No gives the placed device up and opens the file chosen.
    const size_t devices = Model().GetElements().size();
    const double free[3] = {0.0, -400.0, 0.0};
    ASSERT_EQ(Model().AddEDevice(free, "HR_31", 0), 1);
    ASSERT_TRUE(Model().IsModified());
    chosen = kFixture;
    boxes.QueueAnswer(kt::IDNO);
    frame->OnCommand(9005);
    EXPECT_EQ(Model().GetElements().size(), devices);
    EXPECT_FALSE(Model().IsModified());
}

// A packed file the student opens after giving the changed lab up replaces it as a download
// would, but keeps no copy of what the student gave up.
TEST_F(LabCommandsTest, APackedOpenAfterNoKeepsNoCopyOfTheLabGivenUp) {
    labShell.exam = true;
    const std::string unpacked = (folder / "unpacked.ltl").string();
    CEDeviceView::SetPackedFileHandler([&](const std::string&) {
        fs::copy_file(kFixture, unpacked, fs::copy_options::overwrite_existing);
        view->ScheduleDelayedLoad(unpacked);
        return 1;
    });
    ASSERT_TRUE(LoadWithMainSwitch());
    ASSERT_TRUE(Model().IsModified());
    chosen = (folder / "exercise.ftlz").string();
    boxes.Clear();
    boxes.QueueAnswer(kt::IDNO);
    frame->OnCommand(9005);
    (void)QTest::qWaitFor([&] { return !view->Timers().IsLoadPending(); }, CLabViewTimers::kDelayedLoadMs + 10000);
    CEDeviceView::SetPackedFileHandler(nullptr);
    EXPECT_FALSE(fs::exists(unpacked));  // loaded
    ASSERT_EQ(boxes.Shown().size(), 1u) << LastBox();
    EXPECT_EQ(LastBox(), Text("FILE", "FILEMODIFY"));
}

TEST_F(LabCommandsTest, ElementCommandsAreRefusedWhileTheMainSwitchIsOn) {
    CLibElem* breaker = LoadWithMainSwitch();
    ASSERT_NE(breaker, nullptr) << LastBox();
    CLibElem* lamp = Model().FindElement(4);
    ASSERT_NE(lamp, nullptr);
    Model().SelectItem(1, 4);
    breaker->ToggleSwitch();
    ASSERT_EQ(Model().GetMainSwitchState(), 1);
    boxes.Clear();
    frame->OnCommand(9202);
    EXPECT_EQ(LastBox(), Text("EDeviceCheckWarningInfo", "SETDEVFAULTTURNOFF"));
    EXPECT_FALSE(lamp->IsDamaged());
    // A wire command with an element selected does nothing at all.
    boxes.Clear();
    frame->OnCommand(9200);
    EXPECT_TRUE(boxes.Shown().empty());

    breaker->ToggleSwitch();
    ASSERT_EQ(Model().GetMainSwitchState(), 0);
    Model().SelectItem(1, 4);
    frame->OnCommand(9202);
    EXPECT_TRUE(lamp->IsDamaged());
    EXPECT_TRUE(lamp->HasFault());
    EXPECT_TRUE(Model().IsResetRequested());
    frame->OnCommand(42934);  // restore: variant 0 clears the fault
    EXPECT_FALSE(lamp->IsDamaged());
    EXPECT_FALSE(lamp->HasFault());
}

// On the exam screen of variant 0 the teacher's faults stay with the devices and wires while a
// student troubleshoots or works on a fault file: a faulty device is not deleted, by menu or key,
// and restoring undoes a replacement instead of taking the fault and its points off. The teacher
// setting up a template, or looking at a fault file, restores and deletes as before.
TEST_F(LabCommandsTest, AStudentNeitherDeletesNorClearsTheTeachersFaults) {
    labShell.exam = true;
    const struct {
        const char* name;
        int mode, userType;
        bool student;
    } cases[] = {
        {"student troubleshooting", 1, 0, true},
        {"student's fault file", 2, 0, true},
        {"template", 0, 0, false},
        {"teacher's look at a fault file", 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        labShell.mode = 0;
        ASSERT_EQ(view->LoadFromPath(kFixture), 1) << LastBox();
        Model().SetFault(4, 0);
        Model().SetElementFaultPoints(4, 5);
        Model().SetFault(11, 1);
        Model().SetLineFaultPoints(11, 3);
        CLibElem* lamp = Model().FindElement(4);
        CEDevicePLine* wire = Model().FindLine(11);
        ASSERT_TRUE(lamp && wire);
        labShell.mode = c.mode;
        labShell.userType = c.userType;

        Model().SelectItem(1, 4);
        view->OnLabCommand(30185);  // replaced
        ASSERT_FALSE(lamp->IsDamaged());
        view->OnLabCommand(42934);
        EXPECT_EQ(lamp->HasFault(), c.student);
        EXPECT_EQ(lamp->IsDamaged(), c.student);
        EXPECT_EQ(lamp->GetFaultScore(), c.student ? 5 : 0);
        if (c.student) {
            EXPECT_FALSE(lamp->IsChanged());  // the replacement undone
        }
        Model().SelectItem(2, 11);
        view->OnLabCommand(42936);
        EXPECT_EQ(wire->GetLineState(), c.student);
        EXPECT_EQ(wire->GetDrawFlag(), c.student ? 3 : 0);

        Model().SetFault(4, 0);
        boxes.Clear();
        boxes.QueueAnswer(kt::IDOK);
        Model().SelectItem(1, 4);
        frame->OnCommand(9204);
        EXPECT_EQ(Model().FindElement(4) == lamp, c.student);
        if (!c.student) continue;
        EXPECT_EQ(LastBox(), Text("EDeviceCheckWarningInfo", "DELFAULTDEVICE"));
        Model().SelectItem(1, 4);
        EXPECT_EQ(Model().DeleteSelection(), 0);  // the Delete key's way
        EXPECT_EQ(Model().FindElement(4), lamp);
        // A sound device is the student's to delete.
        Model().SelectItem(1, 5);
        boxes.QueueAnswer(kt::IDOK);
        EXPECT_EQ(Model().DeleteSelection(), 1);
    }
}

// A fault exercise of variant 0 from the teacher's faults to the student's points: two devices and
// a wire faulted and scored, the exercise saved as troubleshooting starts, read again by a student
// who replaces one of the devices. The score and the check count that fault found, the other two not.
TEST_F(LabCommandsTest, AFaultExerciseScoresTheFaultFoundAndNotTheOthers) {
    labShell.exam = true;
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << LastBox();
    for (auto [id, points] : {std::pair{4, 5}, std::pair{3, 7}}) {
        Model().SelectItem(1, id);
        view->OnLabCommand(9202);
        Model().SetElementFaultPoints(id, points);
    }
    Model().SelectItem(2, 11);
    view->OnLabCommand(9200);
    Model().SetLineFaultPoints(11, 3);
    chosen = (folder / "exercise").string();
    boxes.QueueAnswer(kt::IDYES);
    view->OnLabCommand(30189);
    ASSERT_EQ(labShell.mode, 1);

    labShell.mode = 2;  // the student's fault file
    ASSERT_EQ(view->LoadFromPath((folder / "exercise.ftl").string()), 1) << LastBox();
    ASSERT_TRUE(Model().FindElement(3) && Model().FindElement(4));
    EXPECT_TRUE(Model().FindElement(3)->IsDamaged());
    Model().SelectItem(1, 4);
    view->OnLabCommand(30185);
    view->OnLabCommand(30190);
    EXPECT_EQ(Model().GetTotalPoints(), 5 + 7 + 3);
    EXPECT_EQ(Model().GetGotPoints(), 5);

    tag_FaultCheckSheet sheet;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (auto* check = qobject_cast<CFaultCheckDlg*>(QApplication::activeModalWidget())) {
            sheet = check->Sheet();
            check->reject();
        }
    });
    frame->OnCommand(9102);
    EXPECT_EQ(sheet.deviceTotal, 12);
    EXPECT_EQ(sheet.deviceEarned, 5);
    EXPECT_EQ(sheet.linkTotal, 3);
    EXPECT_EQ(sheet.linkEarned, 0);
    EXPECT_EQ(sheet.modelScore, 5);
}

// The Delete key takes the menu's delete with its refusal: nothing live is pulled out either way.
TEST_F(LabCommandsTest, DeleteKeyAndMenuRefuseWhileTheMainSwitchIsOn) {
    const struct {
        bool key;
        int kind, id;
        bool powered;
    } cases[] = {
        {false, 1, 4, true}, {true, 1, 4, true}, {false, 2, 12, true}, {true, 2, 12, true},
        {false, 1, 4, false}, {true, 1, 4, false}, {false, 2, 12, false}, {true, 2, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.key ? "key" : "menu") << " kind " << c.kind << " powered " << c.powered);
        CLibElem* breaker = LoadWithMainSwitch();
        ASSERT_NE(breaker, nullptr) << LastBox();
        if (c.powered) breaker->ToggleSwitch();
        ASSERT_EQ(Model().GetMainSwitchState(), c.powered ? 1 : 0);
        Model().SelectItem(c.kind, c.id);
        boxes.Clear();
        boxes.QueueAnswer(kt::IDOK);
        if (c.key) QTest::keyClick(view, Qt::Key_Delete);
        else frame->OnCommand(c.kind == 1 ? 9204 : 9203);
        const bool kept = c.kind == 1 ? Model().FindElement(c.id) != nullptr : Model().FindLine(c.id) != nullptr;
        EXPECT_EQ(kept, c.powered);
        if (c.powered) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(LastBox(), Text("EDeviceCheckWarningInfo", c.kind == 1 ? "DELDEVTURNOFF" : "DELLINKTURNOFF"));
        } else {
            EXPECT_TRUE(Model().IsResetRequested());
        }
    }
}

// "New Socket" on a wire's end: the next click on a terminal takes the end there; the power on,
// Escape or a click on nothing leave the wire where it was.
TEST_F(LabCommandsTest, NewSocketMovesTheWireEndOntoTheTerminalClickedNext) {
    CEDeviceView::SetMenuRunner([](QMenu& menu, QPoint) { return menu.actions().value(0); });
    view->OnEditModeCommand(4334);
    enum Between { Nothing, Escape, ClickOnNothing };
    const struct {
        const char* what;
        bool powered;
        Between between;
        bool moved;
    } cases[] = {
        {"moved", false, Nothing, true},
        {"refused while the power is on", true, Nothing, false},
        {"Escape cancels", false, Escape, false},
        {"a click on nothing cancels", false, ClickOnNothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLibElem* breaker = LoadWithMainSwitch();
        ASSERT_NE(breaker, nullptr) << LastBox();
        ASSERT_EQ(view->GetEditMode(), 4334);
        // Wire 11 runs from the breaker's 1.2 to the contactor's 1L1; its 3L2 is free.
        CEDevicePLine* wire = Model().FindLine(11);
        CEDeviceLinkSocket* from = Model().FindSocketByName(2, "1L1");
        CEDeviceLinkSocket* to = Model().FindSocketByName(2, "3L2");
        ASSERT_TRUE(wire && from && to && !to->HasWires());
        ASSERT_EQ(wire->GetEndB(), from);
        Model().Update(1);
        Model().SetNeedsRedraw(0);
        ASSERT_FALSE(Model().IsResetRequested());
        if (c.powered) breaker->ToggleSwitch();
        boxes.Clear();
        ClickView(PixelOf(from), Qt::RightButton);
        if (c.powered) {
            EXPECT_EQ(LastBox(), Text("EDeviceCheckWarningInfo", "DELLINKTURNOFF"));
            breaker->ToggleSwitch();
        }
        if (c.between == Escape) QTest::keyClick(view, Qt::Key_Escape);
        if (c.between == ClickOnNothing) ClickView(view->rect().topLeft() + QPoint(5, 5), Qt::LeftButton);
        ClickView(PixelOf(to), Qt::LeftButton);
        EXPECT_EQ(wire->GetEndA(), Model().FindSocketByName(1, "1.2"));
        EXPECT_EQ(wire->GetEndB(), c.moved ? to : from);
        EXPECT_EQ(from->GetWires().size(), c.moved ? 0u : 1u);
        EXPECT_EQ(to->GetWires().size(), c.moved ? 1u : 0u);
        if (!c.moved) continue;
        EXPECT_TRUE(to->IsWired());
        EXPECT_FALSE(from->IsWired());
        double at[3];
        ASSERT_TRUE(Model().GetSocketPosition(to->GetId(), at));
        EXPECT_DOUBLE_EQ(wire->GetPoints().back().x, at[0]);
        EXPECT_DOUBLE_EQ(wire->GetPoints().back().y, at[1]);
        EXPECT_DOUBLE_EQ(wire->GetPoints().back().z, 5.0);
        EXPECT_EQ(wire->GetPointCount(), 3);
        // A change of the lab, evaluated at once.
        EXPECT_TRUE(Model().IsModified());
        EXPECT_FALSE(Model().IsResetRequested());
    }
    CEDeviceView::SetMenuRunner(nullptr);
}

TEST_F(LabCommandsTest, SwitchingThePowerLeavesTheViewWhereTheStudentWorks) {
    CLibElem* breaker = LoadWithMainSwitch();
    ASSERT_NE(breaker, nullptr) << LastBox();
    // The student zooms in on the main switch and moves it off the centre.
    view->FitView(1, breaker->GetEID());
    view->ZoomAtCentre(-240);
    view->PanByPixels(-60, 40);
    view->OnEditModeCommand(4335);
    auto pixelOf = [&](const double world[3]) {
        double window[3];
        view->ProjectPoint(world, window);
        const double r = view->devicePixelRatioF();
        return QPoint(int(window[0] / r), int(view->height() - window[1] / r));
    };
    const CLabCamera before = view->ActiveCamera();
    for (const int expected : {1, 0}) {
        SCOPED_TRACE(expected);
        const QPoint at = pixelOf(breaker->GetPosition());
        // The pointer comes onto the switch, which selects it. Sent to the view itself:
        // QTest::mouseMove warps the real pointer, whose motion comes late on a busy machine
        // and not at all when the pointer already rests there.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &move);
        ASSERT_TRUE(Model().IsSelected(1, breaker->GetEID()));
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::qWait(100);
        ASSERT_EQ(Model().GetMainSwitchState(), expected);
        const CLabCamera& now = view->ActiveCamera();
        EXPECT_DOUBLE_EQ(now.left, before.left);
        EXPECT_DOUBLE_EQ(now.right, before.right);
        EXPECT_DOUBLE_EQ(now.bottom, before.bottom);
        EXPECT_DOUBLE_EQ(now.top, before.top);
    }
}

TEST_F(LabCommandsTest, TroubleshootingStopsWhenItsSaveDoesNotHappen) {
    labShell.exam = true;
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << LastBox();
    boxes.QueueAnswer(kt::IDCANCEL);
    view->OnLabCommand(30189);
    EXPECT_EQ(LastBox(), Text("FILE", "SWITCHTOCHECKMODE"));
    EXPECT_EQ(labShell.mode, 0);
    chosen.clear();  // the save dialog is cancelled
    boxes.QueueAnswer(kt::IDYES);
    view->OnLabCommand(30189);
    EXPECT_EQ(labShell.mode, 0);
    chosen = (folder / "before").string();
    boxes.QueueAnswer(kt::IDYES);
    view->OnLabCommand(30189);
    EXPECT_EQ(labShell.mode, 1);
    EXPECT_TRUE(fs::exists(folder / "before.ftl"));
}

TEST_F(LabCommandsTest, ViewToolsToggleAndTheToolBarFollows) {
    view->OnLabCommand(4329);
    EXPECT_EQ(view->GetViewTool(), 4329);
    view->OnLabCommand(4330);
    EXPECT_EQ(view->GetViewTool(), 4330);
    view->OnLabCommand(4330);
    EXPECT_EQ(view->GetViewTool(), 0);
    view->OnLabCommand(4328);
    frame->UpdateCommandStates();
    EXPECT_EQ(frameShell.states[4328], (std::pair<bool, bool>{true, true}));
    EXPECT_EQ(frameShell.states[4443], (std::pair<bool, bool>{false, false})) << "an empty lab is not saved";
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    frame->UpdateCommandStates();
    EXPECT_EQ(frameShell.states[4443], (std::pair<bool, bool>{true, false}));
    EXPECT_EQ(frameShell.states[30114].first, true);
    // While a machining program runs the menu's and the bar's Open wait for its end.
    for (int running : {1, 0}) {
        g_RunFlag = running;
        frame->UpdateCommandStates();
        EXPECT_EQ(frameShell.states[9005].first, !running);
        EXPECT_EQ(frameShell.states[4442].first, !running);
    }
    // The travel window is made once and shown again by later commands.
    view->OnLabCommand(9101);
    auto* travel = view->findChild<CTravelDlg*>();
    ASSERT_NE(travel, nullptr);
    EXPECT_TRUE(travel->isVisible());
    travel->hide();
    view->OnLabCommand(9101);
    EXPECT_EQ(view->findChildren<CTravelDlg*>().size(), 1);
    EXPECT_TRUE(travel->isVisible());
    // It follows the axes whenever the lab hands their position to the panels, as a jog does.
    struct StandingAxes : CLabMachineAxes {
        std::array<double, 3> GetPosition() const override { return {-123.9, 40.7, -5.2}; }
        void SetPosition(const std::array<double, 3>&) override {}
        std::array<double, 3> GetPreviousPosition() const override { return GetPosition(); }
        void SetPreviousPosition(const std::array<double, 3>&) override {}
        void AddAxisOffset(int, double) override {}
        std::array<double, 3> GetMachineOrigin() const override { return {}; }
    } axes;
    CLabMachineAxes::Install(&axes);
    view->OnWindowMessage(CEDeviceView::WM_AXISMOVE, 0, 1000);
    CLabMachineAxes::Install(nullptr);
    EXPECT_EQ(travel->Slider(0)->value(), -123);
    EXPECT_EQ(travel->Slider(1)->value(), 40);
    EXPECT_EQ(travel->Slider(2)->value(), -5);
    travel->close();
}

TEST_F(LabCommandsTest, DebugOnASinumerikUnitOpensItsPanelOrSaysItIsNotInstalled) {
    const double at[3] = {0.0, 0.0, 0.0};
    // Without the controller's window there is nothing to open, and the user is told.
    ASSERT_EQ(Model().AddEDevice(at, "SIEMENS802C", 0), 1) << LastBox();
    const int eid = Model().GetElements().back()->GetEID();
    Model().SelectItem(1, eid);
    boxes.Clear();
    view->SetContextMenuPoint(QPoint(120, 80));
    frame->OnCommand(9205);
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_NE(LastBox().find("SINUMERIK"), std::string::npos) << LastBox();
    EXPECT_NE(LastBox().find("not installed yet"), std::string::npos) << LastBox();

    CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [this] {
        panel = std::make_unique<CPanelDouble>();
        return panel.get();
    });
    boxes.Clear();
    frame->OnCommand(9205);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(boxes.Shown().empty()) << LastBox();
    EXPECT_EQ(panel->shownAt, (std::vector<std::pair<int, int>>{{120, 80}}));
    EXPECT_EQ(panel->powerOffs, 0);
    // A damaged unit opens its panel switched off.
    Model().FindElement(eid)->SetDamaged(1);
    frame->OnCommand(9205);
    EXPECT_EQ(panel->shownAt.size(), 2u);
    EXPECT_EQ(panel->powerOffs, 1);
    // An element with no window of its own opens nothing and says nothing.
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    Model().SelectItem(1, 1);
    boxes.Clear();
    frame->OnCommand(9205);
    EXPECT_TRUE(boxes.Shown().empty()) << LastBox();
}

TEST_F(LabCommandsTest, StatusWindowListsTheLabAndFollowsADeletion) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << LastBox();
    CLibElemStatusDlg status;
    // Before the first fill a click selects nothing.
    status.OnRowClicked(0);
    EXPECT_FALSE(status.IsReady());
    status.RefreshList();
    QTreeWidget* list = status.List();
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(2).toStdString(), "QF1");
    // The breaker is off; a lamp has no switch state.
    EXPECT_EQ(kt::ToCp936(list->topLevelItem(0)->text(0)), Text("Siemens802C", "ITEMOFF"));
    EXPECT_TRUE(list->topLevelItem(3)->text(0).isEmpty());
    boxes.QueueAnswer(kt::IDOK);
    ASSERT_EQ(Model().DeleteDevice(3), 1);
    status.RefreshList();
    ASSERT_EQ(list->topLevelItemCount(), 4);
    const int kept[] = {1, 2, 4, 5};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(list->topLevelItem(row)->data(0, Qt::UserRole).toInt(), kept[row]);
    status.OnRowClicked(2);
    EXPECT_TRUE(Model().IsSelected(1, 4));
    status.RemoveItem(4);
    EXPECT_EQ(list->topLevelItemCount(), 3);
}

TEST_F(LabCommandsTest, BackgroundColoursAreStoredOnlyByOk) {
    // The settings read and write config.ini of the program folder: a folder of the test's own.
    SetAppDirectory(folder.string());
    auto settings = std::make_unique<CGlobalInfor>((folder / "common").string());
    g_pGlobalInfor = settings.get();
    const std::uint8_t top[3] = {10, 20, 30}, bottom[3] = {40, 50, 60};
    CViewSettingDlg dialog;
    dialog.SetColours(top, bottom, 1);
    dialog.SetColours(bottom, top, 2);
    EXPECT_EQ(dialog.Swatch(1)->TopColor(), 0x1E140Au);
    CViewSettingDlg::SetColourChooser([](std::uint8_t rgb[3]) {
        rgb[0] = 255, rgb[1] = 0, rgb[2] = 0;
        return true;
    });
    dialog.EditColour(2, false);
    CViewSettingDlg::SetColourChooser(nullptr);
    EXPECT_EQ(dialog.Pair(2)[3], 255);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter and Escape do not close";
    dialog.StoreAndClose();
    unsigned t = 0, b = 0;
    settings->GetViewColors(t, b, 0, 2);
    EXPECT_EQ(t, 0x3C3228u);
    EXPECT_EQ(b, 0x0000FFu);
    dialog.TakeDefaults();
    settings->GetViewColors(t, b, 1, 1);
    EXPECT_EQ(dialog.Swatch(1)->TopColor(), t);
    settings.reset();
    EXPECT_TRUE(fs::exists(folder / "config.ini"));
    SetAppDirectory(kBin);
}

}  // namespace
