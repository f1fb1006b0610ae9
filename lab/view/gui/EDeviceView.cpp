// The lab view's set-up, drawing, camera, keys, messages and loading.
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LabViewTeardown.h"
#include "lab/view/gui/LabFrameShell.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabIOBoardSignals.h"
#include "lab/multimeter/gui/EDeviceMultiMeter.h"
#include "lab/picture/EDevice.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabMachineAxes.h"
#include "lab/view/LabViewKeys.h"
#include "lab/view/gl/GLLabRenderer.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/LabFaultHint.h"
#include "lab/view/gui/LibElemStatusDlg.h"
#include "lab/view/gui/LibDlgBar.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "ui/ToolTip2.h"

#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace {

// Set by the first view constructed while it is null and cleared by that view's destructor. A view
// made while another is active leaves it alone and does not take over when the active one goes.
CEDeviceView* g_activeView = nullptr;
// Answers 1 when the packed file was accepted. LoadLabFile counts an empty handler or another
// answer as a failed load.
std::function<int(const std::string&)> g_packedFileHandler;
std::string g_launchFilePath;

// The lab's font: a bold Courier of 12 pixels (Liberation Mono has its metrics).
QFont LabFont() {
    // A size in pixels does not go through the screen's DPI as a point size would, so the metrics
    // handed to CLibElem in initializeGL do not change with that setting.
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// A key without a case of its own becomes Other, so CLabViewKeys works without Qt's key codes.
LabViewKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Left: return LabViewKey::Left;
    case Qt::Key_Right: return LabViewKey::Right;
    case Qt::Key_Up: return LabViewKey::Up;
    case Qt::Key_Down: return LabViewKey::Down;
    case Qt::Key_F: return LabViewKey::F;
    case Qt::Key_G: return LabViewKey::G;
    case Qt::Key_Escape: return LabViewKey::Escape;
    case Qt::Key_Delete: return LabViewKey::Delete;
    case Qt::Key_Home: return LabViewKey::Home;
    case Qt::Key_End: return LabViewKey::End;
    default: return LabViewKey::Other;
    }
}

// The number is assigned at run time, so it cannot be a case label and OnWindowMessage compares it
// with an if. The static keeps it after the first call.
unsigned HilightMessage() {
    static const unsigned message = kt::RegisterWindowMessage("WMU_HILIGHTPLINE_MSG");
    return message;
}

// Null without an active frame or when the frame has no bar. The row methods further down then do
// nothing, so the model can change the lab with no bar open.
CLibDlgBar* ActiveBar() {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    return frame ? frame->GetLibraryBar() : nullptr;
}

}  // namespace

CEDeviceView::CEDeviceView(CEDeviceDoc* document, QWidget* parent)
    : kt::MessageWindow<QOpenGLWidget>(parent), m_document(document) {
    // The format must be set before the widget's context is created, so it belongs in the
    // constructor and not in initializeGL. The compatibility profile keeps the fixed-function
    // calls and display lists that a core profile lacks.
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setAlphaBufferSize(8);
    setFormat(format);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, and hovering would show
    // nothing.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Starting a single-shot timer that already runs puts its time-out back, so a series of starts
    // ends in one update after the last of them.
    m_settleTimer = new QTimer(this);
    m_settleTimer->setSingleShot(true);
    connect(m_settleTimer, &QTimer::timeout, this, [this] { update(); });
    m_model.SetHost(this);
    CLabMachineAxes::LabViewCreated();
    // Only the view that becomes active installs the shared pointers and handlers. The handlers
    // capture no view and ask GetActive when they are called, so none of them holds a pointer to a
    // view that has gone.
    if (!g_activeView) {
        g_activeView = this;
        CEDeviceLabModel::SetActive(&m_model);
        CLabViewTimers::SetActive(&m_timers);
        // A probe taken out of the meter comes into the active view's hand.
        CEDeviceMultiMeter::SetProbeModeHandler([](int probe) {
            if (CEDeviceView* view = GetActive()) view->SetProbeMode(probe);
        });
        // Another range reads the probed terminals again.
        CEDeviceMultiMeter::SetRangeHandler([] {
            if (CEDeviceView* view = GetActive()) view->GetModel().GetMultimeterReading();
        });
        // The HNC-21T tool change times out on the active view's turret timer.
        SetLabTurretTimerStarter([] {
            if (CEDeviceView* view = GetActive()) view->StartTurretTimer();
        });
    }
    // Tips are numbered from 1 and the array from 0: tip n is m_tips[n - 1].
    for (CToolTip2*& tip : m_tips) {
        tip = new CToolTip2;
        tip->Create(this);
        tip->HideTip();
    }
    RefreshBackgroundColors();
    CreateFaultHint();
}

