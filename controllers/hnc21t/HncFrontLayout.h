#pragma once
// Where the parts of the HNC-21T front lie, in pixels of the front picture, and the picture ids.
// The window and the build's picture tool (tools/pictures/make_hnc21t_pictures) both read it.
namespace hnc21t {

constexpr int kFrontWidth = 750, kFrontHeight = 445;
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
// The close key "x" (1710) at the top right.
constexpr int kCloseId = 1710, kCloseLeft = 722, kCloseTop = 4, kCloseWidth = 22, kCloseHeight = 18;
// The logo of the summary panel and the three override icons of the information panel.
constexpr int kLogoPicture = 20817, kLogoWidth = 137, kLogoHeight = 18;
constexpr int kOverrideIcons[3] = {5040, 5041, 5042};
constexpr int kOverrideIconSize = 16;

}  // namespace hnc21t
