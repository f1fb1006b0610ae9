// Writes the shipped ladder project "fanuc0im/PLC_PROJECT/test.plc" with the program's own sheet
// and writer: a rung from the emergency stop input to its signal, and a timer box.
//   make_ladder_project <plcele.txt> <test.plc>
#include "controllers/fanuc0i/ladder/PLCEleList.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_ladder_project <plcele.txt> <test.plc>\n");
        return 2;
    }
    CPLCEleList sheet(argv[1]);
    static const int page = 0;
    sheet.InitPanel(&page, 80, 30, 23, 8, 30000, 0, 0);
    sheet.ClearAll();
    auto place = [&sheet](int cell, int code, const char* text) {
        sheet.cursorIndex = cell;
        sheet.PlaceElement(0, code, 0);
        if (text) {
            sheet.keyInText = text;
            sheet.SetCellText(cell, code);
        }
    };
    place(0, 1001, "X0008.4");
    for (int c = 1; c < 7; ++c) place(c, 1000, nullptr);
    place(7, 1003, "G0008.4");
    place(16, 1001, "X0011.0");
    place(17, 3, nullptr);  // TMR
    place(20, 1000, nullptr);
    place(21, 1000, nullptr);
    place(22, 1000, nullptr);
    place(23, 1003, "R0100.0");
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
    if (!sheet.SaveProjectFile(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
