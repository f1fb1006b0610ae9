#pragma once
// The 802D screens' Arial by the height its cells were drawn for: the character cell (ascent and
// descent) of that many pixels, as the original screens size their fonts, not an em of that size,
// which comes out a sixth taller and overruns its cells.
#include <QFont>

QFont Font802D(int cellHeight);