namespace {
std::function<void()>& TeardownCloser() {
    // A static inside the function is made on first use, so a closer can be set even while the
    // static objects of another source file are still being constructed.
    static std::function<void()> closer;
    return closer;
}
}  // namespace

void SetLabViewTeardownCloser(std::function<void()> closer) { TeardownCloser() = std::move(closer); }

// The closer stays set after it has run, so it runs again for the next view that is destroyed.
void RunLabViewTeardownCloser() {
    if (TeardownCloser()) TeardownCloser()();
}

// The order matters: the closer runs first, while the model, the GL context and the active pointer
// still stand; then the GL objects go, then the model loses its host, and the shared pointers are
// cleared last.
CEDeviceView::~CEDeviceView() {
    RunLabViewTeardownCloser();
    // The base class destroys the context after the members have gone.
    disconnect(m_contextGoes);
    // A view that was never shown has no context and no lists. Otherwise the context must be
    // current, because deleting lists acts on whichever context is current.
    if (context()) {
        makeCurrent();
        ReleaseContextLists();
        doneCurrent();
    }
    // The model is a member and outlives this body, so its host is taken away before the view
    // stops being able to answer.
    m_model.SetHost(nullptr);
    CEDeviceMultiMeter::DeleteInstance();
    CLabMachineAxes::LabViewDestroyed();
    // A second view that goes must not clear what belongs to the active one, so the shared
    // pointers and handlers are touched only by their owner.
    if (g_activeView == this) {
        g_activeView = nullptr;
        // The lab goes with its view: what it put into the controller goes with it.
        CEDeviceLabModel::GiveBackControllerData();
        CEDeviceLabModel::SetActive(nullptr);
        CLabViewTimers::SetActive(nullptr);
        CEDeviceMultiMeter::SetProbeModeHandler({});
        CEDeviceMultiMeter::SetRangeHandler({});
    }
}

CEDeviceView* CEDeviceView::GetActive() { return g_activeView; }

void CEDeviceView::SetPackedFileHandler(std::function<int(const std::string&)> handler) {
    g_packedFileHandler = std::move(handler);
}

void CEDeviceView::SetLaunchFilePath(const std::string& path) { g_launchFilePath = path; }

double CEDeviceView::PixelRatio() const { return devicePixelRatioF(); }

// ---- GL set-up and drawing ---------------------------------------------------------------------

void CEDeviceView::initializeGL() {
    // A widget moved to another window gets a new context: the lists are made again for it.
    ReleaseContextLists();
    // Drops the link to the previous context, so that its end cannot release the lists made below
    // for the new one.
    disconnect(m_contextGoes);
    // Another context may be current when this one is about to go, so it is made current first;
    // the lists would otherwise be deleted in the wrong place.
    m_contextGoes = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        ReleaseContextLists();
        doneCurrent();
    });
    const QFontMetrics metrics(LabFont());
    // Half the width of two letters is the width of one: 14 pixels for "AW" give 7. QFontInfo
    // reports the size of the font really found, which can differ from the 12 pixels asked for.
    CLibElem::SetTextMetrics(metrics.horizontalAdvance(QStringLiteral("AW")) / 2, QFontInfo(LabFont()).pixelSize());
    CLabScene::SetUpContext();
    m_renderer = std::make_unique<CGLLabRenderer>();
    // Lets a picture be stretched from another scale while zooming; RenderScene watches the count
    // of these and orders the exact frame afterwards.
    m_renderer->SetPictureStandIns(true);
    m_frameCache = std::make_unique<CLabFrameCache>();
}

