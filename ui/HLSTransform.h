#pragma once
// Lightens or darkens a colour in hue-lightness-saturation space: lightness and saturation move
// by a percentage toward 255 (positive) or toward 0 (negative).
#include "platform/gui/Colors.h"

kt::COLORREF HLSTransform(kt::COLORREF colour, int luminancePercent, int saturationPercent);
