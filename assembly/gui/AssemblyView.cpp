/*
 * Shows the document's model in a 3D view and turns mouse, keys and timers into camera moves and
 * model steps. A left click places the chosen element and a right click removes the one under the
 * pointer, at once or, with animation on, through the placing and removing timers. The
 * demonstration runs on a third timer whose tick reads m_playMode, so the playback commands mostly
 * just set that mode. Messages, tips and progress go to the global message sink, which may be
 * absent. After each 3D frame the overlay paints the logo, labels and axis marker on top.
 */
#include "assembly/gui/AssemblyView.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyMsgSink.h"
#include "assembly/Component.h"
#include "assembly/LibraryPart.h"
#include "assembly/ModelPart.h"
#include "assembly/gui/LabPictures.h"
#include "common/GlobalInfor.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Aspect_GradientFillMethod.hxx>
#include <Quantity_Color.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <gp_Dir.hxx>

#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <cstdio>


namespace {

Quantity_Color FromColorRef(unsigned c) {
    // Settings colours are what the screen shows: sRGB, not linear.
    return Quantity_Color((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, Quantity_TOC_sRGB);
}

// Without global settings this and the next three helpers answer false: exercise rather than
// demonstration, assembly, no movement, no tips.
bool DemoMode() { return g_pGlobalInfor && g_pGlobalInfor->IsDemoMode(); }
bool DisassemblyMode() { return g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode(); }
bool Animated() { return g_pGlobalInfor && g_pGlobalInfor->GetAnimInAssembly(0); }
bool ShowTips() {
    int load = 0, tips = 0;
    if (g_pGlobalInfor) g_pGlobalInfor->GetInitOptions(load, tips, 0);
    return tips != 0;
}

std::string ViewText(const char* key) { return g_LangMain.GetValueNoMark("AssemblyView", key); }

// Puts the element's name into the translated text; without a sink the message is dropped.
void Error(const char* key, const std::string& element) {
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->AddErrorMessage(kt::FormatText(ViewText(key), {element}));
}

// The speeds of placing a part, a component, removing a part and a component.
enum SpeedKind { kPartIn, kComponentIn, kPartOut, kComponentOut };
int Speed(SpeedKind kind) {
    // GetAssemblySpeeds takes placing and removing of parts first, then of components, while the
    // enum lists both placings first. Indexing by the enum's names puts each result in its own
    // slot. Without settings every speed is 1.
    int speeds[4] = {1, 1, 1, 1};
    if (g_pGlobalInfor) g_pGlobalInfor->GetAssemblySpeeds(speeds[kPartIn], speeds[kPartOut], speeds[kComponentIn], speeds[kComponentOut], 0);
    return speeds[kind];
}

}  // namespace

CAssemblyView::CAssemblyView(CAssemblyDoc* document, QWidget* parent)
    : COccViewHost(document ? document->GetViewer() : opencascade::handle<V3d_Viewer>(), parent), m_document(document) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_playTimer.setInterval(kPlayPeriod);
    connect(&m_playTimer, &QTimer::timeout, this, &CAssemblyView::OnPlayTick);
    connect(&m_placeTimer, &QTimer::timeout, this, &CAssemblyView::OnPlaceTick);
    connect(&m_removeTimer, &QTimer::timeout, this, &CAssemblyView::OnRemoveTick);
    if (g_pGlobalInfor) {
        m_logo = KeyedPicture(kt::JoinPath(g_pGlobalInfor->GetDataFolder(), "pic", "logo.bmp"));
    }
    // Without a document or a viewer there is nothing to draw: the view then sets no overlay and
    // does not register itself as the global view.
    if (View().IsNull()) return;
    Guarded("lab view", [&] {
        View()->SetBackgroundColor(Quantity_Color(0.4, 0.4, 1.0, Quantity_TOC_RGB));
        ApplyBackgroundColours();
    });
    SetAfterDraw([this] { DrawOverlay(); });
    SetAssemblyView(this);
}

CAssemblyView::~CAssemblyView() {
    // No tick may reach a model that is being cleared.
    m_playTimer.stop();
    m_placeTimer.stop();
    m_removeTimer.stop();
    // Another view may have registered itself since, so the global pointer is cleared only if it
    // still names this one.
    if (g_pAssemblyView == this) SetAssemblyView(nullptr);
    // The document must outlive the view, because its model is cleared from here.
    if (m_document) m_document->ClearModel();
}

