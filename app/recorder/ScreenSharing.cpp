#include "app/recorder/ScreenSharing.h"

#include <QProcess>
#include <QStandardPaths>

#include <arpa/inet.h>

#include <cctype>

bool IsPeerAddress(const std::string& address) {
    if (address.empty() || address.size() > 253) return false;
    in_addr v4;
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return true;
    size_t start = 0;
    while (start <= address.size()) {
        size_t end = address.find('.', start);
        if (end == std::string::npos) end = address.size();
        const std::string label = address.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (unsigned char c : label)
            if (!std::isalnum(c) && c != '-') return false;
        start = end + 1;
    }
    // Digits and points only that are not an IPv4 address are no host name either.
    return address.find_first_not_of("0123456789.") != std::string::npos;
}

namespace {

QString FindProgram(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

bool Start(std::unique_ptr<QProcess>& process, const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) return false;
    process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted(5000)) {
        process.reset();
        return false;
    }
    return true;
}

void End(std::unique_ptr<QProcess>& process) {
    if (!process) return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(2000)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
    process.reset();
}

}  // namespace

CVncScreenSharing::CVncScreenSharing() = default;

CVncScreenSharing::~CVncScreenSharing() {
    End(m_viewer);
    End(m_server);
}

QStringList CVncScreenSharing::ServerArguments(bool allowControl, int port, const std::string& allowedHost) {
    QStringList arguments{"-rfbport", QString::number(port), "-shared", "-forever", "-nopw", "-quiet"};
    if (!allowControl) arguments << "-viewonly";
    if (!allowedHost.empty()) arguments << "-allow" << QString::fromStdString(allowedHost);
    return arguments;
}

bool CVncScreenSharing::SetAllowedHost(const std::string& address) {
    if (!address.empty() && !IsPeerAddress(address)) return false;
    m_allowedHost = address;
    return true;
}

QStringList CVncScreenSharing::ViewerArguments(const std::string& address, int port, bool control) {
    QStringList arguments;
    if (!control) arguments << "-viewonly";
    // host::port names a port, not a display number.
    arguments << QString::fromStdString(address) + "::" + QString::number(port);
    return arguments;
}

bool CVncScreenSharing::StartServer(bool allowControl) {
    if (IsServerRunning() || (allowControl && m_allowedHost.empty())) return false;
    return Start(m_server, FindProgram({"x11vnc"}), ServerArguments(allowControl, 5900, allowControl ? m_allowedHost : ""));
}

bool CVncScreenSharing::StartViewer(const std::string& address, int port, int, bool control) {
    if (IsViewerRunning() || !IsPeerAddress(address) || port <= 0 || port > 65535) return false;
    return Start(m_viewer, FindProgram({"xtightvncviewer", "vncviewer", "xtigervncviewer"}),
                 ViewerArguments(address, port, control));
}

bool CVncScreenSharing::IsViewerRunning() const { return m_viewer && m_viewer->state() != QProcess::NotRunning; }
bool CVncScreenSharing::IsServerRunning() const { return m_server && m_server->state() != QProcess::NotRunning; }
void CVncScreenSharing::StopViewer() { End(m_viewer); }
void CVncScreenSharing::StopServer() { End(m_server); }
