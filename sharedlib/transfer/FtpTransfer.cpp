#include "sharedlib/transfer/FtpTransfer.h"

#include "sharedlib/transfer/FTPClient.h"

#include <string>

namespace {

enum class Direction { Get, Send };

std::string Text(const char* text) { return text ? text : ""; }

int Transfer(Direction direction, const char* host, int port, const char* user, const char* password,
             const char* remoteFile, const char* localFile)
{
    try {
        nsFTP::CFTPClient client;
        if (!client.Login(Text(host), port, Text(user), Text(password)))
            return 0;
        const bool ok = direction == Direction::Get
                            ? client.DownloadFile(Text(remoteFile), Text(localFile), true)
                            : client.UploadFile(Text(localFile), Text(remoteFile), true);
        client.Logout();
        return ok ? 1 : 0;
    } catch (...) {
        return 0;  // nothing may cross the library's boundary
    }
}

}  // namespace

int GetFtpFile(const char* host, int port, const char* user, const char* password, const char* remoteFile,
               const char* localFile)
{
    return Transfer(Direction::Get, host, port, user, password, remoteFile, localFile);
}

int SendFtpFile(const char* host, int port, const char* user, const char* password, const char* remoteFile,
                const char* localFile)
{
    return Transfer(Direction::Send, host, port, user, password, remoteFile, localFile);
}