// Needs the context that made the lists to be current. It also runs before the first set-up, when
// both pointers are still null and the resets do nothing. Only pictures that are a CEDevice are
// asked to delete lists.
void CEDeviceView::ReleaseContextLists() {
    m_frameCache.reset();
    m_renderer.reset();
    for (const auto& picture : m_model.GetPictures())
        if (auto* device = dynamic_cast<CEDevice*>(picture.get())) device->DeleteLists();
}

void CEDeviceView::resizeGL(int w, int h) {
    // Qt gives the size in client pixels while the cameras work in device pixels: a width of 801
    // at ratio 1.25 is 1001.25, cut to 1001.
    const int cx = static_cast<int>(w * PixelRatio()), cy = static_cast<int>(h * PixelRatio());
    // Every camera gets the new size, so one that is not shown does not keep an old viewport; the
    // last argument marks the one in use.
    for (int i = 0; i < kCameraCount; ++i) m_cameras[i].Resize(cx, cy, i == m_activeCamera);
    update();
}

void CEDeviceView::paintGL() { RenderScene(); }

void CEDeviceView::RenderScene() {
    // Each frame brings the redraw tick in line with the model's running state, and this happens
    // even when there is no renderer to draw with.
    m_timers.UpdateRunningRedraw(m_model.IsRunning() != 0);
    if (!m_renderer) return;
    // The counter runs on from frame to frame, so a value that differs after drawing means this
    // frame stretched at least one picture. Each such frame restarts the settle timer; a frame
    // without any leaves it alone, which ends the cycle.
    const long standIns = m_renderer->PictureImages().StandInsDrawn();
    CLabScene::RenderFrame(m_model, ActiveCamera(), m_colorPairs[m_backgroundKind == 0 ? 0 : 1], m_clearColor,
                           *m_renderer, m_frameCache.get());
    ++m_framesDrawn;
    // Pictures stretched while zooming are drawn exactly once the wheel rests.
    if (m_renderer->PictureImages().StandInsDrawn() != standIns) m_settleTimer->start(kSettleMs);
}

bool CEDeviceView::MakeGLCurrent() {
    // There is no context until the widget has been set up for drawing, so callers must expect
    // false early on.
    if (!context()) return false;
    makeCurrent();
    return true;
}

void CEDeviceView::Redraw() {
    update();
    // repaint draws a visible view before it returns, while update alone waits for the event loop.
    // A caller can therefore go on to a long step or a message box with the new state already on
    // screen.
    repaint();
    CLibElemStatusDlg::RefreshIfShown();
}

// A device that changed what it shows is drawn first; the lab is evaluated after the pause.
bool CEDeviceView::ScheduleLabUpdate(int delayMs) {
    // Passing this as the context object cancels the call if the view is destroyed during the
    // delay. Calls are not merged: two requests give two evaluations.
    QTimer::singleShot(delayMs, this, [this] {
        m_model.Update(1);
        Redraw();
    });
    return true;
}

void CEDeviceView::SetBackgroundKind(int kind) {
    m_backgroundKind = kind;
    Redraw();
}

void CEDeviceView::RefreshBackgroundColors() {
    for (int pair = 0; pair < 2; ++pair) {
        // Both colours stay white when the global settings do not exist yet.
        unsigned top = 0xFFFFFF, bottom = 0xFFFFFF;
        if (g_pGlobalInfor)
            g_pGlobalInfor->GetViewColors(top, bottom, 0, pair == 0 ? CGlobalInfor::PAIR_VIEW1 : CGlobalInfor::PAIR_VIEW2);
        CLabScene::FromColorRef(top, m_colorPairs[pair].top);
        CLabScene::FromColorRef(bottom, m_colorPairs[pair].bottom);
    }
    update();
}

// ---- camera ------------------------------------------------------------------------------------

void CEDeviceView::PanByPixels(double dx, double dy) { ActiveCamera().PanByPixels(dx * PixelRatio(), dy * PixelRatio()); }

