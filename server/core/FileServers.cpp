#include "server/core/FileServers.h"

#include "platform/DiagnosticLog.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"

namespace {

struct FileServers {
    std::unique_ptr<IFileServer> http, ftp;
    std::function<void(const std::string&)> log;
};

FileServers& Servers() {
    static FileServers servers;
    return servers;
}

void Tell(const std::string& line) {
    if (Servers().log) Servers().log(line);
    else kt::WriteDiagnostic(line);
}

bool Start(IFileServer* server, const char* name) {
    if (!server) {
        Tell(kt::FormatText(ServerText("CMainFrame", "MSG_NOFILESERVER"), {name}));
        return false;
    }
    std::string error;
    if (server->Start(error)) return true;
    Tell(kt::FormatText(ServerText("CMainFrame", "MSG_FILESERVERFAIL"), {name, error}));
    return false;
}

}  // namespace

void SetFileServers(std::unique_ptr<IFileServer> http, std::unique_ptr<IFileServer> ftp) {
    Servers().http = std::move(http);
    Servers().ftp = std::move(ftp);
}

void SetFileServerLog(std::function<void(const std::string&)> log) { Servers().log = std::move(log); }

bool StartHttpServer() { return Start(Servers().http.get(), "HTTP"); }
bool StartFtpServer() { return Start(Servers().ftp.get(), "FTP"); }

void StopHttpServer() {
    if (Servers().http) Servers().http->Stop();
}

void StopFtpServer() {
    if (Servers().ftp) Servers().ftp->Stop();
}
