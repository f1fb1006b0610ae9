#include "machining/run/FanucLatheMdi.h"

#include "common/AppGlobals.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "nc/FanucLatheConversion.h"
#include "state/ToolPathPointStore.h"

int StartFanucLatheMdiRun(const std::string& text) { return StartFanucLatheMdiRun(text, {}); }

int StartFanucLatheMdiRun(const std::string& text, std::function<void()> ended) {
    CMachiningDocument* doc = CMachiningDocument::Current();
    CProgramRun* run = GetProgramRun();
    if (!doc || !run || run->IsActive()) return 0;
    FanucLatheConversion conversion;
    if (!conversion.Run(text, FanucLatheStartOf(*doc), doc->m_translator)) return 0;
    ToolPathPointStore points;
    points.swap(conversion.m_points);
    doc->m_nMdiPoint = 0;
    return run->StartMdiRun(points, std::move(ended));
}

namespace {

void KeepPlayedPoint(const ToolPathPoint& point) {
    g_FanucLatheSettings.played = point;
    g_FanucLatheSettings.hasPlayed = true;
}

}  // namespace

void RegisterFanucLatheRun() {
    SetPlayedPointHook(MACHINE_FANUC_TC, &KeepPlayedPoint);
    SetPlayedPointHook(MACHINE_FANUC_TD, &KeepPlayedPoint);
}
