// Writes the tool library file from its text table, one tool a line:
//   number type diameter length corner-radius teeth feed speed name
// ("#" lines and empty lines skipped).   make_tool_lib <table> <tool.lib>
#include "models3d/machine/MillingCutter.h"

#include <cstdio>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tool_lib <table> <tool.lib>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_tool_lib: cannot read %s\n", argv[1]);
        return 1;
    }
    CMillingToolLibrary library;
    std::string line;
    int number = 0;
    // The first bad line ends the run before Save, so the output is written from a complete table
    // or not at all.
    while (std::getline(in, line)) {
        ++number;
        // A table with CRLF line ends leaves '\r' on the line: a blank line would not count as
        // empty, and names would carry it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // Pins the decimal point to '.', whatever the global locale is.
        fields.imbue(std::locale::classic());
        auto tool = std::make_unique<CMillingCutter>();
        std::string name;
        // Eight numbers come first; the rest of the line, inner spaces included, is the name,
        // which must not be empty.
        if (!(fields >> tool->m_toolNumber >> tool->m_type >> tool->m_diameter >> tool->m_length >>
              tool->m_cornerRadius >> tool->m_toothCount >> tool->m_feedRate >> tool->m_spindleSpeed) ||
            !std::getline(fields >> std::ws, name) || name.empty()) {
            std::fprintf(stderr, "%s:%d: not a tool line\n", argv[1], number);
            return 1;
        }
        // The table's corner radius is overridden for ball cutters: diameter 10 gives 5.
        if (tool->m_type == CMillingCutter::BALL) tool->m_cornerRadius = tool->m_diameter / 2.0;
        tool->SetName(name);
        library.Add(std::move(tool));
    }
    if (!library.Save(argv[2])) {
        std::fprintf(stderr, "make_tool_lib: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
