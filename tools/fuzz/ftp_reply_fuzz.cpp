// LINK: LumoDll
// The FTP client on whatever a server sends: the input is the whole control-connection stream of
// a loopback server that answers the greeting and AUTH TLS, then closes. Also the reply helpers alone.
#include "sharedlib/transfer/FTPClient.h"
#include "sharedlib/transfer/FtpReply.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

int Listener(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return -1;
    port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    nsFTP::CReply reply{text};
    long long value = 0;
    ClassifyFtpReply(reply);
    ParseFtpSizeReply(reply, value);
    std::string digest;
    ParseFtpHashReply(reply, digest);
    IsFtpReplyLine(text);

    static int port = 0;
    static const int listener = Listener(port);
    if (listener < 0) return 0;
    std::thread server([&] {
        int c = ::accept(listener, nullptr, nullptr);
        if (c < 0) return;
        (void)!::send(c, data, size, MSG_NOSIGNAL);
        ::shutdown(c, SHUT_WR);
        char sink[512];
        while (::recv(c, sink, sizeof sink, 0) > 0) {
        }
        ::close(c);
    });
    {
        nsFTP::CFTPClient client(std::chrono::milliseconds(300));
        // Whatever follows an accepted AUTH TLS is a TLS handshake the peer cannot pass.
        client.SetPinnedFingerprint(std::string(64, 'a'));
        if (client.Login("127.0.0.1", port, "u", "p")) {
            long long remote = 0;
            client.FileSize("f.bin", remote);
            std::string sha256;
            client.FileHash("f.bin", sha256);
            client.ChangeWorkingDirectory("x");
        }
    }
    server.join();
    return 0;
}