// Matches every pixel whose red and blue are both 255, whatever its green: magenta matches, and so
// does white.
QImage CAssemblyView::KeyedPicture(const std::string& path) {
    return ReadSeeThrough(path, [](QRgb c) { return qRed(c) == 255 && qBlue(c) == 255; });
}

void CAssemblyView::OnViewWindow() { FitAllZ(); }

void CAssemblyView::ApplyBackgroundColours() {
    if (View().IsNull()) return;
    unsigned top = 0, bottom = 0;
    if (g_pGlobalInfor) g_pGlobalInfor->GetViewColors(top, bottom, 0, CGlobalInfor::PAIR_BACKGROUND);
    // The last argument tells the view not to redraw at once; RequestRedraw asks for the frame
    // instead. Without settings both colours are 0, which is black.
    Guarded("background", [&] { View()->SetBgGradientColors(FromColorRef(top), FromColorRef(bottom), Aspect_GFM_VER, Standard_False); });
    RequestRedraw();
}

// Fits the camera to the shapes of all parts in the model, whether or not they are displayed,
// building shapes that do not exist yet. Returns false when no part has any geometry, so that
// FitAllZ can fall back to fitting what is displayed.
bool CAssemblyView::FitWholeUnit() {
    if (View().IsNull() || !m_document) return false;
    Bnd_Box box;
    Guarded("unit fit", [&] {
        for (const auto& part : m_document->GetModel().GetParts()) {
            if (part->GetModelShape().IsNull()) part->BuildModelShape();
            if (!part->GetModelShape().IsNull()) BRepBndLib::Add(part->GetModelShape()->Shape(), box);
        }
        if (!box.IsVoid()) View()->FitAll(box, 0.01, Standard_False);
    });
    RequestRedraw();
    return !box.IsVoid();
}

void CAssemblyView::FitAllZ() {
    if (View().IsNull()) return;
    // The demonstration shows its steps in one camera: the whole unit's.
    if (DemoMode() && FitWholeUnit()) return;
    Guarded("fit", [&] {
        View()->FitAll(0.01, Standard_False);
        // After the fit in the window, the depth range is fitted too, so that no displayed part is
        // cut off in front or behind.
        View()->ZFitAll(1.0);
    });
    RequestRedraw();
}

// Both fields are set because they live differently: m_mouseMode falls back to 0 when the left
// button is released, while m_defaultMouseMode stays and is copied into it at the next press. The
// chosen mode therefore lasts over many drags.
int CAssemblyView::SetMouseMode(int mode) {
    m_mouseMode = m_defaultMouseMode = mode;
    return mode;
}

void CAssemblyView::InternalError() {
    std::fprintf(stderr, "lab view: %s (mouse mode %d)\n", g_LangMain.GetValueNoMark("AssemblyView", "TIP1").c_str(), m_mouseMode);
    // Back to mode 0, so the next move of the same drag does not report again.
    m_mouseMode = 0;
}

// Play modes.

void CAssemblyView::Play() {
    // While the timer runs the call does nothing, and the mode it is running in stays.
    if (m_playTimer.isActive()) return;
    m_playTimer.start();
    m_playMode = kPlay;
}

// Only leaves a request: the next tick reads the mode and ends the playing.
void CAssemblyView::Pause() { m_playMode = kPause; }

void CAssemblyView::Stop() {
    m_playMode = kStop;
    if (!m_document) return;
    // With the timer idle no tick will come, so the model is reset here. With the timer running,
    // the next tick does it in OnPlayTick. A disassembly starts from the whole unit, an assembly
    // from the loose parts.
    if (!m_playTimer.isActive()) {
        if (DisassemblyMode())
            m_document->GetModel().ResetToAssembled();
        else
            m_document->GetModel().ResetToDisassembled();
        RequestRedraw();
    }
    emit Ticked();
}

void CAssemblyView::StepBack() {
    m_playMode = kStepBack;
    // The model is asked to rewind only while the timer is idle, and the timer starts only if
    // there was something to rewind. During playing just the mode changes, and the next tick
    // follows it. StepForward works the same way.
    if (m_document && !m_playTimer.isActive() && m_document->GetModel().RewindAnimation()) m_playTimer.start();
}

