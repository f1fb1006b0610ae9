#pragma once
// What a FANUC operator panel owned by a lab board asks of the lab: a key's terminal carried into
// the controller's panel input, the inputs read and written, the lab evaluated and drawn again.
// The program's own goes to the active lab; tests put a fake in its place.
class CLibElem;

class IFanucBoardLab {
public:
    virtual ~IFanucBoardLab() = default;
    // The board's record of the key's first terminal handed to the controller: true when the
    // terminal is wired through to it (its value is then the input's).
    virtual bool SyncKey(CLibElem& board, int key) = 0;
    virtual int GetSignal(int code) = 0;
    virtual void SetSignal(int code, int value) = 0;
    virtual void Redraw() = 0;

    // The lab the panels use; null gives the program's own back. The previous one.
    static IFanucBoardLab* Set(IFanucBoardLab* lab);
    static IFanucBoardLab& Get();
};
