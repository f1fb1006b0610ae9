#pragma once
// Screen sharing of the classroom through VNC: x11vnc shares this screen, a VNC viewer
// (xtightvncviewer, else vncviewer) watches another one. Both are found on PATH and started
// with each argument apart, never through a shell; the peer's address must be an IPv4 address
// or a host name, so that it cannot become an option of the viewer.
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

    // The argument lists, as they are passed.
    static QStringList ServerArguments(bool allowControl, int port);
    static QStringList ViewerArguments(const std::string& address, int port, bool control);

private:
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_viewer;
};

// An IPv4 address in dotted form or a host name (letters, digits and hyphens in labels that
// neither begin nor end with a hyphen).
bool IsPeerAddress(const std::string& address);
