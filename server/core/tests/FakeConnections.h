#pragma once
// The document's connections in a test: what it sent to which connection, in order, and which
// connections it closed.
#include "net/MessageForms.h"
#include "server/core/ClientConnections.h"

#include <string>
#include <utility>
#include <vector>

class FakeConnections : public IClientConnections {
public:
    void Send(int connection, std::string bytes) override { sent.emplace_back(connection, std::move(bytes)); }
    void Disconnect(int connection) override { closed.push_back(connection); }
    // The types of the messages sent to the connection.
    std::vector<int> TypesTo(int connection) const {
        std::vector<int> types;
        for (const auto& [to, bytes] : sent) {
            ktnet::ClassroomMessage message;
            if (to == connection && ktnet::ReadMessage(bytes, message) == ktnet::ReadResult::Ok) types.push_back(message.type);
        }
        return types;
    }
    std::vector<std::pair<int, std::string>> sent;
    std::vector<int> closed;
};
