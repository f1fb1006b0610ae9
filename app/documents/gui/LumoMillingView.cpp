/*
 * Connects a machining document to the screen: it owns the program run, the spindle animation, the
 * sounds and the output panel, and turns mouse and keys into camera moves. The document and the
 * run report through callbacks, and those that may come from another thread are queued to the GUI
 * thread. A frame request collects the changes under the scene lock, updates the picture data and
 * sounds, then schedules a paint. The destructor undoes this in a fixed order, with the threads
 * stopped first. Without a document the view still opens, but has no run.
 */
#include "app/documents/gui/LumoMillingView.h"

#include "app/commands/OutputAdders.h"
#include "state/OutputPanel.h"
#include "app/documents/ControllerPositions.h"
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/CoolWaterAdjustDlg.h"
#include "app/documents/gui/ViewSectionDlg.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/FrameServices.h"
#include "common/AppGlobals.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "sharedlib/media/DirectSound.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/BusyWork.h"
#include "platform/gui/Resources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A sound of the program's folder; silent when the file is missing or there is no device.
class DirectSoundChannel final : public ISoundChannel {
public:
    explicit DirectSoundChannel(unsigned resourceId) { m_sound.Create(resourceId); }
    explicit DirectSoundChannel(const std::string& path) { m_sound.Create(path); }
    void Play(bool loop) override {
        if (m_sound.IsValid()) m_sound.Play(0, loop);
    }
    void Stop() override {
        if (m_sound.IsValid()) m_sound.Stop();
    }

private:
    CDirectSound m_sound;
};

