// The device library bar, the exercises and the lab start of the lab frame under a real display,
// on the installation tree: the devices each lab kind's library offers, picking and dragging a
// device into the view, the wire choices, the element and wire lists, the exercise commands with
// their button states, and the welcome items of both brandings.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "common/OfferedFamilies.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabLibraryFiles.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDevicePropDialogs.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LabFrameShell.h"
#include "lab/view/gui/LibDlgBar.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/media/PictureCtrl.h"
#include "state/StateParams.h"
#include "ui/ComboListCtrl.h"
#include "ui/CustomTextButton.h"
#include "ui/ToolTip2.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

const std::string kFixture = KT_TEST_DATA_DIR "/general_lab.ltl";
const std::string kBin = KT_DIST_DIR "/bin";
// The devices of the fixture lab whose families are not built yet.
// What the lab frame asked of the main window.
class CRecordingShell : public CLabFrameShell {
public:
    void ShowInfoPage(const std::string& path, const std::string& anchor) override {
        pages.push_back(path);
        anchors.push_back(anchor);
    }
    void SetPaneString(const std::string& text, int index) override { panes[index] = text; }
    void SetCommandState(int id, bool enabled, bool checked) override { states[id] = {enabled, checked}; }
    std::string LanguageFolder() const override { return folder; }
    std::string folder = "English";
    std::vector<std::string> pages, anchors;
    std::map<int, std::string> panes;
    std::map<int, std::pair<bool, bool>> states;
};

