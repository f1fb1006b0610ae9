#pragma once
// The two file servers the classroom uses beside the message server: HTTP for downloads and FTP
// over TLS for uploads. Their program registers them; while one is absent its start tells the log
// that it is not available and fails.
#include <functional>
#include <memory>
#include <string>

class IFileServer {
public:
    virtual ~IFileServer() = default;
    // False with the reason.
    virtual bool Start(std::string& error) = 0;
    virtual void Stop() = 0;
};

// nullptr: that server is absent.
void SetFileServers(std::unique_ptr<IFileServer> http, std::unique_ptr<IFileServer> ftp);
// Where the starts tell what went wrong (the log view); without one the diagnostic log.
void SetFileServerLog(std::function<void(const std::string&)> log);
bool StartHttpServer();
bool StartFtpServer();
void StopHttpServer();
void StopFtpServer();
// Whether the last start of the FTP server succeeded and no stop came since.
bool FtpServerStarted();
// Stops the FTP server, waits the pause and starts it again; the start's result.
bool RestartFtpServer(int pauseMilliseconds);
// Tells the log that ktFtp could not take new work, as a failed start is told.
void TellFtpServerFailure(const std::string& error);
