// The MDA text of the SINUMERIK panel, executed line by line on the run thread: each line is read
// by the MDA word reader, its tool change, feed, spindle and coolant take effect, and its motion
// moves the machine in small straight steps, a frame each, with every crash check.
#include "machining/run/LumoMDIParseCode.h"
#include "machining/run/ProgramRun.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "models3d/SelTool.h"
#include "nc/NcTexts.h"
#include "nc/SiemensGeometry.h"
#include "platform/TextFormat.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>

namespace {

using Vec3 = CMachiningDocument::Vec3;
// A chord list longer than this is refused as the translator refuses its arcs.
constexpr size_t kMaxArcPoints = 5000;

std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
int CurrentTool() { return g_pStateParams ? int(g_pStateParams->m_currentTool.load()) : 0; }
int CurrentEdge() { return g_pStateParams ? int(g_pStateParams->m_currentEdge.load()) : 0; }
double RandomTurn() {
    thread_local unsigned seed = 4321u;
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 16) & 0x7fff) / 1000.0;
}
std::string Trim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// The plane's first and second axes (0 X, 1 Y, 2 Z).
void PlaneAxes(int plane, int& u, int& v) {
    u = plane == 18 ? 2 : plane == 19 ? 1 : 0;
    v = plane == 18 ? 0 : plane == 19 ? 2 : 1;
}

// A feed move at an F of 0 or below that the text wrote never reaches its end: refused as a
// program refuses it (""; no refusal). A text that writes no F keeps the control's feed.
std::string FeedRefusal(const CLumoMDIParseCode& p, int line) {
    const int m = p.m_nMotion;
    if ((m != 1 && m != 2 && m != 3 && m != 5) || !p.HasFeed() || p.m_dFeed > 0) return {};
    int u = 0, v = 1;
    PlaneAxes(p.m_nPlane, u, v);
    const double centre[3] = {p.m_dI, p.m_dJ, p.m_dK};
    const bool circle =
        (m == 2 || m == 3) && (p.HasAR() || std::fabs(centre[u]) > 1e-9 || std::fabs(centre[v]) > 1e-9);
    if (!p.m_bHasX && !p.m_bHasY && !p.m_bHasZ && !circle) return {};
    return kt::FormatText(NcText("LUMOCLFCommandSiemens", "FEEDNOTPOSITIVE"), {line, p.m_dFeed});
}

}  // namespace

int ExecuteMdiText(const std::string& text, std::function<void(int)> done) {
    CProgramRun* run = GetProgramRun();
    return run ? run->ExecuteMdiText(text, std::move(done)) : 0;
}

int CProgramRun::ExecuteMdiText(const std::string& text, std::function<void(int)> done) {
    return QueueManual([this, text, done = std::move(done)] {
        const int result = ExecuteMdiTextNow(text);
        if (done) m_window.Post([done, result] { done(result); });
    });
}

void CProgramRun::PostBox(const std::string& text, int level, bool warning) {
    m_window.Post([this, text, level, warning] {
        if (warning) AddOutputWarning(text, 1, level);
        else AddOutputError(text, 1, level);
        m_doc.ReportRunMessage(text, false, true);
    });
}

bool CProgramRun::MdiStopRequested() {
    if (Stopping()) return true;
    // The panel's RESET during a manual motion.
    return g_pStateParams && g_pStateParams->m_resetRequest.exchange(0) != 0;
}

int CProgramRun::ExecuteMdiTextNow(const std::string& whole) {
    const std::string text = Trim(whole);
    if (text.empty()) return 1;
    CLumoMDIParseCode parser;
    size_t begin = 0;
    // Lines count from the editor's first line, blank ones before the text included.
    const auto first = whole.begin() + std::ptrdiff_t(whole.find_first_not_of(" \t\r\n"));
    int number = int(std::count(whole.begin(), first, '\n'));
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size() - 1;
        const std::string line = text.substr(begin, end - begin + 1);
        begin = end + 1;
        ++number;
        if (!parser.ParseLine(line)) {
            PostBox(parser.Error(), 1, false);
            return 0;
        }
        if (const std::string refusal = FeedRefusal(parser, number); !refusal.empty()) {
            PostBox(refusal, 1, false);
            return 0;
        }
        if (!MdiToolChange(parser)) return 0;
        // F as written: a feed of 0.5 is as valid here as in a program.
        if (parser.HasFeed() && parser.m_dFeed >= 0 && g_pStateParams)
            g_pStateParams->m_programmedFeed = float(parser.m_dFeed);
        MdiSpindleAndCoolant(parser);
        // A crash ends the text: the next line would start from where the crash left the tool.
        if (!MdiMotion(parser, number)) return 0;
        if (parser.m_nG158 == 158 && g_pStateParams)
            for (int a = 0; a < 3; ++a) g_pStateParams->SetGlobalWorkOffset(a, parser.m_dProgOffset[a]);
        PushManualPositions({});
        if (MdiStopRequested()) return 0;
    }
    Frame();
    return 1;
}

