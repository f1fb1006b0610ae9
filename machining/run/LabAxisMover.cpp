/*
 * Moves the machine's axes in steps for the lab, testing travel before the position changes. A
 * mover works either on its own document and run or on the shared pair set by SetMachining; Doc
 * and Run choose between them. Position changes are refused while a run owns the machine, are
 * written under the run's scene lock, and are drawn after the lock is released. The constructors,
 * SetMachining and the destructor keep the global machine-axes hook in step with the mover that
 * can serve it.
 */
#include "machining/run/LabAxisMover.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "state/MachiningControllers.h"
#include "state/StateParams.h"

#include <cmath>

namespace {

constexpr char kAxisLetter[3] = {'X', 'Y', 'Z'};
// The first mover made of either kind, while g_labMover holds only one made without its own
// document. A later mover does not displace it.
CLabAxisMover* g_mover = nullptr;

bool OverPlus(const CLathe& m, int axis, double q) {
    return axis == 0 ? m.IsOverXPlus(q) : axis == 1 ? m.IsOverYPlus(q) : m.IsOverZPlus(q);
}
bool OverMinus(const CLathe& m, int axis, double q) {
    return axis == 0 ? m.IsOverXMinus(q) : axis == 1 ? m.IsOverYMinus(q) : m.IsOverZMinus(q);
}
void SetIndicator(int index, int value) {
    if (g_pStateParams) g_pStateParams->SetAxisValue(value, index);
}

struct Machining {
    CMachiningDocument* document = nullptr;
    CProgramRun* run = nullptr;
    std::function<void()> redraw;
};
Machining g_machining;
// The lab's mover (made without a document of its own), or null.
CLabAxisMover* g_labMover = nullptr;

}  // namespace

CLabAxisMover::CLabAxisMover(ILabMoverOutlet& outlet) : m_outlet(outlet) {
    if (!g_mover) g_mover = this;
    if (!g_labMover) g_labMover = this;
    UpdateInstall();
}

CLabAxisMover::CLabAxisMover(CMachiningDocument& document, CProgramRun& run, ILabMoverOutlet& outlet)
    : m_doc(&document), m_run(&run), m_outlet(outlet) {
    if (!g_mover) {
        g_mover = this;
        // An occupied hook is left to its present holder.
        if (!CLabMachineAxes::Get()) CLabMachineAxes::Install(this);
    }
}

CLabAxisMover::~CLabAxisMover() {
    // The outlet is held by reference and used here, so it must outlive the mover.
    if (m_soundOn) m_outlet.SetMotionSound(false);
    // Each global is cleared only if it points to this object, so destroying one mover does not
    // unhook another.
    if (CLabMachineAxes::Get() == this) CLabMachineAxes::Install(nullptr);
    if (g_mover == this) g_mover = nullptr;
    if (g_labMover == this) g_labMover = nullptr;
}

CLabAxisMover* CLabAxisMover::Get() { return g_mover; }

void CLabAxisMover::SetMachining(CMachiningDocument* document, CProgramRun* run, std::function<void()> redraw) {
    // Going through the mover's own method also clears m_soundOn; otherwise the next switch-on
    // would be taken for a repeat and dropped.
    if (g_labMover && g_labMover->m_soundOn && !document) g_labMover->SetMotionSound(false);
    // Document and run are set together or cleared together, so a non-null shared document implies
    // a non-null run. The methods that test only Doc() before using Run() rely on this.
    g_machining = document && run ? Machining{document, run, std::move(redraw)} : Machining{};
    UpdateInstall();
}

CMachiningDocument* CLabAxisMover::MachiningDocument() { return g_machining.document; }

void CLabAxisMover::UpdateInstall() {
    if (!g_labMover) return;
    CLabMachineAxes* installed = CLabMachineAxes::Get();
    // Installs only into an empty hook and removes only the lab's own mover, so a mover with its
    // own document keeps its place.
    if (g_machining.document && !installed) CLabMachineAxes::Install(g_labMover);
    else if (!g_machining.document && installed == g_labMover) CLabMachineAxes::Install(nullptr);
}

CMachiningDocument* CLabAxisMover::Doc() const { return m_doc ? m_doc : g_machining.document; }
// The choice hangs on m_doc, as in Doc(), so document and run come from the same pair.
CProgramRun* CLabAxisMover::Run() const { return m_doc ? m_run : g_machining.run; }

void CLabAxisMover::Redraw() {
    m_outlet.Redraw();
    if (!m_doc && g_machining.redraw) g_machining.redraw();
}

bool CLabAxisMover::RunOwnsMachine() {
    CProgramRun* run = Run();
    // A missing run counts as owned. Callers that get false may therefore use Run() and Doc()
    // without a null test.
    return !run || run->IsActive() || run->ManualBusy() || g_RunFlag.load() != 0;
}

void CLabAxisMover::SetTableFromMachine() {
    // The table stands where the machine's X and Y put it (a Z move leaves it).
    const CLathe& m = Doc()->m_machine;
    const auto& p = Doc()->m_translator.m_ptCurrent;
    // The caller holds the scene lock. With a size of 200 and X at -50 the shift is -(100 - 50) =
    // -50; for Y, a size of 150 and a position of -30 give 75 - 30 = 45, stored at index 2.
    Doc()->m_vTableShift[0] = -(m.m_size[0] / 2 + p[0]);
    Doc()->m_vTableShift[2] = m.m_size[1] / 2 + p[1];
}

void CLabAxisMover::StepTo(int axis, double q) {
    {
        // The block ends before Redraw, so the redraw callbacks do not run with the scene lock
        // held.
        std::lock_guard<std::mutex> lock(Run()->SceneLock());
        auto& tr = Doc()->m_translator;
        tr.m_ptPrevious = tr.m_ptCurrent;
        tr.m_ptCurrent[size_t(axis)] = q;
        SetTableFromMachine();
    }
    Redraw();
}

