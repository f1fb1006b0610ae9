#pragma once
// What the welcome page needs of the workspaces it opens: the 3-D model view, the wiring and
// fault labs and the output window. Each workspace installs an implementation when it is built;
// the defaults stand for a program in which that workspace is not installed, so the page tells
// the user so instead of opening it.
class IWelcomeWorkspace {
public:
    virtual ~IWelcomeWorkspace() = default;

    // 3-D model view.
    virtual bool HasModelView() const { return false; }
    // Opens a model kind (edition 1 in the customer edition).
    virtual void OpenModelKind(int kind, int edition) {}
    // Shows the model-view frame maximised with its tool bar, or hides it.
    virtual void ShowModelView(bool show) {}

    // Wiring lab and fault lab (one lab frame).
    virtual bool HasLab() const { return false; }
    virtual bool IsLabBusy() const { return false; }
    // Before another lab replaces the one shown: a changed lab is offered for saving; false when
    // the user keeps it (Cancel).
    virtual bool ConfirmReplaceLab() { return true; }
    virtual void OpenLabKind(int kind) {}
    // Shows the lab frame maximised with a new library bar, or hides it.
    virtual void ShowLabFrame(bool show) {}
    virtual void SetFaultMode(int mode) {}
    // An empty lab (after ConfirmReplaceLab).
    virtual void NewLab() {}

    // Assembly lab: shows its frame maximised (making it the first time), or hides it.
    virtual bool HasAssemblyLab() const { return false; }
    virtual void ShowAssemblyLab(bool show) {}

    // The output window of the exam client.
    virtual void ShowOutputWindow(bool show) {}
};

// The installed workspaces (never null: the defaults when none is installed). Not owned.
IWelcomeWorkspace& GetWelcomeWorkspace();
void SetWelcomeWorkspace(IWelcomeWorkspace* workspace);
