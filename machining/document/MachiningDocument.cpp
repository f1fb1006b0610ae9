/*
 * Compiles programs into a point list, keeps the work origin, places the blank on the table, and
 * tests positions against the machine's travel and table. The machine kind decides which
 * translator runs, which run hub is told and which frame holds: once the lathe is set up, its tool
 * position and origin are exchanged with the other kinds' when the kind changes, and this must
 * happen before positions are read. The first document made becomes the current one, through which
 * the translator's hook finds its values. Settings pass between the document, the controller state
 * and a few globals.
 */
#include "machining/document/MachiningDocument.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "models3d/SelTool.h"
#include "nc/FanucLatheConversion.h"
#include "platform/Random.h"
#include "state/ControllerGlobals.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

std::atomic<int> g_CoolantOn{0};
std::atomic<int> g_PointsPerFrame{1};

int PointsPerFrameFor(int simulationSpeed, double feedOverride) {
    const double product = simulationSpeed * feedOverride;
    return product > 0 && product < 1 ? 1 : int(product);
}

namespace {

// Set by the first document constructed and cleared by that document's destructor; it owns
// nothing.
CMachiningDocument* g_current = nullptr;

constexpr int kKinds = 16;
// One slot per machine kind. An empty translator slot means the document's own translator runs; an
// empty preparer slot means there is nothing to do beforehand.
std::array<std::atomic<KindTranslator>, kKinds> g_kindTranslators{};
std::array<std::atomic<KindPreparer>, kKinds> g_kindPreparers{};

constexpr double kRadian = std::numbers::pi / 180.0;

std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

// Kinds in neither list, such as 0, are tested for travel in X and Z but not in Y.
bool IsMillingKind(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 6 || kind == 7; }
bool IsLatheKind(int kind) { return kind == 4 || kind == 5 || kind == 8; }

// The G54 .. G57 offset of code 54 .. 57 (single precision), zero for other codes.
CMachiningDocument::Vec3 SettableOffset(int code) {
    CMachiningDocument::Vec3 v{};
    static const CLumoWorkCoord::FloatGroup groups[4] = {CLumoWorkCoord::GROUP_G54, CLumoWorkCoord::GROUP_G55,
                                                         CLumoWorkCoord::GROUP_G56, CLumoWorkCoord::GROUP_G57};
    // Other codes and a missing controller state give a zero offset, so 53 and 500 in
    // SelectWorkOrigin come out as the plain machine origin.
    if (code < 54 || code > 59 || !g_pStateParams) return v;
    const CLumoWorkCoord& w = g_pStateParams->m_workCoord;
    // G58 and G59 are held in double precision.
    for (int a = 0; a < 3; ++a)
        v[size_t(a)] = code <= 57 ? w.GetF(groups[code - 54], a)
                                  : w.GetD(code == 58 ? CLumoWorkCoord::DGROUP_FIRST : CLumoWorkCoord::DGROUP_SECOND, a);
    return v;
}

// The programmable offset (G158) of the running point.
double ProgrammableOffset(int axis) { return g_pStateParams ? g_pStateParams->GetGlobalWorkOffset(axis) : 0.0; }

// The translator's view of the document: work zero, offset base, tool-change height, path
// density, the magazine's slots and the tool lengths of the offset table.
void FillEnvironment(NcEnvironment& env) {
    CMachiningDocument* doc = CMachiningDocument::Current();
    // Without a current document the environment keeps the values it came with.
    if (!doc) return;
    const CLathe& m = doc->m_machine;
    for (int a = 0; a < 3; ++a) {
        // The selected origin goes in without the programmable offset, which GetWorkX and its
        // siblings add for themselves.
        env.workZero[size_t(a)] = doc->m_vWorkOrigin[size_t(a)];
        env.offsetBase[size_t(a)] = m.m_origin[a];
    }
    env.toolChangeHeight = m.m_magazine[2] + m.m_offset[2];
    env.pathDensity = doc->Settings().pathQuality;
    env.pocketCount = g_nMagazineKind == 1 ? SelTool::kManipulatorPlaces : SelTool::kPlaces;
    if (g_pStateParams) env.activeEdge = g_pStateParams->m_currentEdge.load();
    // Without a slot table a tool number stands for its own slot, as long as it lies in 1 to
    // kPlaces; otherwise the answer is -1.
    env.findSlot = [](int tool) {
        const SelTool* slots = GetCurrentSelTool();
        return slots ? slots->FindSlot(tool) : (tool >= 1 && tool <= SelTool::kPlaces ? tool : -1);
    };
    env.toolLength = [](int tool, int edge, int length) {
        if (!g_pStateParams) return 0.0;
        // Stays 0 when the length number is not 1, 2 or 3. The message the getters may fill is
        // dropped here.
        double value = 0.0;
        std::string message;
        if (length == 1) g_pStateParams->GetToolLength1(tool, edge, value, message);
        else if (length == 2) g_pStateParams->GetToolLength2(tool, edge, value, message);
        else if (length == 3) g_pStateParams->GetToolLength3(tool, edge, value, message);
        return value;
    };
}

}  // namespace