int CProgramRun::MdiToolChange(CLumoMDIParseCode& p) {
    if (p.m_nTool == CurrentTool() && p.m_nEdge == CurrentEdge()) return 1;
    auto setEdge = [&p] {
        if (g_pStateParams) g_pStateParams->m_currentEdge = p.m_nEdge;
    };
    if (p.m_nMCode != 6) {
        setEdge();
        return 1;
    }
    if (p.m_nTool < 1 || p.m_nTool > 25) {
        PostBox(Text("LumoMDIParseDecode", "ERRTOOLNO"), 1, false);
        return 1;
    }
    SelTool* slots = GetCurrentSelTool();
    const int slot = slots ? slots->FindSlot(p.m_nTool) : -1;
    if (slot < 0) {
        PostBox(kt::FormatText(Text("LumoMDIParseDecode", "ERRNOTOOL"), {p.m_nTool}), 1, false);
        return 1;
    }
    if (slot == SelTool::kPlaces) {
        PostBox(kt::FormatText(Text("LumoMDIParseDecode", "ERRTOOLREADY"), {p.m_nTool}), 1, false);
        setEdge();
        return 1;
    }
    // A place without a library tool: a program run stops at that T number, so MDA refuses it
    // before anything moves, and the spindle and the T read-out keep the tool they had.
    bool missing = false;
    if (!m_doc.LatheGeometryActive()) {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        missing = !m_doc.FindCutterByTNumber(p.m_nTool);
    }
    if (missing) {
        PostBox(kt::FormatText(Text("TOOL", "NOTOOL"), {p.m_nTool}), 1, false);
        return 0;
    }
    // Up to the tool-change height first.
    auto& tr = m_doc.m_translator;
    const CLathe& m = m_doc.m_machine;
    const double dz = m.m_magazine[2] + m.m_offset[2] - tr.m_ptCurrent[2];
    const int n = std::max(5, int(std::fabs(dz) / 15));
    const Vec3 before = tr.m_ptCurrent;
    for (int k = 0; k < n && !Stopping(); ++k) {
        {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            tr.m_ptPrevious = tr.m_ptCurrent;
            tr.m_ptCurrent[2] += dz / n;
        }
        if (std::fabs(dz / n) >= 0.0001) m_window.MachineSound(1);
        PushManualPositions({});
        Frame();
    }
    {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        tr.m_ptPrevious = before;
    }
    m_window.MachineSound(0);
    const int old = CurrentTool();
    AnimateToolChange(old, p.m_nTool);
    {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        if (g_pStateParams) g_pStateParams->SetCurrentTool(uint8_t(p.m_nTool));
        m_doc.SwapToolIntoLastSlot(old, p.m_nTool);
        m_doc.m_pCutter = m_doc.FindCutterByTNumber(p.m_nTool);
    }
    setEdge();
    Frame();
    return 1;
}

void CProgramRun::MdiSpindleAndCoolant(const CLumoMDIParseCode& p) {
    const int m = p.m_nMCode;
    if (m == 7 || m == 8 || m == 9) {
        if (g_pStateParams) g_pStateParams->m_coolantOn = m == 9 ? 0 : 1;
        m_window.Post([this, m] { m_doc.SetCoolantMode(m); });
        return;
    }
    // S is modal: a line without an M word starts the spindle only with its own S word.
    const bool start = m == 3 || m == 6 || (m < 0 && p.m_bHasS);
    if (m != 5 && (p.m_nSpeed <= 0 || (m != 4 && !start))) return;
    int state = 1;
    if (m == 5) state = 0;
    else if (m == 4) state = 2;
    if (g_pStateParams) {
        g_pStateParams->m_spindleSpeed = state == 0 ? 0.0 : double(p.m_nSpeed);
        g_pStateParams->m_programmedSpeed = state == 0 ? 0.0f : float(p.m_nSpeed);
    }
    g_SpindleState = state;
    SetSpindle(state);
    // The SINUMERIK panel's spindle keys follow the M word: lamps, PLC signals, lab direction.
    if (m == 3 || m == 4 || m == 5)
        m_window.Post([this, state] {
            IRunHub* hub = m_doc.RunHub();
            if (hub && GetCurrentMachineKind() == 1) hub->SpindleFromProgram(state);
        });
    Frame();
}

