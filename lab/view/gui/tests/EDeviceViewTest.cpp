// The lab view under a real display: a lab of the generated devices drawn, fitted, zoomed,
// panned and picked, the delayed load of a downloaded file, and a device timer.
#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"
#include "common/GlobalIni.h"
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabViewTimers.h"
#include "lab/view/gl/GLLabRenderer.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/EDeviceQuickSelectDlg.h"
#include "lab/view/gui/LabFrameShell.h"
#include "lab/multimeter/gui/EDeviceMultiMeter.h"
#include "lab/multimeter/gui/EDeviceMultimeterDigitsLCD.h"
#include "lab/view/gui/tests/FrameDifference.h"
#include "../../../model/tests/LabModelTestSupport.h"
#include "platform/MessageBox.h"
#include "ui/MouseMoveListCtrl.h"
#include "ui/ToolTip2.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>

namespace {

const std::string kFixture = KT_TEST_DATA_DIR "/general_lab.ltl";
constexpr const char* kClasses[] = {"CEDeviceBreakerDZ47", "CEDeviceContactorCJX2_9_F4", "CEDeviceBtnLAYGreen",
                                    "CEDeviceLightB22", "CEDeviceJunctionUK_35N"};

// A device class that only counts its timer steps: the device families come with their own.
class CCountingDevice : public CLibElem {
public:
    int DeviceTimerStep() override {
        ++steps;
        return 0;
    }
    int steps = 0;
};

// A device whose operable part only counts how often it was switched.
class CControlledDevice : public CCountingDevice {
public:
    explicit CControlledDevice(ControlKind kind) : m_kind(kind) {}
    ControlKind GetControlKind() const override { return m_kind; }
    void ToggleControl() override { ++toggles; }
    int GetReleaseTime() const override { return 300; }
    int toggles = 0;

private:
    ControlKind m_kind;
};

// The installation tree as program folder, the generated devices placeable, pictures from the
// component folders, message boxes recorded.
class LabViewTest : public testing::Test {
protected:
    void SetUp() override {
        SetAppDirectory(KT_DIST_DIR "/bin");
        for (const char* name : kClasses)
            CLabDeviceRegistry::Register(name, [](const tag_LabDeviceType&) { return std::make_unique<CCountingDevice>(); });
        CEDevicePictureLoader::InstallForProgram();
        CEDevice::SetLogSink([](const std::string&) {});
        previousSink = kt::SetMessageBoxSink(&boxes);
        frame = std::make_unique<CEDeviceFrame>();
        view = new CEDeviceView;
        frame->setWidget(view);
        frame->resize(660, 520);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QTest::qWait(50);
    }
    void TearDown() override {
        frame.reset();
        kt::SetMessageBoxSink(previousSink);
        CElemPictureLoader::Install(nullptr);
        CEDevice::SetLogSink(nullptr);
        for (const char* name : kClasses) CLabDeviceRegistry::Unregister(name);
        SetAppDirectory("");
    }

    QImage Frame() {
        view->update();
        return view->grabFramebuffer();
    }
    // A frame with every picture drawn from its lists.
    QImage FrameFromLists(CGLLabRenderer& renderer) {
        renderer.SetPictureImages(false);
        const QImage image = Frame();
        renderer.SetPictureImages(true);
        return image;
    }
    // The client pixel (y down) of a world point.
    QPoint Pixel(double x, double y) const {
        const double world[3] = {x, y, 0}, r = view->devicePixelRatioF();
        double window[3];
        view->ProjectPoint(world, window);
        return QPoint(int(window[0] / r), int(view->height() - window[1] / r));
    }
    CLibElem* Element(int eid) { return view->GetModel().FindElement(eid); }

    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previousSink = nullptr;
    std::unique_ptr<CEDeviceFrame> frame;
    CEDeviceView* view = nullptr;
};

TEST_F(LabViewTest, DrawsTheGeneratedDevicesFittedIntoTheView) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1) << (boxes.Shown().empty() ? "" : boxes.Shown().back().text);
    EXPECT_EQ(view->GetModel().GetElements().size(), 5u);
    EXPECT_EQ(view->GetModel().GetLines().size(), 4u);
    // Every wire joins the two terminals its entries name.
    for (const auto& line : view->GetModel().GetLines()) {
        SCOPED_TRACE(line->GetLineId());
        ASSERT_TRUE(line->GetEndA() && line->GetEndB());
        EXPECT_NE(line->GetEndA()->GetOwner(), line->GetEndB()->GetOwner());
    }
    // A hover label of the lab shown goes when another lab is opened.
    view->Tip(4)->SetTipText("KM1");
    view->Tip(4)->ShowTip(QPoint(10, 10));
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    EXPECT_FALSE(view->Tip(4)->IsShown());
    const QImage image = Frame();
    if (const char* shot = std::getenv("KT_LAB_VIEW_SHOT")) image.save(shot);
    // Every device lies inside the view and shows its picture over the background.
    const QColor background = image.pixelColor(image.width() / 2, 3);
    for (int eid = 1; eid <= 5; ++eid) {
        SCOPED_TRACE(eid);
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        ASSERT_TRUE(view->GetModel().GetElementBounds(eid, minX, maxX, minY, maxY));
        for (const QPoint corner : {Pixel(minX, minY), Pixel(maxX, maxY)}) {
            EXPECT_GE(corner.x(), 0);
            EXPECT_LT(corner.x(), view->width());
            EXPECT_GE(corner.y(), 0);
            EXPECT_LT(corner.y(), view->height());
        }
        const QPoint centre = Pixel((minX + maxX) / 2, minY + (maxY - minY) * 0.3);
        EXPECT_NE(image.pixelColor(centre), background) << centre.x() << "," << centre.y();
    }
    // The background runs from its top colour to its bottom colour; the watermark stands in the
    // lower left corner.
    int markPixels = 0;
    for (int y = view->height() - 20; y < view->height() - 4; ++y)
        for (int x = 10; x < 70; ++x)
            if (image.pixelColor(x, y) != image.pixelColor(80, y)) ++markPixels;
    EXPECT_GT(markPixels, 10);
}

// Long enough for the view's own frame after a zoom rests.
int EDeviceViewSettleWait() { return CEDeviceView::kSettleMs * 3; }

