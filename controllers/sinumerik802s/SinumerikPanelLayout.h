#pragma once
// Where the keys of the SINUMERIK 802S/802C panel window sit and which pictures they show: one
// table that the window places its keys from and the picture generator draws them from, so that
// a key and its picture never disagree. Client pixels of the 820 x 605 window.
//
// Key pictures come in pairs by the key's number: released KeyPicture(id), pressed
// KeyPicture(id) + 1, except where the table names a picture of its own (E-STOP, SHIFT, RAPID,
// the lamp keys K1-K12 and the override lamp keys).
#include <array>

namespace sinumerik {

enum class KeyKind : int {
    Screen,    // area keys, RECALL, ETC and the soft keys under the screen
    Char,      // address and number keys (caption, second symbol)
    Function,  // SHIFT, cursors, DEL, INPUT, SELECT, the vertical-menu key, the blank key
    Machine,   // machine control panel keys
    Lamp,      // lamp keys K1-K12 and the override +/- keys
    EStop,
};

struct KeySpec {
    int id;
    int x, y, w, h;
    KeyKind kind;
    const char* caption;  // ASCII; what the key's face shows
    const char* second;   // second symbol of a character key, "" none
    int released;         // picture of the released key (0: KeyPicture(id))
    int pressed;          // picture of the pressed key (0: released + 1)
};

constexpr int kPanelWidth = 820;
constexpr int kScreenAndKeysWidth = 536;
constexpr int kMachinePanelWidth = 340;
constexpr int kPanelHeight = 605;
constexpr int kMachinePanelShift = 500;

// Pictures of the window that are not key faces.
constexpr int kEStopReleasedPicture = 6491;
constexpr int kEStopPressedPicture = 6492;
constexpr int kSeparatorPicture = 6493;
constexpr int kShiftPicture = 6548;
constexpr int kShiftLatchedPicture = 6549;
constexpr int kRapidLatchedPicture = 6646;
constexpr int kRapidPicture = 6647;
constexpr int kRecallIndicatorPicture = 6654;
constexpr int kContinueIndicatorPicture = 6656;
constexpr int kNotReferencedPicture = 6658;  // an empty circle, 22 x 18
constexpr int kReferencedPicture = 6659;     // the quartered reference symbol
constexpr int kToolPicture = 6664;           // tool offsets: the tool with its L1, L2 and R marks, 86 x 84
constexpr int kSideTouchPicture = 3311;      // measuring X / Y: the tool touching a side, 114 x 109
constexpr int kFaceTouchPicture = 3313;      // measuring Z: the tool tip on a face, 114 x 109
constexpr int kWheelMarkerPicture = 6665;  // the hand-wheel window's axis marker
constexpr int kBaseLinePicture = 336;      // "SINUMERIK 802C"
constexpr int kBaseLine802SPicture = 337;  // "SINUMERIK 802S"
constexpr int kScreenFramePicture = 6495;  // the bezel around the screen, 445 x 280

// Key faces by key number: ids outside every range the window names otherwise.
constexpr int KeyPicture(int id) { return id == 1444 ? kEStopReleasedPicture : 16000 + (id - 6800) * 2; }

// Lamp key Kn (1-12): picture pair 6689 + 2n (released) and 6688 + 2n (pressed).
constexpr int LampReleasedPicture(int n) { return 6689 + 2 * n; }
constexpr int LampPressedPicture(int n) { return 6688 + 2 * n; }

// Screen fields and their places.
struct FieldSpec {
    int id, x, y, w, h;
};

constexpr int kScreenFrameId = 1269;
constexpr int kScreenBackgroundId = 6217;
constexpr int kScreenPictureId = 1276;
constexpr int kBaseLineId = 1277;
constexpr int kTipLineId = 1568;
constexpr int kSoftKeyRowId = 1447;
constexpr int kAlarmFieldId = 1561;
constexpr int kRecallIndicatorId = 1445;
constexpr int kContinueIndicatorId = 1446;
constexpr int kAreaNameId = 6218;
constexpr int kChannelStateId = 6219;
constexpr int kModeLineId = 6220;
constexpr int kIncrementId = 6221;
constexpr int kTextFieldId = 6222;
constexpr int kProgramNameId = 6223;
constexpr int kFirstCaptionId = 6224;     // 6224-6228
constexpr int kFirstOptionFieldId = 6241;  // 6241-6246 SKP DRY ROV M01 PRT SBL
constexpr int kFirstSeparatorId = 1821;    // 1821-1825

constexpr FieldSpec kScreenFrame{kScreenFrameId, 38, 70, 445, 280};
constexpr FieldSpec kScreenBackground{kScreenBackgroundId, 107, 97, 306, 233};
constexpr FieldSpec kScreenPicture{kScreenPictureId, 38, 8, 445, 56};
constexpr FieldSpec kBaseLine{kBaseLineId, 374, 30, 109, 26};

// In stacking order: a later field lies over an earlier one.
constexpr std::array<FieldSpec, 22> kScreenFields = {{
    {kTipLineId, 110, 277, 300, 15},
    {kSoftKeyRowId, 110, 292, 300, 33},
    {kAreaNameId, 110, 100, 39, 16},
    {kChannelStateId, 150, 100, 39, 16},
    {kModeLineId, 190, 100, 69, 16},
    {kIncrementId, 260, 100, 150, 16},
    {kAlarmFieldId, 260, 100, 150, 15},
    {6241, 260, 100, 25, 15},
    {6242, 285, 100, 25, 15},
    {6243, 310, 100, 25, 15},
    {6244, 335, 100, 25, 15},
    {6245, 360, 100, 25, 15},
    {6246, 385, 100, 25, 15},
    {kTextFieldId, 110, 117, 200, 16},
    {kProgramNameId, 311, 117, 99, 16},
    {6224, 110, 295, 59, 32},
    {6225, 171, 295, 58, 32},
    {6226, 231, 295, 58, 32},
    {6227, 291, 295, 58, 32},
    {6228, 351, 295, 59, 32},
    {kRecallIndicatorId, 110, 278, 12, 12},
    {kContinueIndicatorId, 398, 278, 12, 12},
}};

// The screen's work area, where the screen windows of the pages sit.
constexpr FieldSpec kWorkArea{0, 110, 132, 300, 144};
constexpr FieldSpec kInsertArea{0, 210, 132, 200, 144};
constexpr FieldSpec kSearchArea{0, 110, 212, 300, 64};

// Lamp keys K1-K12 (ids 6940-6951), three columns by four rows.
constexpr int kFirstLampKeyId = 6940;
constexpr std::array<int, 3> kLampColumns = {538, 582, 626};
constexpr std::array<int, 4> kLampRows = {77, 122, 167, 212};
constexpr int kLampKeySize = 40;

// The four override lamp keys and their picture pairs (released, pressed).
struct OverrideLamp {
    int id, x, y, released, pressed;
    const char* caption;
};
constexpr std::array<OverrideLamp, 4> kOverrideLamps = {{
    {6961, 718, 360, 6681, 6680, "+"},
    {6963, 718, 450, 6683, 6682, "-"},
    {6964, 762, 360, 6675, 6674, "+"},
    {6966, 762, 450, 6677, 6676, "-"},
}};

// Character keys: 36 x 30, columns 38 px apart from x 38, rows 38 px apart from y 400.
constexpr int Col(int c) { return 38 + 38 * c; }
constexpr int Row(int r) { return 400 + 38 * r; }

constexpr std::array<KeySpec, 74> kKeys = {{
    // The screen's key row.
    {6800, 40, 356, 32, 30, KeyKind::Screen, "M", "", 0, 0},
    {6801, 74, 356, 32, 30, KeyKind::Screen, "^", "", 0, 0},
    {6802, 114, 356, 52, 30, KeyKind::Screen, "", "", 0, 0},
    {6803, 174, 356, 52, 30, KeyKind::Screen, "", "", 0, 0},
    {6804, 234, 356, 52, 30, KeyKind::Screen, "", "", 0, 0},
    {6805, 294, 356, 52, 30, KeyKind::Screen, "", "", 0, 0},
    {6806, 354, 356, 52, 30, KeyKind::Screen, "", "", 0, 0},
    {6807, 414, 356, 32, 30, KeyKind::Screen, ">", "", 0, 0},
    {6808, 448, 356, 32, 30, KeyKind::Screen, "MENU", "", 0, 0},
    // Address and number keys.
    {6809, Col(0), Row(0), 34, 30, KeyKind::Char, "N", ":", 0, 0},
    {6810, Col(1), Row(0), 34, 30, KeyKind::Char, "G", "E", 0, 0},
    {6811, Col(2), Row(0), 34, 30, KeyKind::Char, "F", "O", 0, 0},
    {6812, Col(3), Row(0), 34, 30, KeyKind::Char, "S", "Q", 0, 0},
    {6813, Col(4), Row(0), 34, 30, KeyKind::Char, "M", "H", 0, 0},
    {6829, Col(0), Row(1), 34, 30, KeyKind::Char, "T", "(", 0, 0},
    {6830, Col(1), Row(1), 34, 30, KeyKind::Char, "I", "[", 0, 0},
    {6831, Col(2), Row(1), 34, 30, KeyKind::Char, "L", "_", 0, 0},
    {6832, Col(3), Row(1), 34, 30, KeyKind::Char, "A", "U", 0, 0},
    {6833, Col(4), Row(1), 34, 30, KeyKind::Char, "D", ")", 0, 0},
    {6834, Col(0), Row(2), 34, 30, KeyKind::Char, "J", "]", 0, 0},
    {6835, Col(1), Row(2), 34, 30, KeyKind::Char, "P", ";", 0, 0},
    {6836, Col(2), Row(2), 34, 30, KeyKind::Char, "B", "V", 0, 0},
    {6839, Col(3), Row(2), 34, 30, KeyKind::Char, "K", "", 0, 0},
    {6840, Col(4), Row(2), 34, 30, KeyKind::Char, "R", "\"", 0, 0},
    {6841, Col(0), Row(3), 34, 30, KeyKind::Char, "C", "W", 0, 0},
    {6837, Col(1), Row(3), 72, 30, KeyKind::Char, "SPACE", "", 0, 0},
    {6814, Col(6), Row(0), 34, 30, KeyKind::Char, "X", "", 0, 0},
    {6819, Col(7), Row(0), 34, 30, KeyKind::Char, "Y", "", 0, 0},
    {6824, Col(8), Row(0), 34, 30, KeyKind::Char, "Z", "", 0, 0},
    {6815, Col(6), Row(1), 34, 30, KeyKind::Char, "7", ">", 0, 0},
    {6820, Col(7), Row(1), 34, 30, KeyKind::Char, "8", "/", 0, 0},
    {6825, Col(8), Row(1), 34, 30, KeyKind::Char, "9", "+", 0, 0},
    {6816, Col(6), Row(2), 34, 30, KeyKind::Char, "4", "<", 0, 0},
    {6821, Col(7), Row(2), 34, 30, KeyKind::Char, "5", "*", 0, 0},
    {6826, Col(8), Row(2), 34, 30, KeyKind::Char, "6", "-", 0, 0},
    {6817, Col(6), Row(3), 34, 30, KeyKind::Char, "1", ",", 0, 0},
    {6822, Col(7), Row(3), 34, 30, KeyKind::Char, "2", "", 0, 0},
    {6827, Col(8), Row(3), 34, 30, KeyKind::Char, "3", "=", 0, 0},
    {6818, Col(6), Row(4), 34, 30, KeyKind::Char, ".", "", 0, 0},
    {6823, Col(7), Row(4), 34, 30, KeyKind::Char, "0", "$", 0, 0},
    // Function keys of the key pad.
    {6828, Col(3), Row(3), 34, 30, KeyKind::Function, "SHIFT", "", kShiftPicture, kShiftLatchedPicture},
    {6847, Col(4), Row(3), 34, 30, KeyKind::Function, "", "", 0, 0},
    {6838, Col(0), Row(4), 72, 30, KeyKind::Function, "DEL", "", 0, 0},
    {6849, Col(3), Row(4), 72, 30, KeyKind::Function, "MENU-V", "", 0, 0},
    {6846, Col(10), Row(0), 34, 30, KeyKind::Function, "UP", "", 0, 0},
    {6843, Col(9), Row(1), 34, 30, KeyKind::Function, "LEFT", "", 0, 0},
    {6848, Col(10), Row(1), 34, 30, KeyKind::Function, "SELECT", "", 0, 0},
    {6844, Col(11), Row(1), 34, 30, KeyKind::Function, "RIGHT", "", 0, 0},
    {6845, Col(10), Row(2), 34, 30, KeyKind::Function, "DOWN", "", 0, 0},
    {6842, Col(9), Row(4), 110, 30, KeyKind::Function, "INPUT", "", 0, 0},
    // Machine control panel: mode keys, spindle keys, jog keys, RESET, NC STOP, NC START.
    {6856, 538, 270, 40, 36, KeyKind::Machine, "VAR", "", 0, 0},
    {6857, 582, 270, 40, 36, KeyKind::Machine, "JOG", "", 0, 0},
    {6858, 626, 270, 40, 36, KeyKind::Machine, "REF", "", 0, 0},
    {6859, 670, 270, 40, 36, KeyKind::Machine, "AUTO", "", 0, 0},
    {6860, 714, 270, 40, 36, KeyKind::Machine, "SBL", "", 0, 0},
    {6861, 758, 270, 40, 36, KeyKind::Machine, "MDA", "", 0, 0},
    {6875, 538, 315, 40, 36, KeyKind::Machine, "SP CW", "", 0, 0},
    {6862, 582, 315, 40, 36, KeyKind::Machine, "SP STOP", "", 0, 0},
    {6876, 626, 315, 40, 36, KeyKind::Machine, "SP CCW", "", 0, 0},
    {6863, 670, 315, 40, 36, KeyKind::Machine, "FEED", "", 0, 0},
    {6869, 714, 315, 40, 36, KeyKind::Machine, "SPINDLE", "", 0, 0},
    {6864, 538, 360, 40, 40, KeyKind::Machine, "+Z", "", 0, 0},
    {6871, 582, 360, 40, 40, KeyKind::Machine, "+Y", "", 0, 0},
    {6868, 538, 405, 40, 40, KeyKind::Machine, "-X", "", 0, 0},
    {6867, 582, 405, 40, 40, KeyKind::Machine, "RAPID", "", kRapidPicture, kRapidLatchedPicture},
    {6866, 626, 405, 40, 40, KeyKind::Machine, "+X", "", 0, 0},
    {6865, 582, 450, 40, 40, KeyKind::Machine, "-Y", "", 0, 0},
    {6870, 626, 450, 40, 40, KeyKind::Machine, "-Z", "", 0, 0},
    {6874, 670, 360, 40, 40, KeyKind::Machine, "RESET", "", 0, 0},
    {6873, 670, 405, 40, 40, KeyKind::Machine, "NC STOP", "", 0, 0},
    {6872, 670, 450, 40, 40, KeyKind::Machine, "NC START", "", 0, 0},
    {6962, 718, 405, 40, 40, KeyKind::Machine, "100%", "", 0, 0},
    {6965, 762, 405, 40, 40, KeyKind::Machine, "100%", "", 0, 0},
    {1444, 706, 90, 90, 90, KeyKind::EStop, "E-STOP", "", kEStopReleasedPicture, kEStopPressedPicture},
}};

constexpr int ReleasedPicture(const KeySpec& key) { return key.released ? key.released : KeyPicture(key.id); }
constexpr int PressedPicture(const KeySpec& key) { return key.pressed ? key.pressed : ReleasedPicture(key) + 1; }

// What the lamp keys show beside their lamp.
constexpr std::array<const char*, 12> kLampCaptions = {"K1 ENABLE", "K2", "K3", "K4 TOOL", "K5", "K6 COOL",
                                                       "K7", "K8", "K9", "K10", "K11", "K12 HW"};

// The 36 keys that move with the machine control panel when the screen is hidden (K1-K9 are
// the lamp keys 6940-6948).
constexpr std::array<int, 27> kMovingPanelKeys = {6961, 6963, 6964, 6966, 6962, 6965, 6856, 6857, 6858,
                                                  6859, 6860, 6861, 6875, 6876, 6862, 6863, 6869, 6864,
                                                  6865, 6866, 6868, 6870, 6871, 6867, 6874, 6873, 6872};

}  // namespace sinumerik
