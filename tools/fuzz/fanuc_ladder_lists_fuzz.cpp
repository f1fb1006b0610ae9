// LINK: fanuc0i_ladder
// The files of the ladder screens on arbitrary bytes: the functional instructions of
// SelectEle.ini, the element groups of plcele.txt (placed and deleted on the sheet) and a project
// file stay within their bounds, and a project loads again as saved. The loaded window cells are
// painted as the ladder page paints them, on the offscreen platform.
#include "controllers/fanuc0i/ladder/FunctionElementList.h"
#include "controllers/fanuc0i/ladder/PLCEleImageStatic.h"
#include "controllers/fanuc0i/ladder/PLCEleList.h"
#include "tools/fuzz/FuzzFile.h"
#include "tools/fuzz/FuzzQtApp.h"
#include "tools/fuzz/QuietMessageBoxSink.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {

void StartApplication() { OffscreenApp(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink sink(&quiet);
    const std::string& path = FuzzWriteFile("ladder.txt", data, size);
    ladder::CFunctionElementList list;
    list.Load(path);
    if (list.Entries().size() > size_t(ladder::CFunctionElementList::kMaxEntries)) std::abort();
    for (const auto& e : list.Entries()) {
        if (e.name.size() > ladder::CFunctionElementList::kMaxName) std::abort();
    }

    CPLCEleList sheet(path);
    for (const auto& g : sheet.Groups()) {
        if (g.rows < 1 || g.columns < 1 || g.rows * g.columns > CPLCEleList::kWindowCells || g.items.size() != size_t(g.rows * g.columns))
            std::abort();
    }
    static const int page = 0;
    sheet.InitPanel(&page, 80, 30, 23, 8, 30000, 0, 0);
    // Every group of the file placed at a few cursor cells and deleted again.
    for (size_t g = 0; g < sheet.Groups().size() && g < 8; ++g) {
        for (int at : {0, 13, 50}) {
            sheet.cursorIndex = at;
            sheet.PlaceElement(0, sheet.Groups()[g].id, 0);
            if (sheet.cursorIndex < 0 || sheet.cursorIndex >= CPLCEleList::kWindowCells) std::abort();
            if (size_t(sheet.TopRow() * 8 + CPLCEleList::kWindowCells) > sheet.SheetCells().size()) std::abort();
            sheet.DeleteElement();
        }
    }
    sheet.LoadProjectFile(path, true);
    sheet.ClearAll();
    sheet.LoadProjectFile(path);
    for (const auto& cell : sheet.SheetCells()) {
        if (cell.record.textinfo.size() > CPLCEleList::kMaxText) std::abort();
    }
    StartApplication();
    QImage image(40, 29, QImage::Format_RGB32);
    for (int i = 0; i < CPLCEleList::kWindowCells; ++i) {
        CPLCEleImageStatic cell(sheet, i, nullptr);
        cell.resize(image.size());
        cell.render(&image);
    }
    const std::string copy = path + ".plc";
    FuzzRemoveAtExit(copy);
    if (sheet.SaveProjectFile(copy)) {
        CPLCEleList again(path);
        again.InitPanel(&page, 80, 30, 23, 8, 30000, 0, 0);
        again.LoadProjectFile(copy);
        for (size_t i = 0; i < sheet.SheetCells().size(); ++i) {
            const CPLCEleImage& a = sheet.SheetCells()[i];
            const CPLCEleImage& b = again.SheetCells()[i];
            if (a.record.code != 0 && (a.record.code != b.record.code || a.owner != b.owner ||
                                       a.record.currentElement != b.record.currentElement))
                std::abort();
        }
    }
    return 0;
}