void CAssemblyView::StepForward() {
    m_playMode = kStepForward;
    if (m_document && !m_playTimer.isActive() && m_document->GetModel().AdvanceAnimation()) m_playTimer.start();
}

void CAssemblyView::OnPlayTick() {
    if (!m_document) return;
    Guarded("animation tick", [&] {
        KAM::AssemblyModel& model = m_document->GetModel();
        // True means the animation goes on. This return leaves only the lambda, so the redraw and
        // the Ticked signal below still happen on every tick. Once the animation has ended, or the
        // demonstration mode was left, the code below finishes the playing.
        if (model.StepAnimation(m_playMode) && DemoMode()) return;
        StopPlaying();
        switch (m_playMode) {
        case kStop:
            // A second step within this tick, made before the model is put back to its starting
            // state.
            model.StepAnimation(m_playMode);
            if (DisassemblyMode())
                model.ResetToAssembled();
            else
                model.ResetToDisassembled();
            break;
        case kPause: model.StepAnimation(m_playMode); break;
        case kTrainingRequested: ShowTrainingView(); break;
        default: break;
        }
        model.UpdateSelector();
    });
    RequestRedraw();
    emit Ticked();
}

// The two lab views: the training view keeps the default camera, the animation view its own.

void CAssemblyView::ShowTrainingView() {
    if (!m_document) return;
    Guarded("training view", [&] {
        m_document->GetModel().RefreshShownParts();
        if (View().IsNull()) return;
        // A copy is needed, as the view's camera object goes on changing. It is taken before the
        // training camera is put back, since that overwrites the live one. No training camera
        // exists until ShowAnimationView has run once; the current view is then kept.
        m_demoCamera = new Graphic3d_Camera(View()->Camera());
        if (!m_defaultCamera.IsNull()) View()->Camera()->Copy(m_defaultCamera);
    });
    if (g_pAssemblyMsgSink) {
        g_pAssemblyMsgSink->ShowBars(1);
        // The step the demonstration told of is not the exercise's.
        g_pAssemblyMsgSink->SetStatusText({});
    }
    RequestRedraw();
    setFocus();
}

void CAssemblyView::ShowAnimationView() {
    if (!m_document) return;
    Guarded("animation view", [&] {
        m_document->GetModel().ShowAnimationParts();
        if (View().IsNull()) return;
        // Saved before the fit or the copy below moves the live camera, so that ShowTrainingView
        // can return to exactly this view.
        m_defaultCamera = new Graphic3d_Camera(View()->Camera());
        // The first visit fits the whole unit; later ones return to the camera the user left the
        // demonstration with.
        if (!m_demoCameraSaved) {
            m_demoCameraSaved = true;
            // The training camera may look at a few parts only: the demonstration shows them all.
            FitWholeUnit();
            m_demoCamera = new Graphic3d_Camera(View()->Camera());
        } else if (!m_demoCamera.IsNull()) {
            View()->Camera()->Copy(m_demoCamera);
        }
    });
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->ShowBars(0);
    RequestRedraw();
    setFocus();
}

// Mouse.

void CAssemblyView::OnLButtonDown(unsigned flags, QPoint point) {
    // Each press starts from the chosen mode, because the last release set m_mouseMode to 0. Ctrl
    // overrides it with 1, zooming, for this drag only.
    m_mouseMode = m_defaultMouseMode;
    m_startPoint = m_curPoint = m_last = point;
    if (flags & MK_CONTROL) {
        m_mouseMode = 1;
        return;
    }
    switch (m_mouseMode) {
    // Modes 0 and 4 do nothing on a drag; 1 zooms, 2 draws a window and 3 pans, all from the
    // points stored above. Only 5 has to tell the view where the rotation begins.
    case 0: case 1: case 2: case 3: case 4: break;
    case 5: Guarded("rotation", [&] { View()->StartRotation(point.x(), point.y(), 0.0); }); break;
    default: InternalError(); break;
    }
}

