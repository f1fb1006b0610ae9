#pragma once
// The FANUC-M benches' program: lines, rapids and half circles by centre inside two nested macro
// loops, written in FANUC's dialect and in rs274's.
#include <string>

// Sixteen incremental moves that come back to their start: two of the cycle rapid, line, two
// half circles by centre, rapid, line, two half circles.
inline const char* const kCycle[] = {"G00 Y1.\n",  "G01 X10.\n",  "G02 X10. I5.\n",  "G03 X-20. I-10.\n",
                                     "G00 Y-1.\n", "G01 X-10.\n", "G03 X-10. I-5.\n", "G02 X20. I10.\n"};
constexpr int kInner = 625;        // bodies of 16 moves per outer pass: 10,000 moves
constexpr int kMovesPerOuter = kInner * 16;

// The same moves in both dialects: moves / 10,000 outer passes of 625 inner passes.
inline void MakePrograms(int moves, std::string& fanuc, std::string& ngc) {
    const int outer = moves / kMovesPerOuter;
    std::string body;
    for (int k = 0; k < 16; ++k) body += kCycle[k % 8];
    fanuc = "O1000\nG17 G91 G94 F300.\n#1=0\nWHILE[#1LT" + std::to_string(outer) + "]DO1\n#2=0\nWHILE[#2LT" +
            std::to_string(kInner) + "]DO2\n" + body + "#2=#2+1\nEND2\n#1=#1+1\nEND1\nM30\n";
    ngc = "G21 G17 G91 G94 F300.\n#1=0\no100 while [#1 LT " + std::to_string(outer) + "]\n#2=0\no200 while [#2 LT " +
          std::to_string(kInner) + "]\n" + body + "#2=[#2+1]\no200 endwhile\n#1=[#1+1]\no100 endwhile\nM2\n";
}