// The cursor of a mouse tool: rotate, pan and zoom drawn, a cross for the window zoom, the arrow
// for picking.
QCursor ToolCursor(int tool) {
    switch (tool) {
    case CMachiningViewCommands::kRotate: return kt::LoadCursorResource(172);
    case CMachiningViewCommands::kPan: return kt::LoadCursorResource(174);
    case CMachiningViewCommands::kZoom: return kt::LoadCursorResource(176);
    case CMachiningViewCommands::kWindowZoom: return QCursor(Qt::CrossCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace

namespace {
// Read once by each view as it is constructed, so a change affects only views made afterwards.
bool g_runsPacedByDefault = true;
}  // namespace

void CLumoMillingView::SetRunsPacedByDefault(bool on) { g_runsPacedByDefault = on; }

CLumoMillingView::CLumoMillingView(CLumoMillingDoc* document, QWidget* parent)
    : kt::MessageWindow<QOpenGLWidget>(parent),
      m_document(document),
      m_sectionDialog(new CViewSectionDlg(this)),
      m_pacesRuns(g_runsPacedByDefault) {
    setObjectName("machiningView");
    // The format must be set before the widget creates its context; later changes would have no
    // effect on it. The compatibility profile keeps the fixed-function calls and display lists
    // available.
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    setFormat(format);
    m_sectionDialog->setObjectName("sectionDialog");
    m_sectionDialog->resize(220, 160);
    m_sectionDialog->hide();
    BindSectionDialog();
    // The dialog refers to the document's machine and label flag directly, so it exists only when
    // there is a document.
    if (document)
        m_coolantDialog = new CCoolWaterAdjustDlg(document->GetMachine(), document->m_bCoolantAdjust,
                                                  [this] { update(); }, this);
    setFocusPolicy(Qt::StrongFocus);
    if (document) {
        // These callbacks capture this view, which is why the destructor sets each of them back to
        // null.
        document->m_onFrame = [this] { update(); };
        document->m_onWarningBox = [](const std::string& text) { kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING); };
        // A refused move is found on the run thread; its report is the GUI thread's.
        document->m_postToGui = [this](std::function<void()> report) {
            // The view is the context object of the queued call, so a report still waiting when
            // the view is destroyed is dropped. The report runs before the beeps.
            QMetaObject::invokeMethod(this, [report = std::move(report)] {
                report();
                for (int i = 0; i < 10; ++i) QApplication::beep();
            }, Qt::QueuedConnection);
        };
        document->m_onStatusText = [](const std::string& text) { SetMainFramePaneString(text, 2); };
        document->m_onRestartChips = [this] { m_chips.Restart(false); };
        // The coolant coming on starts its drops afresh (from whichever thread switched it).
        document->m_onResetCoolantSpray = [this] { Post([this] { m_chips.Reset(); }); };
        document->m_onGuiThread = [this](std::function<void()> call) { Post(std::move(call)); };
        document->m_onWorkpieceReplaced = [this] { WorkpieceReplaced(); };
        // The run works on the document and reports to this view, so both must outlive it.
        m_run = std::make_unique<CProgramRun>(*document, *this);
        // The one output window of the program, beside the first machining view.
        if ((m_outputPanel = MakeOutputPanel())) {
            m_outputBridge = std::make_unique<COutputRefreshBridge>(m_outputPanel.get());
            SetOutputWindow(m_outputBridge.get());
            m_outputPanel->Widget()->show();
        }
        // The first view to register keeps the program's run; a later view leaves it in place.
        if (!GetProgramRun()) SetProgramRun(m_run.get());
        // The lab's axis mover moves the first machining view's document.
        if (!CLabAxisMover::MachiningDocument()) CLabAxisMover::SetMachining(document, m_run.get(), [this] { update(); });
    }
    // Built even without a document, so the sound methods can use m_sounds unchecked.
    m_sounds = std::make_unique<CMachiningSounds>(
        std::make_unique<DirectSoundChannel>(356u), std::make_unique<DirectSoundChannel>(355u),
        std::make_unique<DirectSoundChannel>(362u),
        std::make_unique<DirectSoundChannel>(kt::JoinPath(GetAppDirectory(), "close.wav")));
    setCursor(ToolCursor(m_commands.MouseTool()));
    MachineFit();
}

CLumoMillingView::~CLumoMillingView() {
    // The threads call back into this view: they end before it does.
    StopThreads();
    // The sounds stop only after the threads have ended, so that no run can start a loop again.
    m_sounds->StopAll();
    // The global pointers are cleared before the run is destroyed, and only if they refer to this
    // view's own run or document. Another view's registration stays untouched.
    if (GetProgramRun() == m_run.get()) SetProgramRun(nullptr);
    if (m_document && CLabAxisMover::MachiningDocument() == m_document) CLabAxisMover::SetMachining(nullptr, nullptr);
    m_run.reset();
    if (m_outputBridge) {
        // The program lets go of the bridge first, then the bridge of the panel, and only then is
        // the panel destroyed. In another order a message could reach a panel that is gone.
        SetOutputWindow(nullptr);
        m_outputBridge->Disconnect();
    }
    m_outputPanel.reset();
    disconnect(m_contextGoes);
    // OpenGL objects can be released only while their context is current. A view that was never
    // shown may have no context and skips this.
    if (context()) {
        makeCurrent();
        ReleaseContextLists();
        doneCurrent();
    }
    if (m_document) {
        m_document->m_onFrame = nullptr;
        m_document->m_onWarningBox = nullptr;
        m_document->m_postToGui = nullptr;
        m_document->m_onStatusText = nullptr;
        m_document->m_onRestartChips = nullptr;
        m_document->m_onResetCoolantSpray = nullptr;
        m_document->m_onGuiThread = nullptr;
        m_document->m_onWorkpieceReplaced = nullptr;
    }
}

// ---- program runs ------------------------------------------------------------------------------

void CLumoMillingView::StopThreads() {
    // The run is joined, so its thread is over when this returns. Both pointers are checked
    // because either object may never have been made.
    if (m_run) m_run->StopAndJoin();
    if (m_spin) m_spin->Stop();
}

void CLumoMillingView::StartSpindleAnimation() {
    // A second call does nothing while an animation object exists. The document is checked here
    // because the lambda below uses it unchecked.
    if (!m_document || m_spin) return;
    m_spin = std::make_unique<CLumoMaimAxisSpin>([this](std::function<void()> call) { Post(std::move(call)); },
                                                  [this](double degrees) { m_document->TurnSpindle(degrees); });
    m_spin->Start();
}

// May be called from the run's thread: the work is queued and done later in the GUI thread's event
// loop. The argument is not used.
void CLumoMillingView::RequestFrame(int) {
    QMetaObject::invokeMethod(this, [this] { OnFrameRequest(); }, Qt::QueuedConnection);
}

// Queued even when the caller is already on the GUI thread, so the call never runs before Post
// returns.
void CLumoMillingView::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

bool CLumoMillingView::OnGuiThread() const { return QThread::currentThread() == thread(); }

int CLumoMillingView::Translate(const std::function<int()>& translate) { return kt::RunBusyWork(translate); }

void CLumoMillingView::Beep(int times) {
    for (int i = 0; i < times; ++i) QApplication::beep();
}

void CLumoMillingView::JogSignals(int axis, int direction) {
    // Only the FANUC panels have the moving inputs: 14..16 plus, 17..19 minus.
    const int kind = GetCurrentMachineKind();
    if (kind < 4 || kind > 7 || axis < 0 || axis > 2) return;
    // The two inputs of an axis exclude each other. Axis 1 with direction -1 clears 15 and sets
    // 18; direction 0 clears both, which ends the jog signal.
    SetPanelSignal(14 + axis, direction > 0 ? 1 : 0);
    SetPanelSignal(17 + axis, direction < 0 ? 1 : 0);
    RedrawActiveLabView();
}

// Runs on the GUI thread for each frame the run asks for. The run waits for FrameDrawn, so every
// path has to lead to it or leave the frame pending for the paint.
void CLumoMillingView::OnFrameRequest() {
    if (!m_run) return;
    WpNodeRect changed;
    {
        // The lock covers only taking the changes and following the lathe moves. The node update
        // and the sounds come after it is released, so the run is held up as briefly as possible.
        std::lock_guard<std::mutex> lock(m_run->SceneLock());
        changed = m_run->TakeChangedNodes();
        // Every move of the batch turns the bar, not the jump from frame to frame.
        const std::vector<CProgramRun::LatheMove> latheMoves = m_run->TakeLatheMoves();
        if (!latheMoves.empty()) m_latheBlank.Follow(*m_document, latheMoves);
    }
    WorkpieceNodesChanged(changed);
    // The loops follow the cut and the spindle as the frames show them.
    UpdateMaterialSound();
    UpdateCuttingSound();
    // A hidden view draws nothing: the run does not wait for it.
    if (!isVisible() || !m_glReady) {
        m_run->FrameDrawn();
        return;
    }
    // FrameDrawn is not called on this path; the flag marks that a requested frame still has to be
    // painted.
    m_framePending = true;
    update();
}

// ---- mouse and keys --------------------------------------------------------------------------

void CLumoMillingView::mousePressEvent(QMouseEvent* event) {
    m_lastMouse = m_dragStart = event->position().toPoint();
    // Measuring gets the click first, and a click it takes starts no drag and opens no menu.
    if (event->button() == Qt::LeftButton && MeasureClick(m_lastMouse)) return;
    if (event->button() == Qt::RightButton && MeasureRightClick(m_lastMouse)) return;
    if (event->button() == Qt::LeftButton) {
        switch (ActiveDragTool()) {
        case CMachiningViewCommands::kPan: m_drag = Drag::Pan; break;
        case CMachiningViewCommands::kZoom: m_drag = Drag::Zoom; break;
        case CMachiningViewCommands::kWindowZoom: m_drag = Drag::Window; break;
        case CMachiningViewCommands::kRotate: m_drag = Drag::Rotate; break;
        default: m_drag = Drag::Pick; break;
        }
    } else if (event->button() == Qt::MiddleButton) {
        // The middle button pans whichever tool is chosen.
        m_drag = Drag::Pan;
    } else if (event->button() == Qt::RightButton) {
        // The menu runs its own event loop and returns when closed. Returning here keeps the mouse
        // from being grabbed for a right click.
        std::unique_ptr<QMenu> menu(BuildContextMenu());
        menu->exec(event->globalPosition().toPoint());
        return;
    }
    // No cursor clip on X11: the mouse is held by the view while it drags.
    if (m_drag != Drag::None) {
        // Once the user takes hold of the view, a remembered fit no longer applies. This covers
        // picks as well, since they also count as a drag.
        m_refit = FitKind::None;
        grabMouse();
    }
}

void CLumoMillingView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint(), d = p - m_lastMouse;
    // The last position moves along with each event, so the distances below are steps and not the
    // way from the start of the drag. A move of 10 pixels right turns by -5, and 10 pixels down
    // zooms by 1.01 to the power of 10, about 1.105.
    m_lastMouse = p;
    if (m_drag == Drag::Rotate)
        m_camera.Rotate(-d.x() * 0.5, d.y() * 0.5);
    else if (m_drag == Drag::Pan)
        m_camera.Pan(d.x(), d.y(), height());
    else if (m_drag == Drag::Zoom)
        // Up zooms in, down out, about the middle of the view.
        m_camera.Zoom(std::pow(1.01, d.y()));
    else if (m_drag != Drag::Window)
        return;
    update();
}

int CLumoMillingView::ActiveDragTool() const {
    // While measuring in mode 1 the path tool decides what a drag does, and the cursor follows the
    // same choice through ShowToolCursor.
    if (m_measuring && m_measureMode == 1) return CMachiningViewCommands::DragToolOfPathTool(m_commands.PathTool());
    return m_commands.MouseTool();
}

void CLumoMillingView::ShowToolCursor() { setCursor(ToolCursor(ActiveDragTool())); }

void CLumoMillingView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (m_drag == Drag::Window) {
        // The window spans from the press to the release, so m_dragStart must stay unchanged
        // during the drag.
        m_camera.WindowZoom(m_dragStart.x(), m_dragStart.y(), p.x(), p.y(), width(), height());
        update();
    } else if (m_drag == Drag::Pick) {
        // The pick happens on release, at the place where the button is let go.
        PickSegment(p.x(), p.y());
        update();
    }
    if (m_drag != Drag::None) releaseMouse();
    m_drag = Drag::None;
}

