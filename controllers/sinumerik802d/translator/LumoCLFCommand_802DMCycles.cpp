// The 802D cycle calls: a completed call block (its parameters, tool, origin and position) goes to
// its cycle, which appends the path blocks to the block list: the drilling cycles here, the
// facing, pocket and slot families in files of their own.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/CycleBlocks802D.h"
#include "controllers/sinumerik802d/translator/Drilling802D.h"

#include "nc/NcTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <cmath>

namespace cycles802d {

// A cycle's refusal or warning: the output list (refresh 1, level 1) and a message box, the box
// first where the cycle shows it first.
void ReportCycle(const std::string& text, bool boxFirst, bool warning) {
    const unsigned icon = warning ? kt::MB_ICONWARNING : kt::MB_ICONERROR;
    if (boxFirst) kt::MessageBox(text, {}, kt::MB_OK | icon);
    if (warning) AddOutputWarning(text, 1, 1);
    else AddOutputError(text, 1, 1);
    if (!boxFirst) kt::MessageBox(text, {}, kt::MB_OK | icon);
}

const char* CycleName(int code) {
    switch (code) {
    case 71: return "CYCLE71";
    case Block::kPocket3: return "POCKET3";
    case Block::kPocket4: return "POCKET4";
    case Block::kSlot1: return "SLOT1";
    case Block::kSlot2: return "SLOT2";
    case Block::kLongHole: return "LONGHOLE";
    default: return "CYCLE";
    }
}

// 1, or 0 when the call's path went where only an empty parameter puts it, or passed the block
// bound: its blocks are dropped and the refusal reported.
int Finish(CycleBlocks& out, const Block& call) {
    if (out.FromEmpty()) {
        out.Drop();
        ReportCycle(kt::FormatText(NcText(kSection, "CYCPARAMEMPTY"), {CycleName(call.m_cycleCode)}));
        return 0;
    }
    if (!out.Full()) return 1;
    out.Drop();
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMUCHMEMORY"),
                                 {int((CLumoCLFCommand_802DM::kMaxBlocks * sizeof(Block)) >> 20)}));
    return 0;
}

}  // namespace cycles802d

using namespace cycles802d;

int CLumoCLFCommand_802DM::CycleToolRadius(const Block& call, const std::string& noTool, const char* offsetKey,
                                           double& radius) {
    radius = 0;
    if (call.m_edge == 0 || call.m_edge > 9) {
        ReportCycle(noTool);
        return 0;
    }
    if (g_pStateParams) {
        std::string message;
        g_pStateParams->GetToolRadius(call.m_tool, call.m_edge, radius, message);
        if (!message.empty()) {
            ReportCycle(NcText(kSection, offsetKey));
            return 0;
        }
    } else {
        radius = m_env.ToolRadius(call.m_tool, call.m_edge);
    }
    if (!std::isfinite(radius)) radius = 0;
    return 1;
}

int CLumoCLFCommand_802DM::RunCycle(Block& call, int lineIndex) {
    switch (call.m_cycleCode) {
    case 71: return Cycle71(call, lineIndex);
    case Block::kPocket3: return Pocket3(call, lineIndex);
    case Block::kPocket4: return Pocket4(call, lineIndex);
    case Block::kSlot1: return Slot1(call, lineIndex);
    case Block::kSlot2: return Slot2(call, lineIndex);
    case Block::kLongHole: return LongHole(call, lineIndex);
    default: return Drill(call, lineIndex);
    }
}

int CLumoCLFCommand_802DM::Drill(Block& call, int lineIndex) {
    const size_t used = m_cycleTarget->size();
    drilling802d::Points points(used < kMaxBlocks ? kMaxBlocks - used : 0);
    const uint8_t spindle = call.m_spindleState;
    const int done = drilling802d::Run(call, points);
    if (done <= 0) return done;
    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    if (points.full) {
        // Refused whole: the call's spindle stays as it was.
        call.m_spindleState = spindle;
        out.MarkFull();
        return Finish(out, call);
    }
    for (const drilling802d::Point& p : points.list) {
        Block& b = out.ToMachine(p.motion, p.x, p.y, p.z);
        if (p.spindle >= 0) b.m_spindleState = uint8_t(p.spindle);
    }
    return Finish(out, call);
}
