// What the lab does over time: the placing and removal movements along the explode vectors with
// the tool drawn at work, and the step animation of the demo mode.
#include "assembly/AssemblyModel.h"

#include "assembly/AssemblyStep.h"
#include "assembly/AssemblyViewHook.h"
#include "assembly/Component.h"
#include "assembly/LibraryPart.h"
#include "assembly/ModelPart.h"
#include "assembly/WorkSupport.h"
#include "common/GlobalInfor.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <gp_Vec.hxx>

namespace KAM {
namespace {

// The squared length is tested, so a vector shorter than 0.01 counts as no movement: (0.005, 0, 0)
// gives 0.000025. The two methods that step a movement then go straight to its final frame.
bool HasNoVisibleMove(const AssemblyObject& item) {
    const auto& v = item.GetExplodeVector();
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2] < 0.0001;
}

// The displacement shrinks evenly from the whole explode vector at frame 0 to nothing at
// frameCount. With the vector (0, 0, 60) and 6 frames, frame 0 gives 60, frame 2 gives 60 * 4 / 6
// = 40 and frame 6 the identity. Placing counts the frames up, removal counts them down.
gp_Trsf FrameTranslation(const AssemblyObject& mover, int frame, int frameCount) {
    gp_Trsf t;
    if (frameCount <= 0 || frame == frameCount) return t;
    const auto& v = mover.GetExplodeVector();
    const double share = double(frameCount - frame) / double(frameCount);
    t.SetTranslation(gp_Vec(v[0] * share, v[1] * share, v[2] * share));
    return t;
}

}  // namespace

// The speeds start at 1, so without the global settings a movement gets 1 * 6 = 6 frames. The
// factor is 6 below speed 6 and 3 from there on: 4 gives 24 frames, 10 gives 30.
int AssemblyModel::MoveFrameCount(const AssemblyObject& item, bool placing) {
    int partAsm = 1, partDisasm = 1, compAsm = 1, compDisasm = 1;
    if (g_pGlobalInfor) g_pGlobalInfor->GetAssemblySpeeds(partAsm, partDisasm, compAsm, compDisasm, 0);
    const bool component = item.GetType() == AssemblyObject::kComponent;
    const int speed = placing ? (component ? compAsm : partAsm) : (component ? compDisasm : partDisasm);
    return speed < 6 ? speed * 6 : speed * 3;
}

// m_moveFrame is left alone here. StepAssemblyMove counts it up and StepDisassemblyMove counts it
// down, so whoever starts a movement has to set it to 0 for placing and to m_removeFrames for
// removal.
void AssemblyModel::SetMovingObject(AssemblyObject* item) {
    m_pMovingObject = item;
    // The options may change the speeds while the item moves; its movement would end short of
    // its place, or turn back into the machine.
    m_placeFrames = item ? MoveFrameCount(*item, true) : 0;
    m_removeFrames = item ? MoveFrameCount(*item, false) : 0;
}

// Returns the translation it applied, so that the tool can be given the same one. At the final
// place the location is reset instead of set.
gp_Trsf AssemblyModel::MoveShape(ModelPart* part, const AssemblyObject& mover, int frame, int frameCount) {
    const gp_Trsf t = FrameTranslation(mover, frame, frameCount);
    if (frame == frameCount || frameCount <= 0) ResetObjectPlace(m_context, part->GetModelShape());
    else PlaceObject(m_context, part->GetModelShape(), t);
    return t;
}

void AssemblyModel::DrawToolPose(const AssemblyObject& item, const gp_Trsf& translation, int frame, int frameCount) {
    // The option may be turned off while the tool is drawn: it goes then, not at some later end.
    if (!IsShowToolOn()) {
        EraseTool(item);
        return;
    }
    opencascade::handle<AIS_Shape> shape;
    gp_Trsf pose;
    if (!item.GetToolPose(shape, pose, frame, frameCount) || shape.IsNull()) return;
    // Multiply appends on the right, so the factor added last acts first on the tool: its pose,
    // then the library part's transformation, then the model's, then the movement. Another order
    // would misplace the tool. For a component the pose is followed by the movement alone.
    gp_Trsf place = translation;
    if (item.GetType() == AssemblyObject::kPart) {
        const auto& part = static_cast<const ModelPart&>(item);
        place.Multiply(part.GetModelTrsf());
        if (part.GetLibPart()) place.Multiply(part.GetLibPart()->GetTrsf());
    }
    place.Multiply(pose);
    if (!m_context.IsNull() && !m_context->IsDisplayed(shape)) m_context->Display(shape, Standard_False);
    PlaceObject(m_context, shape, place);
}

void AssemblyModel::EraseTool(const AssemblyObject& item) {
    opencascade::handle<AIS_Shape> shape;
    if (item.GetCurToolShape(shape)) EraseObject(shape);
}