void CAssemblyView::OnLButtonUp(unsigned flags, QPoint point) {
    const bool moving = m_placeTimer.isActive() || m_removeTimer.isActive();
    // Tells the end of a camera drag from a click. In mode 0 every release counts as a click; in
    // the others only one at the very pixel of the press. In mode 3, press and release at (10, 10)
    // can place an element, while a release at (12, 10) just ends the pan. During the
    // demonstration or a running movement nothing is placed.
    if (DemoMode() || moving || (m_mouseMode != 0 && point != m_startPoint)) {
        if (m_mouseMode == 2) {
            m_curPoint = point;
            if (m_document) HideRubberBand(m_document->GetContext());
            // A window of at most one pixel in both directions is taken as a slip and not zoomed
            // to.
            if (std::abs(m_startPoint.x() - m_curPoint.x()) > 1 || std::abs(m_startPoint.y() - m_curPoint.y()) > 1)
                Guarded("window fit", [&] {
                    View()->WindowFitAll(m_startPoint.x(), m_startPoint.y(), m_curPoint.x(), m_curPoint.y());
                });
            RequestRedraw();
        } else if (m_mouseMode < 0 || m_mouseMode > 5) {
            InternalError();
        }
        m_mouseMode = 0;
        return;
    }
    m_mouseMode = 0;
    if (m_chosenElement.empty() || !m_document) return;
    Guarded("placing", [&] { PlaceChosenElement(point); });
}

void CAssemblyView::PlaceChosenElement(QPoint point) {
    KAM::AssemblyModel& model = m_document->GetModel();
    // A copy, so that the steps below keep the same key even if the chosen element changes
    // meanwhile.
    const std::string key = m_chosenElement;
    std::string hint, message;
    // Must be read before the placing, which changes what is shown.
    const bool noneShown = model.IsNoPartShown();
    KAM::LibraryPart* part = model.FindLibraryPart(key);
    KAM::Component* component = model.FindComponent(key);
    // A key has to name exactly one thing, a library part or a component; both or neither is
    // reported as an error.
    if (part && component) return Error("TIP6", key);
    if (!part && !component) return Error("TIP5", key);
    const bool animated = Animated();
    if (component) {
        if (component->IsAssembled()) return Error("TIP7", key);
        // A component can go in only when the model reports itself complete.
        if (!model.IsComplete()) return Error("TIP8", key);
        if (!DisassemblyMode()) {
            // The tool is checked only if the dependencies hold, so the message gives the first
            // reason that failed.
            if (!model.CheckDependencies(component, message) || !model.CheckTool(component, m_document->GetCurToolId(), message)) {
                if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->AddErrorMessage(message);
                return;
            }
            component->SelectUseTool(m_document->GetCurToolId());
            // Without animation the component is shown, marked and counted as assembled at once.
            // With it, the model gets the moving object and OnPlaceTick carries the movement to
            // its end.
            if (!animated) {
                model.ShowComponentParts(component, 1);
                if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->MarkStep(component->GetId(), 1);
                component->SetAssembled(1);
            } else {
                model.SetMovingObject(component);
                m_placeTimer.start(MovePeriod(Speed(kComponentIn)));
            }
            model.GetAssemblyHint(hint, component);
        }
    } else {
        // What lies under the pointer is the target; PlacePart decides whether the part fits there
        // and returns null with a message if not.
        const opencascade::handle<AIS_Shape> target = model.DetectTarget(point.x(), point.y(), View());
        KAM::ModelPart* placed = model.PlacePart(key, target, m_document->GetCurToolId(), message);
        if (!placed) {
            if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->AddErrorMessage(message);
            RequestRedraw();
            return;
        }
        // A placement that finished a component says so.
        if (!message.empty() && g_pAssemblyMsgSink) g_pAssemblyMsgSink->AddTipMessage(message);
        if (!animated) {
            if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->MarkStep(placed->GetId(), 1);
            model.GetAssemblyHint(hint, placed);
        } else {
            model.SetMovingObject(placed);
            m_placeTimer.start(MovePeriod(Speed(kPartIn)));
        }
    }
    // The movement's first frame fits the part where it starts: the end fits it where it stays.
    m_fitAfterMove = animated && noneShown;
    if (!animated) {
        if (noneShown) FitAllZ();
        RequestRedraw();
        if (g_pAssemblyMsgSink) {
            g_pAssemblyMsgSink->ShowTip(hint);
            g_pAssemblyMsgSink->UpdateProgress();
        }
    } else if (!hint.empty() && g_pAssemblyMsgSink) {
        // Only a component can bring a hint here, since the animated branch for parts leaves it
        // empty.
        g_pAssemblyMsgSink->AddTipMessage(hint);
    }
    // Reached only after the refusals above have returned, so a refused element stays chosen for
    // another try.
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->TakeElement(key);
}

