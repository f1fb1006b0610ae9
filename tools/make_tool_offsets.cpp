// Writes the SINUMERIK controllers' shipped tool offset table (802sem/offsetdat.lib) from the
// tool library's text table: each library tool under its own T number with one edge, D1, whose
// radius is half the tool's diameter. The lengths stay 0: the shipped programs give the spindle
// nose's position. So the T numbers of the shipped magazine have their offsets from the start.
//   make_tool_offsets <tool.lib.txt> <offsetdat.lib>
#include "common/IniStore.h"
#include "state/SIMENS802SOffset.h"

#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

namespace {

// The SINUMERIK tool type of a library tool type (0 flat, 1 ball, 2 bull nose, 3 drill,
// 4 boring bar, 5 tap, 6 shoulder mill, 7 face mill).
int SinumerikType(int libraryType) {
    switch (libraryType) {
    case 1: return 110;
    case 2: return 121;
    case 3: return 200;
    case 4: return 250;
    case 5: return 240;
    case 7: return 140;
    default: return 120;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tool_offsets <tool.lib.txt> <offsetdat.lib>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_tool_offsets: cannot read %s\n", argv[1]);
        return 1;
    }
    CSIMENS802SOffset table;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        int number = 0, type = 0;
        double diameter = 0.0;
        if (!(fields >> number >> type >> diameter)) {
            std::fprintf(stderr, "%s:%d: not a tool line\n", argv[1], lineNumber);
            return 1;
        }
        std::string message;
        if (!table.AddTool(number, SinumerikType(type), message)) {
            std::fprintf(stderr, "%s:%d: tool %d refused: %s\n", argv[1], lineNumber, number, message.c_str());
            return 1;
        }
        table.m_dRadius[size_t(table.FindTool(number))][0][CSIMENS802SOffset::R_GEOMETRY] = diameter / 2.0;
    }
    if (!kt::WriteWholeFile(argv[2], table.ToFileBytes())) {
        std::fprintf(stderr, "make_tool_offsets: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
