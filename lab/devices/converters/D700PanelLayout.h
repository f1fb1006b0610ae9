#pragma once
// The D700 operation panel's dialog template: its size and controls in dialog units, and the base
// units of its 9-point font. The window lays its controls out from it and the picture generator
// draws the skin and the key faces to the same places.
namespace d700_layout {

struct Control {
    int id;
    int x, y, w, h;
    const char* text;  // the template's caption ("\n" breaks the line)
    const char* face;  // the key's picture in image/elements/7200ma, without ".bmp"
};

constexpr int kWidth = 165, kHeight = 227;
// Average character width and height of the panel's font, in pixels.
constexpr int kBaseX = 8, kBaseY = 16;
constexpr int PixelsX(int dlu) { return (dlu * kBaseX + 2) / 4; }
constexpr int PixelsY(int dlu) { return (dlu * kBaseY + 4) / 8; }

constexpr Control kKeys[] = {
    {7251, 74, 65, 30, 14, "Prgm\nDrive", "big"}, {7252, 110, 65, 30, 14, "Dspl", "big"},
    {7253, 74, 80, 18, 14, "Jog", "small"},       {7254, 74, 95, 18, 14, "Fwd\nRev", "small"},
    {7255, 96, 80, 18, 14, "", "small"},          {7256, 96, 95, 18, 14, "", "small"},
    {7257, 119, 80, 18, 14, "Edit\nEnter", "small"}, {7258, 119, 95, 18, 14, "Reset", "small"},
    {7259, 74, 110, 31, 15, "Run", "run"},        {7261, 110, 110, 31, 15, "Stop", "stop"},
};
constexpr Control kDisplay = {7262, 72, 36, 68, 20, "", nullptr};
constexpr Control kClose = {2, 138, 0, 13, 12, "", nullptr};
constexpr int kLampY = 29, kLampW = 13, kLampH = 11;
constexpr int kLampX[] = {75, 88, 100, 119, 127};
constexpr int kLampIds[] = {7263, 7264, 7265, 7266, 7267};
// The names printed over the lamps.
constexpr const char* kLampNames[] = {"DRIVE", "FWD", "REV", "SEQ", "REF"};
// The keypad's body on the skin (outside it the white key colour is cut away).
constexpr int kBodyX = 64, kBodyY = 2, kBodyW = 86, kBodyH = 134;

}  // namespace d700_layout
