// LINK: fanuc0i_ladder
// The FANUC ladder file "PLC.ini" on arbitrary bytes: whatever it holds, the nets tile the ladder
// from row 0, every element lies in its net's rows and columns, a closing empty net is there, and
// the editor's operations keep it so.
#include "controllers/fanuc0i/ladder/LadderListModel.h"
#include "tools/fuzz/FuzzFile.h"
#include "tools/fuzz/QuietMessageBoxSink.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(const CLadderListModel& model) {
    const auto& nets = model.Nets();
    if (nets.empty() || !nets.back()->IsEmpty()) std::abort();
    int next = 0;
    for (const auto& net : nets) {
        if (net->GetStartRow() != next || net->GetRowCount() < 1) std::abort();
        for (const auto& e : net->Elements()) {
            if (e->row < 0 || e->row + e->rowSpan > net->GetRowCount() || e->column < 0 || e->GetColumnEnd() > 8) std::abort();
        }
        next = net->GetEndRow();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink sink(&quiet);
    CLadderListModel model;
    model.LoadLadder(FuzzWriteFile("PLC.ini", data, size));
    Check(model);
    model.displayMode = 0;
    // A few edits over the first rows: a coil, a contact, lines up, a net deleted.
    for (int row = 0; row < 3; ++row) {
        model.cursorColumn = 2;
        model.InsertElement(CPLCElementBase::kCoil);
        model.cursorColumn = 1;
        model.InsertElement(CPLCElementBase::kNormalOpen);
        model.ConnectUp(0);
        model.DeleteElementAtCursor(-1);
        if (model.SelectNetForDeletion()) model.DeleteNet();
        model.InsertNet();
        model.OnKeyDown();
        Check(model);
    }
    return 0;
}
