// LINK:
// The G-code list's rows from any bytes: lines, selections and the copy text.
#include "app/documents/GCodeList.cpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGCodeList list;
    list.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    list.InvertSelection();
    list.SetClickedSelection({int(size % 7), 3}, int(size % 5));
    list.SelectToLastLine();
    (void)list.CopyText();
    for (int row = 0; row < list.Count(); ++row) {
        (void)CGCodeList::Classes(list.Line(row));
        (void)list.RowOfLine(list.SourceLine(row));
    }
    return 0;
}
