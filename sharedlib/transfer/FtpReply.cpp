#include "sharedlib/transfer/FtpReply.h"

#include <charconv>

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

bool IsFtpReplyLine(std::string_view line)
{
    if (line.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (line[i] < '0' || line[i] > '9')
            return false;
    return line.size() == 3 || line[3] == ' ' || line[3] == '-';
}

bool ParseFtpSizeReply(const nsFTP::CReply& reply, long long& size)
{
    const std::string& text = reply.text;
    if (!IsFtpReplyLine(text.substr(0, text.find('\n'))) || text[0] != '2')
        return false;
    std::size_t p = 3;
    while (p < text.size() && text[p] == ' ')
        ++p;
    long long value = 0;
    const char* first = text.data() + p;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end == first || *first == '-' || (end != last && *end >= '0' && *end <= '9'))
        return false;
    size = value;
    return true;
}
