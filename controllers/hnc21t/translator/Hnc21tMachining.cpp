/*
 * Turns an HNC-21T lathe program into the tool path points shared by all machine kinds, and
 * answers the program run's questions while those points are played. RegisterHnc21tMachining hooks
 * five functions in under MACHINE_HNC21T. Compiling fills the document's store with converted
 * points; each played point is converted back and handed to the HNC-21T state. Pace, options and
 * feed override are read from that same state at the moment of the call, so an override changed
 * during a run counts from the next call.
 */
#include "controllers/hnc21t/translator/Hnc21tMachining.h"

#include "common/AppGlobals.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "state/StateParams.h"

namespace {

using Point = CLumoCLFCommand_HNC21T::point;

// The translator marks the blocks of an M30 or M02 line with -100 - line; the store keeps the line.
int32_t PlainLine(int32_t line) { return line <= -100 ? -100 - line : line; }

}  // namespace

ToolPathPoint ToToolPathPoint(const Point& p, const double workOrigin[3], int edge) {
    ToolPathPoint t;
    t.m_dX = p.m_x;
    t.m_dY = 0.0;
    t.m_dZ = p.m_z;
    t.feed = t.m_fFeed = p.m_fFeed;
    t.speed = t.m_fSpeed = p.m_fSpeed;
    t.tool = p.m_cTool;
    t.m_nTool = p.m_cTool;
    t.m_nEdge = int8_t(edge);
    t.m_dDwell = p.m_fDwell;
    t.m_fThreadLead = p.m_fLead;
    t.m_nNonModal = p.m_cNonModalG;
    t.m_nMotion = int8_t(p.m_cMotionG);
    t.m_nArcDir = p.m_cArcDir;
    t.mCode = t.m_nMCode = p.m_nM;
    t.mirror = p.m_nM9x;
    t.m_nSpindle = p.m_nSpindle;
    t.m_nCoolant = int8_t(p.m_cCoolant);
    // A marked line -112 is stored as 12, while a line above -100 passes unchanged. The mark is
    // not put back by FromToolPathPoint.
    t.m_nLine = PlainLine(p.m_nLine);
    t.m_nProgram = p.m_nProgram;
    t.programIndex = -1;  // the HNC-21T's own program list, never the common directory
    t.m_bInterpolated = p.m_bInserted;
    t.m_nFanucWord1 = p.m_nGear;
    t.m_nFanucWord2 = p.m_nStateWord;
    t.m_nDistMode = p.m_cDistG;
    t.m_nFeedMode = int8_t(p.m_cFeedModeG);
    t.m_nCutComp = int8_t(p.m_cCompG);
    // The order of these ten codes must match the pointer table in FromToolPathPoint, which
    // restores every G code from this array and not from the single fields set above.
    const uint8_t codes[10] = {p.m_cNonModalG, p.m_cMotionG, p.m_cCycleG, p.m_cUnitG,     p.m_cCompG,
                               p.m_cDrillG,    p.m_cWorkG,   p.m_cDistG,  p.m_cFeedModeG, p.m_cDiamG};
    for (size_t i = 0; i < 10; ++i) t.m_abFanucCodes[i] = codes[i];
    t.m_abFanucFlags[0] = p.m_cXOffsetNo;
    t.m_abFanucFlags[1] = p.m_cZOffsetNo;
    for (int a = 0; a < 3; ++a) t.m_dZeroOffset[a] = workOrigin[a];
    return t;
}

// Rebuilds the translator's point for the state display; the work origin and the edge number have
// no place in it and are dropped.
Point FromToolPathPoint(const ToolPathPoint& t) {
    Point p(t.m_nLine, t.m_dX, t.m_dY, t.m_dZ);
    p.m_fFeed = t.m_fFeed;
    p.m_fSpeed = t.m_fSpeed;
    p.m_cTool = uint8_t(t.m_nTool);
    p.m_fDwell = float(t.m_dDwell);
    p.m_fLead = t.m_fThreadLead;
    p.m_cArcDir = t.m_nArcDir;
    p.m_nM = t.m_nMCode;
    p.m_nM9x = t.mirror;
    p.m_nSpindle = t.m_nSpindle;
    p.m_cCoolant = uint8_t(t.m_nCoolant);
    p.m_nProgram = t.m_nProgram;
    p.m_bInserted = t.m_bInterpolated;
    p.m_nGear = t.m_nFanucWord1;
    p.m_nStateWord = t.m_nFanucWord2;
    uint8_t* codes[10] = {&p.m_cNonModalG, &p.m_cMotionG, &p.m_cCycleG, &p.m_cUnitG,     &p.m_cCompG,
                          &p.m_cDrillG,    &p.m_cWorkG,   &p.m_cDistG,  &p.m_cFeedModeG, &p.m_cDiamG};
    for (size_t i = 0; i < 10; ++i) *codes[i] = t.m_abFanucCodes[i];
    p.m_cXOffsetNo = t.m_abFanucFlags[0];
    p.m_cZOffsetNo = t.m_abFanucFlags[1];
    return p;
}