int CProgramRun::MdiMotion(CLumoMDIParseCode& p, int line) {
    auto& tr = m_doc.m_translator;
    double length[3] = {0, 0, 0};
    if (p.m_nEdge >= 1 && p.m_nEdge <= 9 && g_pStateParams) {
        std::string message;
        // The look-ups take the edge D itself, as the translator's and the machine page's do:
        // D - 1 here gave D1 no lengths and D2 those of D1.
        g_pStateParams->GetToolLength1(p.m_nTool, p.m_nEdge, length[2], message);
        g_pStateParams->GetToolLength2(p.m_nTool, p.m_nEdge, length[1], message);
        g_pStateParams->GetToolLength3(p.m_nTool, p.m_nEdge, length[0], message);
    }
    if (p.m_nG158 == 158) {
        p.m_dProgOffset[0] = p.m_bHasX ? p.m_dX : 0;
        p.m_dProgOffset[1] = p.m_bHasY ? p.m_dY : 0;
        p.m_dProgOffset[2] = p.m_bHasZ ? p.m_dZ : 0;
        return 1;
    }
    if ((p.m_nCoordSys >= 54 && p.m_nCoordSys <= 57) || p.m_nCoordSys == 500) {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.SelectWorkOrigin(p.m_nCoordSys);
    }
    // The line's values are converted on a copy: the reader keeps what was programmed.
    const Vec3 tool = tr.m_ptCurrent;
    const double programmed[3] = {p.m_dX, p.m_dY, p.m_dZ};
    const bool has[3] = {p.m_bHasX != 0, p.m_bHasY != 0, p.m_bHasZ != 0};
    const double work[3] = {m_doc.GetWorkX(), m_doc.GetWorkY(), m_doc.GetWorkZ()};
    Vec3 target = tool;
    for (int a = 0; a < 3; ++a) {
        if (!has[a]) continue;
        if (p.m_nDistMode == 91) target[size_t(a)] = programmed[a] + tool[size_t(a)] + length[a];
        else target[size_t(a)] = programmed[a] + (p.m_nCoordSys == 53 ? 0.0 : work[a]) + length[a];
    }
    if (m_doc.CheckClampCrash(target.data())) {
        PostBox(Text("TOOL", "CRASH"), 2, false);
        return 0;
    }
    if (m_doc.CheckTravelAndTable(target.data())) return 0;
    const int motion = p.m_nMotion;
    if (motion == 2 || motion == 3 || motion == 5) {
        if (!MdiArc(p, tool, target, line)) return 0;
    } else if (!MdiMoveStep(tool, target, motion)) {
        return 0;
    }
    PushManualPositions({});
    Frame();
    if (motion == 74 || motion == 75) {
        Vec3 to = tr.m_ptCurrent;
        const CLathe& m = m_doc.m_machine;
        for (int a = 0; a < 3; ++a) {
            if (!has[a]) continue;
            if (motion == 74 && g_pStateParams) g_pStateParams->SetGlobalWorkOffset(a, 0.0);
            // The fixed point of G75 is the machine's reference point here.
            to[size_t(a)] = motion == 74 ? 0.0 : m.m_reference[a];
        }
        if (!MdiMoveStep(tr.m_ptCurrent, to, motion)) return 0;
        if (motion == 74)
            for (int a = 0; a < 3; ++a)
                if (has[a])
                    m_window.Post([this, a] {
                        m_doc.m_referenced[size_t(a)] = 1;
                        if (IRunHub* hub = m_doc.RunHub()) hub->AxisReferenced(a);
                    });
        p.m_nCoordSys = 500;
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.SelectWorkOrigin(500);
    }
    {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        SetTableShiftTo(tr.m_ptCurrent[0], tr.m_ptCurrent[1]);
    }
    PushManualPositions({});
    Frame();
    m_window.MachineSound(0);
    return 1;
}

