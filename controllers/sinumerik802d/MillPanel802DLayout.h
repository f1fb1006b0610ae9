#pragma once
// The 802D mill's machine control panel: where each key stands on the panel body and which
// pictures it shows. Lamp keys have four pictures from `first` (lamp on up, on down, off up, off
// down), the others two (up, down; the emergency stop released, pressed). The picture tool draws
// them from this table.
#include <array>

namespace sinumerik802d {

enum class MillKey : int {
    Auto, Mda, Jog, Ref, SingleBlock, Reset, CycleStart,
    XMinus, XPlus, YMinus, YPlus, ZMinus, ZPlus, AxisPlus, AxisMinus, Rapid,
    SpindleCcw, SpindleStop, SpindleCw, Coolant, Magazine, EmergencyStop,
};

struct MillPanelKey {
    MillKey key;
    int first;     // first picture id
    bool lamp;     // four pictures
    int x, y, w, h;  // on the body
    const char* cap;
    int jogIndex;  // 0..7 for the jog keys (X-, X+, Y-, Y+, Z-, Z+, axis +, axis -), -1 otherwise
};

constexpr int kMillPanelWidth = 620, kMillPanelHeight = 200;
constexpr int kMillPanelBody = 17937;
constexpr int kNotReferencedSymbol = 17952, kReferencedSymbol = 17953;
constexpr int kMillKeySize = 44;
// The hand wheel's place on the body, the size of its knob picture.
constexpr int kWheelX = 0, kWheelY = 24, kWheelWidth = 137, kWheelHeight = 155;

// One entry a key, in any order (the window finds each by its key).
inline constexpr std::array<MillPanelKey, 22> kMillPanelKeys = {{
    {MillKey::Auto, 17880, true, 136, 16, 44, 44, "AUTO", -1},
    {MillKey::Mda, 17884, true, 186, 16, 44, 44, "MDA", -1},
    {MillKey::Jog, 17888, true, 236, 16, 44, 44, "JOG", -1},
    {MillKey::Ref, 17892, true, 286, 16, 44, 44, "REF", -1},
    {MillKey::SingleBlock, 17896, true, 336, 16, 44, 44, "SBL", -1},
    {MillKey::Coolant, 17900, true, 386, 136, 44, 44, "COOL", -1},
    {MillKey::Reset, 17904, false, 386, 16, 44, 44, "RESET", -1},
    {MillKey::CycleStart, 17906, false, 436, 16, 60, 44, "START", -1},
    {MillKey::XMinus, 17908, false, 136, 76, 44, 44, "-X", 0},
    {MillKey::XPlus, 17910, false, 186, 76, 44, 44, "+X", 1},
    {MillKey::YMinus, 17912, false, 236, 76, 44, 44, "-Y", 2},
    {MillKey::YPlus, 17914, false, 286, 76, 44, 44, "+Y", 3},
    {MillKey::ZMinus, 17916, false, 336, 76, 44, 44, "-Z", 4},
    {MillKey::ZPlus, 17918, false, 386, 76, 44, 44, "+Z", 5},
    {MillKey::AxisPlus, 17920, false, 186, 136, 44, 44, "+", 6},
    {MillKey::AxisMinus, 17922, false, 136, 136, 44, 44, "-", 7},
    {MillKey::Rapid, 17924, false, 436, 76, 60, 44, "RAPID", -1},
    {MillKey::SpindleCcw, 17926, false, 236, 136, 44, 44, "SP\xe2\x86\xba", -1},
    {MillKey::SpindleStop, 17928, false, 286, 136, 44, 44, "SP 0", -1},
    {MillKey::SpindleCw, 17930, false, 336, 136, 44, 44, "SP\xe2\x86\xbb", -1},
    {MillKey::Magazine, 17932, false, 436, 136, 60, 44, "MAG", -1},
    {MillKey::EmergencyStop, 17934, false, 520, 50, 86, 86, "", -1},
}};

}  // namespace sinumerik802d
