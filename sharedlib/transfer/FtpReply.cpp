#include "sharedlib/transfer/FtpReply.h"

int ClassifyFtpReply(const nsFTP::CReply& reply)
{
    const std::string code = reply.Code();
    if (code.empty())
        return -1;
    switch (code[0]) {
    case '2':
        return 0;
    case '4':
    case '5':
        return 1;
    default:
        return -1;
    }
}