// fx and fy are fractions of the viewport counted from its bottom left corner, as wheelEvent
// computes them; 0.5 and 0.5 mean the centre.
void CEDeviceView::ZoomAtPoint(int count, double fx, double fy) { ActiveCamera().ZoomAtPoint(count, fx, fy); }

void CEDeviceView::ZoomAtCentre(int count) { ActiveCamera().ZoomAtCentre(count); }

void CEDeviceView::ZoomToRectangle(int x1, int y1, int x2, int y2) {
    const double r = PixelRatio();
    // The corners are only scaled to device pixels and cut to whole numbers; y is not turned over
    // here.
    ActiveCamera().ZoomToRectangle(int(x1 * r), int(y1 * r), int(x2 * r), int(y2 * r), int(width() * r),
                                   int(height() * r));
}

bool CEDeviceView::UnprojectPoint(double x, double y, double depth, double world[3]) const {
    const double window[3] = {x, y, depth};
    return m_cameras[m_activeCamera].Unproject(window, world);
}

bool CEDeviceView::ProjectPoint(const double world[3], double window[3]) const {
    return m_cameras[m_activeCamera].Project(world, window);
}

// Takes the item's box in the lab plane, projects its four corners with the present camera and
// hands the window box around them to the camera. A kind other than 1, 2 or a negative one, or an
// item without bounds, leaves the camera as it is.
void CEDeviceView::FitView(int kind, int id) {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool box = false;
    if (kind < 0)
        box = m_model.GetLabBounds(minX, maxX, minY, maxY);
    else if (kind == 1)
        box = m_model.GetElementBounds(id, minX, maxX, minY, maxY);
    else if (kind == 2)
        box = m_model.GetWireBounds(id, minX, maxX, minY, maxY);
    if (!box) return;
    CLabCamera& camera = ActiveCamera();
    // The limits start inside out, so the first projected corner replaces all four.
    double winMinX = 1e300, winMaxX = -1e300, winMinY = 1e300, winMaxY = -1e300;
    for (const double x : {minX, maxX})
        for (const double y : {minY, maxY}) {
            const double world[3] = {x, y, 0.0};
            double window[3];
            // One corner that cannot be projected gives up the whole fit, since a box made from
            // the rest would be too small.
            if (!camera.Project(world, window)) return;
            winMinX = std::min(winMinX, window[0]), winMaxX = std::max(winMaxX, window[0]);
            winMinY = std::min(winMinY, window[1]), winMaxY = std::max(winMaxY, window[1]);
        }
    // The width covered at the right is scaled like the view's size, because the camera compares
    // both in device pixels.
    camera.FitWindowBox(winMinX, winMaxX, winMinY, winMaxY, int(width() * PixelRatio()), int(height() * PixelRatio()),
                        kind < 0, int(CLabFrameShell::Get().CoveredRight(*this) * PixelRatio()));
    update();
}

// ---- picking -----------------------------------------------------------------------------------

tag_LabPickResult CEDeviceView::Pick(int x, int y, int mask, bool all) {
    // Without a renderer or context the result is a default-built one, so a pick before the first
    // frame is harmless to call.
    if (!m_renderer || !MakeGLCurrent()) return {};
    const double r = PixelRatio();
    tag_LabPickResult result = CLabScene::Pick(m_model, ActiveCamera(), x * r, y * r, mask, all, *m_renderer);
    // The context is released again, so a caller that goes on with GL work of its own after a pick
    // must call MakeGLCurrent once more.
    doneCurrent();
    return result;
}

tag_LabPickResult CEDeviceView::PickAll(int x, int y, int mask) { return Pick(x, y, mask, true); }

bool CEDeviceView::PickNearest(int x, int y, int mask, int& kind, int& id) {
    const tag_LabPickResult result = Pick(x, y, mask, false);
    // Both outputs are written even when nothing was hit, so they may be used only when the answer
    // is true.
    kind = result.nearest.kind;
    id = result.nearest.id;
    return result.found;
}

// ---- loading -----------------------------------------------------------------------------------