void CAssemblyView::OnRButtonUp(unsigned flags, QPoint point) {
    // With Ctrl the right button rotates, so its release must not remove anything. The
    // demonstration and a running movement block removal too.
    if ((flags & MK_CONTROL) || DemoMode() || m_placeTimer.isActive() || m_removeTimer.isActive()) return;
    // While an element is chosen, clicks are for placing it. In a mode other than 0, a release
    // away from the press is a drag and not a request to remove.
    if ((m_mouseMode != 0 && point != m_startPoint) || !m_chosenElement.empty() || !m_document) return;
    Guarded("removal", [&] { RemoveAt(point); });
}

void CAssemblyView::RemoveAt(QPoint point) {
    KAM::AssemblyModel& model = m_document->GetModel();
    // Null means that nothing was removed, and then neither the view nor the progress needs an
    // update.
    KAM::AssemblyObject* item = model.RemoveWithTool(point.x(), point.y(), View(), m_document->GetCurToolId());
    if (!item) return;
    if (Animated()) {
        model.SetMovingObject(item);
        model.SetMoveFrames();
        // Type 1 takes the speed for components, everything else the one for parts.
        m_removeTimer.start(MovePeriod(Speed(item->GetType() == 1 ? kComponentOut : kPartOut)));
        return;
    }
    RequestRedraw();
    if (g_pAssemblyMsgSink) {
        g_pAssemblyMsgSink->ShowTip(model.GetDisassemblyHint());
        g_pAssemblyMsgSink->UpdateProgress();
    }
}

void CAssemblyView::OnPlaceTick() {
    if (!m_document) return m_placeTimer.stop();
    Guarded("placing movement", [&] {
        KAM::AssemblyModel& model = m_document->GetModel();
        // False means that the movement is over. The timer stops first and the model lets go of
        // the moving object before the selector is updated.
        if (!model.StepAssemblyMove()) {
            m_placeTimer.stop();
            model.SetMovingObject(nullptr);
            model.UpdateSelector();
            // The exchange clears the flag as it reads it, so the delayed fit happens once and not
            // after later placements.
            if (std::exchange(m_fitAfterMove, false)) FitAllZ();
        }
    });
    AfterMoveTick();
}

void CAssemblyView::OnRemoveTick() {
    if (!m_document) return m_removeTimer.stop();
    Guarded("removal movement", [&] {
        KAM::AssemblyModel& model = m_document->GetModel();
        if (!model.StepDisassemblyMove()) {
            m_removeTimer.stop();
            model.SetMovingObject(nullptr);
        }
    });
    AfterMoveTick();
}

void CAssemblyView::AfterMoveTick() {
    RequestRedraw();
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->UpdateProgress();
    emit Ticked();
}

void CAssemblyView::OnRemoveCommand() {
    if (!m_document || m_document->GetContext().IsNull()) return;
    const opencascade::handle<AIS_InteractiveContext>& context = m_document->GetContext();
    // Works on what the last hover detected. Something detected that is not an AIS_Shape is
    // ignored without a question.
    if (!context->HasDetected()) {
        QToolTip::hideText();
        kt::MessageBox(ViewText("TIP2"), {}, kt::MB_OK);
        return;
    }
    if (!opencascade::handle<AIS_Shape>::DownCast(context->DetectedInteractive()).IsNull() &&
        kt::MessageBox(ViewText("TIP3"), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) == kt::IDYES)
        // Yes removes the detected item as the right button would.
        OnRButtonUp(0, m_curPoint);
}

