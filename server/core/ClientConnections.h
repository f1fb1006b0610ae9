#pragma once
// The connections of the classroom server as the document drives them: bytes of one message form
// to a connection, and a connection closed after what was sent to it.
#include <string>

class IClientConnections {
public:
    virtual ~IClientConnections() = default;
    virtual void Send(int connection, std::string bytes) = 0;
    virtual void Disconnect(int connection) = 0;
};