// The old points and blocks go first, so a failed run returns 0 with none of the earlier path
// left.
int CompileHnc21tProgram(CMachiningDocument& doc) {
    CLumoCLFCommand& store = doc.m_translator;
    store.DeletePoints();
    store.DeleteBlocks();
    CLumoCLFCommand_HNC21T translator;
    // The run starts where the tool stands, and a program that names no work zero works from the
    // screen's, as an MDI block does.
    translator.m_start = CLumoCLFCommand_HNC21T::RunStart{store.m_ptCurrent[0], store.m_ptCurrent[2],
                                                          doc.m_vWorkOrigin[0], doc.m_vWorkOrigin[2]};
    if (!translator.Run()) return 0;
    const double origin[3] = {doc.m_vWorkOrigin[0], doc.m_vWorkOrigin[1], doc.m_vWorkOrigin[2]};
    const int edge = g_pStateParams ? int(g_pStateParams->m_currentEdge.load()) : 0;
    for (std::unique_ptr<Point>& p : translator.m_arPoints) {
        store.m_aPoints.push_back(ToToolPathPoint(*p, origin, edge));
        p.reset();  // the translator's copy goes as the store's grows
    }
    store.m_nPointCount = int(store.m_aPoints.size());
    return 1;
}

void TakeHnc21tPlayedPoint(const ToolPathPoint& point) {
    if (g_pStateParamsHNC21T) g_pStateParamsHNC21T->TakeBlockState(FromToolPathPoint(point));
}

// Seconds for a move of distance mm. A zero, negative or NaN distance fails the test and gives
// 0.0, as does a missing state.
double Hnc21tMoveSeconds(const ToolPathPoint& point, double distance) {
    const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
    if (!s || !(distance > 0.0)) return 0.0;
    // The rapid and feed overrides are plain factors (1.0 is full), but the spindle override is a
    // percentage, hence the / 100.0.
    double feed = 0.0;  // mm/min
    if (point.m_nMotion == 0) {
        feed = s->m_rapidFeedLimit * s->m_rapidOverride.load();
    } else if (point.m_fThreadLead > 0.0f) {
        // A thread is cut at its lead a revolution, whatever the feed override says.
        feed = double(point.m_fThreadLead) * double(point.m_fSpeed) * s->m_spindleOverride.load() / 100.0;
    } else {
        // Under G95 the feed is per revolution: 0.2 mm at 800 rpm, feed override 0.5 and spindle
        // 100 % gives 80 mm/min, so 40 mm takes 30 s.
        feed = double(point.m_fFeed) * s->m_feedOverride.load();
        if (point.m_nFeedMode == 95) feed *= double(point.m_fSpeed) * s->m_spindleOverride.load() / 100.0;
    }
    // The threshold keeps a zero or tiny feed out of the division.
    return feed > 0.001 ? distance / (feed / 60.0) : 0.0;
}

// 1 or 0 for an option the HNC-21T state holds, -1 when it has no answer.
int Hnc21tRunOption(int option) {
    const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
    if (!s) return -1;
    switch (option) {
    case CStateParams::OPT_M01: return s->m_optionalStop.load() ? 1 : 0;
    case CStateParams::OPT_PRT: return s->m_machineLock.load() ? 1 : 0;
    default: return -1;
    }
}

double Hnc21tFeedOverride() {
    const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
    return s ? s->m_feedOverride.load() : 1.0;
}

// The state object need not exist yet, since the run hooks test its pointer on each call.
void RegisterHnc21tMachining() {
    SetKindTranslator(MACHINE_HNC21T, &CompileHnc21tProgram);
    SetPlayedPointHook(MACHINE_HNC21T, &TakeHnc21tPlayedPoint);
    SetRunPaceHook(MACHINE_HNC21T, &Hnc21tMoveSeconds);
    SetRunOptionHook(MACHINE_HNC21T, &Hnc21tRunOption);
    SetRunFeedOverrideHook(MACHINE_HNC21T, &Hnc21tFeedOverride);
}
