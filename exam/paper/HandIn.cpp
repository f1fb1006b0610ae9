/*
 * Builds and parses the tab-separated texts of the hand-in messages and makes the SHA-256 digest
 * that stands for a file in them. Both parsers split with one helper and write to the caller's
 * struct only after the whole text has been accepted, so a refused message leaves it unchanged.
 * Scores go through the charconv functions, which ignore the locale, so the decimal point stays a
 * point.
 */
#include "exam/paper/HandIn.h"

#include <QCryptographicHash>
#include <QFile>

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// The one table serves both directions: building looks up the word, parsing looks up the verdict.
// A verdict without an entry here would be sent as an empty word, which ParseHandInReply refuses.
constexpr std::pair<HandInVerdict, const char*> kVerdicts[] = {
    {HandInVerdict::Taken, "TAKEN"},       {HandInVerdict::Late, "LATE"},       {HandInVerdict::Missing, "MISSING"},
    {HandInVerdict::Differs, "DIFFERS"},   {HandInVerdict::NotYours, "NOTYOURS"}, {HandInVerdict::Damaged, "DAMAGED"},
    {HandInVerdict::Failed, "FAILED"},
};

// Empty fields count: "a\t\tb" gives three fields and an empty text gives one. The views point
// into text, which must outlive them.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = text.find('\t', start);
        fields.push_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool IsHexDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The whole field must be a number, so "2.5x" is refused; isfinite also turns away "inf" and
// "nan", which from_chars accepts.
bool ReadNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string BuildHandInNotice(const HandInNotice& notice) {
    return notice.name + "\t" + std::to_string(notice.size) + "\t" + notice.sha256;
}

bool ParseHandInNotice(std::string_view text, HandInNotice& notice) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 3 || fields[0].empty() || fields[1].empty() || !IsHexDigest(fields[2])) return false;
    long long size = 0;
    const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), size);
    // from_chars takes a minus sign but no plus sign or leading blank, so a negative size has to
    // be ruled out separately.
    if (error != std::errc() || end != fields[1].data() + fields[1].size() || size < 0) return false;
    notice = {std::string(fields[0]), size, std::string(fields[2])};
    return true;
}

bool NoticeOfFile(const std::string& path, const std::string& name, HandInNotice& notice) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return false;
    notice = {name, file.size(), hash.result().toHex().toStdString()};
    return true;
}

std::string ScoreNumberText(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer holds it.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string BuildHandInReply(const HandInReply& reply) {
    std::string text = reply.name + "\t";
    for (const auto& [verdict, word] : kVerdicts)
        if (verdict == reply.verdict) text += word;
    if (reply.verdict == HandInVerdict::Taken)
        text += "\t" + ScoreNumberText(reply.obtained) + "\t" + ScoreNumberText(reply.full);
    return text;
}

bool ParseHandInReply(std::string_view text, HandInReply& reply) {
    const std::vector<std::string_view> fields = Fields(text);
    // A paper sent whole over the classroom connection has no name of the student program's.
    if (fields.size() < 2) return false;
    HandInReply read;
    read.name = std::string(fields[0]);
    bool known = false;
    for (const auto& [verdict, word] : kVerdicts)
        if (fields[1] == word) {
            read.verdict = verdict;
            known = true;
        }
    if (!known) return false;
    // Only a taken paper must have exactly four fields; with the other verdicts, fields after the
    // word are ignored.
    if (read.verdict == HandInVerdict::Taken &&
        (fields.size() != 4 || !ReadNumber(fields[2], read.obtained) || !ReadNumber(fields[3], read.full)))
        return false;
    reply = std::move(read);
    return true;
}
