/*
 * Plays a tool change as a series of drawn frames: the magazine turns to the new tool's pocket,
 * then the arm swaps the tools by fixed tables of steps. StartToolChange hands the work to the
 * run's thread. Scene values change under m_sceneLock, which is released before a frame is drawn.
 * A stop is looked for before each frame; the steps left are then skipped, and the arm still goes
 * home.
 */
#include "machining/run/ProgramRun.h"

#include "common/AppGlobals.h"
#include "models3d/SelTool.h"
#include "state/StateParams.h"

#include <algorithm>

namespace {

// Angles count in pockets. The 0.01 margin absorbs the rounding of many small steps: with 24
// pockets, 23.995 becomes -0.005 and stays there as pocket 0. One turn at most is corrected.
double WrapMagazine(double angle, int pockets) {
    const double top = pockets - 0.01;
    if (angle > top) angle -= pockets;
    if (angle <= -0.01) angle += pockets;
    return angle;
}

}  // namespace

int CProgramRun::StartToolChange(int oldTool, int newTool) {
    if (IsActive()) return 0;
    StartThread([this, oldTool, newTool] { AnimateToolChange(oldTool, newTool); });
    return 1;
}

// Speed 0 gives 44 frames a unit and speed 10 gives 4; the clamp keeps the count above zero, as
// the caller divides by it.
int CProgramRun::FramesPerUnit(int speed) { return 44 - 4 * std::clamp(speed, 0, 10); }

