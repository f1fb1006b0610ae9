#pragma once
// The configuration files of the two file servers, written by the document from the register:
// "ktFtp.conf" for the upload server ktFtp (explicit FTP over TLS) and "ktHttp.conf" for the
// download server (lighttpd over TLS). Both serve the "files" folder only, with the classroom
// server's key and certificate; no password is written: ktFtp gets them on its standard input.
#include "server/core/UploadQuota.h"

#include <string>
#include <vector>

class CEkcncUser;

struct FileServerSettings {
    // "All" for every interface, else one address.
    std::string bindInterface = "All";
    int ftpPort = 8082;
    int httpPort = 8083;
    // The seconds a connection to ktFtp has to log in.
    int ftpLoginTimeout = 10;
    // Set: this ktFtp in place of the program folder's.
    std::string ftpProgram;
    // What students may upload, ktFtp holding them as the classroom port does.
    UploadLimits uploads;
};

// One account of ktFtp; the teacher's alone stores fault templates.
struct FtpAccount {
    std::string name;
    std::string password;
    bool teacher = false;
    bool operator==(const FtpAccount&) const = default;
};

// Where the servers' files lie: configuration, owner list and log in the server's folder, beside
// (never inside) the served root.
struct FileServerPaths {
    std::string folder;  // the server's writable folder
    std::string root;    // files/
    std::string certificate, key;
    std::string FtpConf() const { return folder + "/ktFtp.conf"; }
    std::string HttpConf() const { return folder + "/ktHttp.conf"; }
    std::string HttpLog() const { return folder + "/ktHttp.log"; }
    // The start of the exam's upload count, in milliseconds since 1970, for ktFtp.
    std::string FtpPeriod() const { return folder + "/ktFtp.period"; }
    // The socket lighttpd listens on (mode 0600); the download port is the gate's, which relays to it.
    std::string httpSocket;
};

// The register's users in order as ktFtp accounts. A user whose name is empty or holds a control
// character, or whose password holds a line break or is empty, cannot log on over FTP and is left
// out (written to the diagnostic log by name).
std::vector<FtpAccount> FtpAccountsOf(const std::vector<const CEkcncUser*>& users, const std::string& teacher);
// "ktFtp.conf" (CR LF lines): fifteen header lines (the ports, the time-outs, the connections in
// all, of one address, of one address not logged in and of one user, the upload limits), five
// lines an account, the certificate and its key.
std::string BuildFtpConf(const std::vector<FtpAccount>& accounts, const FileServerPaths& paths,
                         const FileServerSettings& settings);
// What ktFtp reads on its standard input: each account's password on a line of its own.
std::string FtpPasswordInput(const std::vector<FtpAccount>& accounts);
// "ktHttp.conf" in lighttpd's syntax: only "Exam/Send/<32 hexadecimal digits>/<file>" is served,
// on the private socket; idle and slow requests are closed within seconds.
std::string BuildHttpConf(const FileServerPaths& paths);
// Written beside the file (mode 0600) and renamed over it; false leaves the old file.
bool WriteServerConfigFile(const std::string& path, const std::string& text);
// A text as the two configurations quote it: "..." with \" and \\ inside.
std::string QuoteConfigText(const std::string& text);

// The file ktFtp's self-test fetches, below the root ("Exam/ktftp.chk"); it holds no secret.
constexpr const char* kFtpCheckFile = "Exam/ktftp.chk";