// The program's own view colours, a gradient, from settings in a folder of the test's own.
struct GradientSettings {
    GradientSettings() {
        std::filesystem::create_directories(folder);
        SetAppDirectory(folder.string());
        settings = std::make_unique<CGlobalInfor>(folder.string());
        SetAppDirectory(KT_DIST_DIR "/bin");
    }
    ~GradientSettings() {
        SetAppDirectory(folder.string());
        settings.reset();
        SetAppDirectory(KT_DIST_DIR "/bin");
        std::filesystem::remove_all(folder);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kt_lab_view_gradient";
    std::unique_ptr<CGlobalInfor> settings;
};

TEST_F(LabViewTest, FramesFromTheKeptImageLookAsFramesDrawnWhole) {
    // The background runs from one colour at the top to another at the bottom.
    GradientSettings colours;
    view->RefreshBackgroundColors();
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    CLabFrameCache* cache = view->FrameCache();
    ASSERT_NE(cache, nullptr);
    auto whole = [&] {
        cache->SetEnabled(false);
        const QImage image = Frame();
        cache->SetEnabled(true);
        return image;
    };
    CEDeviceLabModel& model = view->GetModel();
    const int wire = model.GetLines().front()->GetLineId();
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"a lamp lights", [&] { Element(4)->SetDisplayState(2); }},
        {"a device is dragged", [&] { Element(1)->MoveBy(-20.0, 15.0, 0.0); }},
        {"a device is highlighted", [&] { model.SelectItem(1, 2); }},
        {"a wire is selected (drawn over all)", [&] { model.SelectItem(2, wire); }},
        {"the selection goes", [&] { model.TakeModifiedFlags(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The image is made or mended at the second frame with the camera still, and kept at the
        // third.
        Frame();
        Frame();
        Frame();
        ASSERT_EQ(cache->LastMade(), CLabFrameCache::Made::KeptImage);
        const QImage before = whole();
        c.make();
        // The image is drawn again where the item was, and the item over it.
        Frame();
        EXPECT_EQ(cache->LastMade(), CLabFrameCache::Made::MendedImage);
        const QImage kept = Frame();
        EXPECT_EQ(cache->LastMade(), CLabFrameCache::Made::KeptImage);
        EXPECT_GE(cache->LastItemsDrawn(), 1);
        const QImage drawnWhole = whole();
        EXPECT_GT(Differing(before, drawnWhole), 0);
        // Items drawn over the image come after the kept ones: where two wires of one height
        // meet, the one drawn last keeps the tie.
        EXPECT_LE(Differing(kept, drawnWhole), 8);
    }
    // A camera moved by whole pixels shifts the image and draws only what came into view (and
    // what changed meanwhile); any other move draws the lab whole. A zoom's frame may stretch
    // pictures from other scales: the image kept once it rests holds them drawn exactly.
    const struct {
        const char* move;
        std::function<void()> make;
        CLabFrameCache::Made made;
        bool rests = false;
    } moves[] = {
        {"a pan to the upper right", [&] { view->PanByPixels(7, 3); }, CLabFrameCache::Made::ShiftedImage},
        {"a pan to the lower left", [&] { view->PanByPixels(-40, -25); }, CLabFrameCache::Made::ShiftedImage},
        {"a pan while a lamp goes dark",
         [&] {
             view->PanByPixels(0, -6);
             Element(4)->SetDisplayState(1);
         },
         CLabFrameCache::Made::ShiftedImage},
        {"a pan while a device is dragged",
         [&] {
             view->PanByPixels(12, 0);
             Element(1)->MoveBy(30.0, -10.0, 0.0);
         },
         CLabFrameCache::Made::ShiftedImage},
        {"a pan by half a pixel", [&] { view->PanByPixels(0.5, 0); }, CLabFrameCache::Made::Whole},
        {"a zoom", [&] { view->ZoomAtCentre(30); }, CLabFrameCache::Made::Whole, true},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        Frame();
        Frame();
        m.make();
        QImage moved = Frame();
        EXPECT_EQ(cache->LastMade(), m.made);
        if (m.rests) {
            QTest::qWait(EDeviceViewSettleWait());
            moved = Frame();
            EXPECT_EQ(cache->LastMade(), CLabFrameCache::Made::KeptImage);
        }
        EXPECT_LE(Differing(moved, whole()), 8);
        // Panning on: the image shifted again keeps the background and watermark where they stand.
        for (int step = 0; step < 3; ++step) {
            view->PanByPixels(-3, 2);
            Frame();
        }
        const QImage panned = Frame();
        EXPECT_EQ(cache->LastMade(), CLabFrameCache::Made::KeptImage);
        EXPECT_LE(Differing(panned, whole()), 8);
    }
}

TEST_F(LabViewTest, PicturesFromTheirImagesLookAsDrawnFromTheirLists) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    view->FrameCache()->SetEnabled(false);
    CGLLabRenderer* renderer = view->Renderer();
    ASSERT_NE(renderer, nullptr);
    auto fromLists = [&] { return FrameFromLists(*renderer); };
    auto made = [&] { return renderer->PictureImages().ImagesMade(); };
    CEDeviceLabModel& model = view->GetModel();
    // Whether the change makes images: 1 some, 0 none, -1 either (a lit lamp's glow is blended:
    // that picture is drawn from its lists).
    const struct {
        const char* change;
        std::function<void()> make;
        int makesImages;
    } cases[] = {
        {"a button shows pressed", [&] { Element(3)->SetDisplayState(2); }, 1},
        {"the button is let go", [&] { Element(3)->SetDisplayState(1); }, 0},
        {"a lamp lights", [&] { Element(4)->SetDisplayState(2); }, -1},
        {"the lamp goes dark", [&] { Element(4)->SetDisplayState(1); }, -1},
        {"a device is highlighted", [&] { model.SelectItem(1, 2); }, 1},
        {"the highlight goes", [&] { model.TakeModifiedFlags(); }, 0},
        {"a device is dragged", [&] { Element(2)->MoveBy(-20.25, 15.5, 0.0); }, 1},
        {"a label is moved under a device drawn after it",
         [&] {
             const double lamp[3] = {190.0, -95.0, 0.0};
             Element(2)->MoveTip(lamp, 0);
         },
         0},
        {"and back", [&] { Element(2)->MoveTip(Element(2)->GetPosition(), 0); }, 0},
        {"the view pans by whole pixels", [&] { view->PanByPixels(7, -3); }, 0},
        {"the view pans by part of a pixel", [&] { view->PanByPixels(0.5, 0.25); }, 1},
        {"devices pan out of view", [&] { view->PanByPixels(-330, 0); }, 0},
        {"and back", [&] { view->PanByPixels(330, 0); }, -1},
        {"the view zooms out", [&] { view->ZoomAtCentre(-90); }, 1},
        {"the view zooms in", [&] { view->ZoomAtCentre(30); }, 1},
    };
    Frame();
    ASSERT_GT(made(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const QImage before = Frame();
        const int madeBefore = made();
        c.make();
        // At a new scale the pictures are drawn from their lists until the second frame.
        Frame();
        const QImage after = Frame();
        if (c.makesImages >= 0) {
            EXPECT_EQ(made() > madeBefore, c.makesImages == 1) << made() - madeBefore << " made";
        }
        // No picture stays as it was before the change.
        EXPECT_GT(Differing(before, after), 0);
        EXPECT_LE(Differing(after, fromLists()), 2);
        // Made once, drawn from then on.
        const int madeAfter = made();
        EXPECT_EQ(Differing(after, Frame()), 0);
        EXPECT_EQ(made(), madeAfter);
    }
    // Zoomed on and back, every scale's pictures look as drawn from their lists once the scale
    // stays (the first frame at a scale may stretch images of another).
    for (const int count : {30, 30, -30, -30}) {
        SCOPED_TRACE(count);
        view->ZoomAtCentre(count);
        Frame();
        EXPECT_LE(Differing(Frame(), fromLists()), 2);
    }
}

// While the view zooms, a picture comes from its image of a scale at most 1.5 times away,
// stretched: close to the picture as drawn, and drawn exactly once the zoom rests, by a frame the
// view draws of itself. A zoom that goes further makes images at the scale it reached.
TEST_F(LabViewTest, WhileTheViewZoomsPicturesComeFromNearbyScalesAndAreExactOnceItRests) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    // Every frame through the pictures (the kept frame would hold those drawn for comparison).
    view->FrameCache()->SetEnabled(false);
    CGLLabRenderer* renderer = view->Renderer();
    ASSERT_NE(renderer, nullptr);
    const CPictureImages& images = renderer->PictureImages();
    auto fromLists = [&] { return FrameFromLists(*renderer); };
    Frame();
    Frame();
    // Notches out, of the factor the view's height gives: two stay within 1.5 of the images the
    // view made where it rested, three do not. The pictures stay within the view.
    const double notch = CLabCamera::ZoomFactor(-45, int(view->height() * view->devicePixelRatioF()));
    ASSERT_LT(notch * notch, 1.5);
    ASSERT_GT(notch * notch * notch, 1.5);
    const struct {
        int count;
        bool standIns;
        bool rests;
    } steps[] = {{-45, true, true}, {-45, true, false}, {-45, true, false}, {-45, false, true}, {45, true, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        const long standInsBefore = images.StandInsDrawn();
        const int madeBefore = images.ImagesMade();
        view->ZoomAtCentre(step.count);
        const QImage zoomed = Frame();
        EXPECT_EQ(images.StandInsDrawn() > standInsBefore, step.standIns);
        EXPECT_EQ(images.ImagesMade() > madeBefore, !step.standIns);
        const QImage exact = fromLists();
        if (step.standIns) {
            // Stretched, the pictures keep their places: the frame is nearer the exact one than
            // that one is to itself a pixel off.
            const int w = exact.width(), h = exact.height();
            const int pixelOff = std::min(Differing(exact, exact.copy(1, 0, w, h)), Differing(exact, exact.copy(0, 1, w, h)));
            EXPECT_GT(Differing(zoomed, exact), 0);
            EXPECT_LT(2 * Differing(zoomed, exact), pixelOff);
        } else {
            EXPECT_LE(Differing(zoomed, exact), 2);
        }
        if (!step.rests) continue;
        // The view draws a frame of itself once the zoom rests, with no stand-in.
        const int framesBefore = view->FramesDrawn();
        const long standInsZoomed = images.StandInsDrawn();
        QTest::qWait(EDeviceViewSettleWait());
        EXPECT_GT(view->FramesDrawn(), framesBefore);
        EXPECT_EQ(images.StandInsDrawn(), standInsZoomed);
        EXPECT_LE(Differing(Frame(), exact), 2);
    }
}

// Without stand-ins, pictures are drawn from their lists while the view zooms; those out of view
// are left out from the first frame they were drawn in on, and what they would have left behind
// is set as if drawn.
TEST_F(LabViewTest, PicturesOutOfViewWhileZoomingAreLeftOutAsIfDrawn) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    view->FrameCache()->SetEnabled(false);
    CGLLabRenderer* renderer = view->Renderer();
    ASSERT_NE(renderer, nullptr);
    // Every zooming frame as drawn from the lists, as a renderer without stand-ins draws it.
    renderer->SetPictureStandIns(false);
    auto fromLists = [&] { return FrameFromLists(*renderer); };
    const int madeBefore = renderer->PictureImages().ImagesMade();
    for (const int count : {120, 60, 60, -60, 30}) {
        SCOPED_TRACE(count);
        view->ZoomAtCentre(count);
        const QImage zoomed = Frame();
        EXPECT_LE(Differing(zoomed, fromLists()), 2);
    }
    EXPECT_EQ(renderer->PictureImages().ImagesMade(), madeBefore);
    EXPECT_GT(renderer->PictureImages().PicturesLeftOut(), 0);
}

TEST_F(LabViewTest, PicksElementsTerminalsAndNothing) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    Frame();
    int kind = 0, id = 0;
    const QPoint breaker = Pixel(-200, 100);
    ASSERT_TRUE(view->PickNearest(breaker.x(), breaker.y(), 1, kind, id));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(id, 1);
    // The contactor's terminal A1 (at -24, 44 of the contactor at 0, 100).
    const CEDeviceLinkSocket* a1 = Element(2)->FindSocketByName("A1");
    ASSERT_TRUE(a1);
    const QPoint terminal = Pixel(-24, 144);
    ASSERT_TRUE(view->PickNearest(terminal.x(), terminal.y(), 4, kind, id));
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(id, a1->GetId());
    // A wire between its ends; nothing in the empty middle of the lab.
    const tag_LabPickResult all = view->PickAll(breaker.x(), breaker.y(), 15);
    EXPECT_FALSE(all.all.empty());
    const QPoint empty = Pixel(100, 0);
    EXPECT_FALSE(view->PickNearest(empty.x(), empty.y(), 15, kind, id));
}

