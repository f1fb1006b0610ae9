#pragma once
// Where the parts of the HNC-21T front lie, in pixels of the front picture, and the picture ids.
// The window and the build's picture tool (tools/pictures/make_hnc21t_pictures) both read it.
namespace hnc21t {

// The controller's part (screen, soft keys, MDI pad) above, the machine operator panel below.
constexpr int kFrontWidth = 750, kOperatorPanelTop = 445, kFrontHeight = 610;
constexpr int kBackgroundOff = 20901, kBackgroundOn = 20902;
// The glass the screen panels cover (they lie at 15, 25 and reach 420, 383).
constexpr int kScreenLeft = 10, kScreenTop = 20, kScreenRight = 425, kScreenBottom = 388;

// Soft keys F1-F10 under the screen, under their labels; pictures 20045 + 2 n (up), + 1 (down).
constexpr int kSoftKeyTop = 396, kSoftKeyWidth = 36, kSoftKeyHeight = 26;
constexpr int kSoftKeyLeft[10] = {21, 61, 102, 141, 180, 221, 259, 300, 339, 378};
constexpr int kFirstSoftKeyPicture = 20045;

// The forty MDI keys 20326-20365, five to a row, right of the screen, in id order; key n (but
// Upper) has the pictures 20065 + 2 m and 20066 + 2 m, m counting the keys before it without
// Upper; Upper has 20143/20144 (lamp off) and 20145/20146 (lamp on).
constexpr int kMdiLeft = 448, kMdiTop = 28, kMdiKeyWidth = 50, kMdiKeyHeight = 32, kMdiPitchX = 56,
              kMdiPitchY = 38, kMdiColumns = 5;
constexpr int kFirstMdiPicture = 20065;
constexpr int kUpperId = 20364;
constexpr int kUpperOffPicture = 20143, kUpperOnPicture = 20145;
constexpr int MdiKeyLeft(int index) { return kMdiLeft + index % kMdiColumns * kMdiPitchX; }
constexpr int MdiKeyTop(int index) { return kMdiTop + index / kMdiColumns * kMdiPitchY; }
constexpr int MdiUpPicture(int id) {
    return id == kUpperId ? kUpperOffPicture : kFirstMdiPicture + 2 * (id - 20326 - (id > kUpperId ? 1 : 0));
}

// Emergency stop (control 20039): released 20155, pressed 20156.
constexpr int kEmergencyStopId = 20039, kEmergencyReleased = 20155, kEmergencyPressed = 20156;
constexpr int kEmergencyLeft = 640, kEmergencyTop = 340, kEmergencySize = 90;
// The drawn hand wheel, left of the emergency stop under the maker's name.
constexpr int kHandWheelLeft = 566, kHandWheelTop = 352, kHandWheelSize = 72;
// The close key "x" (1710) at the top right.
constexpr int kCloseId = 1710, kCloseLeft = 722, kCloseTop = 4, kCloseWidth = 22, kCloseHeight = 18;
// The logo of the summary panel and the three override icons of the information panel.
constexpr int kLogoPicture = 20817, kLogoWidth = 137, kLogoHeight = 18;
constexpr int kOverrideIcons[3] = {5040, 5041, 5042};
constexpr int kOverrideIconSize = 16;

// The machine operator panel: three rows of keys, each row's ids from the left (0: a gap).
// Every key is 44 x 32 on a pitch of 49; a label strip over each row names the groups.
constexpr int kPanelKeyWidth = 44, kPanelKeyHeight = 32, kPanelPitchX = 49, kPanelLeft = 10;
constexpr int kPanelRowTop[3] = {kOperatorPanelTop + 22, kOperatorPanelTop + 72, kOperatorPanelTop + 122};
constexpr int kPanelColumns = 15;
constexpr int kPanelRows[3][kPanelColumns] = {
    {20016, 20025, 20017, 20018, 20019, 20022, 20023, 20024, 20026, 20013, 20012, 20011, 20033, 20034, 20038},
    {20028, 20042, 20027, 20015, 20043, 20014, 20037, 20044, 20036, 20032, 20029, 20031, 20030, 20035, 20004},
    {20007, 20008, 20009, 20010, 20020, 20021, 20005, 20006, 20001, 20000, 20003, 20002, 0, 20040, 20041},
};
constexpr int PanelKeyLeft(int column) { return kPanelLeft + column * kPanelPitchX; }
// The group names over the rows: first column, columns spanned, the name.
struct PanelGroup {
    int row, column, span;
    const char* name;
};
constexpr PanelGroup kPanelGroups[] = {
    {0, 0, 5, "方式 MODE"},          {0, 5, 4, "开关 SWITCH"},    {0, 9, 6, "冷却 / 刀架 / 卡盘"},
    {1, 0, 3, "主轴修调 SPINDLE"},   {1, 3, 3, "快速修调 RAPID"},  {1, 6, 3, "进给修调 FEED"},
    {1, 9, 4, "主轴 SPINDLE"},       {1, 13, 2, ""},
    {2, 0, 4, "增量倍率 STEP"},      {2, 4, 4, ""},               {2, 8, 4, "点动 JOG"},
    {2, 13, 2, "循环 CYCLE"},
};

}  // namespace hnc21t
