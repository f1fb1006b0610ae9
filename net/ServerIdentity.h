#pragma once
// The server's TLS identity: an EC P-256 key and a self-signed certificate, made at the first start
// and kept in the server's data folder as "server.key" and "server.crt" (PEM, mode 0600).
#include <string>

namespace ktnet {

class CServerIdentity {
public:
    // Loads the pair from the folder, making it first when either file is missing or unreadable.
    // False, with the reason in Error(), when the folder cannot hold it.
    bool Load(const std::string& folder, const std::string& commonName = "KTMAC classroom server");

    const std::string& KeyPem() const { return m_keyPem; }
    const std::string& CertificatePem() const { return m_certPem; }
    const std::string& Error() const { return m_error; }

    static std::string KeyFileName() { return "server.key"; }
    static std::string CertificateFileName() { return "server.crt"; }

private:
    bool Make(const std::string& folder, const std::string& commonName);

    std::string m_keyPem, m_certPem, m_error;
};

}  // namespace ktnet