TEST_F(LabViewTest, WheelZoomsAboutThePointerArrowsPanAndCtrlFFits) {
    // An empty lab: fitting changes nothing.
    const CLabCamera before = view->ActiveCamera();
    view->FitView(-1, -1);
    EXPECT_EQ(view->ActiveCamera().left, before.left);
    EXPECT_EQ(view->ActiveCamera().top, before.top);

    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    const CLabCamera fitted = view->ActiveCamera();
    const QPoint at = Pixel(200, 100);
    QWheelEvent wheel(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_NEAR(view->ActiveCamera().Width(),
                fitted.Width() * CLabCamera::ZoomFactor(30, view->ActiveCamera().viewport[3]), 1e-6);
    const QPoint still = Pixel(200, 100);
    EXPECT_LE(std::abs(still.x() - at.x()), 1);
    EXPECT_LE(std::abs(still.y() - at.y()), 1);

    const double left = view->ActiveCamera().left;
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    // A tenth of the view a press, with or without Ctrl.
    EXPECT_NEAR(view->ActiveCamera().left, left - view->ActiveCamera().Width() / 10, 1e-6);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_NEAR(view->ActiveCamera().left, left - view->ActiveCamera().Width() / 5, 1e-6);
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    EXPECT_NEAR(view->ActiveCamera().left, fitted.left, 1e-6);
    EXPECT_NEAR(view->ActiveCamera().Width(), fitted.Width(), 1e-6);

    // Ctrl+Home and Ctrl+End change the tip font size within 2 .. 40; the lab keeps the size in
    // its file, so a change counts as a change of the lab.
    CLibElem::SetTipFontSize(40);
    view->GetModel().SetNeedsRedraw(0);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(CLibElem::GetTipFontSize(), 40);
    EXPECT_EQ(view->GetModel().IsModified(), 0);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(CLibElem::GetTipFontSize(), 39);
    EXPECT_EQ(view->GetModel().IsModified(), 1);
    CLibElem::SetTipFontSize(10);
}

TEST_F(LabViewTest, DelayedLoadKeepsAFileThatFailsAndDeletesOneThatLoads) {
    constexpr int kLoadWaitMs = CLabViewTimers::kDelayedLoadMs + 10000;
    // A folder of this process: test runs of other trees share /tmp.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kt_lab_view_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string bad = (dir / "damaged.fcl").string(), good = (dir / "good.fcl").string();
    {
        std::ofstream(bad) << "[GENERAL]\nDEVICENUM=1\nDEVICE0=NOSUCHTYPE\n";
        std::filesystem::copy_file(kFixture, good, std::filesystem::copy_options::overwrite_existing);
    }
    g_LangMain.SetValue("CEDeviceView", "DELAYEDLOADKEPT", "<KEPT %s>");
    view->ScheduleDelayedLoad(bad);
    view->update();
    EXPECT_TRUE(view->Timers().IsLoadPending());
    (void)QTest::qWaitFor([&] { return !view->Timers().IsLoadPending(); }, kLoadWaitMs);
    EXPECT_FALSE(view->Timers().IsLoadPending());
    EXPECT_TRUE(std::filesystem::exists(bad));
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, "<KEPT " + bad + ">");
    EXPECT_TRUE(view->GetModel().GetElements().empty());

    const size_t shown = boxes.Shown().size();
    view->ScheduleDelayedLoad(good);
    (void)QTest::qWaitFor([&] { return !view->Timers().IsLoadPending(); }, kLoadWaitMs);
    EXPECT_EQ(view->GetModel().GetElements().size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(good));
    EXPECT_EQ(boxes.Shown().size(), shown);  // an unchanged lab is not kept
    g_LangMain.DeleteKey("CEDeviceView");
    std::filesystem::remove_all(dir);
}

