#pragma once
// libBq2Panel.so: the pictures of the operator panel with rotary switches and of its hand unit.
// Every handle written is a new image the caller deletes; a picture that cannot be loaded leaves
// nullptr. Each getter returns 1.
class QImage;

extern "C" {
// The mode switch in its 13 positions, clockwise from the leftmost (128 x 100), then the red
// button released and pressed (79 x 81).
int GetBq2CtrlModeBitmap(QImage** mode0, QImage** mode1, QImage** mode2, QImage** mode3, QImage** mode4,
                         QImage** mode5, QImage** mode6, QImage** mode7, QImage** mode8, QImage** mode9,
                         QImage** mode10, QImage** mode11, QImage** mode12, QImage** buttonUp, QImage** buttonDown);
// The feed-override switch, 0 to 120 %, in its 23 positions (117 x 114).
int GetBq2CtrlFeedBitmap(QImage** feed23);
// The spindle-override switch, 50 to 120 %, in its 8 positions (112 x 114).
int GetBq2CtrlAxisBitmap(QImage** spindle8);
// The panel's hand wheel (106 x 110).
int GetBq2CtrlHandleBitmap(QImage** wheel);
// The hand unit: its wheel (137 x 155), axis selector OFF, X, Y, Z, A (56 x 46), increment selector
// x1, x10, x100 (54 x 46) and plate (130 x 54).
int GetBq2CtrlHandUnitHandleBitmap(QImage** wheel, QImage** axis5, QImage** step3, QImage** plate);
}