void CLumoMillingView::wheelEvent(QWheelEvent* event) {
    const QPointF p = event->position();
    m_refit = FitKind::None;
    // The zoom keeps to the pointer's position, unlike the drag zoom. A redraw follows only when
    // the camera reports a change.
    if (m_camera.ZoomAt(CMachiningCamera::WheelFactor(event->angleDelta().y()), p.x(), p.y(), width(), height()))
        update();
}
// Moves the view between its frame and a borderless window over the primary screen. A request for
// the state it already has does nothing.
void CLumoMillingView::DetachToDesktop(int on) {
    if (on && !m_detached) {
        // The view sits in its frame's inner window, or in the frame itself.
        m_home = parentWidget();
        // The frame must give the view up before the new parent is set, or it would go on treating
        // the view as its content.
        if (auto* inner = qobject_cast<QMainWindow*>(m_home.data()); inner && inner->centralWidget() == this)
            inner->takeCentralWidget();
        else if (auto* frame = qobject_cast<QMdiSubWindow*>(m_home.data()))
            frame->setWidget(nullptr);
        // Out of its frame the view is nobody's child: it goes with the frame all the same.
        if (m_home) m_homeGone = connect(m_home, &QObject::destroyed, this, [this] { delete this; });
        setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_detached = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
        showFullScreen();
        raise();
        activateWindow();
        setFocus();
    } else if (!on && m_detached) {
        // The flag is cleared before the view is hidden and put back, so events arriving on the
        // way already see the normal state.
        m_detached = false;
        hide();
        // Back in its frame the view is deleted as a child again, so the extra deletion on the
        // frame's end has to go.
        disconnect(m_homeGone);
        if (auto* inner = qobject_cast<QMainWindow*>(m_home.data()))
            inner->setCentralWidget(this);
        else if (auto* frame = qobject_cast<QMdiSubWindow*>(m_home.data()))
            frame->setWidget(this);
        else
            setParent(m_home, Qt::Widget);
        show();
    }
}