TEST_F(LabViewTest, ADownloadedLabKeepsTheChangedLabItReplacesBesideTheLabsFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kt_lab_view_keep_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string own = (dir / "wiring.ltl").string(), download = (dir / "download.ltl").string();
    std::filesystem::copy_file(kFixture, download);
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    CEDeviceView::SetFileChooser([&](bool, const auto&) { return own; });
    ASSERT_TRUE(view->SaveLab(1));
    CEDeviceView::SetFileChooser(nullptr);
    // The student deletes a device and does not save.
    boxes.QueueAnswer(kt::IDOK);
    ASSERT_EQ(view->GetModel().DeleteDevice(Element(3)->GetEID()), 1);
    ASSERT_TRUE(view->GetModel().IsModified());
    g_LangMain.SetValue("CEDeviceView", "DELAYEDLOADSAVED", "<SAVED %s>");
    const size_t shown = boxes.Shown().size();

    view->ScheduleDelayedLoad(download);
    (void)QTest::qWaitFor([&] { return !view->Timers().IsLoadPending(); }, CLabViewTimers::kDelayedLoadMs + 10000);
    // The teacher's lab is shown, the student's is in a file of its own beside the saved one.
    EXPECT_EQ(view->GetModel().GetElements().size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(download));
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path() != own) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("wiring-kept-", 0), 0u) << kept[0];
    EXPECT_EQ(kept[0].extension(), ".ltl");
    ASSERT_EQ(boxes.Shown().size(), shown + 1);
    EXPECT_EQ(boxes.Shown().back().text, "<SAVED " + kept[0].string() + ">");
    ASSERT_EQ(view->LoadFromPath(kept[0].string()), 1);
    EXPECT_EQ(view->GetModel().GetElements().size(), 4u);
    g_LangMain.DeleteKey("CEDeviceView");
    std::filesystem::remove_all(dir);
}

TEST_F(LabViewTest, DeviceTimersOfTheActiveView) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    auto* button = dynamic_cast<CCountingDevice*>(Element(3));
    ASSERT_TRUE(button);
    ASSERT_EQ(RunLabViewCommand(3, 1, 100), 1);  // once, at 500 ms
    EXPECT_TRUE(view->HasActiveDeviceTimers());
    EXPECT_EQ(button->steps, 0);
    (void)QTest::qWaitFor([&] { return !view->HasActiveDeviceTimers(); }, 10000);
    EXPECT_EQ(button->steps, 1);
    EXPECT_FALSE(view->HasActiveDeviceTimers());
    ASSERT_EQ(RunLabViewCommand(3, 2, 200), 1);  // periodic until cancelled
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->steps >= 3; }, 10000)) << button->steps;
    EXPECT_EQ(RunLabViewCommand(3, 2, -1), 0);
    EXPECT_FALSE(view->HasActiveDeviceTimers());
}

// Mouse events as the window system delivers them, straight to the view.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

TEST_F(LabViewTest, ClicksOperateSwitchesAndButtonsDragsMoveAndTurn) {
    using K = CLibElem::ControlKind;
    CLabDeviceRegistry::Register("CEDeviceBreakerDZ47", [](const tag_LabDeviceType&) { return std::make_unique<CControlledDevice>(K::Toggle); });
    CLabDeviceRegistry::Register("CEDeviceBtnLAYGreen", [](const tag_LabDeviceType&) { return std::make_unique<CControlledDevice>(K::PushButton); });
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    Frame();
    auto* breaker = dynamic_cast<CControlledDevice*>(Element(1));
    auto* button = dynamic_cast<CControlledDevice*>(Element(3));
    ASSERT_TRUE(breaker && button);
    // Points on the devices clear of the wires over them.
    const QPoint atBreaker = Pixel(-190, 90), atButton = Pixel(205, 95);
    // With no tool chosen, as a lab opens, a click switches it; wire mode keeps its clicks.
    Click(view, atBreaker);
    EXPECT_EQ(breaker->toggles, 1);
    view->OnEditModeCommand(4334);
    Click(view, atBreaker);
    EXPECT_EQ(breaker->toggles, 1);
    view->OnEditModeCommand(4335);
    // The pointer over the breaker selects it; the click switches it.
    Click(view, atBreaker);
    EXPECT_TRUE(view->GetModel().IsSelected(1, 1));
    EXPECT_EQ(breaker->toggles, 2);
    // The button is pressed once while its release timer runs.
    Click(view, atButton);
    EXPECT_EQ(button->toggles, 1);
    EXPECT_TRUE(view->HasActiveDeviceTimers());
    Click(view, atButton);
    EXPECT_EQ(button->toggles, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->HasActiveDeviceTimers(); }, 10000));

    // A drag moves the selected breaker by the pointer's way; a drag onto the terminal block is put
    // back.
    SendMouse(view, QEvent::MouseMove, atBreaker, Qt::NoButton);
    const double before[2] = {breaker->GetPosition()[0], breaker->GetPosition()[1]};
    const QPoint lower = Pixel(-190, 30);
    SendMouse(view, QEvent::MouseButtonPress, atBreaker, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, lower, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonRelease, lower, Qt::LeftButton);
    EXPECT_EQ(breaker->toggles, 2);
    EXPECT_NEAR(breaker->GetPosition()[0], before[0], 2.0);
    EXPECT_NEAR(breaker->GetPosition()[1], before[1] - 60, 2.0);
    EXPECT_EQ(view->GetModel().IsModified(), 1);
    const QPoint moved = Pixel(-190, 30), onJunction = Pixel(-190, -110);
    SendMouse(view, QEvent::MouseMove, moved, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonPress, moved, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, onJunction, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonRelease, onJunction, Qt::LeftButton);
    EXPECT_NEAR(breaker->GetPosition()[1], before[1] - 60, 2.0);
    // Ctrl turns it towards the pointer instead.
    const QPoint above = Pixel(-190, 200);
    SendMouse(view, QEvent::MouseButtonPress, moved, Qt::LeftButton, Qt::ControlModifier);
    SendMouse(view, QEvent::MouseMove, above, Qt::NoButton, Qt::ControlModifier);
    SendMouse(view, QEvent::MouseButtonRelease, above, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(breaker->GetRotAngle(), 90.0);
    EXPECT_NEAR(breaker->GetPosition()[1], before[1] - 60, 2.0);
}

