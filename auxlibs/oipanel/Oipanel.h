#pragma once
// libOipanel.so: the switches and buttons of the standard FANUC 0i operator panel, a new image per
// handle that the caller deletes, nullptr where a picture cannot be loaded. Returns 1.
class QImage;

extern "C" {
// Feed override 0 to 120 % in 21 positions (123 x 119); spindle override 50 to 120 % in 8
// (114 x 122); the red button released and pressed (94 x 94); the key switch off then on
// (39 x 35); the key switch's legend (39 x 34).
int GetOipanelBitmap(QImage** feed21, QImage** spindle8, QImage** button2, QImage** key2, QImage** legend);
}
