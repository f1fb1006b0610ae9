#pragma once
// A file-server program run as a child of the teacher's server: started with its arguments apart
// (no shell), its standard input written and closed, started when its port accepts within 5 s;
// stopped by a terminate, 3 s, then a kill. The child is told to end when the server ends,
// killed or not.
#include "server/core/FileServers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;

struct FileServerLaunch {
    std::string program;
    std::vector<std::string> arguments;
    std::string input;       // written to its standard input, which is then closed
    std::string host;        // where the port is tried
    std::string errorFile;   // its error output (the reason of a failed start is read there)
    int port = 0;
    std::string socket;      // set: a local socket is tried in place of host and port
    // Set: each line of its standard output (at most 1 KB, line end dropped) goes here, on the
    // thread of the process object; else the output goes nowhere.
    std::function<void(const std::string&)> outputLine;
    std::string error;       // set: the launch cannot be made (the reason)
};

class CFileServerProcess : public IFileServer {
public:
    // The launch is made anew at every start (the configuration may have changed).
    explicit CFileServerProcess(std::function<FileServerLaunch()> launch, int startMilliseconds = 5000);
    ~CFileServerProcess() override;

    bool Start(std::string& error) override;
    void Stop() override;
    bool Running() const;
    // The child's process id while it runs, else 0.
    long long ProcessId() const;

private:
    void ReadOutput();

    std::function<FileServerLaunch()> m_launch;
    int m_startMilliseconds;
    std::unique_ptr<QProcess> m_process;
    std::function<void(const std::string&)> m_outputLine;
};

// True when something accepts a TCP connection on the address and port.
bool PortAccepts(const std::string& host, int port, int timeoutMilliseconds = 200);
// True when something accepts a connection on the local socket.
bool SocketAccepts(const std::string& path);