TEST_F(LabViewTest, WireModeLaysAWireTerminalToTerminalAndARightClickOrEscapeDropsAHalfLaidOne) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    Frame();
    view->OnEditModeCommand(4334);
    const CEDeviceLinkSocket* from = Element(5)->GetSocket(0);
    const CEDeviceLinkSocket* to = Element(4)->GetSocket(0);
    ASSERT_TRUE(from && to);
    double a[3], b[3];
    ASSERT_TRUE(view->GetModel().GetSocketPosition(from->GetId(), a));
    ASSERT_TRUE(view->GetModel().GetSocketPosition(to->GetId(), b));
    const size_t lines = view->GetModel().GetLines().size();
    const int fromWires = from->GetWireCount(), toWires = to->GetWireCount();
    // Over a device clear of its terminals the device is the selection, and nothing else.
    SendMouse(view, QEvent::MouseMove, Pixel(-190, 90), Qt::NoButton);
    EXPECT_TRUE(view->GetModel().IsSelected(1, 1));
    SendMouse(view, QEvent::MouseMove, Pixel(100, 0), Qt::NoButton);
    EXPECT_FALSE(view->GetModel().IsSelected(1, -1));

    Click(view, Pixel(a[0], a[1]));
    const int wire = view->GetModel().GetPendingWireId();
    ASSERT_GE(wire, 0);
    Click(view, Pixel(a[0], -160));  // a bend below the terminal
    Click(view, Pixel(b[0], b[1]));
    EXPECT_EQ(view->GetModel().GetPendingWireId(), -1);
    ASSERT_EQ(view->GetModel().GetLines().size(), lines + 1);
    EXPECT_EQ(from->GetWireCount(), fromWires + 1);
    EXPECT_EQ(to->GetWireCount(), toWires + 1);
    const CEDevicePLine* line = view->GetModel().FindLine(wire);
    ASSERT_TRUE(line);
    EXPECT_GE(line->GetPointCount(), 3);

    // Started and cut short by a right click or by Escape: nothing is left of it, and the wire
    // tool stays chosen for the next one.
    const struct {
        const char* how;
        std::function<void()> cut;
    } cuts[] = {
        {"right click",
         [&] {
             SendMouse(view, QEvent::MouseButtonPress, Pixel(0, -160), Qt::RightButton);
             SendMouse(view, QEvent::MouseButtonRelease, Pixel(0, -160), Qt::RightButton);
         }},
        {"Escape", [&] { QTest::keyClick(view, Qt::Key_Escape); }},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.how);
        Click(view, Pixel(a[0], a[1]));
        Click(view, Pixel(a[0], -160));
        ASSERT_GE(view->GetModel().GetPendingWireId(), 0);
        c.cut();
        EXPECT_EQ(view->GetModel().GetPendingWireId(), -1);
        EXPECT_EQ(view->GetModel().GetLines().size(), lines + 1);
        EXPECT_EQ(from->GetWireCount(), fromWires + 1);
        EXPECT_EQ(view->GetEditMode(), int(CLibDlgBar::kWireMode));
    }
    // In select mode Escape keeps the tool: the pointer over a device still selects it.
    view->OnEditModeCommand(CLibDlgBar::kSelectMode);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(view->GetEditMode(), int(CLibDlgBar::kSelectMode));
    SendMouse(view, QEvent::MouseMove, Pixel(100, 0), Qt::NoButton);
    ASSERT_FALSE(view->GetModel().IsSelected(1, 1));
    SendMouse(view, QEvent::MouseMove, Pixel(-190, 90), Qt::NoButton);
    EXPECT_TRUE(view->GetModel().IsSelected(1, 1));
}

// The meter is a tool window of the lab frame (kept above it, a click into the lab does not bury
// it) and opens in the view where it covers no device.
TEST_F(LabViewTest, TheMeterOpensAsAToolWindowOfTheFrameBesideTheDevices) {
    frame->resize(1300, 950);
    QApplication::processEvents();
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    view->OnMultimeterCommand();
    CEDeviceMultiMeter* meter = CEDeviceMultiMeter::Instance();
    ASSERT_TRUE(meter);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(meter));
    EXPECT_TRUE(meter->isWindow());
    EXPECT_EQ(meter->windowType(), Qt::Tool);
    EXPECT_EQ(meter->parentWidget(), frame.get());
    const QRect placed(view->mapFromGlobal(meter->pos()), meter->size());
    EXPECT_TRUE(view->rect().contains(placed)) << placed.x() << "," << placed.y();
    for (const auto& element : view->GetModel().GetElements()) {
        double minX, maxX, minY, maxY;
        ASSERT_TRUE(view->GetModel().GetElementBounds(element->GetEID(), minX, maxX, minY, maxY));
        const QRect device = QRect(Pixel(minX, minY), Pixel(maxX, maxY)).normalized();
        EXPECT_FALSE(device.intersects(placed)) << element->GetTypeName();
    }
}

// The meter never covers the library bar, which floats over the view's top left or wherever the
// student drags it: not where the devices leave room, nor when no place in the view is free (a
// view lower than the meter), where it stands beside the bar.
TEST_F(LabViewTest, TheMeterLeavesTheLibraryBarInSight) {
    frame->resize(1300, 950);
    QApplication::processEvents();
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    frame->CreateLibraryBar();
    frame->ShowLibraryBar(CLibDlgBar::kSelectMode, 1);
    CLibDlgBar* bar = frame->GetLibraryBar();
    ASSERT_TRUE(bar && bar->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    const struct {
        const char* lab;
        int height;
        bool barAtTheRight;
    } cases[] = {{"room beside the devices", 950, false},
                 {"the bar dragged to the view's top right", 950, true},
                 {"a view lower than the meter", 560, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lab);
        frame->resize(1300, c.height);
        QApplication::processEvents();
        bar->move(c.barAtTheRight ? view->mapToGlobal(QPoint(view->width() - bar->frameGeometry().width() - 40, 10))
                                  : view->mapToGlobal(QPoint(4, 8)));
        QApplication::processEvents();
        view->OnMultimeterCommand();
        CEDeviceMultiMeter* meter = CEDeviceMultiMeter::Instance();
        ASSERT_TRUE(meter);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(meter));
        const QRect placed(meter->pos(), meter->size());
        EXPECT_FALSE(bar->frameGeometry().intersects(placed)) << placed.x() << "," << placed.y();
        EXPECT_TRUE(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).intersects(placed));
    }
}

