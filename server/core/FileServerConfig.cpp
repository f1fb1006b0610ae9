#include "server/core/FileServerConfig.h"

#include "platform/DiagnosticLog.h"
#include "server/admin/EkcncUser.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

bool HasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

std::string QuoteConfigText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::vector<FtpAccount> FtpAccountsOf(const std::vector<const CEkcncUser*>& users, const std::string& teacher) {
    std::vector<FtpAccount> accounts;
    for (const CEkcncUser* user : users) {
        const std::string& name = user->Get(CEkcncUser::USER_NAME);
        const std::string& password = user->Get(CEkcncUser::PASSWORD);
        // An FTP command line can carry neither; such a user could never log on.
        if (name.empty() || HasControl(name) || password.empty() || password.find_first_of("\r\n") != std::string::npos ||
            password.find('\0') != std::string::npos) {
            kt::WriteDiagnostic("The user " + (HasControl(name) ? std::string("with a control character") : name) +
                                " has no FTP account: the name or the password cannot be sent over FTP.");
            continue;
        }
        accounts.push_back({name, password, !teacher.empty() && name == teacher});
    }
    return accounts;
}

std::string BuildFtpConf(const std::vector<FtpAccount>& accounts, const FileServerPaths& paths,
                         const FileServerSettings& settings) {
    std::string text;
    auto line = [&text](const std::string& l) { text += l + "\r\n"; };
    line("BindInterface " + settings.bindInterface);
    line("BindPort " + std::to_string(settings.ftpPort));
    line("CommandTimeout 30");
    line("ConnectTimeout 10");
    // Room beside what a few addresses can hold before they log in.
    line("MaxConnections 256");
    line("LookupHosts Off");
    // A classroom behind one address hands in at once; before the login, an address holds a few
    // slots for a few seconds only, and one user (a student with an account) no more than a few.
    line("MaxConnectionsPerAddress 64");
    line("MaxUnauthenticatedPerAddress 16");
    line("LoginTimeout " + std::to_string(settings.ftpLoginTimeout));
    line("MaxConnectionsPerUser 4");
    const UploadLimits& uploads = settings.uploads;
    line("MaxPaperBytes " + std::to_string(uploads.maxBytes[int(UploadKind::Paper)]));
    line("MaxWorkpieceBytes " + std::to_string(uploads.maxBytes[int(UploadKind::Workpiece)]));
    line("MaxFaultFileBytes " + std::to_string(uploads.maxBytes[int(UploadKind::FaultFile)]));
    line("MaxUploadsPerExam " + std::to_string(uploads.maxCount));
    line("MinFreeBytes " + std::to_string(uploads.minFreeBytes));
    for (const FtpAccount& account : accounts) {
        line("<User " + QuoteConfigText(account.name) + ">");
        line("    Mount / " + QuoteConfigText(Slashes(paths.root)));
        line(account.teacher ? "\tAllow / Upload Template" : "\tAllow / Upload");
        line("</User>");
        line("");
    }
    line("Certificate " + QuoteConfigText(paths.certificate));
    line("CertificateKey " + QuoteConfigText(paths.key));
    return text;
}

std::string FtpPasswordInput(const std::vector<FtpAccount>& accounts) {
    std::string input;
    for (const FtpAccount& account : accounts) input += account.password + "\n";
    return input;
}

std::string BuildHttpConf(const FileServerPaths& paths) {
    std::string text;
    auto line = [&text](const std::string& l) { text += l + "\n"; };
    // No listing and no index files: neither module is loaded.
    line("server.modules = (\"mod_openssl\", \"mod_access\")");
    line("server.document-root = " + QuoteConfigText(paths.root));
    // The students reach it through the gate on the download port, which holds each address to
    // its share; no one else reaches the socket.
    line("server.bind = " + QuoteConfigText(paths.httpSocket));
    line("server.socket-perms = \"0600\"");
    // A request that stalls, a connection kept idle, a reader that takes nothing: closed within
    // seconds, so that slow connections do not hold the server's connections. A class of 60
    // downloading at once takes well below the bound.
    line("server.max-read-idle = 10");
    line("server.max-keep-alive-idle = 5");
    line("server.max-write-idle = 30");
    line("server.max-connections = 1024");
    line("server.errorlog = " + QuoteConfigText(paths.HttpLog()));
    line("server.follow-symlink = \"disable\"");
    line("mimetype.assign = (\"\" => \"application/octet-stream\")");
    line("ssl.engine = \"enable\"");
    line("ssl.pemfile = " + QuoteConfigText(paths.certificate));
    line("ssl.privkey = " + QuoteConfigText(paths.key));
    line("url.access-deny = (\"~\")");
    line("$HTTP[\"url\"] =~ \"/\\.\" {");
    line("    url.access-deny = (\"\")");
    line("}");
    // Only the published copies: a folder of 128 random bits each, so no URL can be guessed. The
    // prefix is tested without a regular expression: lighttpd matches those as UTF-8 and a URL
    // that is not (a paper named in CP936) never matches one, either way round. The folder's shape
    // is therefore a refusal that such a URL escapes; Send holds nothing but these copies.
    line("$HTTP[\"url\"] =^ \"/Exam/Send/\" {");
    line("    $HTTP[\"url\"] =~ \"^/Exam/Send/(?![0-9a-f]{32}/[^/]+$)\" {");
    line("        url.access-deny = (\"\")");
    line("    }");
    line("} else {");
    line("    url.access-deny = (\"\")");
    line("}");
    return text;
}

bool WriteServerConfigFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    const bool closed = ::close(fd) == 0;
    const bool ok = done == text.size() && closed;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}