int CEDeviceView::LoadFromPath(const std::string& path) {
    // The answer is ignored on purpose: a lab can be loaded before the view has a context.
    MakeGLCurrent();
    const bool loaded = m_model.LoadModel(path);
    // A failed load leaves the lab shown as it was, and where it was.
    if (loaded) {
        HideAllTips();
        // The path is forgotten with each load, so code that wants the lab tied to its file must
        // set the path after this call.
        m_labPath.clear();
        FitView(-1, -1);
    }
    update();
    return loaded ? 1 : 0;
}

int CEDeviceView::LoadLabFile(const std::string& path, int packed) {
    MakeGLCurrent();
    bool loaded = false;
    // For a packed file, 1 means that the handler accepted it; the lab itself arrives later
    // through RunDelayedLoad, which fits the view again.
    if (packed)
        loaded = g_packedFileHandler && g_packedFileHandler(path) == 1;
    else
        loaded = m_model.LoadModel(path);
    if (!loaded) {
        QDir::setCurrent(QString::fromStdString(GetAppDirectory()));
        return 0;
    }
    HideAllTips();
    m_labPath.clear();
    FitView(-1, -1);
    Redraw();
    return 1;
}

void CEDeviceView::RunDelayedLoad(const std::string& path) {
    MakeGLCurrent();
    // The teacher's lab comes without a question; the student's changed lab is kept as a file.
    std::string kept;
    // The flag is read and cleared in one step, so an answer the user gave for this load cannot
    // count for the next one.
    const bool asked = std::exchange(m_delayedLoadAsked, false);
    // When the user was already asked, KeepChangedLab is not called and kept stays empty, which
    // later silences tellKept.
    const bool keptOrUnchanged = asked || KeepChangedLab(kept);
    const auto tellKept = [this, &kept] {
        if (!kept.empty())
            ShowMessage(kt::FormatText(g_LangMain.GetValueNoMark("CEDeviceView", "DELAYEDLOADSAVED"), {kept}), "",
                        kt::MB_OK | kt::MB_ICONINFORMATION);
    };
    // If the changed lab could not be kept, the test stops before LoadModel, so the changes on
    // screen are not replaced. A load that fails takes the same branch.
    if (!keptOrUnchanged || !m_model.LoadModel(path)) {
        // The file stays where it is, and the user is told where.
        ShowMessage(kt::FormatText(g_LangMain.GetValueNoMark("CEDeviceView", "DELAYEDLOADKEPT"), {path}), "",
                    kt::MB_OK | kt::MB_ICONWARNING);
        tellKept();
        return;
    }
    HideAllTips();
    m_labPath.clear();
    FitView(-1, -1);
    Redraw();
    std::error_code ec;
    // The file is deleted only after the lab has been loaded from it. The form with an error code
    // does not throw, so a file that cannot be deleted is left behind without ending the load.
    std::filesystem::remove(kt::ResolvePath(path), ec);
    const CLabShell& shell = CLabShell::Get();
    if (shell.IsExamScreen() && shell.GetUserType() == 0)
        if (CLabFaultHint* hint = CLabFaultHint::Get()) {
            int devices = 0, wires = 0, params = 0;
            m_model.GetFaultHintValues(devices, wires, params);
            hint->SetCounts(devices, wires, 0, params);
            hint->ShowAndRefresh();
        }
    tellKept();
}

void CEDeviceView::ReleaseLab() {
    m_model.DeleteAllLines();
    m_model.ClearElements();
    // The elements the probes sat on are gone, so both probes are detached.
    for (int i = 0; i < 2; ++i) m_model.GetProbe(i).Attach(0);
    m_timers.StopLabTimers();
    // Set directly and not through SetProbeMode, which would put a held probe back into the meter
    // that is deleted below.
    m_probeMode = 0;
    HideQuickSelect(true);
    CEDeviceLabModel::CloseControllerWindows();
    CEDeviceMultiMeter::DeleteInstance();
    update();
}