TEST_F(LabViewTest, ProbesTakenFromTheMeterAndPutOnTerminalsReadTheirVoltage) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    Frame();
    view->OnEditModeCommand(4335);
    CEDeviceLinkSocket* a1 = Element(2)->FindSocketByName("A1");
    CEDeviceLinkSocket* a2 = Element(2)->FindSocketByName("AA4");
    ASSERT_TRUE(a1 && a2);
    Carry(a1, "PD", "24", "P24");
    Carry(a2, "PD", "0", "M");
    view->OnMultimeterCommand();
    CEDeviceMultiMeter* meter = CEDeviceMultiMeter::Instance();
    ASSERT_TRUE(meter);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(meter));
    meter->OnPowerButton();
    // The DC 200 V range (position 25).
    const QPoint knob = meter->SwitchCentre();
    const double angle = (90.0 + 12.0 * 25) * M_PI / 180.0;
    ASSERT_TRUE(meter->TurnSwitchAt(QPoint(int(std::lround(knob.x() + 1 + 30 * std::cos(angle))),
                                           int(std::lround(knob.y() + 14 - 30 * std::sin(angle))))));
    double at1[3], at2[3];
    ASSERT_TRUE(view->GetModel().GetSocketPosition(a1->GetId(), at1));
    ASSERT_TRUE(view->GetModel().GetSocketPosition(a2->GetId(), at2));

    // Each probe taken out of its holder follows the pointer and is put down on its terminal.
    const struct {
        int probe;
        const double* terminal;
    } probes[] = {{1, at1}, {2, at2}};
    for (const auto& p : probes) {
        SCOPED_TRACE(p.probe);
        QTest::mouseClick(meter, Qt::LeftButton, Qt::NoModifier, meter->ProbeRect(p.probe).center());
        ASSERT_EQ(view->GetProbeMode(), p.probe);
        EXPECT_TRUE(meter->IsProbeOut(p.probe));
        const MeterProbe& held = view->GetModel().GetProbe(p.probe - 1);
        ASSERT_TRUE(held.element);
        const QPoint free = Pixel(100, 0);
        SendMouse(view, QEvent::MouseMove, free, Qt::NoButton);
        EXPECT_NEAR(held.element->GetPosition()[0], 100, 2.0);
        EXPECT_EQ(held.IsActive(), 1);
        Click(view, Pixel(p.terminal[0], p.terminal[1]));
        EXPECT_EQ(view->GetProbeMode(), 0);
        EXPECT_EQ(held.IsAttached(), 1);
        EXPECT_DOUBLE_EQ(held.element->GetPosition()[0], p.terminal[0]);
        EXPECT_TRUE(meter->IsProbeOut(p.probe));
    }
    EXPECT_EQ(view->GetModel().GetProbe(0).socketId, a1->GetId());
    EXPECT_EQ(view->GetModel().GetProbe(1).socketId, a2->GetId());
    EXPECT_EQ(meter->Display()->FormatReading(), "24.0");
    EXPECT_TRUE(boxes.Shown().empty());

    // A click on the red probe's handle lifts it; a right click drops it back into the meter.
    Frame();
    const QPoint handle = Pixel(at1[0] - 21, at1[1] + 21);
    SendMouse(view, QEvent::MouseMove, handle, Qt::NoButton);
    Click(view, handle);
    ASSERT_EQ(view->GetProbeMode(), 1);
    EXPECT_EQ(view->GetModel().GetProbe(0).IsAttached(), 0);
    EXPECT_EQ(meter->Display()->FormatReading(), "00.0");
    SendMouse(view, QEvent::MouseButtonPress, handle, Qt::RightButton);
    SendMouse(view, QEvent::MouseButtonRelease, handle, Qt::RightButton);
    EXPECT_EQ(view->GetProbeMode(), 0);
    EXPECT_FALSE(meter->IsProbeOut(1));
    EXPECT_EQ(view->GetModel().GetProbe(0).IsActive(), 0);
    EXPECT_EQ(view->GetModel().GetProbe(1).IsAttached(), 1);

    // A probe in the hand when another lab loads goes back into the meter with the other one.
    QTest::mouseClick(meter, Qt::LeftButton, Qt::NoModifier, meter->ProbeRect(1).center());
    ASSERT_EQ(view->GetProbeMode(), 1);
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    EXPECT_FALSE(meter->IsProbeOut(1));
    EXPECT_FALSE(meter->IsProbeOut(2));
    SendMouse(view, QEvent::MouseMove, Pixel(100, 0), Qt::NoButton);
    EXPECT_EQ(view->GetProbeMode(), 0);
    EXPECT_EQ(view->GetModel().GetProbe(0).IsActive(), 0);
}

// The lab's pop-up menus as the program's shell builds them: an entry a command.
class CMenuShell : public CLabFrameShell {
public:
    QMenu* BuildLabMenu(int kind, QWidget* parent) override {
        static const std::vector<std::vector<int>> commands = {
            {9203, 9206, 30186, 42936, 9200, 30187}, {9205, 9204, 30185, 42934, 9202, 30188}, {9100},
            {9203, 9206, 30186, 42936, 9200}, {32950}};
        if (kind < 0 || kind >= int(commands.size())) return nullptr;
        auto* menu = new QMenu(parent);
        menu->setObjectName(QString::number(kind));
        for (int command : commands[size_t(kind)]) menu->addAction(QString::number(command))->setData(command);
        return menu;
    }
    bool IsExamScreen() const override { return exam; }
    bool exam = false;
};

// What a menu showed: its name, its disabled and checked commands; the runner chooses `choose`.
struct MenuSeen {
    std::string name;
    std::vector<int> disabled, checked;
};

