#pragma once
// What the 802D position display and the screen's title show, without their windows: the values of
// the three coordinate systems, the second column of each view, the axis feeds, the lines of the
// G-function list and the mode title.
#include "state/ModalState.h"

#include <array>
#include <optional>
#include <string>

namespace sinumerik802d {

using Vec3 = std::array<double, 3>;

// The reference view: JOG in the reference sub-mode; the jog view: JOG otherwise; the running
// view: AUTO, MDA and any other mode.
enum class PositionView { Running, Jog, Reference };
PositionView ViewOf(int operatingMode, int jogSubMode);

enum CoordinateSystem : int { kMcs = 0, kWcs = 1, kRel = 2 };

// The values of one coordinate system, X, Y, Z.
struct AxisTexts {
    std::array<std::string, 3> names;
    std::array<std::string, 3> values;
    std::string header;
};
// Where the three systems take their values from. Tool lengths: 1 along Z, 2 along X, 3 along Y.
struct PositionSources {
    Vec3 machine{};       // the screen's machine position
    Vec3 current{};       // the screen's current position
    Vec3 work{};          // the screen's work position (the end of the block)
    Vec3 tool{};          // the machining document's tool position
    Vec3 relativeZero{};  // the machining document's relative zero point
    Vec3 repositionStart{};
    std::array<double, 3> toolLengths{};
};
// No value for a system outside 0..2 (the display keeps what it shows).
std::optional<AxisTexts> CoordinateTexts(int system, const PositionSources& s);
// The second values X, Y, Z: the distance to go while running, the repositioning offset in JOG;
// none in the reference view.
std::optional<std::array<std::string, 3>> SecondTexts(PositionView view, const PositionSources& s);

// The axis feeds at path feed f along the last move, or towards the block end when the tool
// stands: |f · d_axis / |d||; all 0 when neither moves by more than 0.001 mm.
Vec3 AxisFeeds(double f, const Vec3& previous, const Vec3& current, const Vec3& work);

// Line `line` (0..19) of page `page` (0..2) of the G-function list; the reference view shows the
// bare group labels. Empty for a page or line outside the list.
std::string FunctionListLine(int page, int line, bool referenceView, const ModalState& modal);

// The screen's title in the POSITION area: the AUTOMATIC text of the language, "MDA", "JOG REF",
// "JOG %d INC" with the increment in micrometres (truncated), "JOG"; none where the title stays as
// it is.
std::optional<std::string> ModeTitle(int operatingMode, int jogSubMode, double jogIncrementMm,
                                     const std::string& automatic = "AUTOMATIC");

// "M%02d" of the last M function; none for a negative one.
std::optional<std::string> AuxFunctionText(int lastM);

// A number in the format, the leading blanks removed.
std::string TrimmedNumber(const char* format, double value);

}  // namespace sinumerik802d
