#pragma once
// The G codes a FANUC 0i Mate program may hold although they carry a decimal point or three
// digits (Gnn.n, Gnnn). The program-word check accepts such a word only when it is one of these
// names, compared exactly (the leading zero of two-digit codes is part of the name: G02.2).
#include <array>
#include <string_view>

constexpr int kSpecialGCodeCount = 38;

extern const std::array<std::string_view, kSpecialGCodeCount> g_SpecialGCodeNames;

// Index 0 ... 37 of the first exact match, or -1.
int FindSpecialGCode(std::string_view word);