TEST_F(LabViewTest, ContextMenusAndTheQuickSelectionOfOverlappingWires) {
    CMenuShell shell;
    CLabFrameShell::Install(&shell);
    std::vector<MenuSeen> seen;
    int choose = 0;
    CEDeviceView::SetMenuRunner([&](QMenu& menu, QPoint) -> QAction* {
        MenuSeen m{menu.objectName().toStdString(), {}, {}};
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            const int command = action->data().toInt();
            if (!action->isEnabled()) m.disabled.push_back(command);
            if (action->isChecked()) m.checked.push_back(command);
            if (command == choose) chosen = action;
        }
        seen.push_back(m);
        return chosen;
    });
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    // Two wires along one path from the breaker's 2.2 to the contactor's 3L2.
    CEDeviceLabModel& model = view->GetModel();
    const double path[4][3] = {{-191, 60, 0}, {-191, 20, 0}, {0, 20, 0}, {0, 135, 0}};
    for (int n = 0; n < 2; ++n) {
        const int wire = model.NewWire(0x00FF00, 1.5);
        for (const auto& p : path) model.AddWirePoint(wire, p, 0, 0);
        model.FinishWire(wire, path[3], 0);
        ASSERT_TRUE(model.LinkWireSockets(wire, model.FindSocketAtPoint(path[0]), model.FindSocketAtPoint(path[3])));
    }
    Frame();
    view->OnEditModeCommand(4335);

    const struct {
        QPoint at;
        const char* menu;
        std::vector<int> disabled;
    } clicks[] = {
        {Pixel(-100, 20), "0", {9206, 30186, 9200}},  // the wire, away from its bends
        {Pixel(-191, 20), "0", {30186, 9200}},        // on a bend: the bend can go
        {Pixel(-190, 90), "1", {30185, 9202}},         // the breaker
    };
    for (const auto& c : clicks) {
        SendMouse(view, QEvent::MouseMove, c.at, Qt::NoButton);
        SendMouse(view, QEvent::MouseButtonPress, c.at, Qt::RightButton);
        SendMouse(view, QEvent::MouseButtonRelease, c.at, Qt::RightButton);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().name, c.menu);
        EXPECT_EQ(seen.back().disabled, c.disabled) << c.at.x() << "," << c.at.y();
    }
    EXPECT_TRUE(model.IsSelected(1, 1));
    // The element menu opens over a device whatever tool is chosen: the wire tool, the place
    // tool, a view tool, or none (as a newly opened lab starts).
    for (const int tool : {int(CLibDlgBar::kWireMode), int(CLibDlgBar::kPlaceMode), 4328, 0}) {
        SCOPED_TRACE(tool);
        auto pickTool = [&] {
            if (tool == 4328) view->OnLabCommand(tool);
            else if (tool != 0) view->OnEditModeCommand(tool);
        };
        pickTool();
        seen.clear();
        SendMouse(view, QEvent::MouseButtonPress, clicks[2].at, Qt::RightButton);
        SendMouse(view, QEvent::MouseButtonRelease, clicks[2].at, Qt::RightButton);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.back().name, "1");
        pickTool();
    }
    view->OnEditModeCommand(4335);
    // In the exam screen of lab variant 0 only the replacement stays off.
    shell.exam = true;
    SendMouse(view, QEvent::MouseButtonPress, clicks[2].at, Qt::RightButton);
    SendMouse(view, QEvent::MouseButtonRelease, clicks[2].at, Qt::RightButton);
    EXPECT_EQ(seen.back().disabled, std::vector<int>{30185});
    // A student troubleshooting there may not delete a faulty device: replacing repairs it.
    struct CStudentShell : CLabShell {
        bool IsExamScreen() const override { return true; }
        int GetDocumentMode() const override { return 1; }
    } student;
    CLabShell::Install(&student);
    SendMouse(view, QEvent::MouseButtonPress, clicks[2].at, Qt::RightButton);
    SendMouse(view, QEvent::MouseButtonRelease, clicks[2].at, Qt::RightButton);
    CLabShell::Install(nullptr);
    EXPECT_EQ(seen.back().disabled, std::vector<int>{});
    shell.exam = false;

    // Held still over the two wires, the next click lists them; a right click on a row opens the
    // wire menu for its wire.
    const QPoint both = Pixel(-100, 20);
    // The pointer comes to rest over the two wires.
    SendMouse(view, QEvent::MouseMove, both + QPoint(1, 0), Qt::NoButton);
    SendMouse(view, QEvent::MouseMove, both, Qt::NoButton);
    CEDeviceQuickSelectDlg* list = CEDeviceQuickSelectDlg::Instance();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetRowText(0).substr(0, 4), " 1  ");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(view->Timers().GetHoverState(), CLabViewTimers::kHoverTimer);
    (void)QTest::qWaitFor([&] { return view->Timers().GetHoverState() == -1; }, CLabViewTimers::kHoverMs + 10000);
    EXPECT_EQ(view->Timers().GetHoverState(), -1);
    Click(view, both);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->GetKind(), 2);
    const int rowWire = list->GetRowWireId(1);
    const QRect row = list->List()->visualItemRect(list->List()->topLevelItem(1));
    const size_t menus = seen.size();
    ASSERT_TRUE(list->PickAt(row.center()));
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(seen.size(), menus + 1);
    EXPECT_EQ(seen.back().name, "0");
    EXPECT_TRUE(model.IsSelected(2, rowWire));
    EXPECT_FALSE(list->PickAt(QPoint(2, list->List()->viewport()->height() - 2)));  // below the rows

    // The probe's corner menu: its corner checked, the chosen one taken.
    ASSERT_TRUE(model.CreateMeterProbes());
    MeterProbe& red = model.GetProbe(0);
    double at[3];
    ASSERT_TRUE(model.GetSocketPosition(Element(5)->GetSocket(0)->GetId(), at));
    red.Attach(Element(5)->GetSocket(0)->GetId());
    red.element->MoveTo(at);
    Frame();
    choose = 21103;
    const QPoint handle = Pixel(at[0] - 28, at[1] + 28);
    SendMouse(view, QEvent::MouseButtonPress, handle, Qt::RightButton);
    SendMouse(view, QEvent::MouseButtonRelease, handle, Qt::RightButton);
    EXPECT_EQ(seen.back().name, "MeterPos");
    EXPECT_EQ(seen.back().checked, std::vector<int>{21101});
    EXPECT_EQ(red.element->GetDisplayState(), 5);

    CEDeviceView::SetMenuRunner({});
    CLabFrameShell::Install(nullptr);
}

// Clicked wires gather in one marked group: Shift+click takes a wire out, Escape clears the
// group, and Delete on a marked wire takes the whole group, each wire asked about.
TEST_F(LabViewTest, ClickedWiresFormTheMarkedGroupThatEscapeClearsAndDeleteTakes) {
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    CEDeviceLabModel& model = view->GetModel();
    const auto y = [](int n) { return -100.0 - 30 * n; };
    int wires[3];
    for (int n = 0; n < 3; ++n) {
        const double path[2][3] = {{-150, y(n), 0}, {50, y(n), 0}};
        wires[n] = model.NewWire(0x00FF00, 1.5);
        for (const auto& p : path) model.AddWirePoint(wires[n], p, 0, 0);
        model.FinishWire(wires[n], path[1], 0);
    }
    Frame();
    view->OnEditModeCommand(4335);
    const auto on = [&](int n) { return Pixel(-50, y(n)); };
    const auto marked = [&] {
        std::vector<int> ids;
        for (const auto& line : model.GetLines())
            if (line->IsHighlighted()) ids.push_back(line->GetLineId());
        return ids;
    };
    const auto shiftClick = [&](QPoint at) {
        SendMouse(view, QEvent::MouseMove, at, Qt::NoButton, Qt::ShiftModifier);
        SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::ShiftModifier);
        SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::ShiftModifier);
    };

    Click(view, on(0));
    Click(view, on(1));
    EXPECT_EQ(marked(), (std::vector<int>{wires[0], wires[1]}));
    // The last one clicked is the selection, drawn in the marked colour.
    EXPECT_TRUE(model.IsSelected(2, wires[1]));
    EXPECT_FALSE(model.FindLine(wires[1])->IsSelected());
    const QColor drawn = Frame().pixelColor(on(1) * view->devicePixelRatioF());
    EXPECT_GT(drawn.red(), 150);
    EXPECT_GT(drawn.blue(), 150);
    EXPECT_LT(drawn.green(), 80);
    // Moving over the lab and clicking beside the wires keeps the group.
    Click(view, Pixel(100, 0));
    EXPECT_EQ(marked().size(), 2u);
    shiftClick(on(0));
    EXPECT_EQ(marked(), std::vector<int>{wires[1]});
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(marked().empty());

    // Delete on the selected wire of a group asks about each marked wire and takes them all.
    Click(view, on(0));
    Click(view, on(1));
    boxes.Clear();
    boxes.QueueAnswer(kt::IDOK);
    boxes.QueueAnswer(kt::IDOK);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(model.FindLine(wires[0]), nullptr);
    EXPECT_EQ(model.FindLine(wires[1]), nullptr);
    EXPECT_NE(model.FindLine(wires[2]), nullptr);
}