void CEDeviceView::OnMultimeterCommand() {
    // A tool window of the lab frame, so that a click into the lab does not bury it.
    QWidget* owner = window();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) {
            owner = w;
            break;
        }
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    // The meter is opened at the view's corner first, because its size, which the search for a
    // free place needs, is known only once it exists.
    CEDeviceMultiMeter* meter = CEDeviceMultiMeter::OpenAt(corner.x(), corner.y(), owner);
    const QPoint place = FreePlaceFor(meter->size());
    meter->move(place);
}

// Each device's box is projected to a rectangle in client pixels, then the view is scanned for the
// first place that meets none of them. The answer is a screen point, ready for a top-level window.
QPoint CEDeviceView::FreePlaceFor(QSize size) const {
    const double r = PixelRatio();
    const int visibleWidth = width() - CLabFrameShell::Get().CoveredRight(*this);
    std::vector<QRect> devices;
    for (const auto& element : m_model.GetElements()) {
        double minX, maxX, minY, maxY;
        if (!m_model.GetElementBounds(element->GetEID(), minX, maxX, minY, maxY)) continue;
        double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
        for (const double x : {minX, maxX})
            for (const double y : {minY, maxY}) {
                const double world[3] = {x, y, 0.0};
                double window[3];
                if (!ProjectPoint(world, window)) continue;
                // Window y counts device pixels upwards and client y counts downwards: at height
                // 600 and ratio 2, a window y of 200 becomes 600 - 100 = 500.
                const double wx = window[0] / r, wy = height() - window[1] / r;
                left = std::min(left, wx), right = std::max(right, wx);
                top = std::min(top, wy), bottom = std::max(bottom, wy);
            }
        // A device of which no corner could be projected still has left greater than right and is
        // dropped here, together with those wholly out of sight.
        if (left > right || right < 0 || left > width() || bottom < 0 || top > height()) continue;
        // Rounding outwards keeps the rectangle from being smaller than the device it stands for.
        devices.emplace_back(QPoint(int(std::floor(left)), int(std::floor(top))), QPoint(int(std::ceil(right)), int(std::ceil(bottom))));
    }
    // The library bar floats over the view's top left; the student picks devices from it.
    QRect bar;
    // The bar's frame is measured on the screen and is moved into client coordinates to be
    // compared with the places. Without a visible bar the rectangle stays null and intersects
    // nothing.
    if (const CLibDlgBar* library = ActiveBar(); library && library->isVisible())
        bar = QRect(mapFromGlobal(library->frameGeometry().topLeft()), library->frameGeometry().size());
    constexpr int kStep = 16;
    // Rows are the outer loop, so a place far left in a high row wins over one at the right
    // further down. With a width of 1000, 200 covered and a panel of 300, x runs 500, 484 and so
    // on to 4. A panel larger than the part in sight enters no place and gets the corner below.
    for (int y = 0; y + size.height() <= height(); y += kStep)
        for (int x = visibleWidth - size.width(); x >= 0; x -= kStep) {
            const QRect place(QPoint(x, y), size);
            if (!bar.intersects(place) &&
                std::none_of(devices.begin(), devices.end(), [&](const QRect& d) { return d.intersects(place); }))
                return mapToGlobal(place.topLeft());
        }
    // No place is free of devices: the view's top left corner, beside the bar.
    const QRect corner(QPoint(0, 0), size);
    // QRect::right is the last column inside the bar, so one more is the first column beside it.
    return mapToGlobal(bar.intersects(corner) ? QPoint(bar.right() + 1, 0) : QPoint(0, 0));
}

void CEDeviceView::HighlightItem(int id, int elementFlag) {
    m_model.TakeModifiedFlags();
    m_model.SelectItem(elementFlag ? 1 : 2, id);
    Redraw();
}

void CEDeviceView::SetWireMaterial(unsigned colour, int lineId) { m_model.SetWireMaterial(colour, lineId); }

void CEDeviceView::SetWireRadius(double radius, int lineId) { m_model.SetWireRadius(radius, lineId); }

// ---- timers' actions ---------------------------------------------------------------------------

void CEDeviceView::ShowListArmedCursor() { setCursor(kt::LoadCursorResource(kListArmedCursor)); }

