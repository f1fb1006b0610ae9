#pragma once
// The TSDA keypad's dialog template: its size and controls in dialog units and the base units of
// its 8-point font. The window lays its controls out from it and the picture generator draws the
// skin and the key faces to the same places.
namespace tsda_layout {

struct Control {
    int id;
    int x, y, w, h;
    const char* text;
};

constexpr int kTemplateId = 30051;
constexpr int kWidth = 111, kHeight = 177;
constexpr int kBaseX = 6, kBaseY = 13;
constexpr int PixelsX(int dlu) { return (dlu * kBaseX + 2) / 4; }
constexpr int PixelsY(int dlu) { return (dlu * kBaseY + 4) / 8; }

constexpr Control kLed = {7222, 17, 12, 74, 22, ""};
// In the keypad's key order M, U, D, S.
constexpr Control kKeys[] = {
    {7220, 4, 35, 20, 18, "M"},
    {7224, 24, 35, 20, 18, "U"},
    {7223, 44, 35, 20, 18, "D"},
    {7221, 64, 35, 20, 18, "S"},
};
constexpr Control kClose = {2, 93, 2, 18, 14, ""};

}  // namespace tsda_layout