class LibDlgBarTest : public testing::Test {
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
        ASSERT_TRUE(RegisterAxisLabDevices());
        ASSERT_TRUE(RegisterConverterLabDevices());
        CEDevicePictureLoader::InstallForProgram();
        CEDevice::SetLogSink([](const std::string&) {});
        previousSink = kt::SetMessageBoxSink(&boxes);
        // The shared library's pictures show their errors through its own sink.
        previousLibrarySink = lumo::SetMessageBoxSink(&boxes);
        CLabFrameShell::Install(&shell);
        g_pStateParams = &state;
        g_LabControllerKind = 0;
        frame = std::make_unique<CEDeviceFrame>();
        view = new CEDeviceView;
        frame->setWidget(view);
        frame->resize(900, 640);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override {
        CEDeviceView::SetFileChooser(nullptr);
        frame.reset();
        g_pStateParams = nullptr;
        CLabFrameShell::Install(nullptr);
        kt::SetMessageBoxSink(previousSink);
        lumo::SetMessageBoxSink(previousLibrarySink);
        CElemPictureLoader::Install(nullptr);
        CEDevice::SetLogSink(nullptr);
        g_LangLab.Reset();
        g_LangMain.Reset();
        g_LabControllerKind = 6;
        g_LanguageIndex = 0;
        SetAppDirectory("");
    }
    // The bar in place mode, as the place-device button shows it.
    CLibDlgBar* PlaceModeBar() {
        frame->CreateLibraryBar();
        if (view->GetEditMode() == CLibDlgBar::kPlaceMode) view->OnEditModeCommand(CLibDlgBar::kPlaceMode);
        view->OnEditModeCommand(CLibDlgBar::kPlaceMode);
        CLibDlgBar* bar = frame->GetLibraryBar();
        EXPECT_TRUE(bar && bar->isVisible());
        return bar;
    }
    void Select(QListWidget* list, int row) {
        list->setCurrentRow(row);
        QApplication::processEvents();
    }
    QPoint ViewPoint(double x, double y) const {
        const double world[3] = {x, y, 0}, r = view->devicePixelRatioF();
        double window[3];
        view->ProjectPoint(world, window);
        return QPoint(int(window[0] / r), int(view->height() - window[1] / r));
    }
    // A drag of the bar's device over the view: enter, move, drop; true when the view takes it.
    bool SendDrag(QEvent::Type type, QPoint at) {
        QMimeData mime;
        mime.setData(CLibDlgBar::kDeviceMimeType, "device");
        std::unique_ptr<QDropEvent> event;
        if (type == QEvent::DragEnter)
            event = std::make_unique<QDragEnterEvent>(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        else if (type == QEvent::DragMove)
            event = std::make_unique<QDragMoveEvent>(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        else
            event = std::make_unique<QDropEvent>(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, event.get());
        return event->isAccepted();
    }

    CStateParams state;
    CRecordingShell shell;
    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previousSink = nullptr;
    kt::MessageBoxSink* previousLibrarySink = nullptr;
    std::unique_ptr<CEDeviceFrame> frame;
    CEDeviceView* view = nullptr;
};

TEST_F(LibDlgBarTest, EachLabKindOffersOnlyPlaceableDevices) {
    const struct {
        int kind;
        const char* file;
    } kinds[] = {{0, "lib_u.ini"},      {1, "lib_S802CM.ini"}, {3, "lib_S802DM.ini"}, {5, "lib_F0iCT.ini"},
                 {6, "lib_F0iDM.ini"},  {8, "lib_HNC21T.ini"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file);
        g_LabControllerKind = k.kind;
        CLibDlgBar* bar = PlaceModeBar();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->GetIniPath(), kBin + "/lib/" + k.file);
        const tag_LibraryCategories& categories = bar->GetCategories();
        ASSERT_GT(categories.count, 0);
        EXPECT_LE(categories.count, CLibDlgBar::kStripPictures);
        ASSERT_TRUE(bar->Chooser());
        size_t offered = 0;
        for (int n = 1; n <= categories.count; ++n) {
            // A category a lab lacks keeps its place in the list, disabled and empty.
            if (std::find(categories.disabled.begin(), categories.disabled.end(), n - 1) != categories.disabled.end()) continue;
            bar->OnCategoryChosen(n - 1);
            EXPECT_EQ(bar->GetCurrentCategory(), n);
            const std::vector<tag_LibraryEntry>& entries = bar->GetEntries();
            EXPECT_FALSE(entries.empty()) << "category " << n;
            ASSERT_EQ(bar->DeviceList()->count(), int(entries.size()));
            for (int row = 0; row < int(entries.size()); ++row) {
                // Every line has its display name, and its type's class can be placed.
                EXPECT_FALSE(entries[size_t(row)].displayName.empty());
                EXPECT_EQ(kt::ToCp936(bar->DeviceList()->item(row)->text()), entries[size_t(row)].displayName);
                const tag_LabDeviceType* type = CLabDeviceRegistry::FindType(entries[size_t(row)].key);
                ASSERT_TRUE(type) << entries[size_t(row)].key;
                EXPECT_TRUE(CLabDeviceRegistry::IsRegistered(type->className)) << entries[size_t(row)].key;
            }
            offered += entries.size();
        }
        EXPECT_GT(offered, 90u);
    }
    // A lab kind without a library lists nothing.
    g_LabControllerKind = 16;
    CLibDlgBar* bar = PlaceModeBar();
    EXPECT_EQ(bar->GetCategories().count, 0);
    EXPECT_EQ(bar->DeviceList()->count(), 0);
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}

TEST_F(LibDlgBarTest, PickingAndDraggingADeviceMakesThePreviewAndDropsIt) {
    CLibDlgBar* bar = PlaceModeBar();
    std::string type;
    EXPECT_EQ(bar->TakePickedDeviceType(type), 0);
    bar->OnCategoryChosen(1);  // circuit breakers
    ASSERT_GT(bar->DeviceList()->count(), 0);
    EXPECT_TRUE(bar->LabelField()->isHidden());
    view->SetPlacingAllowed(0);
    Select(bar->DeviceList(), 0);
    // The pick shows the label field and lets the view place.
    EXPECT_EQ(bar->GetPickedKey(), "DZ47_63_C10");
    EXPECT_TRUE(bar->LabelField()->isVisible());
    EXPECT_EQ(view->IsPlacingAllowed(), 1);
    ASSERT_EQ(frame->TakePickedDeviceType(type), 1);
    EXPECT_EQ(type, "DZ47_63_C10");

    CEDeviceLabModel& model = view->GetModel();
    EXPECT_TRUE(SendDrag(QEvent::DragEnter, ViewPoint(0, 0)));
    ASSERT_FALSE(model.HasNoGhost());
    EXPECT_EQ(model.GetGhostType(), "DZ47_63_C10");
    SendDrag(QEvent::DragMove, ViewPoint(0, 0) + QPoint(40, 0));
    EXPECT_GT(model.GetPlacingElement()->GetPosition()[0], 1.0);
    EXPECT_TRUE(model.GetElements().empty());
    // Leaving the view takes the preview away; a new category does too.
    QDragLeaveEvent leave;
    QApplication::sendEvent(view, &leave);
    EXPECT_TRUE(model.HasNoGhost());
    SendDrag(QEvent::DragEnter, ViewPoint(0, 0));
    ASSERT_FALSE(model.HasNoGhost());
    bar->OnCategoryChosen(1);
    EXPECT_TRUE(model.HasNoGhost());

    // Dropping places the device with the label typed into the field.
    Select(bar->DeviceList(), 0);
    bar->LabelField()->setText("  QF1 ");
    SendDrag(QEvent::DragEnter, ViewPoint(0, 0));
    SendDrag(QEvent::Drop, ViewPoint(0, 0));
    ASSERT_EQ(model.GetElements().size(), 1u);
    EXPECT_EQ(model.GetElements().front()->GetTipText(), "QF1");
    EXPECT_TRUE(model.HasNoGhost());
    EXPECT_TRUE(bar->LabelField()->text().isEmpty());
    ASSERT_EQ(bar->ElementList()->GetItemCount(), 1);
    EXPECT_EQ(bar->ElementList()->GetItemText(0, 1), "QF1");

    // A drop onto the placed device is refused; without a pick nothing previews.
    SendDrag(QEvent::DragEnter, ViewPoint(0, 0));
    SendDrag(QEvent::Drop, ViewPoint(0, 0));
    EXPECT_EQ(model.GetElements().size(), 1u);
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, g_LangMain.GetValue("CEDeviceLabModel", "OVERLAPWITHELEMENT"));
    frame->ClearLibrarySelection();
    EXPECT_EQ(frame->TakePickedDeviceType(type), 0);
    SendDrag(QEvent::DragEnter, ViewPoint(300, 300));
    EXPECT_TRUE(model.HasNoGhost());
    // Outside place mode the view takes no device.
    view->OnEditModeCommand(CLibDlgBar::kPlaceMode);
    EXPECT_EQ(view->GetEditMode(), 0);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(SendDrag(QEvent::DragEnter, ViewPoint(0, 0)));
}