void CEDeviceView::OnTurretTimeout() {
    if (CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T)) hnc->OnTurretTimeout();
}

bool CEDeviceView::OnDeviceTimer(int eid) {
    // The device may have been deleted since its timer was set, so the id is looked up again and
    // false reports that it is gone.
    if (!m_model.FindElement(eid)) return false;
    m_model.OnDeviceTimer(eid);
    return true;
}

// ---- keys, wheel, messages ---------------------------------------------------------------------

void CEDeviceView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const tag_LabKeyAction action = CLabViewKeys::KeyDown(KeyOf(event->key()), ctrl, CLibElem::GetTipFontSize());
    switch (action.kind) {
    case tag_LabKeyAction::Arrow: {
        int kind = -1, id = -1;
        m_model.GetSelection(kind, id);
        if (kind < 0) {
            // A tenth of the view a press, whatever the step a selection is nudged by.
            auto tenth = [](double direction, int pixels) {
                // Only the sign of the direction counts: in a view 800 pixels wide the pan is 80
                // or -80, however large the value is.
                return direction > 0 ? pixels / 10.0 : direction < 0 ? -pixels / 10.0 : 0.0;
            };
            PanByPixels(tenth(action.pan[0], width()), tenth(action.pan[1], height()));
            KeepTipsInside();
            Redraw();
        }
        // A redraw follows only when the nudge reports a change, but the arrow key counts as used
        // either way and does not reach the base class.
        if (m_model.NudgeSelection(action.nudge)) Redraw();
        return;
    }
    case tag_LabKeyAction::FitLab:
        FitView(-1, -1);
        Redraw();
        return;
    case tag_LabKeyAction::ToggleOrthoWiring: g_orthoWiring = g_orthoWiring ? 0 : 1; return;
    case tag_LabKeyAction::TipFontSize:
        // The size is saved with the lab: a new one is a change that asks to be saved.
        if (action.tipFontSize != CLibElem::GetTipFontSize()) m_model.SetNeedsRedraw(1);
        CLibElem::SetTipFontSize(action.tipFontSize);
        Redraw();
        return;
    default: break;
    }
    // Keys without an action go to the base class, so that a parent window can still use them.
    kt::MessageWindow<QOpenGLWidget>::keyPressEvent(event);
}

void CEDeviceView::keyReleaseEvent(QKeyEvent* event) {
    const tag_LabKeyAction action = CLabViewKeys::KeyUp(KeyOf(event->key()));
    if (action.kind == tag_LabKeyAction::ClearWireMarks) {
        m_model.ClearWireMarks();
        m_model.DiscardPendingWire();
        // Ends the wait for a new terminal as well, so the next click does not move the end of a
        // wire the user has given up.
        m_reselectLineId = -1;
        unsetCursor();
        Redraw();
        return;
    }
    if (action.kind == tag_LabKeyAction::DeleteSelection) {
        DeleteSelection();
        return;
    }
    kt::MessageWindow<QOpenGLWidget>::keyReleaseEvent(event);
}

void CEDeviceView::leaveEvent(QEvent* event) {
    HideAllTips();
    kt::MessageWindow<QOpenGLWidget>::leaveEvent(event);
}

void CEDeviceView::hideEvent(QHideEvent* event) {
    HideAllTips();
    kt::MessageWindow<QOpenGLWidget>::hideEvent(event);
}

void CEDeviceView::wheelEvent(QWheelEvent* event) {
    const CLabCamera& camera = ActiveCamera();
    const QPointF at = event->position() * PixelRatio();
    // A viewport that has not been sized yet would divide by zero, so 1 stands in for it.
    const double w = camera.viewport[2] > 0 ? camera.viewport[2] : 1, h = camera.viewport[3] > 0 ? camera.viewport[3] : 1;
    // The point under the pointer is passed as fractions with y turned upwards: in a viewport of
    // 800 by 600, a pointer at 200, 150 gives 0.25 and 0.75.
    ZoomAtPoint(WheelZoomCount(event->angleDelta().y()), at.x() / w, 1.0 - at.y() / h);
    setCursor(kt::LoadCursorResource(kZoomCursor));
    HideTip(1);
    // The zoom moves the wire's ends on the screen, so their tips are placed anew with the changed
    // camera.
    ShowWireEndTips();
    Redraw();
    event->accept();
}