void SetDefaultToolColours() {
    // Hue, saturation and value to RGB by sixths of the circle. Hue 100.8 gives h = 1.68, which is
    // sector 1: with full saturation and value c is 1 and x is 1 - 0.68 = 0.32, so the colour is
    // (0.32, 1, 0).
    auto rgb = [](double hue, double saturation, double value, float out[4]) {
        const double h = std::fmod(hue, 360.0) / 60.0;
        const double c = value * saturation, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = value - c;
        double r = 0, g = 0, b = 0;
        switch (int(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
        }
        // Adding m lifts the three parts to the wanted value; the alpha is fixed at one half.
        out[0] = float(r + m), out[1] = float(g + m), out[2] = float(b + m), out[3] = 0.5f;
    };
    for (int k = 0; k < 25; ++k) {
        // Steps of 7/25 of the circle: every hue used once, neighbours about 100 degrees apart.
        const double hue = (k * 7 % 25) * 360.0 / 25.0;
        // Entry 0 of a tool is its trace colour and entry 1 its machining colour, the same hue but
        // duller and darker.
        rgb(hue, 1.0, 1.0, g_ToolColourTable[k][0]);
        rgb(hue, 0.7, 0.6, g_ToolColourTable[k][1]);
    }
}

// fmod keeps the sign, so the result lies between -360 and 360 with both ends left out: 450 gives
// 90 and -450 gives -90.
double WrapPlaceAngle(double degrees) {
    // Whole turns go however many were typed: 1e300 degrees kept as typed would swallow every step.
    // A whole turn backwards is 0, not -0, which the field would show as "-0.000".
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped == 0.0 ? 0.0 : wrapped;
}

CMachiningDocument* CMachiningDocument::Current() { return g_current; }

namespace {

std::array<std::atomic<IRunHub*>, kControllerWindows> g_windowRunHubs{};

}  // namespace

void CMachiningDocument::SetRunHub(int window, IRunHub* hub) {
    // A window out of range is ignored. Just the pointer is kept, so the hub has to stay alive
    // until null or another hub is set in its place.
    if (window >= 0 && window < kControllerWindows) g_windowRunHubs[size_t(window)] = hub;
}

IRunHub* CMachiningDocument::GetWindowRunHub(int window) {
    return window >= 0 && window < kControllerWindows ? g_windowRunHubs[size_t(window)].load() : nullptr;
}

IRunHub* CMachiningDocument::RunHub() const {
    // The hub of the current kind's window comes first; a kind without a window, or a window
    // without a hub, falls back to the document's own.
    if (IRunHub* own = GetWindowRunHub(ControllerWindowOfKind(GetCurrentMachineKind()))) return own;
    return m_runHub.load();
}

// Hands back the translator that was there, so a caller can restore it. Null comes back for an
// empty slot and also for a kind out of range.
KindTranslator SetKindTranslator(int machineKind, KindTranslator translator) {
    if (machineKind < 0 || machineKind >= kKinds) return nullptr;
    return g_kindTranslators[size_t(machineKind)].exchange(translator);
}

KindTranslator GetKindTranslator(int machineKind) {
    return machineKind >= 0 && machineKind < kKinds ? g_kindTranslators[size_t(machineKind)].load() : nullptr;
}

// A preparer is called by CompileProgram on the calling thread, before the runner gets the
// translation; returning 0 stops the compile.
KindPreparer SetKindPreparer(int machineKind, KindPreparer preparer) {
    if (machineKind < 0 || machineKind >= kKinds) return nullptr;
    return g_kindPreparers[size_t(machineKind)].exchange(preparer);
}

CMachiningDocument::CMachiningDocument() {
    // The clamping fixture holds this blank and its board follows a loaded one.
    m_machine.m_worktable.SetWorkpieceSource(&m_workpiece);
    // Blank and table point at each other. Both are members of this document, so neither pointer
    // outlives the other object by more than the document's own destruction.
    m_workpiece.SetClampBoard(&m_machine.m_worktable);
    m_toolLibrary.Load(ToolLibraryPath());
    m_vWorkOrigin = {m_machine.m_origin[0], m_machine.m_origin[1], m_machine.m_origin[2]};
    // The tool starts at minus half the machine size in X and Y and 100 below the reference
    // height. ApplyMachineSettings sends it back to the same place.
    const CLumoCLFCommand::Point3 start = {-m_machine.m_size[0] / 2, -m_machine.m_size[1] / 2,
                                           m_machine.m_reference[2] - 100.0};
    m_translator.m_ptCurrent = m_translator.m_ptPrevious = start;
    // With this start the halves cancel, so the table shift begins at zero.
    m_vTableShift = {-(m_machine.m_size[0] / 2 + start[0]), 0.0, m_machine.m_size[1] / 2 + start[1]};
    FollowWorkpieceGrid();
    // A second document leaves the hook and the tool colours alone; the translator goes on reading
    // from the first.
    if (!g_current) {
        g_current = this;
        SetNcEnvironmentHook(&FillEnvironment);
        SetDefaultToolColours();
    }
}

CMachiningDocument::~CMachiningDocument() {
    // Deleting a document that is not the current one must not take the hook away from the one
    // that is.
    if (g_current == this) {
        g_current = nullptr;
        SetNcEnvironmentHook(nullptr);
    }
}

// ---- compiling --------------------------------------------------------------------------------

int CMachiningDocument::CompileProgram() {
    // The plain form translates on the calling thread.
    return CompileProgram([](const std::function<int()>& translate) { return translate(); });
}

// The runner decides where the translation runs, for example on a worker thread. It must not
// return before the translation has ended, because the compiling flag is cleared as soon as it
// does.
int CMachiningDocument::CompileProgram(const TranslationRunner& runner) {
    // A run plays the points on another thread: they stay as they are until it ends.
    if (g_RunFlag.load() || m_runThreadActive.load() || Compiling()) return 0;
    m_nCurPoint = 0;
    // Has to come before the tool position is read below, since a change of kind exchanges that
    // position and the work origin.
    TakeFrameOfCurrentKind();
    const int kind = GetCurrentMachineKind();
    const int window = ControllerWindowOfKind(kind);
    // A kind without a controller window has nothing to compile, which counts as success.
    if (window < 0) return 1;
    IMachiningController* panel = GetMachiningController(window);
    // A reference, not a copy: the positions shown after the translation are those the translator
    // holds by then.
    const auto& tool = m_translator.m_ptCurrent;
    if (panel) panel->SetMachinePosition(tool[0], tool[1], tool[2]);
    const int selected = g_pStateParams ? g_pStateParams->m_selectedProgram : -1;
    const KindTranslator own = GetKindTranslator(kind);
    if (own) {
        // A failed preparation returns before m_compiledKind is changed, so the points still there
        // keep their kind.
        if (const KindPreparer prepare = g_kindPreparers[size_t(kind)].load(); prepare && !prepare(*this)) return 0;
    } else if (selected < 0) {
        // With no program selected the old path and its labels are cleared, and the compile then
        // succeeds with an empty list.
        m_translator.DeletePoints();
        m_translator.DeleteBlocks();
        m_translator.ClearLabelList();
        m_translator.ClearJumpHistory();
    }
    // Recorded before the translation, so points left by a failed run count as this kind's too.
    m_compiledKind = kind;
    if (own || selected >= 0) {
        m_compiling = 1;
        // Clears the flag on every way out of this block, including a failed translation and an
        // exception; a flag left set would refuse all later compiles.
        struct Done {
            std::atomic<int>& flag;
            ~Done() { flag = 0; }
        } done{m_compiling};
        if (!runner([this, own] { return own ? own(*this) : m_translator.Run(); })) return 0;
    }
    if (panel) {
        const double x = tool[0] - GetWorkX(), y = tool[1] - GetWorkY(), z = tool[2] - GetWorkZ();
        panel->SetCurrentPosition(x, y, z);
        panel->SetWorkPosition(x, y, z);
        // No block is being executed after a compile.
        panel->SetExecutingBlock(-1);
    }
    return 1;
}

bool CMachiningDocument::PointsOfCurrentKind() const {
    // Points never compiled here (filled by hand) belong to whoever filled them.
    return m_compiledKind < 0 || m_compiledKind == GetCurrentMachineKind();
}

// ---- work origins ------------------------------------------------------------------------------

double CMachiningDocument::GetWorkX() const { return m_vWorkOrigin[0] + ProgrammableOffset(0); }
double CMachiningDocument::GetWorkY() const { return m_vWorkOrigin[1] + ProgrammableOffset(1); }
double CMachiningDocument::GetWorkZ() const { return m_vWorkOrigin[2] + ProgrammableOffset(2); }

// A hit also moves m_nCurPoint, through FindBlockStart. On a miss neither the current point nor
// the caller's index changes, and pointIndex may be null.
bool CMachiningDocument::LocateBlock(int line, int* pointIndex) {
    int found = -1;
    FindBlockStart(line, &found);
    if (found < 0) return false;
    if (pointIndex) *pointIndex = found;
    return true;
}

void CMachiningDocument::GetReferencePosition(double xyz[3]) const {
    for (int a = 0; a < 3; ++a) xyz[a] = m_machine.m_reference[a];
    // The lathe keeps its reference as a pair, X then Z, so entry 1 goes to the third coordinate
    // and Y is 0.
    if (LatheGeometryActive()) xyz[0] = m_lathe.reference[0], xyz[1] = 0.0, xyz[2] = m_lathe.reference[1];
}

void CMachiningDocument::GetMachineZero(double xyz[3]) const {
    for (int a = 0; a < 3; ++a) xyz[a] = m_machine.m_origin[a];
}

int CMachiningDocument::SelectWorkOrigin(int code) {
    // Any other code returns 0 before anything is changed.
    if (code != 53 && code != 500 && (code < 54 || code > 59)) return 0;
    const Vec3 offset = SettableOffset(code);
    for (int a = 0; a < 3; ++a) m_vWorkOrigin[size_t(a)] = m_machine.m_origin[a] + offset[size_t(a)];
    // The FANUC lathe's X values are diameters: its origin is the one its programs' G54-G59 take.
    if (code >= 54 && code <= 59 && IsFanucLatheKind(GetCurrentMachineKind())) {
        // Replaces the X and Z just set by the loop; Y keeps the value from the loop.
        const auto origin = FanucLatheWorkOrigin(code, {m_machine.m_origin[0], m_machine.m_origin[2]});
        m_vWorkOrigin[0] = origin[0];
        m_vWorkOrigin[2] = origin[1];
    }
    if (g_pStateParams) g_pStateParams->SetZeroOffsetCode(code);
    return 1;
}

void CMachiningDocument::SetRelativeOriginFromOffset(int code) {
    if (code < 54 || code > 59 || !g_pStateParams) return;
    const CLumoWorkCoord& w = g_pStateParams->m_workCoord;
    const Vec3 o = SettableOffset(code);
    // The common offset and the work shift of the offset pages.
    const double xc = w.GetF(CLumoWorkCoord::GROUP_BASE, 0), zc = w.GetF(CLumoWorkCoord::GROUP_BASE, 2);
    const double xs = w.GetF(CLumoWorkCoord::GROUP_EXTRA, 0), zs = w.GetF(CLumoWorkCoord::GROUP_EXTRA, 2);
    // The X parts are diameters and are halved, while Z is added whole: an X offset of 40 moves
    // the origin by 20.
    m_vRelOrigin = {m_machine.m_origin[0] + o[0] / 2 + xc / 2 + xs / 2, o[1], o[2] + zc + m_machine.m_origin[2] + zs};
}

// ---- workpiece placement -----------------------------------------------------------------------

void CMachiningDocument::RotateWorkpiece(double delta) { SetWorkpieceRotation(m_dPlaceAngle + delta); }

void CMachiningDocument::SetWorkpieceRotation(double degrees) {
    if (!std::isfinite(degrees)) return;  // no angle: the blank keeps its turn
    // Kept within one turn, so repeated calls of RotateWorkpiece do not let the angle grow.
    m_dPlaceAngle = WrapPlaceAngle(degrees);
    RequestFrame();
}

int CMachiningDocument::PlaceWorkpiece(int axis, double value) {
    const CWorktable& table = m_machine.m_worktable;
    const double tableSize = axis == 0 ? table.m_tableLength : table.m_tableWidth;
    const double blank = axis == 0 ? m_workpiece.m_xSize : m_workpiece.m_ySize;
    // The value is the shift from the centred place, so the limit is half the free length. A table
    // of 800 with a blank of 200 allows -300 to 300, both ends included. A blank longer than the
    // table makes h negative, and then every value is refused.
    const double h = (tableSize - blank) * 0.5;
    if (std::isnan(value)) return 0;  // passes both range tests below
    if (value > h) {
        Warn(Text("WORKPIECE", axis == 0 ? "XPLUSOVER" : "YPLUSOVER"));
        return 0;
    }
    if (value < -h) {
        Warn(Text("WORKPIECE", axis == 0 ? "XMINUSOVER" : "YMINUSOVER"));
        return 0;
    }
    (axis == 0 ? m_dPlaceX : m_dPlaceY) = value;
    RequestFrame();
    return 1;
}

// Mode 1 hands the blank's own coordinates through. Mode 0 measures from the active origin, 2 from
// the machine origin, and 3 to 8 from G54 to G59, since mode + 51 is the code.
// CoordinatesToWorkpiece undoes this, so a change to one needs the same change in the other.
void CMachiningDocument::WorkpieceToCoordinates(int mode, double x, double y, double& outX, double& outY) const {
    if (mode == 1) {
        outX = x;
        outY = y;
        return;
    }
    const double w = m_workpiece.m_xSize, l = m_workpiece.m_ySize;
    // The turn is about the blank's centre and clockwise for a positive angle: at 90 degrees a
    // point 10 to the right of the centre ends up 10 below it in Y.
    const double t = -m_dPlaceAngle * kRadian;
    const double u = x - w / 2, v = y - l / 2;
    outX = std::cos(t) * u - std::sin(t) * v - m_machine.m_size[0] / 2 + m_dPlaceX;
    outY = std::cos(t) * v + std::sin(t) * u - m_machine.m_size[1] / 2 + m_dPlaceY;
    if (mode == 0) {
        outX -= GetWorkX();
        outY -= GetWorkY();
    } else if (mode >= 2 && mode <= 8) {
        // Modes 7 and 8 are the FANUC units' G58 and G59.
        const Vec3 offset = SettableOffset(mode == 2 ? 0 : mode + 51);
        outX -= m_machine.m_origin[0] + offset[0];
        outY -= m_machine.m_origin[1] + offset[1];
    }
}

// Takes the steps of WorkpieceToCoordinates backwards: the origin is added first, then the
// placement is taken off, and the turn comes last with the opposite sign.
void CMachiningDocument::CoordinatesToWorkpiece(int mode, double x, double y, double& outX, double& outY) const {
    if (mode == 1) {
        outX = x;
        outY = y;
        return;
    }
    if (mode == 0) {
        x += GetWorkX();
        y += GetWorkY();
    } else if (mode >= 2 && mode <= 8) {
        const Vec3 offset = SettableOffset(mode == 2 ? 0 : mode + 51);
        x += m_machine.m_origin[0] + offset[0];
        y += m_machine.m_origin[1] + offset[1];
    }
    // The point relative to the blank's centre, which is what the turn below needs; the half sizes
    // added afterwards move the zero to the blank's corner.
    const double u = x + m_machine.m_size[0] / 2 - m_dPlaceX, v = y + m_machine.m_size[1] / 2 - m_dPlaceY;
    const double t = m_dPlaceAngle * kRadian;
    outX = std::cos(t) * u - std::sin(t) * v + m_workpiece.m_xSize / 2;
    outY = std::cos(t) * v + std::sin(t) * u + m_workpiece.m_ySize / 2;
}

// ---- tool path ---------------------------------------------------------------------------------

namespace {

// The last point of the block of a point (the tool position for index 0 or a block that runs to
// the end of the list): false for an index outside the list.
bool BlockEndPoint(const ToolPathPointStore& points, int count, int index, const CLumoCLFCommand::Point3& tool,
                   CMachiningDocument::Vec3& end) {
    // The max lets index 0 through for an empty list, where the tool position is the answer.
    if (index < 0 || index >= std::max(count, 1)) return false;
    end = tool;
    if (index == 0) return true;
    const int line = points[size_t(index)].m_nLine;
    int k = index;
    while (k + 1 < count && points[size_t(k + 1)].m_nLine == line) ++k;
    if (k + 1 < count) {
        const ToolPathPoint p = points[size_t(k)];
        end = {p.m_dX, p.m_dY, p.m_dZ};
    }
    return true;
}

}  // namespace

int CMachiningDocument::GetBlockEnd(int index, double out[3]) const {
    Vec3 end;
    if (!BlockEndPoint(m_translator.m_aPoints, m_translator.m_nPointCount, index, m_translator.m_ptCurrent, end)) return 0;
    // Measured from the active origin with the programmable offset, whereas GetBlockEndInList
    // below leaves that offset out.
    const Vec3 work = {GetWorkX(), GetWorkY(), GetWorkZ()};
    for (int a = 0; a < 3; ++a) out[a] = end[size_t(a)] - work[size_t(a)];
    return 1;
}

// For a list handed in by the caller instead of the document's own. As in GetBlockEnd, 0 means the
// index is outside the list and out is untouched.
int CMachiningDocument::GetBlockEndInList(const ToolPathPointStore& points, int count, int index, double out[3]) const {
    Vec3 end;
    if (!BlockEndPoint(points, count, index, m_translator.m_ptCurrent, end)) return 0;
    for (int a = 0; a < 3; ++a) out[a] = end[size_t(a)] - m_vWorkOrigin[size_t(a)];
    return 1;
}

void CMachiningDocument::FindBlockStart(int line, int* out) {
    // Accepts the marked form of an ending block's line: -112 is looked up as 12, and -100 as 0.
    if (line < -99) line = -line - 100;
    const int program = g_pStateParams ? g_pStateParams->m_mainProgram : 0;
    const int count = m_translator.m_nPointCount;
    for (int i = 0; i < count; ++i) {
        const ToolPathPoint p = m_translator.m_aPoints[size_t(i)];
        // The program has to match as well, because a subprogram's points can carry the same line
        // numbers. The first match is the start of the block.
        if (p.m_nLine == line && p.m_nProgram == program) {
            if (out) *out = i;
            m_nCurPoint = i;
            return;
        }
    }
}

// ---- spindle, tool, coolant --------------------------------------------------------------------

void CMachiningDocument::SetSpindleDirection(int direction) {
    if (direction == g_SpindleState.load()) return;
    g_SpindleState = direction;
    // Other values are stored but leave the cutters as they are, so a stopped spindle keeps the
    // last direction on its tools.
    if (direction != 1 && direction != 2) return;
    // The size is taken before the sign is given, so a cutter met both in a pocket and in the
    // spindle is not flipped twice.
    auto sign = [direction](CMillingCutter* c) {
        if (c) c->m_direction = direction == 1 ? std::fabs(c->m_direction) : -std::fabs(c->m_direction);
    };
    for (int k = 0; k < 24; ++k) sign(m_pPocket[size_t(k)]);
    sign(m_pCutter);
}

void CMachiningDocument::TurnSpindle(double degrees) {
    IRunHub* hub = RunHub();
    // The angle lives in the run hub; without a hub nothing turns.
    if (!hub) return;
    double angle = hub->GetSpindleAngle();
    if (g_SpindleState.load() == 1) {
        angle = std::fmod(angle + degrees, 360.0);
    } else {
        angle -= degrees;
        if (angle < 0) angle = 360.0;
    }
    hub->SetSpindleAngle(angle);
}

void CMachiningDocument::SetToolEdge(uint8_t edge) {
    if (g_pStateParams) g_pStateParams->m_currentEdge = edge;
}

void CMachiningDocument::SetCoolantMode(int code) {
    // Code 7 gives both hoses fine particles of 1 and code 8 coarse ones of 5. Code 9 is
    // remembered below but leaves the size alone.
    if (code == 7 || code == 8) m_machine.m_hose1.m_particleSize = m_machine.m_hose2.m_particleSize = code == 7 ? 1.0f : 5.0f;
    if ((code == 7 || code == 8 || code == 9) && g_pStateParams) g_pStateParams->m_lastCoolantCode = uint8_t(code);
    if (IRunHub* hub = RunHub()) hub->RefreshCoolantLamp();
}

void CMachiningDocument::SetCoolant(int on) {
    // The spray restarts on the change from off to on, so switching on again while it runs does
    // not interrupt it.
    if (!g_CoolantOn.load() && on) ResetCoolantSpray();
    g_CoolantOn = on;
}

// Takes away the particles in flight from both hoses; the coolant switch itself is not changed.
void CMachiningDocument::StopCoolantStreams() {
    for (COilPipe* hose : {&m_machine.m_hose1, &m_machine.m_hose2})
        for (auto& p : hose->m_particles) p.active = false;
}

int CMachiningDocument::NozzleCoolantCode(int force) const {
    // An emergency stop, coolant switched off or a nonzero force gives 9, as does a missing
    // controller state; otherwise the last coolant code counts.
    const int mode = g_pStateParams ? g_pStateParams->m_lastCoolantCode.load() : 9;
    const bool stopped = g_pStateParams && g_pStateParams->m_emergencyStop.load();
    return stopped || !g_CoolantOn.load() || force ? 9 : mode;
}

CMillingCutter* CMachiningDocument::FindCutterByTNumber(int tNumber, const char** errorKey) const {
    const SelTool* slots = GetCurrentSelTool();
    // Two look-ups: the T number leads to a slot, and the slot's tool number to the cutter in the
    // library. Slots count from 1 and the array from 0. A missing table or slot ends with null and
    // NOTOOL, and errorKey may be null.
    const int slot = slots ? slots->FindSlot(tNumber) : -1;
    CMillingCutter* cutter = nullptr;
    if (slot >= 1) cutter = m_toolLibrary.Find(slots->m_places[size_t(slot - 1)].toolNumber);
    if (!cutter && errorKey) *errorKey = "NOTOOL";
    return cutter;
}

// Puts the old tool away into the place the new one comes from. m_pCutter is filed as the old
// tool's cutter, so it must not have been changed to the new one yet.
void CMachiningDocument::SwapToolIntoLastSlot(int oldTool, int newTool) {
    if (oldTool == newTool) return;
    SelTool* slots = GetCurrentSelTool();
    if (!slots) return;
    const int s = slots->FindSlot(oldTool);
    if (s < 0) return;
    const int kind = g_nMagazineKind;
    if (kind == 0 || kind == 1) {
        const int last = kind == 0 ? SelTool::kPlaces : SelTool::kManipulatorPlaces;
        // For these two magazine kinds the last slot stands for the spindle: an old tool that is
        // not there is not exchanged, and the new one must come from a slot before it.
        if (s != last) return;
        const int t = slots->FindSlot(newTool);
        if (t < 1 || t > last - 1) return;
        slots->SwapSlots(last, t);
        // Slot 4 is pocket 3 here, because slots count from 1.
        m_pPocket[size_t(t - 1)] = m_pCutter;
    } else if (oldTool >= 1 && oldTool <= kPockets) {
        // Other magazine kinds exchange no slots; the cutter goes back to the pocket of its own
        // tool number.
        m_pPocket[size_t(oldTool - 1)] = m_pCutter;
    }
}

// ---- reference stick ---------------------------------------------------------------------------

double CMachiningDocument::HolderOffset(double& depth) const {
    if (m_stickHolder.kind == 1) return m_stickHolder.length1;
    if (m_stickHolder.kind == 2) {
        // Changes the caller's depth as well as returning a length, so this has to be called
        // before the depth is used for anything else.
        depth += m_stickHolder.depth;
        return m_stickHolder.length2 + 20.0;
    }
    return 0.0;
}

// The result is in the blank's own frame: X, then height, then depth. Depth runs against machine
// Y, which is why c is the placement minus the position.
void CMachiningDocument::ToWorkpieceFrame(const double pos[3], double out[3]) const {
    const double a = m_machine.m_size[0] / 2 + pos[0] - m_dPlaceX;
    const double c = m_dPlaceY - (m_machine.m_size[1] / 2 + pos[1]);
    const double t = m_dPlaceAngle * kRadian;
    out[0] = std::cos(t) * a - std::sin(t) * c + m_workpiece.m_xSize / 2;
    out[1] = m_machine.m_size[2] + pos[2];
    out[2] = std::sin(t) * a + std::cos(t) * c + m_workpiece.m_ySize / 2;
}

int CMachiningDocument::GetRefStickContact(const double pos[3]) const {
    double p[3];
    ToWorkpieceFrame(pos, p);
    // From the spindle height down to the stick's tip. The call also shifts p[2] for a holder of
    // kind 2, in time for the side test below.
    p[1] -= HolderOffset(p[2]) + m_refStick.m_length;
    return m_workpiece.ClassifyProbeSide(p[0], p[1], p[2], m_refStick.m_diameter / 2);
}

void CMachiningDocument::UpdateRefStickContact() {
    const double pos[3] = {m_translator.m_ptCurrent[0], m_translator.m_ptCurrent[1], m_translator.m_ptCurrent[2]};
    const int face = GetRefStickContact(pos);
    // Just the five faces a gauge can lie against move the feeler block; other answers leave it
    // where it is.
    if (face < 1 || face > 5) return;
    double p[3];
    ToWorkpieceFrame(pos, p);
    for (int a = 0; a < 3; ++a) m_feelerBlock.m_position[a] = p[a];
}

int CMachiningDocument::TestRefStickGap(const double pos[3], int face) const {
    const double t = m_feelerBlock.m_thickness, r = m_refStick.m_diameter / 2;
    const double w = m_workpiece.m_xSize, l = m_workpiece.m_ySize;
    // Across u and depth v from the workpiece centre.
    const double a = m_machine.m_size[0] / 2 + pos[0] - m_dPlaceX;
    double c = m_dPlaceY - (m_machine.m_size[1] / 2 + pos[1]);
    // This shifts c for a holder of kind 2, so it must stay ahead of the turn into u and v.
    const double h = m_machine.m_size[2] + pos[2] - HolderOffset(c);
    const double ang = m_dPlaceAngle * kRadian;
    const double u = std::cos(ang) * a - std::sin(ang) * c, v = std::sin(ang) * a + std::cos(ang) * c;
    double limit = 0.0, value = 0.0;
    // Faces 1 and 3 are the two ends in depth, 2 and 4 the two ends across, and 5 is the top. A
    // side's limit is half the blank plus the gauge plus the stick's radius.
    switch (face) {
    case 1: limit = t + l / 2 + r, value = -v; break;
    case 2: limit = t + w / 2 + r, value = u; break;
    case 3: limit = t + l / 2 + r, value = v; break;
    case 4: limit = t + w / 2 + r, value = -u; break;
    case 5: limit = m_workpiece.m_height + t, value = h - m_refStick.m_length; break;
    default: return 3;
    }
    // The value is the stick's distance from the blank's centre (its height over the top): below
    // the limit the gap is narrower than the gauge.
    if (value >= limit + 0.02) return 0;
    // With a blank depth of 100, a gauge of 1 and a radius of 5 the limit is 56: 56.5 returned 0
    // above as too wide, 56.01 gives 1 as a fit, 55.5 gives 2 as slightly too narrow, and 54 gives
    // 3.
    if (std::fabs(value - limit) <= 0.02) return 1;
    if (value > limit - 1) return 2;
    return 3;
}

// ---- checks ------------------------------------------------------------------------------------

bool CMachiningDocument::ClampTestPoint(const double pos[3], double out[3]) const {
    const CMillingCutter* c = m_pCutter;
    // Without a cutter there is no point to test, and CheckClampCrash then reports no crash.
    if (!c) return false;
    // Ball: the ball centre; bull nose: the height of the torus centre; others: the tip.
    if (c->m_type == CMillingCutter::BALL) FixtureFramePoint(pos, c->m_length - c->m_diameter / 2, out);
    else if (c->m_type == CMillingCutter::BULL) FixtureFramePoint(pos, c->m_length - c->m_cornerRadius, out);
    else FixtureFramePoint(pos, c->m_length, out);
    return true;
}

// The zero lies at the blank's centre and the third coordinate points up, unlike ToWorkpieceFrame,
// which starts at a corner and puts height second. The below value is how far under the spindle
// position the point lies.
void CMachiningDocument::FixtureFramePoint(const double pos[3], double below, double out[3]) const {
    const double u = m_machine.m_size[0] / 2 + pos[0] - m_dPlaceX;
    const double v = m_machine.m_size[1] / 2 + pos[1] - m_dPlaceY;
    const double a = -m_dPlaceAngle * kRadian;
    out[0] = std::cos(a) * u - std::sin(a) * v;
    out[1] = std::sin(a) * u + std::cos(a) * v;
    out[2] = m_machine.m_size[2] + pos[2] - below;
}

int CMachiningDocument::CheckClampCrash(const double pos[3]) const {
    // The lathe kinds test their travel only: no worktable stands in the lathe's frame.
    if (IsLatheKind(GetCurrentMachineKind())) return 0;
    double p[3];
    if (!ClampTestPoint(pos, p)) return 0;
    // The cutter is not null here, because ClampTestPoint would have failed without one.
    return m_machine.m_worktable.CheckToolCrash(p, p, m_pCutter->m_type, m_pCutter->m_diameter / 2, m_pCutter->m_cornerRadius);
}

// The answer is the first axis found outside, or null. Its text begins the message, and
// FindMoveRefusal reads the axis from its first letter, so the letters must stay in front.
const char* CMachiningDocument::AxisBeyondTravel(const double pos[3]) const {
    if (LatheGeometryActive()) {
        // The lathe's travel, X and Z only.
        for (int a : {0, 2})
            if (pos[a] > TravelMax(a) + CLathe::kEpsilon || pos[a] < TravelMin(a) - CLathe::kEpsilon)
                return a == 0 ? "X " : "Z ";
        return nullptr;
    }
    if (m_machine.CheckTravelX(pos[0]) != 0) return "X ";
    if (IsMillingKind(GetCurrentMachineKind()) && m_machine.CheckTravelY(pos[1]) != 0) return "Y ";
    if (m_machine.CheckTravelZ(pos[2]) != 0) return "Z ";
    return nullptr;
}

bool CMachiningDocument::RefuseBeyondTravel(const double pos[3]) {
    const char* axis = AxisBeyondTravel(pos);
    if (axis) PostReport({axis + Text("TOOL", "OVERTRAVEL"), 0});
    return axis != nullptr;
}

// Describes a refusal without posting it. In the lathe geometry it also sets or clears the
// over-travel flag, although the method is const.
bool CMachiningDocument::FindMoveRefusal(const double pos[3], MoveRefusal& refusal) const {
    const int kind = GetCurrentMachineKind();
    const bool milling = IsMillingKind(kind);
    const char* axis = AxisBeyondTravel(pos);
    // The HNC-21T keeps its own over-travel flag.
    if (LatheGeometryActive()) (kind == 8 ? g_HncOverTravel : g_OverTravel) = axis ? 1 : 0;
    if (axis) {
        const int a = axis[0] == 'X' ? 0 : axis[0] == 'Y' ? 1 : 2;
        // The position is known to be outside, so what is not below the minimum is above the
        // maximum. The tolerance must match the one in AxisBeyondTravel.
        const int side = pos[a] < TravelMin(a) - CLathe::kEpsilon ? -1 : 1;
        refusal = {axis + Text("TOOL", "OVERTRAVEL"), 0, a, side};
        return true;
    }
    // The table tests below belong to milling; the other kinds are done once their travel is fine.
    if (!milling) return false;
    if (m_pCutter) {
        // The cutter's tip is its length below the position.
        if (!m_machine.IsBelowTableBottom(pos[2] - m_pCutter->m_length)) return false;
        refusal = {Text("TOOL", "CRASHWORKBENCH"), 2};
        return true;
    }
    if (!m_machine.IsBelowTableBottom(pos[2] - m_workpiece.m_height)) return false;
    refusal = {Text("TOOL", "CRASHWORKPIECE"), 2};
    return true;
}

// Judges each axis by itself, where AxisBeyondTravel stops at the first: 1 is past the maximum, -1
// past the minimum and 0 inside. Y keeps its old mark for kinds that do not mill.
void CMachiningDocument::NoteOverTravel(const double pos[3]) {
    const bool milling = IsMillingKind(GetCurrentMachineKind());
    for (int a = 0; a < 3; ++a) {
        if (a == 1 && !milling) continue;
        const double p = pos[a];
        m_overTravel[size_t(a)] = p > TravelMax(a) + CLathe::kEpsilon ? 1 : p < TravelMin(a) - CLathe::kEpsilon ? -1 : 0;
    }
}

int CMachiningDocument::CheckTravelAndTable(const double pos[3]) {
    // Noted before the refusal is looked for, so a position back inside the travel clears the
    // marks.
    NoteOverTravel(pos);
    MoveRefusal refusal;
    if (!FindMoveRefusal(pos, refusal)) return 0;
    PostReport(refusal);
    return 1;
}

// ---- lathe geometry -----------------------------------------------------------------------------

void CMachiningDocument::SetUpHnc21tLathe() {
    LatheGeometry g;
    g.stroke[0] = g.modelStroke[0] = 360.0;
    g.stroke[1] = g.modelStroke[1] = 800.0;
    g.displayOrigin[0] = 270.0;
    g.displayOrigin[1] = 600.0;
    const double minimum[2] = {-270.0, -600.0}, maximum[2] = {90.0, 200.0};
    for (int a = 0; a < 2; ++a) {
        // Moves the limits so that travel starts at zero: X runs from -270 + 270 = 0 to 90 + 270 =
        // 360 and Z from 0 to 800, the same as the strokes.
        g.travelMin[a] = minimum[a] + g.displayOrigin[a];
        g.travelMax[a] = maximum[a] + g.displayOrigin[a];
        g.reference[a] = g.displayOrigin[a];
    }
    g.further = {50.0 + g.displayOrigin[0], 0.0, 50.0 + g.displayOrigin[1]};
    const double r1 = kt::Rand(), r2 = kt::Rand();
    const double scale = double(kt::kRandMax);
    // The tool starts at a slightly different place each time: X is 230 and Z is 510, each give or
    // take 5.
    g.tool = {g.reference[0] - 40.0 + 10.0 * (r1 / scale - 0.5), 0.0, g.reference[1] - 90.0 + 10.0 * (r2 / scale - 0.5)};
    g.previousTool = g.tool;
    g.workOrigin = {300.0, 0.0, 380.0};
    m_lathe = g;
    m_hasLathe = true;
    // The set-up is the lathe's start: its tool stands where the set-up put it.
    if (m_toolInLathe) {
        // When the lathe's values are already the live ones they must be replaced here as well;
        // otherwise the next change of kind would save the old position over the new set-up.
        m_translator.m_ptCurrent = g.tool;
        m_translator.m_ptPrevious = g.previousTool;
        m_vWorkOrigin = g.workOrigin;
    }
    TakeFrameOfCurrentKind();
    SetToolOffsetVector(g.workOrigin[0], 0.0, g.workOrigin[2]);
}

// Both are needed: a lathe kind without the set-up goes on using the machine's own travel and
// position.
bool CMachiningDocument::LatheGeometryActive() const { return m_hasLathe && IsLatheKind(GetCurrentMachineKind()); }

double CMachiningDocument::TravelMin(int axis) const {
    // The lathe's pair holds X and Z, so axis 2 reads entry 1. Y comes from the machine in either
    // case.
    if (axis != 1 && LatheGeometryActive()) return m_lathe.travelMin[axis == 0 ? 0 : 1];
    return m_machine.m_travelMin[axis];
}

double CMachiningDocument::TravelMax(int axis) const {
    if (axis != 1 && LatheGeometryActive()) return m_lathe.travelMax[axis == 0 ? 0 : 1];
    return m_machine.m_travelMax[axis];
}

void CMachiningDocument::TakeFrameOfCurrentKind() {
    const bool lathe = LatheGeometryActive();
    // Nothing to do while the frame already fits the kind, so callers may ask as often as they
    // like.
    if (lathe == m_toolInLathe) return;
    auto& tr = m_translator;
    if (lathe) {
        // The outgoing values are saved before the incoming ones are written over them; the other
        // branch does the same the other way round.
        m_otherTool = tr.m_ptCurrent, m_otherPrevious = tr.m_ptPrevious, m_otherWorkOrigin = m_vWorkOrigin;
        tr.m_ptCurrent = m_lathe.tool, tr.m_ptPrevious = m_lathe.previousTool, m_vWorkOrigin = m_lathe.workOrigin;
    } else {
        m_lathe.tool = tr.m_ptCurrent, m_lathe.previousTool = tr.m_ptPrevious, m_lathe.workOrigin = m_vWorkOrigin;
        tr.m_ptCurrent = m_otherTool, tr.m_ptPrevious = m_otherPrevious, m_vWorkOrigin = m_otherWorkOrigin;
    }
    m_toolInLathe = lathe;
    // The kind's controller shows where this frame's tool stands: what it showed last may come
    // from the other frame, and the next jog would jump to here.
    ShowToolOnController();
}

void CMachiningDocument::ShowToolOnController() {
    if (IMachiningController* panel = GetMachiningController(ControllerWindowOfKind(GetCurrentMachineKind()))) {
        const auto& tool = m_translator.m_ptCurrent;
        const double x = tool[0] - GetWorkX(), y = tool[1] - GetWorkY(), z = tool[2] - GetWorkZ();
        panel->SetMachinePosition(tool[0], tool[1], tool[2]);
        panel->SetCurrentPosition(x, y, z);
        panel->SetWorkPosition(x, y, z);
    }
}

void CMachiningDocument::TakeSpindleToolNumber() {
    if (!g_pStateParams || !IsMillingKind(GetCurrentMachineKind())) return;
    const SelTool* slots = GetCurrentSelTool();
    // The last place of the table stands for the spindle.
    const int spindle = SelTool::PlaceCount() - 1;
    if (!slots || spindle < 0 || spindle >= int(slots->m_places.size())) return;
    const int t = slots->m_places[size_t(spindle)].tNumber;
    // A number outside 1 to kPlaces leaves the current tool as it was.
    if (t >= 1 && t <= SelTool::kPlaces) g_pStateParams->SetCurrentTool(uint8_t(t));
}

void CMachiningDocument::Warn(const std::string& text) { AddOutputWarning(text, 1, 0); }

void CMachiningDocument::PostReport(const MoveRefusal& refusal) {
    AddOutputError(refusal.text, 1, refusal.level);
    // A program's move past the travel end was refused before the tool went there: the
    // controller shows its alarm, and the axis stands inside its travel, so RESET clears it.
    if (refusal.axis < 0) return;
    if (IRunHub* hub = RunHub()) {
        hub->OverTravel(refusal.axis, refusal.side);
        hub->OverTravel(refusal.axis, 0);
    }
}

// ---- machine parameters ------------------------------------------------------------------------

void ControllerToSettings(const CStateParams& state, MachiningSettings& s) {
    s.doorCheck = state.m_closeDoorRequired;
    // The field names differ on the two sides: changeCloseUp carries the coolant setting and
    // display the spindle one. SettingsToController has to keep the same pairs, or the values
    // would change places on a round trip.
    s.changeCloseUp = state.m_settings.coolantOffInToolChange;
    s.display = state.m_settings.spindleOffInToolChange;
    // 0 is the file's value until the dialog stores one (its slider starts at 1): the document's
    // own speed stays, or every tool change would run at the slowest pace from the first start.
    if (state.m_settings.toolChangeSpeed > 0) s.toolChangeSpeed = state.m_settings.toolChangeSpeed;
    s.controller1 = state.m_controlTip;
    s.controller2 = state.m_singleInstance;
    s.magazineMode = state.m_toolChangerType;
}

void SettingsToController(const MachiningSettings& s, CStateParams& state) {
    state.m_closeDoorRequired = s.doorCheck;
    state.m_settings.coolantOffInToolChange = s.changeCloseUp;
    state.m_settings.spindleOffInToolChange = s.display;
    // 14 is stored as 10 and -1 as 0; ControllerToSettings reads a stored 0 as no speed chosen.
    state.m_settings.toolChangeSpeed = std::clamp(s.toolChangeSpeed, 0, 10);
    state.m_controlTip = s.controller1;
    state.m_singleInstance = s.controller2;
    // Any mode but 1 is stored as 0.
    state.m_toolChangerType = s.magazineMode == 1 ? 1 : 0;
}

void ControllerToDisplay(const CStateParams& state, DisplaySettings& d) {
    const ControllerSettings& s = state.m_settings;
    using C = ControllerSettings;
    // The output list holds four colours at 0 to 3, the deductions from 4, the full mark at 10 and
    // the buffer size at 11. DisplayToController reads the same places.
    d.output = {int(s.colours[C::COLOUR_MONITOR]), int(s.colours[C::COLOUR_MESSAGE]), int(s.colours[C::COLOUR_WARNING]),
                int(s.colours[C::COLOUR_ERROR])};
    std::copy(s.deductions.begin(), s.deductions.end(), d.output.begin() + 4);
    d.output[10] = s.fullMark;
    d.output[11] = s.bufferSize;
    std::memcpy(d.toolColours, g_ToolColourTable, sizeof d.toolColours);
    d.g00Dashed = state.m_g00Dashed;
}

void DisplayToController(const DisplaySettings& d, CStateParams& state) {
    ControllerSettings& s = state.m_settings;
    using C = ControllerSettings;
    s.colours[C::COLOUR_MONITOR] = unsigned(d.output[0]);
    s.colours[C::COLOUR_MESSAGE] = unsigned(d.output[1]);
    s.colours[C::COLOUR_WARNING] = unsigned(d.output[2]);
    s.colours[C::COLOUR_ERROR] = unsigned(d.output[3]);
    // Numbers typed out of range are taken as the file would give them back.
    for (size_t i = 0; i < s.deductions.size(); ++i)
        s.deductions[i] = C::DeductionRule(d.output[4 + i], i < C::ERROR_COMM ? 2 : 3);
    s.fullMark = C::FullMarkRule(d.output[10]);
    s.bufferSize = C::BufferSizeRule(d.output[11]);
    std::memcpy(g_ToolColourTable, d.toolColours, sizeof d.toolColours);
    // Copies from the global table, so the new colours must already be in it.
    KeepToolColours(state);
    state.m_g00Dashed = d.g00Dashed;
}

void KeepToolColours(CStateParams& state) {
    // With this mark set, the stored colours count even where they equal the defaults.
    state.m_settings.toolColoursChosen = 1;
    for (size_t t = 0; t < size_t(ControllerSettings::kTools); ++t) {
        std::copy(g_ToolColourTable[t][0], g_ToolColourTable[t][0] + 4, state.m_settings.traceColours[t].begin());
        std::copy(g_ToolColourTable[t][1], g_ToolColourTable[t][1] + 4, state.m_settings.machiningColours[t].begin());
    }
}

void TakeStoredToolColours(const CStateParams& state) {
    const ControllerSettings& s = state.m_settings;
    const bool all = s.toolColoursChosen != 0;
    for (size_t t = 0; t < size_t(ControllerSettings::kTools); ++t) {
        // Without the mark a colour equal to the stored default is taken as not chosen, and the
        // table keeps what SetDefaultToolColours put there. A colour that differs is used either
        // way.
        if (all || s.traceColours[t] != ControllerSettings::kTraceColour)
            std::copy(s.traceColours[t].begin(), s.traceColours[t].end(), g_ToolColourTable[t][0]);
        if (all || s.machiningColours[t] != ControllerSettings::kMachiningColour)
            std::copy(s.machiningColours[t].begin(), s.machiningColours[t].end(), g_ToolColourTable[t][1]);
    }
}

void CMachiningDocument::FollowControllerSettings() {
    if (!g_pStateParams) return;
    ControllerToSettings(*g_pStateParams, m_settings);
    TakeStoredToolColours(*g_pStateParams);
    // The global follows the document's setting, which has just been read from the controller.
    g_nMagazineKind = m_settings.magazineMode;
}

void CMachiningDocument::ApplyMachineSettings(const MachiningSettings& values) {
    // The old values are needed below to see whether the magazine has changed.
    const MachiningSettings before = m_settings;
    m_settings = values;
    if (values.magazineMode != before.magazineMode) {
        g_nMagazineKind = values.magazineMode;
        if (g_pStateParams) g_pStateParams->SetCurrentTool(values.magazineMode == 0 ? 25 : 13);
        if (SelTool* slots = GetCurrentSelTool()) slots->InitSlots();
        // The new magazine starts with freshly set slots, so the cutter from the old one does not
        // stay in the spindle.
        m_pCutter = nullptr;
    }
    m_machine.SetMachineSize(m_machine.m_machineSizeIndex);
    // Against the grid there is: the same quality keeps the cut, another one is a new grid.
    if (values.workpieceQuality != m_workpiece.GridQuality() && values.workpieceQuality >= 1 && values.workpieceQuality <= 3)
        m_workpiece.SetQuality(values.workpieceQuality);
    // The feed override counts as 1 when there is no controller state.
    g_PointsPerFrame = PointsPerFrameFor(values.simulationSpeed, g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0);
    m_translator.m_ptPrevious = m_translator.m_ptCurrent;
    // The tool goes back to its start before the compile, so the program is translated from there.
    m_translator.m_ptCurrent = {-m_machine.m_size[0] / 2, -m_machine.m_size[1] / 2, m_machine.m_reference[2] - 100.0};
    // The result is not looked at: during a run the compile returns 0 at once and the points being
    // played stay.
    CompileProgram();
    RequestFrame();
    if (g_pStateParams) g_pStateParams->WriteControllerConfig();
}

// Starts the cycle time afresh instead of adding to it, and resets the coolant spray even without
// a controller state.
void CMachiningDocument::AccumulateCycleTime() {
    if (g_pStateParams) g_pStateParams->RestartCycleTime();
    ResetCoolantSpray();
}
