/*
 * Feeds short lathe programs, one at a time, through the converter and prints the return value,
 * the message boxes raised and the fields of every resulting block, to be read by eye since the
 * test body asserts nothing.
 */
#include "nc/FanucLatheConversion.h"
#include "nc/FanucPointFill.h"
#include "nc/LumoCLFCommand.h"
#include "nc/tests/FanucTestSupport.h"
#include "nc/tests/TempControllerState.h"
#include <cstdio>
namespace {
class Zz : public FanucTest {};
TEST_F(Zz, Print) {
    const char* progs[] = {
        "G00 X52. Z2.\nG04 X2.\nG01 Z-5. F0.2",
        "G00 X52. Z2.\nG04 U1.5\nG01 Z-5. F0.2",
        "G00 X52. Z2.\nG04 P1000\nG01 Z-5. F0.2",
        "G00 X52. Z2.\nG28 U0. W0.\nG00 X40. Z5.",
        "G00 X52. Z2.\nG01 X40. Z-10. F0.2\nG02 X50. Z-15. R5.\nG03 X60. Z-20. I0 K-5.",
        "G00 X52. Z2.\nG32 Z-20. F1.5\nG00 X60.",
        "G00 X52. Z2.\nG96 S150\nG50 S2000\nG01 X40. F0.2",
        "G00 X52. Z2.\nM98 P1234\nG00 X60.",
};
    for (const char* t : progs) {
        // A new converter for each program, so no blocks or modal codes carry over from the one
        // before.
        FanucLatheConversion c;
        CLumoCLFCommand tr;
        FanucLatheStart s; s.tool = {100, 100}; s.origin = {0, 0};
        // The box recorder belongs to the fixture and outlives the loop pass; without clearing,
        // the count would include earlier programs' boxes.
        m_boxes.Clear();
        bool ok = c.ParseProgram(t, s);
        std::printf("=== %s\n ok=%d boxes=%zu\n", t, ok, m_boxes.Shown().size());
        for (auto& sh : m_boxes.Shown()) std::printf("  box: %s\n", sh.text.c_str());
        // Runs even when ok is 0, so whatever blocks a failed parse left are listed too.
        for (auto& b : c.m_blocks) std::printf("  line %d dwell %.3f kind %d motion %d oneshot %d end (%.3f, %.3f) f=%.3f lead=%.3f\n", b.line, b.block.m_dwell, b.block.m_blockKind, b.block.m_motionG, b.block.m_oneShotG, b.block.m_x, b.block.m_z, b.block.m_f, b.block.m_threadLead);
    }
}
}