// A call that shows a frame returns 1; 0 means the movement has ended or could not run. With 6
// frames, calls one to seven show frames 0 to 6, the seventh also marks the item as assembled, and
// the eighth erases the tool.
int AssemblyModel::StepAssemblyMove() {
    AssemblyObject* obj = m_pMovingObject;
    if (!obj) return 0;
    int d = m_moveFrame;
    const int n = m_placeFrames;
    if (d > n) {
        EraseTool(*obj);
        m_moveFrame = 0;
        return 0;
    }
    // Asked before ShowPart marks the moving parts as shown; afterwards the view would not be
    // fitted to the first item.
    const bool noneShown = IsNoPartShown() != 0;
    if (HasNoVisibleMove(*obj)) d = m_moveFrame = n;
    gp_Trsf t = FrameTranslation(*obj, d, n);
    std::string hint;
    if (obj->GetType() == AssemblyObject::kComponent) {
        auto* component = static_cast<Component*>(obj);
        for (ModelPart* p : component->GetParts())
            if (ShowPart(p, 1, 0)) MoveShape(p, *obj, d, n);
        if (d == n) {
            ToFrame([&](CAssemblyMsgSink& f) { f.MarkStep(obj->GetId(), 1); });
            obj->SetAssembled(1);
            ToFrame([&](CAssemblyMsgSink& f) { f.ShowTip(GetAssemblyHint(hint, obj)); });
        }
    } else {
        auto* part = static_cast<ModelPart*>(obj);
        // A part whose shape cannot be built is never moved into place.
        if (!ShowPart(part, 1, 0)) {
            m_moveFrame = 0;
            return 0;
        }
        MoveShape(part, *obj, d, n);
        if (d == n) {
            // The part has to count as assembled before FinishComponentIfDone asks whether the
            // component's parts are all in place.
            part->SetAssembled(1);
            FinishComponentIfDone("TIP9", "TIP10", true);
            ToFrame([&](CAssemblyMsgSink& f) {
                f.MarkStep(obj->GetId(), 1);
                f.ShowTip(GetAssemblyHint(hint, obj));
            });
        }
    }
    DrawToolPose(*obj, t, d, n);
    if ((d == 0 && IsAnimFitOn()) || noneShown) FitAssemblyView();
    m_moveFrame = d + 1;
    return 1;
}

// Frame m_removeFrames is the item in its place, frame 0 the item displaced by its whole vector.
// The bookkeeping waits for the call after frame 0, when m_moveFrame is -1, so the last position
// is drawn before the item disappears.
int AssemblyModel::StepDisassemblyMove() {
    AssemblyObject* obj = m_pMovingObject;
    if (!obj) return 0;
    int d = m_moveFrame;
    const int n = m_removeFrames;
    if (d >= 0) {
        if (HasNoVisibleMove(*obj)) d = m_moveFrame = 0;
        if (obj->GetType() == AssemblyObject::kComponent) {
            for (ModelPart* p : static_cast<Component*>(obj)->GetParts())
                if (ShowPart(p, 1, 0)) MoveShape(p, *obj, d, n);
        } else {
            MoveShape(static_cast<ModelPart*>(obj), *obj, d, n);
        }
        DrawToolPose(*obj, FrameTranslation(*obj, d, n), d, n);
        m_moveFrame = d - 1;
        return 1;
    }
    EraseTool(*obj);
    m_moveFrame = 0;
    if (obj->GetType() == AssemblyObject::kComponent) FinishComponentRemoval(static_cast<Component*>(obj));
    else FinishPartRemoval(static_cast<ModelPart*>(obj));
    if (IsNoPartShown()) m_pCurComponent = nullptr;
    const std::string hint = GetDisassemblyHint();
    ToFrame([&](CAssemblyMsgSink& f) { f.ShowTip(hint); });
    return 0;
}

// Frames run from 0 to n inclusive, so a step of 5 frames has 6 positions. The last argument 1 of
// ShowPart keeps the demonstration's flags apart from the exercise's. Parts of a component follow
// the component's vector, and no tool is drawn for them.
int AssemblyModel::ShowStepFrame(int step, int frame) {
    if (step < 0 || size_t(step) >= m_steps.size()) return 0;
    const AssemblyStep& s = *m_steps[size_t(step)];
    const int n = s.GetFrameCount();
    if (frame < 0 || frame > n) return 0;
    const bool disassembly = IsDisassemblyOn();
    // In disassembly frame 0 is the end of the step, not its entry; there UndoStep reverses the
    // two lists instead.
    if (frame == 0 && !disassembly) {
        for (ModelPart* p : s.GetShowParts()) ShowPart(p, 1, 1);
        for (ModelPart* p : s.GetHideParts()) ShowPart(p, 0, 1);
    }
    for (AssemblyObject* o : s.GetObjects()) {
        if (o->GetType() == AssemblyObject::kComponent) {
            for (ModelPart* p : static_cast<Component*>(o)->GetParts())
                if (ShowPart(p, 1, 1)) MoveShape(p, *o, frame, n);
            continue;
        }
        auto* part = static_cast<ModelPart*>(o);
        if (!ShowPart(part, 1, 1)) continue;
        const gp_Trsf t = MoveShape(part, *o, frame, n);
        if (frame == n || (frame == 0 && disassembly)) EraseTool(*part);
        else DrawToolPose(*part, t, frame, n);
    }
    return 1;
}

