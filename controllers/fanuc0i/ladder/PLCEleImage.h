#pragma once
// One cell of the ladder sheet of the PMC ladder projects: the piece of a ladder element it holds
// (the element record), its place in the sheet and what the project file keeps of it.
#include <string>

struct CPLCEleRecord {
    unsigned char currentElement = 0;
    int linkMarks = 0;
    int contentunit = 0;
    int lastElementType = 0;
    int colindex = 0;
    int rowindex = 0;
    std::string textinfo;
    int code = 0;
    std::string lcrpos;
    std::string tmrpos;
};

class CPLCEleImage {
public:
    // Empties the element and its numbers (the cell number too) and clears the selection.
    void ClearElement() {
        record = {};
        isedit = cellNumber = placedCode = owner = 0;
        selected = 0;
    }
    // Takes the element of another cell (the window showing a sheet cell).
    void TakeElement(const CPLCEleImage& from) {
        record = from.record;
        isedit = from.isedit;
        cellNumber = from.cellNumber;
        placedCode = from.placedCode;
        owner = from.owner;
    }

    int x = 0, y = 0;
    std::string spare;
    CPLCEleRecord record;
    int isedit = 0;
    int cellNumber = 0;
    int placedCode = 0;
    unsigned char selected = 0;
    unsigned char paletteMode = 0;
    int owner = 0;
    int sheetIndex = 0;
    int positionFlag = 0;  // 1 first column of a row, 2 last column, 0 other
};
