#pragma once
// The workspaces the welcome page opens in the running program: the model view (its frame takes
// the lab item of the page).
#include "app/welcome/WelcomeWorkspace.h"

class CLumoApp;
class CMacViewChildFrame3D;

class CShellWelcomeWorkspace : public IWelcomeWorkspace {
public:
    explicit CShellWelcomeWorkspace(CLumoApp& app) : m_app(app) {}

    bool HasModelView() const override;
    void OpenModelKind(int kind, int edition) override;
    void ShowModelView(bool show) override;

private:
    CMacViewChildFrame3D* ModelViewFrame() const;

    CLumoApp& m_app;
};
