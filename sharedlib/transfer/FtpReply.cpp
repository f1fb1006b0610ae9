/*
 * Judges and parses the text of FTP replies, keeping no state between calls. The line check
 * decides what GetReply accepts, and both parsers repeat it on the first line, so their fixed
 * offsets past the code are valid. A parser writes its output only on success.
 */
#include "sharedlib/transfer/FtpReply.h"

#include <algorithm>
#include <charconv>
#include <strings.h>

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
    // 1xx and 3xx land here too, so callers that wait for them, as for RETR or REST, test the
    // first digit themselves.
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
    // For "213 1024" the parse stops at the newline with 1024; a number too large for long long
    // sets ec and is refused.
    if (ec != std::errc() || end == first || *first == '-' || (end != last && *end >= '0' && *end <= '9'))
        return false;
    size = value;
    return true;
}

bool ParseFtpHashReply(const nsFTP::CReply& reply, std::string& sha256)
{
    const std::string line = reply.text.substr(0, reply.text.find('\n'));
    if (!IsFtpReplyLine(line) || line.compare(0, 3, "213") != 0)
        return false;
    // The words after the code: the algorithm, the range, the digest, the name.
    std::string words[3];
    std::size_t p = 3;
    for (std::string& word : words) {
        while (p < line.size() && line[p] == ' ')
            ++p;
        // Without a further space find gives npos, cut here to the line's end; a missing word
        // stays empty and fails the checks below.
        const std::size_t end = std::min(line.find(' ', p), line.size());
        word = line.substr(p, end - p);
        p = end;
    }
    if (strcasecmp(words[0].c_str(), "SHA-256") != 0 || words[2].size() != 64)
        return false;
    std::string digest;
    for (char c : words[2]) {
        // Lower case, because the callers compare the digest as text with the output of
        // Sha256OfFile.
        if (c >= 'A' && c <= 'F')
            c = char(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
        digest += c;
    }
    sha256 = digest;
    return true;
}