void CLumoMillingView::keyPressEvent(QKeyEvent* event) {
    // Measuring sees the key first, so it can take Esc before Esc leaves the full screen.
    if (MeasureKey(event->key())) return;
    if (m_detached && event->key() == Qt::Key_Escape) {
        // The global flag and the view's own state have to change together, here and in
        // closeEvent.
        g_MachiningFullScreen.store(0);
        DetachToDesktop(0);
        return;
    }
    kt::MessageWindow<QOpenGLWidget>::keyPressEvent(event);
}

void CLumoMillingView::closeEvent(QCloseEvent* event) {
    // Closed by the window manager while it covers the screen: back into its frame, as with Esc.
    // Hidden there instead, the view would be lost and the program could not end.
    if (m_detached) {
        event->ignore();
        // Not from inside the close of the window that goes with it.
        QTimer::singleShot(0, this, [this] {
            // Esc may have put the view back before this queued call runs.
            if (!m_detached) return;
            g_MachiningFullScreen.store(0);
            DetachToDesktop(0);
        });
        return;
    }
    kt::MessageWindow<QOpenGLWidget>::closeEvent(event);
}
// ---- door, sounds, controller positions ------------------------------------------------------

void CLumoMillingView::StepDoor(bool open) {
    if (!m_document) return;
    CLathe& machine = m_document->GetMachine();
    // Each step is shown before the next; the steps end by the machine's own count.
    for (int step = 0; step < 100; ++step) {
        const bool arrived = open ? machine.OpenDoorStep() : machine.CloseDoorStep();
        // repaint draws at once, whereas update would merge all steps into one picture after the
        // loop.
        repaint();
        if (arrived) break;
    }
    // Sounds once after the movement, not with each step.
    m_sounds->PlayDoor();
}