int CProgramRun::MdiArc(CLumoMDIParseCode& p, const Vec3& start, const Vec3& end, int line) {
    auto& tr = m_doc.m_translator;
    // The plane's axes (u, v).
    int u = 0, v = 1;
    PlaneAxes(p.m_nPlane, u, v);
    const bool endGiven = (u == 0 ? p.m_bHasX : u == 1 ? p.m_bHasY : p.m_bHasZ) ||
                          (v == 0 ? p.m_bHasX : v == 1 ? p.m_bHasY : p.m_bHasZ);
    // What a program refuses is refused here too, before the tool moves.
    auto refuse = [this](const std::string& text) {
        PostBox(text, 1, false);
        return 0;
    };
    double centre[3] = {p.m_dI, p.m_dJ, p.m_dK};
    int direction = p.m_nMotion;
    Vec3 e = end;
    if (direction == 5) {
        const double given[3] = {p.m_dIX, p.m_dJY, p.m_dKZ};
        double mid[3];
        for (int a = 0; a < 3; ++a) {
            const bool set = CLumoMDIParseCode::HasPoint(given[a]);
            // An absolute intermediate point is taken in work coordinates like the end point.
            const double origin = p.m_nDistMode == 91 ? start[size_t(a)] : (a == 0 ? m_doc.GetWorkX() : a == 1 ? m_doc.GetWorkY() : m_doc.GetWorkZ());
            mid[a] = set ? given[a] + origin : start[size_t(a)];
        }
        double cu = 0, cv = 0, r = 0;
        direction = tr.CircleThroughThreePoints(start[size_t(u)], start[size_t(v)], e[size_t(u)], e[size_t(v)], mid[u], mid[v], cu, cv, r);
        if (direction == 0) return MdiMoveStep(start, e, 1);
        centre[u] = cu - start[size_t(u)], centre[v] = cv - start[size_t(v)];
        p.m_nMotion = direction;
        p.m_dCR = CLumoMDIParseCode::kUnset;
    } else if (p.HasAR()) {
        const double ar = p.m_dAR;
        if (!(ar >= (endGiven ? siemens::kMinChordAngle : 0.0) && ar <= siemens::kMaxOpeningAngle))
            return refuse(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARANGLEERR"), {line, ar}));
        double cu = 0, cv = 0;
        if (!endGiven) {
            // Without its end the arc turns the start about its centre I, J, K by AR, as in a
            // program: the chords by that centre then reach the end, whatever the angle.
            double eu = 0, ev = 0, radius = 0;
            if (siemens::ArcEndFromAngle(start[size_t(u)], start[size_t(v)], start[size_t(u)] + centre[u],
                                         start[size_t(v)] + centre[v], ar, direction, eu, ev, radius))
                e[size_t(u)] = eu, e[size_t(v)] = ev;
        } else if (tr.ArcCentreFromAngle(start[size_t(u)], start[size_t(v)], e[size_t(u)], e[size_t(v)], p.m_dAR,
                                         direction, cu, cv)) {
            centre[u] = cu - start[size_t(u)], centre[v] = cv - start[size_t(v)];
        } else {
            centre[u] = centre[v] = 0;
        }
        p.m_dCR = CLumoMDIParseCode::kUnset;
    } else if (endGiven) {
        const double du = e[size_t(u)] - start[size_t(u)], dv = e[size_t(v)] - start[size_t(v)];
        if (p.HasCR()) {
            // Short of half the chord no circle reaches the end: the tool would not move at all.
            if (std::hypot(du, dv) / 2 - std::fabs(p.m_dCR) > CLumoCLFCommand::kArcRadiusTolerance)
                return refuse(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCRADIUSERR"), {line, p.m_dCR}));
            // The centre as a program takes it, so that a half circle (CR half the chord) is cut.
            const double tolU = p.m_nPlane == 19 ? 1e-6 : 0.00001;
            const double tolV = p.m_nPlane == 18 ? 1e-6 : p.m_nPlane == 19 ? 0.00001 : 1e-7;
            double cu = 0, cv = 0;
            if (siemens::CentreFromRadius(p.m_dCR, direction, start[size_t(u)], start[size_t(v)], e[size_t(u)],
                                          e[size_t(v)], tolU, tolV, cu, cv, false)) {
                centre[u] = cu - start[size_t(u)], centre[v] = cv - start[size_t(v)];
                p.m_dCR = CLumoMDIParseCode::kUnset;
            }
        } else if (std::fabs(centre[u]) <= 1e-9 && std::fabs(centre[v]) <= 1e-9) {
            // Without a centre the chords would circle the start.
            return refuse(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCNOCENTRE"), {line}));
        } else {
            // An end off the start's circle would be reached by a jump onto another circle.
            const double startRadius = std::hypot(centre[u], centre[v]);
            const double endRadius = std::hypot(du - centre[u], dv - centre[v]);
            if (std::fabs(endRadius - startRadius) > CLumoCLFCommand::kArcEndTolerance)
                return refuse(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCENDERR"),
                                             {line, endRadius, startRadius}));
        }
    }
    std::vector<CLumoCLFCommand::Point3> points;
    const CLumoCLFCommand::Point3 s = {start[0], start[1], start[2]};
    if (p.HasCR()) {
        if (p.m_nPlane == 18) tr.RadiusArcPointListZX(p.m_dCR, direction, s, e[0], e[1], e[2], points);
        else if (p.m_nPlane == 19) tr.RadiusArcPointListYZ(p.m_dCR, direction, s, e[0], e[1], e[2], points);
        else tr.RadiusArcPointListXY(p.m_dCR, direction, s, e[0], e[1], e[2], points);
    } else if (p.m_nPlane == 18) {
        tr.ArcPointListZX(direction, s, e[0], e[1], e[2], centre[2], centre[0], points);
    } else if (p.m_nPlane == 19) {
        tr.ArcPointListYZ(direction, s, e[0], e[1], e[2], centre[1], centre[2], points);
    } else {
        tr.ArcPointListXY(direction, s, e[0], e[1], e[2], centre[0], centre[1], points);
    }
    if (points.size() > kMaxArcPoints) points.resize(kMaxArcPoints);
    Vec3 from = start;
    for (const auto& q : points) {
        const Vec3 to = {q[0], q[1], q[2]};
        if (!MdiMoveStep(from, to, direction)) return 0;
        from = to;
    }
    return 1;
}

int CProgramRun::MdiMoveStep(const Vec3& from, const Vec3& to, int code) {
    const int q = std::clamp(m_doc.Settings().pathQuality, 1, 5);
    const double stepLength = code == 1 ? 5.0 / q : 30.0 / q;
    const double d = std::hypot(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
    const int n = stepLength > d ? 1 : int(d / stepLength);
    auto& tr = m_doc.m_translator;
    m_window.MachineSound(1);
    for (int i = 1; i <= n; ++i) {
        if (MdiStopRequested()) {
            m_window.MachineSound(0);
            return 0;
        }
        Vec3 p;
        for (int a = 0; a < 3; ++a) p[size_t(a)] = from[size_t(a)] + (to[size_t(a)] - from[size_t(a)]) * i / n;
        auto stopHere = [this] {
            PushManualPositions({});
            m_window.MachineSound(0);
            Frame();
            return 0;
        };
        if (m_doc.CheckClampCrash(p.data())) {
            PostBox(Text("TOOL", "CRASH"), 2, false);
            return stopHere();
        }
        if (m_doc.CheckTravelAndTable(p.data())) return stopHere();
        if (g_SpindleState.load() != 0) TurnSpindle(RandomTurn());
        g_MaterialCutFlag = 0;
        {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            tr.m_ptPrevious = tr.m_ptCurrent;
            tr.m_ptCurrent = p;
            CutSegment(tr.m_ptPrevious, tr.m_ptCurrent);
            SetTableShiftTo(p[0], p[1]);
        }
        if (g_MaterialCutFlag.load()) {
            g_WorkpieceChanged = 1;
            if (g_SpindleState.load() == 0) {
                {
                    std::lock_guard<std::mutex> lock(m_sceneLock);
                    tr.m_ptCurrent = tr.m_ptPrevious;
                    SetTableShiftTo(tr.m_ptCurrent[0], tr.m_ptCurrent[1]);
                }
                PostOutputError("CRASHSPDLNOSTART", 2, true, false);
                return stopHere();
            }
            m_window.Post([this] { m_doc.RestartChips(); });
        }
        PushManualPositions({to[0] - p[0], to[1] - p[1], to[2] - p[2]});
        Frame();
    }
    return 1;
}
