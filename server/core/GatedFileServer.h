#pragma once
// A file server behind the gate: the program serves a private socket and the gate takes the port
// the students use, so it is started after the program and stopped before it.
#include "server/core/FileServers.h"
#include "server/core/HttpGate.h"

#include <functional>
#include <memory>
#include <string>

struct GatePlace {
    std::string address;  // "All": every interface
    int port = 0;
    std::string upstream;  // the program's socket
};

class CGatedFileServer : public IFileServer {
public:
    CGatedFileServer(std::unique_ptr<IFileServer> server, std::function<GatePlace()> place,
                     const CHttpGate::Limits& limits = {});
    ~CGatedFileServer() override;
    bool Start(std::string& error) override;
    void Stop() override;
    const CHttpGate& Gate() const { return m_gate; }

private:
    std::unique_ptr<IFileServer> m_server;
    std::function<GatePlace()> m_place;
    CHttpGate::Limits m_limits;
    CHttpGate m_gate;
};
