#pragma once
// The application's exit preparation as the main frame calls it: every way of ending the program
// passes through it once, after the frame's own close rules. The application object implements
// it; with none installed the program may end at once.
class IExitPreparation {
public:
    virtual ~IExitPreparation() = default;
    // 1 when the program may close now (its work is saved and the controller windows are gone),
    // 0 when it must stay open.
    virtual int ConfirmExit() = 0;
    // The end that does not wait for the user (the classroom's timer rule, a lost connection):
    // what still runs is stopped, then the same preparation as ConfirmExit. Never refuses.
    virtual void PrepareForcedExit() { ConfirmExit(); }
};

// The installed exit preparation (null: none). Not owned.
IExitPreparation* GetExitPreparation();
void SetExitPreparation(IExitPreparation* preparation);