int CLabAxisMover::Move(int axis, double s) {
    // A refused step also returns 0, so 0 alone does not prove that the axis moved.
    if (axis < 0 || axis > 2 || RunOwnsMachine()) return 0;
    const CLathe& m = Doc()->m_machine;
    const double q = Doc()->m_translator.m_ptCurrent[size_t(axis)] + s;
    // The hardware limit switches of the SINUMERIK labs may be switched off by machine data.
    const ManualGates gates = CProgramRun::CurrentGates(Doc()->RunHub());
    for (int side : {1, -1}) {
        const bool over = side > 0 ? OverPlus(m, axis, q) : OverMinus(m, axis, q);
        // Each axis has three slots: for Z the minus side is 7, the plus side 8, and 6 is the slot
        // cleared once a step goes through.
        const int index = 3 * axis + (side > 0 ? 2 : 1);
        SetIndicator(index, over ? 1 : 0);
        // With the limit switched off the indicator still shows the over-travel, but the step goes
        // on.
        if (!over || !gates.limitActive[axis][side > 0 ? 1 : 0]) continue;
        m_outlet.Beep(10);
        const std::string text = std::string(1, kAxisLetter[axis]) + " " +
                                 g_LangMain.GetValueNoMark("TOOL", side > 0 ? "OVERTRAVELP" : "OVERTRAVELN");
        m_outlet.ReportError(text);
        return side;
    }
    SetIndicator(3 * axis, 0);
    StepTo(axis, q);
    return 0;
}

int CLabAxisMover::MoveWithinOuterLimit(double s, int code) {
    // Codes that are multiples of 3 name no side of an axis and fall to -1, like those out of
    // range.
    const int axis = code == 1 || code == 2 ? 0 : code == 4 || code == 5 ? 1 : code == 7 || code == 8 ? 2 : -1;
    if (axis < 0 || RunOwnsMachine()) return 0;
    const double q = Doc()->m_translator.m_ptCurrent[size_t(axis)] + s;
    const bool over = Doc()->m_machine.IsOverOuterLimit(q, code);
    // The panel gets the state before the move is decided; when the outlet returns false, nothing
    // moves.
    if (!m_outlet.SetOuterLimitState(code, over ? 1 : 0)) return 0;
    // Plus codes leave remainder 2 and minus codes 1: code 5 returns 1, code 7 returns -1.
    if (over) return code % 3 == 2 ? 1 : -1;
    StepTo(axis, q);
    return 0;
}

void CLabAxisMover::PushPositionsWithTarget(const Vec3& d) {
    if (!Doc()) return;
    // This getter and the next take the scene lock themselves. The mutex is not recursive, so the
    // caller must not hold it.
    const Vec3 m = GetPosition();
    const Vec3 origin = GetMachineOrigin();
    const double w[3] = {m[0] - origin[0], m[1] - origin[1], m[2] - origin[2]};
    if (g_pStateParams) g_pStateParams->SetMachinePosition(m[0], m[1], m[2]);
    const int window = ControllerWindowOfKind(GetCurrentMachineKind());
    IMachiningController* c = window < 0 ? nullptr : GetMachiningController(window);
    if (!c) return;
    c->SetMachinePosition(m[0], m[1], m[2]);
    c->SetCurrentPosition(w[0], w[1], w[2]);
    // With machine 120, origin 100 and d 5, the current position is 20 and the work position 25.
    c->SetWorkPosition(w[0] + d[0], w[1] + d[1], w[2] + d[2]);
}

int CLabAxisMover::ReturnToReference(int axis, std::function<void(int)> done) {
    if (!Doc()) return 0;
    // RunOwnsMachine is not asked here; the run's own answer is passed back.
    return Run()->ReturnReference(axis, std::move(done), ReferenceRule::LabMover);
}

std::array<double, 3> CLabAxisMover::GetPosition() const {
    if (!Doc()) return {};
    std::lock_guard<std::mutex> lock(Run()->SceneLock());
    return Doc()->m_translator.m_ptCurrent;
}

std::array<double, 3> CLabAxisMover::GetPreviousPosition() const {
    if (!Doc()) return {};
    std::lock_guard<std::mutex> lock(Run()->SceneLock());
    return Doc()->m_translator.m_ptPrevious;
}

void CLabAxisMover::SetPosition(const std::array<double, 3>& position) {
    if (RunOwnsMachine()) return;
    {
        std::lock_guard<std::mutex> lock(Run()->SceneLock());
        // Unlike StepTo this leaves the previous position alone, and no travel test is made.
        Doc()->m_translator.m_ptCurrent = position;
        SetTableFromMachine();
    }
    Redraw();
}

void CLabAxisMover::SetPreviousPosition(const std::array<double, 3>& position) {
    if (RunOwnsMachine()) return;
    std::lock_guard<std::mutex> lock(Run()->SceneLock());
    Doc()->m_translator.m_ptPrevious = position;
}

// The table follows the machine position here: a move onto a switch needs no offset of its own.
void CLabAxisMover::AddAxisOffset(int, double) {}

std::array<double, 3> CLabAxisMover::GetMachineOrigin() const {
    if (!Doc()) return {};
    std::lock_guard<std::mutex> lock(Run()->SceneLock());
    return {Doc()->GetWorkX(), Doc()->GetWorkY(), Doc()->GetWorkZ()};
}

void CLabAxisMover::SetMotionSound(bool on) {
    // Only a change reaches the outlet, so repeated calls with the same state do not restart the
    // looped sound.
    if (on == m_soundOn) return;
    m_soundOn = on;
    m_outlet.SetMotionSound(on);
}
