#pragma once
// The pictures of the 802D measuring and tool pages (drawn at build time by make_802d_pictures).
namespace sinumerik802d {
constexpr int kToolLengthPicture = 17947;    // tool on a reference surface, Z0 marked
constexpr int kToolDiameterPicture = 17948;  // tool touching a side at X0
constexpr int kWorkpieceXPicture = 17949;    // edge probing along X, Y, Z
constexpr int kWorkpieceYPicture = 17950;
constexpr int kWorkpieceZPicture = 17951;
constexpr int kMillingToolSymbol = 17945;  // 20 x 15 type symbols of the tool list
constexpr int kDrillingToolSymbol = 17946;
}  // namespace sinumerik802d
