/*
 * Holds the process's two file servers, HTTP and FTP, in one static record that the functions here
 * share, and starts, stops and replaces them. Both starts go through one helper, which reports an
 * absent server or a failed start to the log set here. For FTP a flag also follows the starts and
 * stops, since the server interface has no query for it.
 */
#include "server/core/FileServers.h"

#include "platform/DiagnosticLog.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"

#include <chrono>
#include <thread>

namespace {

struct FileServers {
    std::unique_ptr<IFileServer> http, ftp;
    bool ftpStarted = false;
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

void TellFailure(const char* program, const std::string& error) {
    Tell(kt::FormatText(ServerText("CServerDoc", "MSG_FILESERVERFAIL"), {program, error}));
}

bool Start(IFileServer* server, const char* kind, const char* program) {
    if (!server) {
        Tell(kt::FormatText(ServerText("CMainFrame", "MSG_NOFILESERVER"), {kind}));
        return false;
    }
    std::string error;
    if (server->Start(error)) return true;
    TellFailure(program, error);
    return false;
}

}  // namespace

void SetFileServers(std::unique_ptr<IFileServer> http, std::unique_ptr<IFileServer> ftp) {
    // The old ones stop first (their destructors), HTTP before FTP.
    Servers().http = std::move(http);
    Servers().ftp = std::move(ftp);
    // A newly set FTP server has not been started, whatever the old one's state was.
    Servers().ftpStarted = false;
}

void SetFileServerLog(std::function<void(const std::string&)> log) { Servers().log = std::move(log); }

bool StartHttpServer() { return Start(Servers().http.get(), "HTTP", "ktHttp"); }
// The result goes into the flag too, so a failed start also clears it.
bool StartFtpServer() { return Servers().ftpStarted = Start(Servers().ftp.get(), "FTP", "ktFtp"); }

void StopHttpServer() {
    if (Servers().http) Servers().http->Stop();
}

void StopFtpServer() {
    Servers().ftpStarted = false;
    if (Servers().ftp) Servers().ftp->Stop();
}

bool FtpServerStarted() { return Servers().ftpStarted; }

bool RestartFtpServer(int pauseMilliseconds) {
    StopFtpServer();
    // The sleep blocks the calling thread; zero or a negative pause skips it.
    if (pauseMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
    return StartFtpServer();
}

// Only logs: the started flag stays as it is.
void TellFtpServerFailure(const std::string& error) { TellFailure("ktFtp", error); }