void CEDeviceView::ShowWireEndTips() {
    double first[3], second[3];
    std::string firstName, secondName;
    if (!m_model.GetWireEnds(first, second, firstName, secondName, -1)) {
        HideTip(2);
        HideTip(3);
        return;
    }
    const double r = PixelRatio();
    // The names are held by reference to the strings above, so this table must not outlive the
    // call.
    const struct {
        int tip;
        const double* world;
        const std::string& name;
    } ends[2] = {{2, first, firstName}, {3, second, secondName}};
    for (const auto& end : ends) {
        double window[3];
        if (!ProjectPoint(end.world, window)) continue;
        m_tips[end.tip - 1]->SetTipText(end.name);
        // The tip goes 10 client pixels above the wire's end: at height 600 and ratio 2, a window
        // y of 400 gives 600 - 200 - 10 = 390.
        m_tips[end.tip - 1]->ShowTip(QPoint(int(window[0] / r), int(height() - window[1] / r - 10)));
    }
    KeepTipsInside();
}

void CEDeviceView::KeepTipsInside() {
    for (int index : {2, 3}) {
        CToolTip2* tip = m_tips[index - 1];
        if (!tip->IsShown()) continue;
        QPoint at = tip->pos();
        // The right limit is applied before the 0, so a tip wider than the view starts at its left
        // edge. A tip of 100 in a view of 500 goes no further than 395.
        at.setX(std::max(0, std::min(at.x(), width() - tip->width() - 5)));
        at.setY(std::max(0, std::min(at.y(), height() - tip->height() - 5)));
        tip->move(at);
    }
}

void CEDeviceView::HideTip(int index) { m_tips[index - 1]->HideTip(); }

kt::LRESULT CEDeviceView::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == WM_IGNORED) return 0;
    if (message == WM_AXISMOVE) {
        // The distance is a signed 32-bit value in thousandths of a millimetre.
        OnAxisMoveMessage(static_cast<long>(wParam), static_cast<long>(static_cast<int32_t>(lParam)));
        return 0;
    }
    if (message == WM_LOADLAUNCHFILE) {
        if (!g_launchFilePath.empty()) LoadLabFile(g_launchFilePath, 0);
        return 0;
    }
    if (message == HilightMessage()) {
        const int lineId = static_cast<int>(lParam);
        // The message may come again for the wire already selected; stopping here saves a full
        // redraw each time.
        if (m_model.IsSelected(2, lineId)) return 0;
        m_model.TakeModifiedFlags();
        m_model.SelectItem(2, lineId);
        HideTip(1);
        HideTip(4);
        ShowWireEndTips();
        Redraw();
        return 0;
    }
    return 0;
}

// ---- the model's host ---------------------------------------------------------------------------

int CEDeviceView::ShowMessage(const std::string& text, const std::string& caption, unsigned type) {
    return kt::MessageBox(text, caption, type);
}

void CEDeviceView::RemoveElementItem(int id) {
    if (CLibDlgBar* bar = ActiveBar()) bar->RemoveElementItem(id);
}

void CEDeviceView::RemoveElementRows(int id) {
    if (CLibDlgBar* bar = ActiveBar()) bar->RemoveElementRows(id);
}

void CEDeviceView::AddElementRow(int id, const std::string& label, const std::string& name) {
    if (CLibDlgBar* bar = ActiveBar()) bar->AddElementRow(id, label, name);
}

void CEDeviceView::SetLastElementRow(int id, const std::string& label) {
    if (CLibDlgBar* bar = ActiveBar()) bar->SetLastElementRow(id, label);
}

void CEDeviceView::AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second) {
    if (CLibDlgBar* bar = ActiveBar()) bar->AddLinkRow(id, label, first, second);
}

// Qt keeps override cursors on a stack, so each call with true needs exactly one with false, or
// the wait cursor stays.
void CEDeviceView::SetWaitCursor(bool wait) {
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