TEST_F(LibDlgBarTest, TypeKeysOfTheLibraryFile) {
    // A library of its own in a program folder that also holds the component library.
    const fs::path dir = fs::temp_directory_path() / ("kt_libbar_" + std::to_string(::getpid()));
    fs::create_directories(dir / "lib");
    fs::create_directories(dir / "Component");
    fs::copy_file(kBin + "/Component/cmp.ini", dir / "Component" / "cmp.ini");
    std::ofstream(dir / "lib" / "lib_u.ini") << "[ELEMENT]\nNUM=1\nNAME1=Breaker\n"
                                                "[Breaker]\nNUM=3\nELEM1=DZ47-63-C10\nELEM2=\nELEM3=NOSUCH\n";
    g_LangLab.SetValue("LIB_ELEMENT_Breaker", "ELEM2", "Spare:DZ47_63_C6:x");
    SetAppDirectory(dir.string());
    CLibDlgBar* bar = PlaceModeBar();
    ASSERT_EQ(bar->DeviceList()->count(), 2);
    Select(bar->DeviceList(), 0);
    EXPECT_EQ(bar->GetPickedKey(), "DZ47_63_C10");
    Select(bar->DeviceList(), 1);
    EXPECT_EQ(kt::ToCp936(bar->DeviceList()->item(1)->text()), "Spare:DZ47_63_C6:x");
    std::string type;
    ASSERT_EQ(bar->TakePickedDeviceType(type), 1);
    EXPECT_EQ(type, "DZ47_63_C6");
    EXPECT_EQ(bar->GetPickedKey(), "DZ47_63_C6");
    g_LangLab.DeleteKey("LIB_ELEMENT_Breaker");
    SetAppDirectory(kBin);
    fs::remove_all(dir);
}

TEST_F(LibDlgBarTest, WireModeOffersKindsTypesColoursAndTheWiringSwitch) {
    SiemensFamilyOffered = FanucFamilyOffered = HncFamilyOffered = 0;
    frame->CreateLibraryBar();
    CLibDlgBar* bar = frame->GetLibraryBar();
    // Only the plain wire without any family and in English.
    EXPECT_EQ(bar->GetWireKinds(), std::vector<int>{CLabLibraryFiles::kWire});
    view->OnEditModeCommand(CLibDlgBar::kWireMode);
    EXPECT_EQ(bar->GetMode(), CLibDlgBar::kWireMode);
    EXPECT_EQ(bar->WireKindCombo()->currentText().toStdString(), "Wire");
    ASSERT_EQ(bar->WireTypeList()->count(), 5);
    EXPECT_EQ(bar->WireTypeList()->item(1)->text().toStdString(), "Wire 0.75 sq mm");
    EXPECT_EQ(bar->WireTypeList()->currentRow(), 0);
    for (int id = CLibDlgBar::IDC_FIRSTCOLOUR; id <= CLibDlgBar::IDC_LASTCOLOUR; ++id)
        EXPECT_TRUE(bar->ColourButton(id)->isVisible()) << id;
    EXPECT_TRUE(bar->LabelField()->isVisible());
    EXPECT_EQ(bar->ColourButton(1908)->GetCheck(), CCustomButton::BST_CHECKED);

    // A row and a colour reach the frame's wire style.
    Select(bar->WireTypeList(), 4);
    QTest::mouseClick(bar->ColourButton(1910), Qt::LeftButton);
    unsigned colour = 0;
    double size = 0;
    frame->GetWireStyle(colour, size);
    EXPECT_EQ(size, 2.0);
    EXPECT_EQ(colour, 6396431u);
    EXPECT_EQ(bar->ColourButton(1910)->GetCheck(), CCustomButton::BST_CHECKED);
    EXPECT_EQ(bar->ColourButton(1908)->GetCheck(), CCustomButton::BST_UNCHECKED);

    // The wiring switch: twice back to where it was.
    const int ortho = g_orthoWiring;
    const QString caption = bar->DirectionButton()->text();
    QTest::mouseClick(bar->DirectionButton(), Qt::LeftButton);
    EXPECT_NE(g_orthoWiring, ortho);
    EXPECT_NE(bar->DirectionButton()->text(), caption);
    QTest::mouseClick(bar->DirectionButton(), Qt::LeftButton);
    EXPECT_EQ(g_orthoWiring, ortho);
    EXPECT_EQ(bar->DirectionButton()->text(), caption);

    // Plain wires hand out no cable.
    std::string cable = "before";
    EXPECT_EQ(frame->GetPickedCable(cable), 0);
    EXPECT_EQ(cable, "before");
}

