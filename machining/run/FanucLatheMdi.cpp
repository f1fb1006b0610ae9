/*
 * Converts an MDI program into tool path points and hands them to the program run. Starting a run
 * needs a current document and an idle run, and conversion comes before anything in the document's
 * MDI state is reset. During play, a hook registered for two machine kinds records the last point
 * in the shared lathe settings and counts finished parts.
 */
#include "machining/run/FanucLatheMdi.h"

#include "common/AppGlobals.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/MdiTravel.h"
#include "machining/run/ProgramRun.h"
#include "nc/FanucLatheConversion.h"
#include "state/StateParams.h"
#include "state/ToolPathPointStore.h"

int StartFanucLatheMdiRun(const std::string& text) { return StartFanucLatheMdiRun(text, {}); }

int TranslateFanucLatheMdiProgram(CMachiningDocument& doc, const std::string& text, ToolPathPointStore& points) {
    points.clear();
    FanucLatheConversion conversion;
    // A move beyond the travel is refused before its path is densified.
    conversion.m_acceptPath = [&doc](const ToolPathPointStore& path) { return FanucMdiPathWithinTravel(doc, path, false); };
    if (!conversion.Run(text, FanucLatheStartOf(doc), doc.m_translator)) return 0;
    // Points were cleared on entry and are filled only here, so a failed conversion leaves them
    // empty.
    points.swap(conversion.m_points);
    return 1;
}

int StartFanucLatheMdiRun(const std::string& text, std::function<void()> ended) {
    CMachiningDocument* doc = CMachiningDocument::Current();
    CProgramRun* run = GetProgramRun();
    if (!doc || !run || run->IsActive()) return 0;
    ToolPathPointStore points;
    if (!TranslateFanucLatheMdiProgram(*doc, text, points)) return 0;
    // Reset only after the conversion succeeded; a refused text leaves the old index in place.
    doc->m_nMdiPoint = 0;
    return run->StartMdiRun(points, std::move(ended));
}

namespace {

void KeepPlayedPoint(const ToolPathPoint& point) {
    FanucLatheSettings& lathe = g_FanucLatheSettings;
    lathe.played = point;
    lathe.hasPlayed = true;
    if (point.tool >= 1) lathe.turretTool = point.tool;
    // An M02 or M30 reached ends a part: the position page's PART COUNT goes up by one.
    const bool end = point.mCode == 2 || point.mCode == 30;
    // The flag tells whether the previous point was already an end, so neighbouring points with
    // the same M30 count once. The sequence 30, 30, 0, 30 adds two parts.
    if (end && !lathe.partEndCounted && g_pStateParams) ++g_pStateParams->m_partsCount;
    lathe.partEndCounted = end;
}

}  // namespace

void RegisterFanucLatheRun() {
    SetPlayedPointHook(MACHINE_FANUC_TC, &KeepPlayedPoint);
    SetPlayedPointHook(MACHINE_FANUC_TD, &KeepPlayedPoint);
}