void CAssemblyView::Hover(QPoint point) {
    if (m_placeTimer.isActive() || m_removeTimer.isActive() || !m_document) return;
    // Detection runs even with tips switched off, because OnRemoveCommand depends on its result.
    m_document->MoveTo(point.x(), point.y(), View());
    if (!ShowTips()) return;
    const opencascade::handle<AIS_InteractiveContext>& context = m_document->GetContext();
    std::string tip;
    if (!context.IsNull() && context->HasDetected()) {
        const opencascade::handle<AIS_Shape> shape = opencascade::handle<AIS_Shape>::DownCast(context->DetectedInteractive());
        if (!shape.IsNull()) m_document->GetModel().GetPartTipText(tip, shape);
    }
    if (tip.empty()) {
        QToolTip::hideText();
        return;
    }
    // A '$' stands for a line break in tips: "A$B" shows two lines. Replacing it before the
    // conversion cannot split a Chinese character, as second bytes in code page 936 start at 0x40
    // and '$' is 0x24.
    std::replace(tip.begin(), tip.end(), '$', '\n');
    QToolTip::showText(mapToGlobal(QPoint(point.x(), point.y() - 10)), kt::FromCp936(tip), this);
}

void CAssemblyView::OnMButtonDown(unsigned flags, QPoint point) {
    m_last = point;
    if (!(flags & MK_CONTROL) && !View().IsNull()) Guarded("rotation", [&] { View()->StartRotation(point.x(), point.y(), 0.0); });
}

void CAssemblyView::OnRButtonDown(unsigned flags, QPoint point) {
    if ((flags & MK_CONTROL) && !View().IsNull()) Guarded("rotation", [&] { View()->StartRotation(point.x(), point.y(), 0.0); });
    m_startPoint = m_curPoint = m_last = point;
}