TEST_F(LibDlgBarTest, CableKindsShowTheCablesWithTheirPictures) {
    const fs::path dir = fs::temp_directory_path() / ("kt_libbar_cable_" + std::to_string(::getpid()));
    fs::create_directories(dir / "lib");
    std::ofstream(dir / "lib" / "line.ini") << "[fanuc0icable]\nNUM=2\nTYPE1=I/O link\nIMAGE1=link.png\nNAME1=JD1A\n"
                                                "TYPE2=Power\nIMAGE2=missing.png\nNAME2=CP1\n";
    QImage picture(120, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(QString::fromStdString((dir / "lib" / "link.png").string()));
    FanucFamilyOffered = 1;
    g_LanguageIndex = 0;
    frame->CreateLibraryBar();
    CLibDlgBar* bar = frame->GetLibraryBar();
    EXPECT_EQ(bar->GetWireKinds(), (std::vector<int>{CLabLibraryFiles::kFanucCable, CLabLibraryFiles::kWire,
                                                     CLabLibraryFiles::kGasPipe}));
    view->OnEditModeCommand(CLibDlgBar::kWireMode);
    SetAppDirectory(dir.string());
    bar->WireKindCombo()->setCurrentIndex(0);
    bar->OnWireKindChanged();
    ASSERT_EQ(bar->DeviceList()->count(), 2);
    EXPECT_TRUE(bar->CablePicture()->isVisible());
    long width = 0, height = 0;
    bar->CablePicture()->GetImageSize(width, height);
    EXPECT_EQ(width, 120);
    // Laid out in the place the bar gives it, the picture needs no scroll bars.
    EXPECT_EQ(bar->CablePicture()->BarState(), CPictureCtrl::BARS_NONE) << bar->CablePicture()->width();
    EXPECT_TRUE(bar->LabelField()->isHidden());
    std::string cable;
    ASSERT_EQ(frame->GetPickedCable(cable), 1);
    EXPECT_EQ(cable, "JD1A");
    // A cable whose picture is missing says so and keeps the choice.
    Select(bar->DeviceList(), 1);
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().caption, "CPicture Error");
    ASSERT_EQ(frame->GetPickedCable(cable), 1);
    EXPECT_EQ(cable, "CP1");
    // With no line selected no cable is handed out.
    bar->DeviceList()->clearSelection();
    cable = "none";
    EXPECT_EQ(frame->GetPickedCable(cable), 0);
    EXPECT_EQ(cable, "none");
    FanucFamilyOffered = 0;
    SetAppDirectory(kBin);
    fs::remove_all(dir);
}

TEST_F(LibDlgBarTest, ElementAndWireListsFollowTheLabAndEditLabels) {
    frame->CreateLibraryBar();
    CLibDlgBar* bar = frame->GetLibraryBar();
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << (boxes.Shown().empty() ? "" : boxes.Shown().back().text);
    view->OnEditModeCommand(CLibDlgBar::kSelectMode);
    EXPECT_TRUE(bar->ElementList()->isVisible());
    EXPECT_FALSE(bar->DeviceList()->isVisible());
    CComboListCtrl* elements = bar->ElementList();
    CComboListCtrl* links = bar->LinkList();
    ASSERT_EQ(elements->GetItemCount(), 5);
    EXPECT_EQ(elements->GetItemText(0, 0), "Device");
    EXPECT_EQ(elements->GetItemText(0, 1), "QF1");
    EXPECT_EQ(int(elements->GetItemData(1)), 2);
    const int wires = links->GetItemCount();
    ASSERT_GT(wires, 0);

    // Selecting a row selects the element or wire in the lab.
    elements->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    bar->OnRowSelected(true, 1);
    EXPECT_TRUE(view->GetModel().IsSelected(1, 2));
    const int lineId = int(links->GetItemData(0));
    bar->OnRowSelected(false, 0);
    EXPECT_TRUE(view->GetModel().IsSelected(2, lineId));

    // Only the label column edits in place; the label is stored without its spaces.
    EXPECT_EQ(elements->EditSubLabel(1, 0), nullptr);
    EXPECT_EQ(elements->EditSubLabel(1, 2), nullptr);
    EXPECT_EQ(bar->OnLabelEdited(CLibDlgBar::IDC_ELEMENTS, LVDispInfo{1, 1, "  KM9 "}), 1);
    EXPECT_EQ(elements->GetItemText(1, 1), "KM9");
    EXPECT_EQ(view->GetModel().FindElement(2)->GetTipText(), "KM9");
    bar->OnLabelEdited(CLibDlgBar::IDC_ELEMENTS, LVDispInfo{1, 2, "renamed"});
    EXPECT_EQ(view->GetModel().FindElement(2)->GetTipText(), "KM9");
    bar->OnLabelEdited(CLibDlgBar::IDC_LINKS, LVDispInfo{0, 1, " 101"});
    EXPECT_EQ(view->GetModel().FindLine(lineId)->GetLineNo(), "101");

    // A second row for the same wire rewrites it; rows of an id go together.
    bar->AddLinkRow(lineId, "102", "A", "B", 1);
    EXPECT_EQ(links->GetItemCount(), wires);
    EXPECT_EQ(links->GetItemText(0, 1), "102");
    EXPECT_EQ(links->GetItemText(0, 2), "A");
    bar->AddElementRow(2, "copy", "again");
    bar->AddElementRow(2, "copy", "again");
    EXPECT_EQ(elements->GetItemCount(), 7);
    bar->RemoveElementRows(2);
    EXPECT_EQ(elements->GetItemCount(), 4);
    // Deleting a device drops its element row and its wires' rows.
    boxes.QueueAnswer(kt::IDOK);
    ASSERT_EQ(view->GetModel().DeleteDevice(4), 1);
    EXPECT_EQ(elements->GetItemCount(), 3);
    EXPECT_LT(links->GetItemCount(), wires);
}

