#pragma once
// The servers a client trusts: the SHA-256 fingerprint of each server's certificate, by server
// name, in a small file of the user's configuration folder (mode 0600). The first connection to a
// name remembers its fingerprint; later ones must match it. A teacher may set a fingerprint
// beforehand, and then even the first connection must match.
#include <map>
#include <mutex>
#include <string>

namespace ktnet {

class CTrustStore {
public:
    enum class Verdict { Trusted, FirstUse, Changed, Unsaved, Unknown };

    // The default file: "KTMAC/trusted-servers" in the user's configuration folder.
    static std::string DefaultPath();

    explicit CTrustStore(std::string path = DefaultPath());

    // Trusted when the name's fingerprint matches; FirstUse when the name was unknown and its
    // fingerprint is now remembered; Unsaved when it was unknown and could not be stored (the file
    // cannot be read or written, or the name has a line break): the connection may go on, but it
    // is not trusted; Changed when it differs. Names may hold blanks.
    Verdict Check(const std::string& server, const std::string& fingerprint);
    // As Check, but an unknown name is not remembered: Unknown (or Unsaved when it could not be).
    Verdict Peek(const std::string& server, const std::string& fingerprint);
    // Sets (or with an empty fingerprint forgets) a name's fingerprint. False when not stored.
    bool SetFingerprint(const std::string& server, const std::string& fingerprint);
    // "" when the name is unknown.
    std::string Fingerprint(const std::string& server);

    const std::string& Path() const { return m_path; }

    // The SHA-256 fingerprint of a certificate in DER form.
    static std::string FingerprintOfDer(const std::string& der);
    // Lower-case hexadecimal, 64 digits: what a fingerprint looks like.
    static bool IsFingerprint(const std::string& text);
    // In groups of four digits, easier to compare by eye.
    static std::string Grouped(const std::string& fingerprint);

private:
    bool LoadLocked();
    Verdict PeekLocked(const std::string& server, const std::string& fingerprint);
    bool SaveLocked() const;

    std::mutex m_mutex;
    std::string m_path;
    std::map<std::string, std::string> m_pins;
};

}  // namespace ktnet
