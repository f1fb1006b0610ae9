#pragma once
// Screen sharing of the classroom through VNC: x11vnc shares this screen, a VNC viewer
// (xtightvncviewer, else vncviewer) watches another one. Both are found on PATH and started
// with each argument apart, never through a shell; the peer's address must be an IPv4 address
// or a host name, so that it cannot become an option of the viewer. A shared screen that the
// viewer may control accepts only the teacher's machine (SetAllowedHost): without it such a
// server is not started.
#include "common/WinMacroRecorder.h"

#include <QStringList>

#include <memory>
#include <string>

class QProcess;

class CVncScreenSharing : public IScreenSharing {
public:
    CVncScreenSharing();
    ~CVncScreenSharing() override;

    bool StartServer(bool allowControl) override;
    bool StartViewer(const std::string& address, int port, int option, bool control) override;
    bool IsViewerRunning() const override;
    bool IsServerRunning() const override;
    void StopViewer() override;
    void StopServer() override;

    // The one machine that may watch and control a shared screen (the teacher's); false when
    // the text is no address. Screens shared view-only are open to the whole classroom.
    bool SetAllowedHost(const std::string& address);

    // The argument lists, as they are passed.
    static QStringList ServerArguments(bool allowControl, int port, const std::string& allowedHost = {});
    static QStringList ViewerArguments(const std::string& address, int port, bool control);

private:
    std::string m_allowedHost;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_viewer;
};

// An IPv4 address in dotted form or a host name (letters, digits and hyphens in labels that
// neither begin nor end with a hyphen).
bool IsPeerAddress(const std::string& address);