TEST_F(LibDlgBarTest, ExerciseCommandsLoadTheirPagesAndPressTheirButtons) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    EXPECT_FALSE(frame->OnCommand(4000));
    // A general experiment replaces the lab by its template (the JOGLock cabinet's seven
    // elements) and shows its page.
    ASSERT_TRUE(frame->OnCommand(4882));
    EXPECT_EQ(frame->GetCurrentExercise(), 103);
    EXPECT_EQ(view->GetModel().GetElements().size(), 7u);
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
    ASSERT_FALSE(shell.pages.empty());
    EXPECT_EQ(shell.pages.back(), kBin + "/lab/exp/English/normal/normal.htm");
    EXPECT_EQ(shell.anchors.back(), "JOGLock");
    EXPECT_TRUE(fs::exists(shell.pages.back()));
    EXPECT_EQ(shell.panes[3], "Start-stop control with a holding contact");
    EXPECT_EQ(shell.states[4882], std::make_pair(true, true));
    EXPECT_EQ(shell.states[4880], std::make_pair(true, false));
    EXPECT_EQ(shell.states[4335], std::make_pair(true, false));

    // A language switch shows the exercise's text and page in the new language.
    frame->show();
    g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_cn_lab.ini");
    ASSERT_TRUE(g_LangLab.ReadFile());
    shell.folder = "Chinese";
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(frame.get(), &change);
    EXPECT_EQ(shell.panes[3], g_LangLab.GetValueNoMark("DEV_NORMAL", "SUB_TEXT3"));
    EXPECT_NE(shell.panes[3], "Start-stop control with a holding contact");
    EXPECT_EQ(shell.pages.back(), kBin + "/lab/exp/Chinese/normal/normal.htm");
    EXPECT_EQ(shell.anchors.back(), "JOGLock");
    g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_lab.ini");
    ASSERT_TRUE(g_LangLab.ReadFile());
    shell.folder = "English";
    frame->hide();

    // The lab kind selects the MD variant.
    g_LabControllerKind = 7;
    frame->OnCommand(4664);
    EXPECT_EQ(shell.pages.back(), kBin + "/lab/exp/English/fanuc0iMD/Lights.htm");
    EXPECT_EQ(frame->GetCurrentExercise(), 205);

    // No exercise while a fault exercise file is loaded.
    state.m_exerciseFlag = 1;
    const size_t pages = shell.pages.size();
    ASSERT_TRUE(frame->OnCommand(4880));
    EXPECT_EQ(shell.pages.size(), pages);
    EXPECT_EQ(frame->GetCurrentExercise(), 205);
    frame->UpdateCommandStates();
    EXPECT_EQ(shell.states[4880], std::make_pair(false, false));
    EXPECT_EQ(shell.states[4664], std::make_pair(false, true));
    state.m_exerciseFlag = 0;

    // A template that exists replaces the lab and draws it with the exercise's background.
    frame->LoadExercise(kFixture, 1, "FAULT_SIEMENS_802C", "SUB_TEXT5", "");
    EXPECT_EQ(view->GetBackgroundKind(), 1);
    EXPECT_EQ(view->GetModel().GetElements().size(), 5u);
    EXPECT_EQ(shell.panes[3], "Z axis does not move");

    // Leaving the lab: no exercise, no page, no button pressed.
    frame->ClearExercise();
    EXPECT_EQ(frame->GetCurrentExercise(), 0);
    EXPECT_EQ(shell.pages.back(), "");
    EXPECT_EQ(shell.states[4664], std::make_pair(true, false));
    frame->ShowWebExamPage();
    EXPECT_EQ(shell.pages.back(), kBin + "/lab/exp/Chinese/fanuc0iTC/All_yl.htm");
}