void CAssemblyView::OnMouseMove(unsigned flags, QPoint point) {
    if (View().IsNull()) return;
    // The mode applies only to a drag with the left button alone; adding the right button goes on
    // to PanOrRotate.
    if ((flags & MK_LBUTTON) && !(flags & MK_RBUTTON)) {
        const QPoint previous = m_curPoint;
        switch (m_mouseMode) {
        case 0: case 4: break;
        case 1: ZoomByMotion(point.y(), previous.y()); m_curPoint = point; break;
        case 2:
            m_curPoint = point;
            if (m_document) ShowRubberBand(m_document->GetContext(), QRect(m_startPoint, m_curPoint).normalized(), 3);
            break;
        case 3:
            // Window y grows downwards and the view's upwards, so y is subtracted the other way
            // round: moving from y = 100 to 90 pans by +10.
            Guarded("pan", [&] { View()->Pan(point.x() - previous.x(), previous.y() - point.y(), 1.0); });
            m_curPoint = point;
            RequestRedraw();
            break;
        case 5:
            // Rotation measures from the point given to StartRotation, not from the previous move,
            // so m_curPoint need not follow.
            Guarded("rotation", [&] { View()->Rotation(point.x(), point.y()); });
            RequestRedraw();
            break;
        default: InternalError(); break;
        }
        return;
    }
    if (PanOrRotate(flags, point, m_last)) {
        RequestRedraw();
        return;
    }
    // With no button held the move is a hover; the point is kept for OnRemoveCommand.
    if (!(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
        m_curPoint = point;
        Hover(point);
    }
}

void CAssemblyView::OnMouseWheel(unsigned flags, int delta, QPoint screen) { WheelZoom(delta, screen); }

void CAssemblyView::keyPressEvent(QKeyEvent* event) {
    // Only Ctrl combinations are handled here. The playback keys work just in the demonstration;
    // outside it they go on to the base class like any other key.
    if (!(event->modifiers() & Qt::ControlModifier)) return COccViewHost::keyPressEvent(event);
    const bool demo = DemoMode();
    switch (event->key()) {
    case Qt::Key_A: FitAllZ(); return;
    case Qt::Key_S: if (demo) { Stop(); return; } break;
    case Qt::Key_Left: if (demo) { StepBack(); return; } break;
    case Qt::Key_Right: if (demo) { StepForward(); return; } break;
    case Qt::Key_P: if (demo) { Play(); return; } break;
    default: break;
    }
    COccViewHost::keyPressEvent(event);
}

// Overlay.

void CAssemblyView::DrawOverlay() {
    const int w = width(), h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A square in the lower right corner, whatever the picture's own proportions.
    if (!m_logo.isNull()) painter.drawImage(QRect(w - m_logoSize, h - m_logoSize, m_logoSize, m_logoSize), m_logo);
    if (w > 9 && h > 9) {
        DrawLabels(painter, w, h);
        DrawAxisMarker(painter, w, h);
    }
    // Painted last, so it covers the logo, the labels and the axes.
    if (m_extraOverlay) m_extraOverlay(painter);
}

void CAssemblyView::SetLabelValues(std::string installing, std::string tool) {
    m_labelValue1 = std::move(installing);
    m_labelValue2 = std::move(tool);
    RequestRedraw();
}

void CAssemblyView::DrawLabels(QPainter& painter, int w, int h) {
    // Inside the view, in a font with Chinese glyphs, black on a light plate over any background;
    // each line is drawn into a picture first, which the GL painter only copies.
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    const QFontMetrics metrics(font);
    int y = 60;
    for (const auto& [key, value] : {std::pair{"LABEL1", &m_labelValue1}, std::pair{"LABEL2", &m_labelValue2}}) {
        if (value->empty()) continue;
        const QString line = kt::FromCp936(ViewText(key) + " " + *value);
        // The plate leaves 4 pixels on each side of the text but is never wider than the view less
        // 16. In a view 150 wide, a text of 200 gets a plate of 134 and is cut at both ends.
        const QSize size(std::min(w - 16, metrics.horizontalAdvance(line) + 8), metrics.height() + 4);
        // Stops at the first plate that would reach the bottom edge, since a later one would lie
        // lower still.
        if (size.width() < 1 || y + size.height() >= h) break;
        QImage plate(size, QImage::Format_ARGB32_Premultiplied);
        plate.fill(QColor(255, 255, 255, 170));
        QPainter text(&plate);
        text.setFont(font);
        text.setPen(Qt::black);
        text.drawText(plate.rect(), Qt::AlignCenter, line);
        text.end();
        painter.drawImage(8, y, plate);
        // With a font height of 15 the first plate is 19 high, so the second starts at 60 + 19 + 4
        // = 83. An empty value leaves no gap.
        y += size.height() + 4;
    }
}

void CAssemblyView::DrawAxisMarker(QPainter& painter, int w, int h) {
    if (View().IsNull()) return;
    // 40 pixels of the shorter side, turning with the camera (orthographic view of the axes).
    const double L = kAxisPixels;
    const opencascade::handle<Graphic3d_Camera>& camera = View()->Camera();
    const gp_Dir up = camera->Up();
    const gp_Dir dir = camera->Direction();
    const gp_Dir right = dir.Crossed(up);
    // With L = 40 the origin lies about 53 pixels from the left and bottom edges, so an axis
    // pointing left or down still fits with its letter.
    const QPointF origin(4 * L / 3, h - 4 * L / 3);
    struct Axis {
        gp_Dir d;
        QColor colour;
        const char* name;
    };
    const Axis axes[] = {{gp::DX(), Qt::red, "X"}, {gp::DY(), QColor(0, 200, 0), "Y"}, {gp::DZ(), Qt::blue, "Z"}};
    // Farthest axis first, so that the nearer ones cover it.
    int order[3] = {0, 1, 2};
    // A larger product with the viewing direction means pointing further away from the viewer.
    std::sort(order, order + 3, [&](int a, int b) { return axes[a].d.Dot(dir) > axes[b].d.Dot(dir); });
    QFont font("Courier New");
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (int i : order) {
        const Axis& a = axes[i];
        // The axis is projected on the camera's right and up directions; up is negated because
        // window y grows downwards. An axis along the line of sight shrinks to a point at the
        // origin.
        const QPointF tip = origin + QPointF(a.d.Dot(right), -a.d.Dot(up)) * L;
        // The shaft covers two thirds; the last third is drawn thicker and dark as the arrow's
        // head.
        const QPointF shaftEnd = origin + (tip - origin) * 0.6666;
        painter.setPen(QPen(a.colour, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(origin, shaftEnd);
        painter.setPen(QPen(QColor(0, 77, 102), 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(shaftEnd, tip);
        painter.setPen(Qt::black);
        // The letter stands a fifth of the length beyond the tip. drawText starts at the left end
        // of the baseline, so the small offset roughly centres it.
        painter.drawText(tip + (tip - origin) * 0.2 + QPointF(-4, 4), a.name);
    }
}
