#pragma once
// The workspaces the welcome page opens in the running program: the model view (its frame takes
// the lab item of the page); the lab and the output window stay with the workspace installed
// before (the wiring lab's, or the defaults).
#include "app/welcome/WelcomeWorkspace.h"

class CLumoApp;
class CMacViewChildFrame3D;

class CShellWelcomeWorkspace : public IWelcomeWorkspace {
public:
    CShellWelcomeWorkspace(CLumoApp& app, IWelcomeWorkspace& others) : m_app(app), m_others(others) {}

    bool HasModelView() const override;
    void OpenModelKind(int kind, int edition) override;
    void ShowModelView(bool show) override;

    bool HasLab() const override { return m_others.HasLab(); }
    bool IsLabBusy() const override { return m_others.IsLabBusy(); }
    bool ConfirmReplaceLab() override { return m_others.ConfirmReplaceLab(); }
    void OpenLabKind(int kind) override { m_others.OpenLabKind(kind); }
    void ShowLabFrame(bool show) override { m_others.ShowLabFrame(show); }
    void SetFaultMode(int mode) override { m_others.SetFaultMode(mode); }
    void NewLab() override { m_others.NewLab(); }
    void ShowOutputWindow(bool show) override { m_others.ShowOutputWindow(show); }
    bool HasAssemblyLab() const override { return true; }
    void ShowAssemblyLab(bool show) override;

    IWelcomeWorkspace& Others() const { return m_others; }

private:
    CMacViewChildFrame3D* ModelViewFrame() const;

    CLumoApp& m_app;
    IWelcomeWorkspace& m_others;
};