// The general exercises load over each other in any order, each with its own devices; a changed
// lab is offered for saving first, and Cancel keeps it with its title; a template that cannot be
// read leaves lab, title and guide as they were; a lab file opened ends the exercise.
TEST_F(LibDlgBarTest, ExercisesReplaceEachOtherWhole) {
    const struct {
        int command;
        const char* topic;
    } exercises[] = {{4881, "JOG"}, {4882, "JOGLock"}, {4883, "StartToTri"}, {4884, "TravelAuto"},
                     {4885, "CwCCW"}, {4880, "CA6140Lathe"}, {4882, "JOGLock"}};
    CEDeviceLabModel& model = view->GetModel();
    for (const auto& e : exercises) {
        SCOPED_TRACE(e.topic);
        boxes.Clear();
        ASSERT_TRUE(frame->OnCommand(e.command));
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
        CIniFile file(kBin + "/lab/exp/template/normal/" + e.topic + ".ltl");
        ASSERT_TRUE(file.ReadFile());
        EXPECT_EQ(int(model.GetElements().size()), file.GetValueI("GENERAL", "DEVICENUM"));
        EXPECT_EQ(frame->GetCurrentExercise(), 100 + e.command - 4879);
        EXPECT_FALSE(model.IsModified());
    }
    const std::string title = shell.panes[3];
    const size_t devices = model.GetElements().size(), pages = shell.pages.size();

    // A change: the question comes first, and Cancel keeps the lab, its title and its guide.
    model.SetNeedsRedraw(1);
    boxes.Clear();
    boxes.QueueAnswer(kt::IDCANCEL);
    ASSERT_TRUE(frame->OnCommand(4881));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, g_LangMain.GetValueNoMark("FILE", "FILEMODIFY"));
    EXPECT_EQ(model.GetElements().size(), devices);
    EXPECT_EQ(shell.panes[3], title);
    EXPECT_EQ(shell.pages.size(), pages);
    EXPECT_EQ(frame->GetCurrentExercise(), 103);
    EXPECT_TRUE(model.IsModified());

    // A damaged template: one message, and nothing of the lab shown changes.
    const std::string damaged = testing::TempDir() + "kt_damaged_exercise.ltl";
    std::ofstream(damaged) << "[GENERAL]\nDEVICENUM=1\nDEVICE0=NO_SUCH_DEVICE\nDEVICEPOS0=0 0 0\n";
    model.SetNeedsRedraw(0);
    boxes.Clear();
    EXPECT_FALSE(frame->LoadExercise(damaged, 0, "DEV_NORMAL", "SUB_TEXT1", "other.htm"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(model.GetElements().size(), devices);
    EXPECT_EQ(shell.panes[3], title);
    EXPECT_EQ(shell.pages.size(), pages);

    // A lab file the user opens ends the exercise: its title, guide and pressed button go. An
    // open that is cancelled or fails keeps them.
    std::string chosen;
    CEDeviceView::SetFileChooser([&](bool, const auto&) { return chosen; });
    for (const std::string& kept : {std::string(), testing::TempDir() + "kt_no_such_lab.ltl"}) {
        chosen = kept;
        ASSERT_TRUE(frame->OnCommand(9005));
        EXPECT_EQ(frame->GetCurrentExercise(), 103);
        EXPECT_EQ(shell.panes[3], title);
        EXPECT_EQ(shell.pages.size(), pages);
    }
    chosen = kBin + "/lab/exp/template/normal/JOG.ltl";
    ASSERT_TRUE(frame->OnCommand(9005));
    EXPECT_EQ(model.GetElements().size(), 6u) << (boxes.Shown().empty() ? "" : boxes.Shown().back().text);
    EXPECT_EQ(frame->GetCurrentExercise(), 0);
    EXPECT_EQ(shell.panes[3], "");
    EXPECT_EQ(shell.pages.back(), "");
    EXPECT_EQ(shell.states[4882], std::make_pair(true, false));
}

TEST_F(LibDlgBarTest, BarLastsUntilTheFrameIsHiddenNotWhileItIsMaximised) {
    // In the main window's document area, where maximising and restoring hide and show the frame.
    QMdiArea area;
    area.resize(1000, 700);
    area.addSubWindow(frame.get());
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    frame->hide();
    frame->showMaximized();
    frame->CreateLibraryBar();
    frame->showMaximized();
    frame->showNormal();
    frame->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(frame->GetLibraryBar());
    frame->ShowLibraryBar(CLibDlgBar::kPlaceMode, 1);
    EXPECT_TRUE(frame->GetLibraryBar()->isVisible());
    frame->showMinimized();
    EXPECT_TRUE(frame->GetLibraryBar());
    // Leaving the lab hides the frame: the bar goes.
    frame->hide();
    EXPECT_FALSE(frame->GetLibraryBar());
    area.removeSubWindow(frame.get());
}

TEST_F(LibDlgBarTest, WelcomeItemsInBothBrandings) {
    const struct {
        int branding, item, labKind;
        const char* title;
        const char* faultTip;
    } labs[] = {
        {0, 12, 0, "Wiring lab-General electrical control", nullptr},
        {0, 40, 6, "Fault lab-FANUC 0i Mate M mill", "Fault lab:"},
        {0, 15, 7, "Wiring lab-FANUC 0i Mate M mill", nullptr},
        {0, 19, 6, nullptr, nullptr},
        {1, 12, 6, nullptr, nullptr},
    };
    for (const auto& c : labs) {
        SCOPED_TRACE(c.item);
        state.m_settings.welcomeBranding = c.branding;
        g_LabControllerKind = 6;
        shell.panes.clear();
        frame->StartLabFromWelcome(c.item);
        EXPECT_EQ(g_LabControllerKind.load(), c.labKind);
        EXPECT_EQ(shell.panes.count(4) ? shell.panes[4] : "", c.title ? c.title : "");
        if (c.faultTip) EXPECT_NE(shell.panes[1].find(c.faultTip), std::string::npos) << shell.panes[1];
        else if (c.title) EXPECT_EQ(shell.panes.count(1) ? shell.panes[1] : "(kept)", "");  // no fault hint after a fault lab
        else EXPECT_EQ(shell.panes.count(1), 0u);
    }
    // Only the SINUMERIK 802C fault lab has prepared fault exercises; the others say they have none.
    state.m_settings.welcomeBranding = 0;
    for (const auto& [item, none] : {std::pair{39, false}, std::pair{38, true}, std::pair{44, true}}) {
        SCOPED_TRACE(item);
        frame->StartLabFromWelcome(item);
        EXPECT_EQ(shell.panes[1].rfind("No prepared fault exercises", 0) == 0, none) << shell.panes[1];
    }
    g_LabControllerKind = 6;
    // The alternative items load one exercise; those without a number keep the pressed button.
    state.m_settings.welcomeBranding = 1;
    frame->StartLabFromWelcome(1009);
    EXPECT_EQ(frame->GetCurrentExercise(), 401);
    EXPECT_EQ(shell.pages.back(), kBin + "/lab/exp/English/Siemens802CM/mill_trans.htm");
    frame->StartLabFromWelcome(1014);
    EXPECT_EQ(frame->GetCurrentExercise(), 401);
    EXPECT_EQ(shell.pages.back(), kBin + "/lab/exp/English/Siemens802CM/mill_param.htm");
    EXPECT_EQ(view->GetBackgroundKind(), 0);
    frame->StartLabFromWelcome(10007);
    EXPECT_EQ(frame->GetCurrentExercise(), 401);
    EXPECT_EQ(shell.pages.back(), kBin + "/lab/Fault/English/Siemens802CM/spindle_speed.htm");
    EXPECT_EQ(view->GetBackgroundKind(), 1);
    EXPECT_EQ(g_LabControllerKind.load(), 6);
    state.m_settings.welcomeBranding = 0;
}

// Runs `act` on the modal dialog of type D once it shows, then lets it end.
template <class D>
void OnModal(std::function<void(D&)> act, D** seen = nullptr) {
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (seen) *seen = dialog;
        if (!dialog) return;
        act(*dialog);
        if (const char* folder = std::getenv("KT_PROP_SHOT"))
            dialog->grab().save(QString::fromUtf8(folder) + "/" + dialog->objectName() + ".png");
        dialog->accept();
    });
}

