/*
 * Passes the panels' requests to the lab currently set, which at the start is one that forwards
 * them to the panel signal functions and the active lab view.
 */
#include "controllers/fanuc0i/panels/FanucBoardLab.h"

#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"

namespace {

class CActiveLab : public IFanucBoardLab {
public:
    bool SyncKey(CLibElem& board, int key) override {
        tag_KeyLinkInfo info;
        board.GetKeyLink(key, info);
        // The record keeps the key's code even when the board has no terminal for it.
        return SyncPanelSignal({key, info.socketId, info.eid, info.hasValue}) != 0;
    }
    int GetSignal(int code) override { return GetPanelSignal(code); }
    void SetSignal(int code, int value) override { SetPanelSignal(code, value); }
    void Redraw() override { RedrawActiveLabView(); }
};

CActiveLab g_activeLab;
IFanucBoardLab* g_lab = &g_activeLab;

}  // namespace

// Only the pointer is kept, so the caller must keep its lab alive until another is set. Null
// selects the built-in one, so Get can dereference without a check.
IFanucBoardLab* IFanucBoardLab::Set(IFanucBoardLab* lab) {
    IFanucBoardLab* previous = g_lab;
    g_lab = lab ? lab : &g_activeLab;
    return previous;
}

IFanucBoardLab& IFanucBoardLab::Get() { return *g_lab; }