// The moved items are taken back last, so a part that is both in the hide list and among the moved
// ones ends up hidden.
int AssemblyModel::UndoStep(int step) {
    if (step < 0 || size_t(step) >= m_steps.size()) return 0;
    const AssemblyStep& s = *m_steps[size_t(step)];
    for (ModelPart* p : s.GetShowParts()) ShowPart(p, 0, 1);
    for (ModelPart* p : s.GetHideParts()) ShowPart(p, 1, 1);
    auto takeBack = [&](ModelPart* p) {
        ResetObjectPlace(m_context, p->GetModelShape());
        ShowPart(p, 0, 1);
    };
    for (AssemblyObject* o : s.GetObjects()) {
        if (o->GetType() == AssemblyObject::kComponent)
            for (ModelPart* p : static_cast<Component*>(o)->GetParts()) takeBack(p);
        else takeBack(static_cast<ModelPart*>(o));
    }
    return 1;
}

// Guards the indexing of m_steps in the callers. ResetToAssembled leaves m_curStep at -1 when
// there are no steps, and that is refused here.
bool AssemblyModel::StepInRange() const {
    if (m_curStep < 0 || size_t(m_curStep) >= m_steps.size()) return false;
    return m_curStepFrame >= 0 && m_curStepFrame <= m_steps[size_t(m_curStep)]->GetFrameCount();
}

void AssemblyModel::ReportStep(bool firstStepToo) {
    SendAssemblyTip(m_steps[size_t(m_curStep)]->GetText());
    if (IsAnimFitOn() || (firstStepToo && m_curStep == 0)) FitAssemblyView();
}

// Draws the current position first and then moves it on, so the new position appears at the next
// tick. A return of 0 tells that the run is over. Stepping forward or back stays within the
// current step; playing goes on into the neighbouring one. When disassembly is played, frames fall
// from n to 0 and steps run from last to first.
int AssemblyModel::StepAnimation(int playMode) {
    if (!StepInRange()) return 0;
    const int n = m_steps[size_t(m_curStep)]->GetFrameCount();
    const int last = int(m_steps.size()) - 1;
    int& f = m_curStepFrame;
    switch (playMode) {
    case kPause:
    case kStop: ShowStepFrame(m_curStep, f); return 0;
    case kStepForward:
    case kStepBack:
    case kPlay: break;
    default: return 1;
    }
    ShowStepFrame(m_curStep, f);
    if (IsDisassemblyOn()) {
        switch (playMode) {
        case kStepForward:
            if (f == n) ReportStep(false);
            if (f == 0) return 0;
            --f;
            return 1;
        case kStepBack:
            if (f == 0) ReportStep(false);
            if (f >= n) return 0;
            ++f;
            return 1;
        default:
            if (f == n) ReportStep(false);
            if (f > 0) {
                --f;
                return 1;
            }
            // The step has to be undone while m_curStep still names it. The earlier step then
            // starts at its last frame, with its items in place.
            UndoStep(m_curStep);
            if (m_curStep == 0) return 0;
            --m_curStep;
            f = m_steps[size_t(m_curStep)]->GetFrameCount();
            return 1;
        }
    }
    switch (playMode) {
    case kStepForward:
        if (f == 0) ReportStep(true);
        if (f == n) return 0;
        ++f;
        return 1;
    case kStepBack:
        if (f == n) ReportStep(false);
        if (f < 1) return 0;
        --f;
        return 1;
    default:
        if (f == 0) ReportStep(true);
        // A step of 5 frames takes six ticks: the sixth draws frame 5 and sets frame 0 of the next
        // step. The last step keeps its final frame.
        if (f == n) {
            if (m_curStep == last) return 0;
            ++m_curStep;
            f = 0;
            return 1;
        }
        ++f;
        return 1;
    }
}

int AssemblyModel::FrameForward() {
    if (!StepInRange()) return 0;
    const int n = m_steps[size_t(m_curStep)]->GetFrameCount();
    if (m_curStep == int(m_steps.size()) - 1 && m_curStepFrame >= n) return 0;
    if (m_curStepFrame < n) {
        ++m_curStepFrame;
    } else {
        ++m_curStep;
        m_curStepFrame = 0;
    }
    return 1;
}

int AssemblyModel::FrameBack() {
    if (!StepInRange()) return 0;
    if (m_curStep == 0 && m_curStepFrame == 0) return 0;
    if (m_curStepFrame == 0) {
        UndoStep(m_curStep);
        --m_curStep;
        m_curStepFrame = m_steps[size_t(m_curStep)]->GetFrameCount();
    } else {
        --m_curStepFrame;
    }
    return 1;
}

// Disassembly is the same animation run backwards, so forward and back change places.
int AssemblyModel::AdvanceAnimation() { return IsDisassemblyOn() ? FrameBack() : FrameForward(); }

int AssemblyModel::RewindAnimation() { return IsDisassemblyOn() ? FrameForward() : FrameBack(); }

}  // namespace KAM
