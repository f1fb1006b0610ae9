#pragma once
// The TECO 7200CX operator's window in pixels: its size, keys, lamp labels, display and knob.
// The window lays its controls out from it and the picture generator draws the skin to the same
// places.
namespace teco7200cx_layout {

struct Control {
    int id;
    int x, y, w, h;
    const char* text;  // the key's caption ("\n" breaks the line)
    int arrow;         // -1 none, else the arrow's direction (0 up, 1 down, 3 left)
    const char* face;  // the key's picture in image/elements/7200cx, without ".bmp"
};

constexpr int kWidth = 200, kHeight = 272;
// The operator's body on the skin (outside it the white key colour is cut away).
constexpr int kBodyX = 2, kBodyY = 2, kBodyW = 196, kBodyH = 268;

constexpr Control kKeys[] = {
    {7232, 16, 104, 44, 30, "PRG\nDRV", -1, "btn"},   {7233, 78, 104, 44, 30, "", 0, "btn"},
    {7236, 140, 104, 44, 30, "DSPL\nSTR", -1, "btn"}, {7235, 16, 144, 44, 30, "RWD\nREV", -1, "btn"},
    {7234, 78, 144, 44, 30, "", 1, "btn"},            {7237, 140, 144, 44, 30, "", 3, "btn"},
    {7238, 16, 198, 44, 30, "RUN", -1, "run"},        {7239, 140, 198, 44, 30, "STOP\nRESET", -1, "stop"},
};
constexpr Control kLamps[] = {
    {7240, 8, 76, 30, 16, "HZ", -1, nullptr},  {7241, 39, 76, 30, 16, "L/A", -1, nullptr},
    {7243, 70, 76, 30, 16, "F/A", -1, nullptr}, {7244, 101, 76, 30, 16, "V", -1, nullptr},
    {7245, 132, 76, 30, 16, "DRV", -1, nullptr}, {7246, 163, 76, 30, 16, "RUN", -1, nullptr},
};
// The four-digit display's picture is 64 x 33.
constexpr Control kDisplay = {7231, 68, 36, 64, 33, "", -1, nullptr};
constexpr Control kKnob = {1572, 70, 184, 60, 60, "", -1, nullptr};
constexpr Control kClose = {2, 178, 6, 13, 12, "", -1, nullptr};
constexpr int kKnobRadius = 10;

}  // namespace teco7200cx_layout