// The student's way to the property dialogs (a double click on the element's row, the wire's
// properties command) and the delete command, with what the lab shows afterwards.
TEST_F(LibDlgBarTest, PropertyDialogsAndDeletingFromTheLab) {
    frame->CreateLibraryBar();
    CLibDlgBar* bar = frame->GetLibraryBar();
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << (boxes.Shown().empty() ? "" : boxes.Shown().back().text);
    view->OnEditModeCommand(CLibDlgBar::kSelectMode);
    CComboListCtrl* elements = bar->ElementList();
    CComboListCtrl* links = bar->LinkList();
    QApplication::processEvents();
    CEDeviceLabModel& model = view->GetModel();

    // Hovering the lamp shows its label; hovering a terminal its tooltip.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) out.push_back(text.substr(start, lf - start));
        out.push_back(text.substr(start));
        return out;
    };
    // Moves sent straight to the view, so that they arrive before the checks.
    const auto hover = [this](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    };
    const double* lamp = model.FindElement(4)->GetPosition();
    hover(ViewPoint(lamp[0], lamp[1]));
    ASSERT_TRUE(model.IsSelected(1, 4));
    EXPECT_TRUE(view->Tip(4)->IsShown());
    EXPECT_EQ(view->Tip(4)->Lines(), lines(model.GetElementLabel(4)));
    EXPECT_EQ(view->Tip(4)->Lines().back(), "Number:HL1");
    const CEDeviceLinkSocket* terminal = nullptr;
    for (const CEDeviceLinkSocket* s : model.FindElement(2)->GetSockets())
        if (!terminal && !s->HasWires()) terminal = s;
    double at[3];
    ASSERT_TRUE(terminal && model.GetSocketPosition(terminal->GetId(), at));
    hover(ViewPoint(at[0], at[1]));
    std::string tooltip;
    ASSERT_EQ(model.FormatSocketTooltip(terminal->GetId(), tooltip), 1);
    EXPECT_TRUE(view->Tip(1)->IsShown());
    EXPECT_EQ(view->Tip(1)->Lines(), lines(tooltip));
    // Off the devices, and in another lab, no tip stays.
    hover(QPoint(2, 2));
    for (int tip = 1; tip <= CEDeviceView::kTipCount; ++tip) EXPECT_FALSE(view->Tip(tip)->IsShown()) << tip;
    model.SetNeedsRedraw(0);

    CEDeviceDevicePropDlg* numberDialog = nullptr;
    OnModal<CEDeviceDevicePropDlg>([](CEDeviceDevicePropDlg& d) { d.NumberEdit()->setText(QStringLiteral("KM5")); },
                                   &numberDialog);
    const QRect row = elements->GetSubItemRect(1, 0);
    ASSERT_FALSE(row.isEmpty());
    QTest::mouseDClick(elements, Qt::LeftButton, Qt::NoModifier, row.center());
    ASSERT_TRUE(numberDialog);
    EXPECT_EQ(model.FindElement(2)->GetTipText(), "KM5");
    EXPECT_EQ(elements->GetItemText(1, 1), "KM5");
    EXPECT_TRUE(model.IsModified());

    // A wire drawn in the colour and size chosen.
    const int lineId = 12;  // KM1 2T1 to HL1 X1
    ASSERT_EQ(model.SelectItem(2, lineId), 1);
    CEDeviceLinePropDlg* wireDialog = nullptr;
    OnModal<CEDeviceLinePropDlg>(
        [](CEDeviceLinePropDlg& d) {
            d.LineNoEdit()->setText(QStringLiteral("W12"));
            d.SectionList()->setCurrentIndex(3);
            d.OnSelchangeSection(3);
            d.ColourButton(2451)->Click();
        },
        &wireDialog);
    EXPECT_TRUE(frame->OnCommand(30187));
    ASSERT_TRUE(wireDialog);
    const CEDevicePLine* wire = model.FindLine(lineId);
    ASSERT_TRUE(wire);
    EXPECT_EQ(wire->GetLineNo(), "W12");
    EXPECT_FLOAT_EQ(wire->GetRadius(), 1.25f);
    EXPECT_EQ(wire->GetColorRGB(), 0xFF0000u);
    const int linkRow = [&] {
        for (int r = 0; r < links->GetItemCount(); ++r)
            if (int(links->GetItemData(r)) == lineId) return r;
        return -1;
    }();
    ASSERT_GE(linkRow, 0);
    EXPECT_EQ(links->GetItemText(linkRow, 1), "W12");

    // Deleting the contactor asks about its wires and takes them along; its hover label goes.
    ASSERT_EQ(model.SelectItem(1, 2), 1);
    view->Tip(4)->SetTipText(model.GetElementLabel(2));
    view->Tip(4)->ShowTip(QPoint(10, 10));
    boxes.Clear();
    boxes.QueueAnswer(kt::IDOK);
    EXPECT_TRUE(frame->OnCommand(9204));
    EXPECT_FALSE(view->Tip(4)->IsShown());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, g_LangMain.GetValueNoMark("EDEVICEEDIT", "DELETEDEVICEWITHLINK"));
    EXPECT_FALSE(model.FindElement(2));
    EXPECT_FALSE(model.FindLine(lineId));
    // Only the wire between the terminal block and the breaker is left.
    ASSERT_EQ(links->GetItemCount(), 1);
    EXPECT_EQ(int(links->GetItemData(0)), 14);
    EXPECT_EQ(elements->GetItemCount(), 4);
    // The wire command with an element selected does nothing.
    ASSERT_EQ(model.SelectItem(1, 1), 1);
    boxes.Clear();
    EXPECT_TRUE(frame->OnCommand(9203));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(frame->OnCommand(12345));

    // The delete key does the same for the selection.
    view->Tip(4)->ShowTip(QPoint(10, 10));
    boxes.QueueAnswer(kt::IDOK);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_FALSE(model.FindElement(1));
    EXPECT_FALSE(view->Tip(4)->IsShown());

    // A terminal's tip does not stay into the next lab.
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    hover(ViewPoint(at[0], at[1]));
    ASSERT_TRUE(view->Tip(1)->IsShown());
    model.SetNeedsRedraw(0);
    ASSERT_TRUE(frame->OnCommand(4881));
    EXPECT_FALSE(view->Tip(1)->IsShown());
}

}  // namespace

