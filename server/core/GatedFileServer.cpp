/*
 * Couples a wrapped file server with a gate so that a start leaves both running or neither: when
 * the gate fails, the server is stopped again and the gate's reason is returned.
 */
#include "server/core/GatedFileServer.h"

CGatedFileServer::CGatedFileServer(std::unique_ptr<IFileServer> server, std::function<GatePlace()> place,
                                   const CHttpGate::Limits& limits)
    : m_server(std::move(server)), m_place(std::move(place)), m_limits(limits) {}

CGatedFileServer::~CGatedFileServer() { Stop(); }

bool CGatedFileServer::Start(std::string& error) {
    Stop();
    if (!m_server->Start(error)) return false;
    // Asked at each start, once the server runs.
    const GatePlace place = m_place();
    if (m_gate.Start(place.address, place.port, place.upstream, m_limits, error)) return true;
    m_server->Stop();
    return false;
}

void CGatedFileServer::Stop() {
    m_gate.Stop();
    m_server->Stop();
}
