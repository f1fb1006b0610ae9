/*
 * Formats the positions, feed and speed of one monitor refresh and tells which controls a display
 * mode shows.
 */
#include "controllers/hnc21t/pages/HncMonitorValues.h"

#include "platform/TextFormat.h"

namespace hnc21t {

namespace {

XzTexts Texts(const std::array<double, 2>& xz) {
    return {kt::FormatText("%9.3f", {xz[0]}), kt::FormatText("%9.3f", {xz[1]})};
}

}  // namespace

MonitorTexts MonitorValues(const MonitorInputs& in) {
    MonitorTexts out;
    out.machine = Texts(DisplayedPosition(in.position, 1, 0));
    out.remaining = Texts(DisplayedPosition(in.position, 2, in.system));
    out.command = Texts(DisplayedPosition(in.position, 0, in.system));
    out.actual = Texts(DisplayedPosition(in.position, 1, in.system));
    // The large value is a copy of a text made above, so the two always agree. Any other kind
    // leaves it unset, which tells the caller to keep the old display.
    if (in.kind == 0) out.large = out.command;
    else if (in.kind == 1) out.large = out.actual;
    else if (in.kind == 2) out.large = out.remaining;
    // The feed and speed read as on the state panel.
    AuxiliaryInputs aux;
    aux.feed = in.feedPerMinute;
    aux.spindleSpeed = in.spindleSpeed;
    const AuxiliaryTexts words = AuxiliaryFields(aux);
    out.f = words.f;
    out.s = words.s;
    return out;
}

bool MonitorModeShows(int mode, int id) {
    switch (mode) {
    case 0: return id >= 20429 && id <= 20442;
    // Modes 0 and 1 share 20429 to 20438 and 20442; only mode 0 has 20439 to 20441. Mode 2 falls
    // to the default and shows none.
    case 1: return (id >= 20429 && id <= 20438) || (id >= 20442 && id <= 20453);
    case 3: return id >= 20455 && id <= 20475;
    default: return false;
    }
}

bool MonitorModeIsDark(int mode) { return mode != 0; }

}  // namespace hnc21t