// The bar made in one language follows a switch to the other: its title and category, and the
// headers of its element and wire lists with the kind of each row (they stayed as made).
TEST_F(LibDlgBarTest, TheBarsTitleFollowsALanguageSwitch) {
    frame->CreateLibraryBar();
    CLibDlgBar* bar = frame->GetLibraryBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle().toStdString(), "Device library");
    bar->AddElementRow(7, "QS", "switch");
    bar->AddLinkRow(8, "101", "QS:1", "KM1:2", 1);
    EXPECT_EQ(bar->ElementList()->GetColumnTitle(0), "Type");
    EXPECT_EQ(bar->LinkList()->GetItemText(0, 0), "Wire");
    g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_cn_lab.ini");
    ASSERT_TRUE(g_LangLab.ReadFile());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(frame.get(), &change);
    EXPECT_EQ(bar->windowTitle(), kt::FromCp936(g_LangLab.GetValueNoMark("CLibDlgBar", "CAPTION")));
    EXPECT_NE(bar->windowTitle().toStdString(), "Device library");
    EXPECT_EQ(bar->CategoryName()->text(),
              kt::FromCp936(g_LangLab.GetValue("LIB_ELEMENT_ELEMENT", "DISPLAY1")));
    const auto text = [](const char* key) { return g_LangLab.GetValueNoMark("CLibDlgBar", key); };
    const struct {
        CComboListCtrl* list;
        int column;
        const char* key;
    } headers[] = {{bar->ElementList(), 0, "ELEMTYPE"}, {bar->ElementList(), 2, "ELEMNAME"},
                   {bar->LinkList(), 1, "LINKLABEL"},   {bar->LinkList(), 3, "LINKSOCKET2"}};
    for (const auto& h : headers) EXPECT_EQ(h.list->GetColumnTitle(h.column), text(h.key)) << h.key;
    EXPECT_EQ(bar->ElementList()->GetItemText(0, 0), text("TYPE"));
    EXPECT_EQ(bar->LinkList()->GetItemText(0, 0), text("LINK"));
    EXPECT_NE(text("TYPE"), "Device");
}