void CLumoMillingView::OpenDoor() { StepDoor(true); }
void CLumoMillingView::CloseDoor() { StepDoor(false); }
void CLumoMillingView::SetMachineSound(int on) { m_sounds->SetMachineSound(on); }
void CLumoMillingView::UpdateCuttingSound() { m_sounds->UpdateCuttingSound(); }
void CLumoMillingView::UpdateMaterialSound() { m_sounds->UpdateMaterialSound(); }

void CLumoMillingView::MachineSound(int on) {
    // Posted because the run may call this from its own thread, while SetMachineSound works on the
    // sounds directly.
    Post([this, on] { SetMachineSound(on); });
}
void CLumoMillingView::HncAxisLimit(int axis, int code) {
    CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T);
    // Without that controller window the limit has nowhere to be shown and is dropped.
    if (!hnc) return;
    if (code == 7 || code == 8) hnc->SetAxisReferenced(2, 0);
    hnc->SetAxisLimitState(axis, code);
}
// Sends three sets of values: machine coordinates, those relative to the workpiece origin, and
// those to display. Either pointer may be null; work replaces the displayed values and offset is
// added to them, while the other two sets stay as computed.
void CLumoMillingView::PushPositions(const double* work, const double* offset) {
    if (!m_document) return;
    const auto& p = m_document->m_translator.m_ptCurrent;
    const double machine[3] = {p[0], p[1], p[2]};
    // With the machine at 100, 50, -20 and the origin at 80, 50, -30 the current position is 20,
    // 0, 10. An offset of 1, 0, 0 then shows 21, 0, 10.
    const double current[3] = {p[0] - m_document->GetWorkX(), p[1] - m_document->GetWorkY(), p[2] - m_document->GetWorkZ()};
    double shown[3] = {current[0], current[1], current[2]};
    for (int k = 0; k < 3; ++k) {
        if (work) shown[k] = work[k];
        if (offset) shown[k] += offset[k];
    }
    PushControllerPositions(GetCurrentMachineKind(), machine, current, shown);
}

void CLumoMillingView::UpdateControllerPositions() { PushPositions(nullptr, nullptr); }

void CLumoMillingView::UpdateControllerPositionsWithWork(double x, double y, double z) {
    const double work[3] = {x, y, z};
    PushPositions(work, nullptr);
}

void CLumoMillingView::UpdateControllerPositionsWithOffset(double x, double y, double z) {
    const double offset[3] = {x, y, z};
    PushPositions(nullptr, offset);
}

// Blocks the calling thread until the time is over or stop returns true. Zero or a negative time
// returns without sleeping.
void CLumoMillingView::WaitMachineTime(double seconds, const std::function<bool()>& stop) {
    using Clock = std::chrono::steady_clock;
    // The limit of one hour also keeps a huge value from overflowing the clock's integer duration.
    const auto span = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::min(seconds, 3600.0)));
    const Clock::time_point end = Clock::now() + span;
    while (!stop()) {
        const Clock::time_point now = Clock::now();
        if (now >= end) return;
        // Sleeping at most 10 ms at a time lets a stop be noticed soon. A wait of 25 ms sleeps
        // about 10, 10 and 5, and the fixed end time keeps late wake-ups from adding up.
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, std::chrono::milliseconds(10)));
    }
}
