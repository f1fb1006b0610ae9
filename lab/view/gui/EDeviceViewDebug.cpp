// "调试" on a lab element (its controller window or its own pop-up at the context menu's point,
// then the machining position to the controller windows) and the axis jogs of message 1038.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/LabAxisMove.h"
#include "lab/view/LabDebugTargets.h"
#include "lab/view/LabMachineAxes.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/TravelDlg.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <QCursor>

namespace {

using Family = CLabControllerWindow::Family;

// The controller window of a machine kind, or null.
CLabControllerWindow* WindowOfKind(int kind) {
    if (kind == 1 || kind == 2) return CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S);
    if (kind == 4 || kind == 5) return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT);
    if (kind == 6 || kind == 7) return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM);
    if (kind == 8) return CLabControllerWindow::Get(CLabControllerWindow::kHnc21T);
    return nullptr;
}

// The document position to the window of the current kind; the offset is added to the work
// position.
void PushPositions(const std::array<double, 3>& offset = {}) {
    CLabMachineAxes* axes = CLabMachineAxes::Get();
    if (!axes) return;
    const std::array<double, 3> p = axes->GetPosition(), m = axes->GetMachineOrigin();
    CTravelDlg::FollowAxes(p[0], p[1], p[2]);
    CLabControllerWindow* window = WindowOfKind(GetCurrentMachineKind());
    if (!window) return;
    const double machine[3] = {p[0], p[1], p[2]};
    const double work[3] = {p[0] - m[0] + offset[0], p[1] - m[1] + offset[1], p[2] - m[2] + offset[2]};
    window->SetPositions(machine, work);
}

int StoredPower() { return g_pStateParams ? g_pStateParams->IsPowerOn() : 0; }

// The lab, the controllers and the machining document as an axis jog sees them.
class CViewAxisPort : public ILabAxisMovePort {
public:
    CViewAxisPort(CEDeviceLabModel& model, CLabMachineAxes& axes, std::function<void()> redraw)
        : m_model(model), m_axes(axes), m_redraw(std::move(redraw)) {}

    bool IsInhibited() const override {
        CLabControllerWindow* panel = Panel();
        return panel && panel->IsAxisMoveInhibited() != 0;
    }
    int MachineKind() const override { return GetCurrentMachineKind(); }
    int GetAxisObject(int code) const override { return g_pStateParams ? g_pStateParams->GetAxisObject(code) : 0; }
    void SetAxisValue(int index, int value) override {
        if (g_pStateParams) g_pStateParams->SetAxisValue(value, index);
    }
    bool HasSiemensPanel() const override { return Panel() != nullptr; }
    bool IsDirectionBlocked(int code) const override {
        CLabControllerWindow* panel = Panel();
        return panel && panel->IsDirectionBlocked(code) != 0;
    }
    int CheckTravel(int axis, double step) override { return m_axes.CheckTravel(axis, step); }
    int CheckSoftLimit(int axis, double step, int code) override {
        double limits[4] = {0.0, 0.0, 0.0, 0.0}, position = 0.0;
        if (CLabControllerWindow* panel = Panel(); panel && panel->GetAxisLimits(axis, limits, position)) {
            const bool plus = code % 3 == 2;
            if (plus && position + step > limits[1]) return 1;
            if (!plus && position + step < limits[0]) return -1;
        }
        std::array<double, 3> p = m_axes.GetPosition();
        p[axis] += step;
        m_axes.SetPosition(p);
        return 0;
    }
    int CheckLatheTravel(int axis, double position) override { return m_axes.CheckLatheTravel(axis, position); }
    bool UpdateLimitSwitches(int code) override { return UpdateLabLimitSwitches(code); }
    void ReevaluateLab() override {
        m_model.Update(1);
        m_redraw();
    }
    bool IsLimitReached(int code) override { return m_model.ApplyLimitInputs(code); }
    // The lab's switches stand at the outer limits, the controller's software limits inside them.
    double DistanceToLimitSwitch(int code) override { return GetOuterLimitDistance(code); }
    double DistanceToSoftLimit(int code) override { return GetTravelLimitDistance(code); }
    std::array<double, 3> GetPosition() const override { return m_axes.GetPosition(); }
    void SetPosition(const std::array<double, 3>& p) override { m_axes.SetPosition(p); }
    std::array<double, 3> GetPreviousPosition() const override { return m_axes.GetPreviousPosition(); }
    void SetPreviousPosition(const std::array<double, 3>& p) override { m_axes.SetPreviousPosition(p); }
    void AddAxisOffset(int axis, double value) override { m_axes.AddAxisOffset(axis, value); }
    void PushPositions() override { ::PushPositions(); }
    void PushPositionsWithOffset(const std::array<double, 3>& offset) override { ::PushPositions(offset); }
    void UpdatePanelAxes() override {
        if (CLabControllerWindow* panel = Panel()) panel->UpdateAxisPositions();
    }
    void ClearPanelAxisValue(int axis) override {
        if (CLabControllerWindow* panel = Panel()) panel->ClearAxisValue(axis);
    }
    void SetMotionSound(bool on) override { m_axes.SetMotionSound(on); }
    bool HasHncWindow() const override { return CLabControllerWindow::Get(CLabControllerWindow::kHnc21T) != nullptr; }
    void SetReferenced(int axis, int referenced) override {
        if (CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T))
            hnc->SetAxisReferenced(axis, referenced);
    }
    void SetAxisLimitState(int axis, int code) override {
        if (CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T))
            hnc->SetAxisLimitState(axis, code);
    }
    void FinishAfterLimit() override {
        m_model.UpdateServoMotors(m_model.GetAxisDirection());
        m_model.UpdateRunningFlag();
        m_model.UpdateSpindleMotors();
        m_redraw();
    }