void CProgramRun::AnimateToolChange(int oldTool, int newTool) {
    oldTool &= 0xff, newTool &= 0xff;
    if (oldTool == newTool) return;
    const SelTool* slots = GetCurrentSelTool();
    if (!slots) return;
    const int n = FramesPerUnit(m_doc.Settings().toolChangeSpeed);
    const double e = 1.0 / n;
    const int word = m_doc.Settings().changeCloseUp ? 1000 : 0;
    CLathe& m = m_doc.m_machine;
    const int kind = g_nMagazineKind;
    const int pockets = kind == 0 ? 24 : 12, last = kind == 0 ? 25 : 13;
    if (oldTool < 1 || oldTool > last || newTool < 1 || newTool > last) return;
    const int g = slots->FindSlot(newTool);
    // The old tool must be in the slot just past the pockets and the new one in a pocket, or
    // nothing is played.
    if (slots->FindSlot(oldTool) != last || g < 1 || g > pockets) return;
    const double armHome = kind == 0 ? 90.0 : 0.0;
    // A stop between frames ends the change with the arm home.
    auto home = [&] {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.m_nChangerPhase = 0;
        m.m_armAngle = armHome;
        m.m_armLift = 0.0;
        m.m_manipulatorSwing = 0.0;
    };
    // Emergency stop and reset end a change between frames; a feed hold waits for its end.
    auto stopped = [&] {
        return Stopping() ||
               (g_pStateParams && (g_pStateParams->m_emergencyStop.load() || g_pStateParams->m_resetRequest.load()));
    };
    // One run of frames: `step` changes the scene under the lock, then the frame is drawn.
    auto frames = [&](int count, int frameWord, auto step) {
        for (int f = 0; f < count; ++f) {
            if (stopped()) return false;
            {
                std::lock_guard<std::mutex> lock(m_sceneLock);
                step();
            }
            Frame(frameWord);
        }
        return true;
    };
    // The magazine only turns forward: from 22 to pocket 3 of 24 it goes 3 + 24 - 22 = 5 pockets,
    // at n frames each.
    const int turn = n * (g + pockets * (g < m_doc.m_dMagazineAngle ? 1 : 0) - int(m_doc.m_dMagazineAngle + 0.5));
    if (kind == 0) {
        m_doc.m_nChangerPhase = 1;
        struct Row {
            int frames;
            double angle, lift;
            bool phaseStep;
        };
        // The lift goes down 40 and back up 40. The phase steps on every frame of a marked row, 32
        // in all, so it runs from 1 to 33.
        static constexpr Row kRows[] = {{4, 0, 0, true},    {4, 22.5, 0, false}, {4, 0, -10, true}, {12, 15, 0, true},
                                        {4, 0, 10, true},   {4, -22.5, 0, true}, {4, 0, 0, true}};
        bool done = frames(turn, word, [&] { m_doc.m_dMagazineAngle = WrapMagazine(m_doc.m_dMagazineAngle + e, 24); });
        for (const Row& row : kRows) {
            if (!done) break;
            done = frames(row.frames, 0, [&] {
                m.m_armAngle += row.angle;
                m.m_armLift += row.lift;
                if (row.phaseStep) ++m_doc.m_nChangerPhase;
            });
        }
        home();
        return;
    }
    // The 12-pocket magazine with its swinging changer.
    struct Row {
        int frames;  // in units of n, or plain frames when negative
        int phase;
        double arm, travel;  // per frame, in units of e
    };
    // The value 99 stands for half a unit, n / 2 frames. A row of 4 units at 35 turns the arm 4 *
    // 35 = 140 degrees whatever n is.
    auto count = [n](int units) { return units < 0 ? -units : units == 99 ? n / 2 : units * n; };
    auto play = [&](const Row& row) {
        return frames(count(row.frames), 0, [&] {
            if (row.phase >= 0) m_doc.m_nChangerPhase = uint8_t(row.phase);
            m.m_armAngle += row.arm * e;
            m.m_manipulatorSwing += row.travel * e;
        });
    };
    double raised = 0.0;
    auto spindle = [&](double dz) {
        m_window.MachineSound(1);
        const bool ok = frames(5, 0, [&] {
            auto& tr = m_doc.m_translator;
            tr.m_ptPrevious[2] = tr.m_ptCurrent[2];
            tr.m_ptCurrent[2] += dz;
            // Five frames of 10 raise the spindle by 50, and the second call brings this sum back
            // to 0. A stop after three frames leaves 30 to take back.
            raised += dz;
        });
        m_window.MachineSound(0);
        UpdateControllerDisplay(-1);
        return ok;
    };
    bool done = frames(turn, word, [&] { m_doc.m_dMagazineAngle = WrapMagazine(m_doc.m_dMagazineAngle + e, 12); });
    done = done && frames(n / 2, 0, [] {});
    static constexpr Row kBefore[] = {{1, 0, -150, 0},  {1, 0, 0, -6},        {1, 1, 0, 15.6},
                                      {4, 1, 35, 14},   {2, 1, -20.25, 5.7},  {99, 1, 0, 0}};
    static constexpr Row kBetween[] = {{2, 2, 20.9, 0.4}};
    // Over the three tables the arm's turns and the changer's travel each add up to zero, so a row
    // altered alone makes the arm jump when home() sets it.
    static constexpr Row kAfter[] = {{2, 3, 30, -15}, {1, 3, -51.3, -15}, {2, 3, -99, -16.4},
                                     {2, 3, 0, -3},   {1, 4, 0, 6},        {2, 4, 99, 0}};
    for (const Row& row : kBefore) done = done && play(row);
    if (done) m_doc.m_nChangerPhase = 2;
    done = done && spindle(10.0);
    for (const Row& row : kBetween) done = done && play(row);
    done = done && spindle(-10.0);
    for (const Row& row : kAfter) done = done && play(row);
    if (raised != 0.0) {
        // A change cut short puts the spindle back where it was before it rose.
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.m_translator.m_ptCurrent[2] -= raised;
        m_doc.m_translator.m_ptPrevious[2] = m_doc.m_translator.m_ptCurrent[2];
    }
    home();
}

void CProgramRun::IndexMagazineOneStep() {
    for (int half = 0; half < 2; ++half) {
        {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            // Two halves make one pocket, so 23.5 goes on to 0. The wrap here is the 24-pocket one
            // whatever the magazine kind.
            m_doc.m_dMagazineAngle = WrapMagazine(m_doc.m_dMagazineAngle + 0.5, 24);
        }
        Frame();
    }
}
