// A server end in a process of its own, for the tests that stop it: listens on 127.0.0.1 (on the
// port given after the folder, else any) with the identity in the folder given, prints its port
// and echoes every message until killed (60 s at most).
#include "net/ClassroomServer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class Echo : public ktnet::IServerEvents {
public:
    void OnClientConnect(int, const std::string&) override {}
    void OnClientMessage(int client, std::string_view bytes) override { server->SendToClient(client, std::string(bytes)); }
    void OnClientDisconnect(int) override {}
    ktnet::CClassroomServer* server = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    Echo echo;
    ktnet::CClassroomServer server(&echo);
    echo.server = &server;
    if (!server.Listen(argv[1], argc > 2 ? std::atoi(argv[2]) : 0, "127.0.0.1")) return 1;
    std::printf("%d\n", server.Port());
    std::fflush(stdout);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