private:
    static CLabControllerWindow* Panel() { return CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S); }

    CEDeviceLabModel& m_model;
    CLabMachineAxes& m_axes;
    std::function<void()> m_redraw;
};

}  // namespace

bool CEDeviceView::OnDebugElement() {
    int kind = -1, id = -1;
    m_model.GetSelection(kind, id);
    CLibElem* element = kind == 1 ? m_model.FindElement(id) : nullptr;
    const tag_LabDebugEntry entry = element ? FindLabDebugTarget(element->GetTypeName()) : tag_LabDebugEntry{LabDebugTarget::None, ""};
    // Without a context menu (a key or a test) the window opens at the pointer.
    const QPoint at = m_contextMenuPoint.isNull() ? QCursor::pos() : m_contextMenuPoint;
    const int x = at.x(), y = at.y();
    bool shown = true;
    // Shows an existing window, or one its factory makes when `create` is set.
    auto showController = [&](Family family, bool create, int power) {
        CLabControllerWindow* window =
            create ? CLabControllerWindow::GetOrCreate(family) : CLabControllerWindow::Get(family);
        if (!window) return false;
        window->ShowAt(x, y);
        window->SetPower(power);
        window->Refresh();
        return true;
    };
    switch (entry.target) {
    case LabDebugTarget::Siemens802:
        // The unit opens its own panel (made again when the user closed it).
        shown = element->ShowPanel();
        if (shown) {
            if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S)) {
                panel->ShowAt(x, y);
                if (!element->IsWorking()) panel->PowerOff();
            }
        }
        break;
    case LabDebugTarget::Fanuc0iTVertical: shown = showController(CLabControllerWindow::kFanuc0iT, true, 1); break;
    case LabDebugTarget::Fanuc0iTHorizontal:
        shown = showController(CLabControllerWindow::kFanuc0iT, true, StoredPower());
        break;
    case LabDebugTarget::Fanuc0iM:
    case LabDebugTarget::Fanuc0iTD: {
        const Family family =
            entry.target == LabDebugTarget::Fanuc0iM ? CLabControllerWindow::kFanuc0iM : CLabControllerWindow::kFanuc0iT;
        // The window comes with the unit: a unit whose window went (a lab closed its
        // controllers, another way into the lab) takes it again, as when it was placed.
        if (!CLabControllerWindow::Get(family)) element->OpenPanel();
        // On as the lab's power reaches the unit, as the lab's next pass would switch it.
        shown = showController(family, false, element->IsPowered() && element->IsWorking() ? 1 : 0);
        break;
    }
    case LabDebugTarget::Hnc21T: {
        // A new window starts switched off; an open one keeps its power (and its mode).
        const CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T);
        shown = showController(CLabControllerWindow::kHnc21T, true, hnc ? hnc->IsPowered() : 0);
        break;
    }
    // A keypad pop-up opens at the point, any other panel where it was.
    case LabDebugTarget::DevicePanel: shown = element->ShowKeypadAt(x, y) || element->ShowPanel(); break;
    case LabDebugTarget::None: break;
    }
    if (!shown)
        ShowMessage(kt::FormatText(g_LangMain.GetValueNoMark("CEDeviceView", "CONTROLLERNOTYET"), {entry.product}), "",
                    kt::MB_OK | kt::MB_ICONINFORMATION);
    PushPositions();
    return element && entry.target != LabDebugTarget::None && shown;
}

bool CEDeviceView::MoveAxis(int axis, long distance) {
    if (!CLabMachineAxes::Get()) return false;
    OnAxisMoveMessage(axis, distance);
    return true;
}

void CEDeviceView::OnAxisMoveMessage(long axis, long distance) {
    CLabMachineAxes* axes = CLabMachineAxes::Get();
    if (!axes) return;
    CViewAxisPort port(m_model, *axes, [this] { Redraw(); });
    CLabAxisMove::Run(port, axis, distance);
}
