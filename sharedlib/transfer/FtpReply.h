#pragma once
// One reply of an FTP server and the class of its code.
#include "sharedlib/core/LumoExport.h"

#include <string>
#include <string_view>

namespace nsFTP {

struct CReply {
    std::string text;  // every line of the reply, each ended by "\n"
    // The three-character reply code: the first three characters of the text.
    std::string Code() const { return text.substr(0, 3); }
};

}  // namespace nsFTP

// 0 when the code starts with '2' (done), 1 with '4' or '5' (refused), -1 for anything else
// (preliminary, intermediate or not a code at all).
LUMO_API int ClassifyFtpReply(const nsFTP::CReply& reply);

// True when the line starts with a reply code: three digits, then the end, a blank or "-".
LUMO_API bool IsFtpReplyLine(std::string_view line);
// The size of a "213 <size>" reply; false when the reply is no such reply or the size does not fit.
LUMO_API bool ParseFtpSizeReply(const nsFTP::CReply& reply, long long& size);
// The SHA-256 of a reply to HASH, "213 SHA-256 <range> <64 hexadecimal digits> <name>", in lower
// case; false for any other reply (another algorithm among them).
LUMO_API bool ParseFtpHashReply(const nsFTP::CReply& reply, std::string& sha256);