TEST_F(LabViewTest, CtrlDragsEditTheSelectedWiresBendsAndCtrlRightClickTakesBackTheLastOne) {
    const int ortho = g_orthoWiring;
    g_orthoWiring = false;
    ASSERT_EQ(view->LoadFromPath(kFixture), 1);
    CEDeviceLabModel& model = view->GetModel();
    const double path[4][3] = {{-191, 60, 0}, {-191, 20, 0}, {0, 20, 0}, {0, 135, 0}};
    const int wire = model.NewWire(0x00FF00, 1.5);
    for (const auto& p : path) model.AddWirePoint(wire, p, 0, 0);
    model.FinishWire(wire, path[3], 0);
    ASSERT_TRUE(model.LinkWireSockets(wire, model.FindSocketAtPoint(path[0]), model.FindSocketAtPoint(path[3])));
    const CEDevicePLine* line = model.FindLine(wire);
    Frame();
    view->OnEditModeCommand(4335);
    model.SetNeedsRedraw(0);

    const auto drag = [&](QPoint from, QPoint to) {
        SendMouse(view, QEvent::MouseMove, from, Qt::NoButton);
        SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::ControlModifier);
        SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::ControlModifier);
        SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::ControlModifier);
    };
    // Selected by the pointer; Ctrl+drag on the wire pulls out a new bend, on a bend moves it.
    SendMouse(view, QEvent::MouseMove, Pixel(-100, 20), Qt::NoButton);
    ASSERT_TRUE(model.IsSelected(2, wire));
    drag(Pixel(-100, 20), Pixel(-100, -20));
    ASSERT_EQ(line->GetPointCount(), 5);
    EXPECT_NEAR(line->GetPoints()[2].x, -100, 1.5);
    EXPECT_NEAR(line->GetPoints()[2].y, -20, 1.5);
    drag(Pixel(-191, 20), Pixel(-150, 0));
    EXPECT_EQ(line->GetPointCount(), 5);
    EXPECT_NEAR(line->GetPoints()[1].x, -150, 1.5);
    EXPECT_NEAR(line->GetPoints()[1].y, 0, 1.5);
    EXPECT_EQ(model.IsModified(), 1);
    // The ends stay on their terminals.
    EXPECT_DOUBLE_EQ(line->GetPoints().front().x, -191);
    EXPECT_DOUBLE_EQ(line->GetPoints().back().y, 135);

    // Laying a wire: Ctrl+right click takes back the last bend, a right click the whole wire.
    view->OnEditModeCommand(4334);
    Click(view, Pixel(path[0][0], path[0][1]));
    const int laid = model.GetPendingWireId();
    ASSERT_GE(laid, 0);
    Click(view, Pixel(-120, -160));
    Click(view, Pixel(0, -160));
    SendMouse(view, QEvent::MouseMove, Pixel(60, -140), Qt::NoButton);
    ASSERT_EQ(model.FindLine(laid)->GetPointCount(), 4);
    SendMouse(view, QEvent::MouseButtonPress, Pixel(60, -140), Qt::RightButton, Qt::ControlModifier);
    SendMouse(view, QEvent::MouseButtonRelease, Pixel(60, -140), Qt::RightButton, Qt::ControlModifier);
    ASSERT_EQ(model.GetPendingWireId(), laid);
    EXPECT_EQ(model.FindLine(laid)->GetPointCount(), 3);
    SendMouse(view, QEvent::MouseButtonPress, Pixel(60, -140), Qt::RightButton);
    SendMouse(view, QEvent::MouseButtonRelease, Pixel(60, -140), Qt::RightButton);
    EXPECT_EQ(model.FindLine(laid), nullptr);
    g_orthoWiring = ortho;
}

TEST_F(LabViewTest, FrameRefusesToCloseAndKeepsTheWireStyle) {
    EXPECT_EQ(CEDeviceFrame::GetActive(), frame.get());
    EXPECT_EQ(frame->GetView(), view);
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    unsigned colour = 0;
    double size = 0;
    frame->GetWireStyle(colour, size);
    EXPECT_EQ(colour, 255u);
    EXPECT_EQ(size, 0.75);
    frame->OnWireTypeSelected(4);
    frame->OnWireColourButton(1907);
    frame->OnWireTypeSelected(9);  // beyond the table: the size stays
    frame->GetWireStyle(colour, size);
    EXPECT_EQ(colour, 16711680u);
    EXPECT_EQ(size, 2.0);
    std::string type;
    EXPECT_EQ(frame->TakePickedDeviceType(type), 0);  // no library bar
    frame->ShowLibraryBar(4333, 1);
    frame->ClearLibrarySelection();
}

// The student leaves the lab for another screen: the SINUMERIK panel, which the stand-alone
// controller shares, sets the lab's data aside until the lab shows again. The frame's own hide
// and show while it is maximised and restored leave them; the view that goes takes them along.
TEST_F(LabViewTest, TheControllerSetsTheLabsDataAsideWhileTheLabIsLeft) {
    CFakeController panel(CLabControllerWindow::kSiemens802S);
    auto setAside = [&] { return std::count(panel.asides.begin(), panel.asides.end(), true); };
    frame->showMaximized();
    frame->showNormal();
    QTest::qWait(20);
    EXPECT_EQ(setAside(), 0);
    for (int twice = 0; twice < 2; ++twice) {
        frame->hide();
        ASSERT_FALSE(panel.asides.empty());
        EXPECT_TRUE(panel.asides.back());
        EXPECT_EQ(setAside(), twice + 1);
        frame->show();
        EXPECT_FALSE(panel.asides.back());
    }
    EXPECT_EQ(panel.restores, 0);
    frame.reset();
    EXPECT_EQ(panel.restores, 1);
}

// The open command ("调试") of the element menu on a selected unit: a unit whose controller is
// there shows it; one without says that it is not installed yet; other devices stay silent.
TEST_F(LabViewTest, OpenCommandShowsTheUnitsControllerOrSaysItIsNotThere) {
    ASSERT_TRUE(RegisterSystemLabDevices());
    g_LangMain.SetValue("CEDeviceView", "CONTROLLERNOTYET", "<NOT INSTALLED %s>");
    struct Window : CLabControllerWindow {
        Window() { Set(kFanuc0iM, this); }
        ~Window() override { Set(kFanuc0iM, nullptr); }
        void Open() override { ++opened; }
        int opened = 0;
    };
    CEDeviceLabModel& model = view->GetModel();
    const double at[3] = {0, 0, 0}, away[3] = {0, -300, 0};
    ASSERT_EQ(model.AddEDevice(at, "HNC21T", 0), 1);
    CLibElem* unit = model.GetElements().back().get();
    ASSERT_EQ(model.AddEDevice(away, "UK_35N", 0), 1);
    CLibElem* block = model.GetElements().back().get();
    model.SelectItem(1, block->GetEID());
    EXPECT_FALSE(view->OnDebugElement());
    EXPECT_TRUE(boxes.Shown().empty());
    model.SelectItem(1, unit->GetEID());
    EXPECT_FALSE(view->OnDebugElement());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown().back().text.find("HNC-21T"), std::string::npos);

    model.ClearElements();
    Window window;
    ASSERT_EQ(model.AddEDevice(at, "FANUC0IMATEMC_H", 0), 1);
    model.SelectItem(1, model.GetElements().back()->GetEID());
    EXPECT_TRUE(view->OnDebugElement());
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    model.ClearElements();
}

// "调试" on the HNC-21T unit shows its window as it stands: a powered controller stays powered.
TEST_F(LabViewTest, OpeningTheHncWindowAgainKeepsItsPower) {
    ASSERT_TRUE(RegisterSystemLabDevices());
    struct Hnc : CLabControllerWindow {
        Hnc() { Set(kHnc21T, this); }
        ~Hnc() override { Set(kHnc21T, nullptr); }
        void SetPower(int on) override { powers.push_back(on); }
        int IsPowered() const override { return 1; }
        std::vector<int> powers;
    } hnc;
    CEDeviceLabModel& model = view->GetModel();
    const double at[3] = {0, 0, 0};
    ASSERT_EQ(model.AddEDevice(at, "HNC21T", 0), 1);
    model.SelectItem(1, model.GetElements().back()->GetEID());
    hnc.powers.clear();
    EXPECT_TRUE(view->OnDebugElement());
    EXPECT_EQ(hnc.powers, std::vector<int>{1});
    model.ClearElements();
    SetCurrentMachineKind(0);
}

}  // namespace
