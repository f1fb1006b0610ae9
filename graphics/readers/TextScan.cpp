/*
 * Splits a text stream into lines, filters out comments and empty lines, and scans the fields of a
 * line one after another. ForEachDataLine drives the read: it takes lines from ReadLine, passes
 * the data lines to the caller's handler and turns a refusal into a numbered message. A handler
 * typically builds a CScanText over its line, whose steps advance a shared position and leave
 * their target unchanged when they fail.
 */
#include "graphics/readers/TextScan.h"

#include "platform/Numbers.h"

#include <climits>
#include <cmath>

int ReadLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good()) return -1;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading from the buffer directly does not update the stream's state, so the end is
            // recorded here; after a last line without LF the next call then returns -1.
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
        // One character more than a line may hold, and a CR that may end it.
        if (line.size() > limit + 1 || (line.size() == limit + 1 && line.back() != '\r')) return 1;
    }
    if (!any) return -1;
    // With a limit of 3, "abc" CR LF is accepted: the CR is held as a fourth character until it is
    // removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 0;
}

bool OpenTextFile(std::ifstream& in, const std::string& path, int& error, std::string* why) {
    in.open(path, std::ios::binary);
    if (in) return true;
    error = kReadNoFile;
    if (why) *why = "cannot be opened";
    return false;
}

// Recognised by its address, not its text, so a handler must return this very pointer to end the
// read.
const char* const kEndOfData = "end of data";

bool ForEachDataLine(std::istream& in, size_t limit, const std::function<const char*(const std::string&)>& onLine,
                     std::string* why) {
    std::string line;
    for (int lineNo = 1;; ++lineNo) {
        const int status = ReadLine(in, line, limit);
        if (status < 0) return true;
        std::string what;
        // The length is judged before the comment mark, so an overlong comment line is refused
        // too.
        if (status > 0) {
            what = "longer than " + std::to_string(limit) + " characters";
        } else if (line.empty() || line[0] == ';') {
            continue;
        } else if (const char* refused = onLine(line)) {
            if (refused == kEndOfData) return true;
            what = refused;
        } else {
            continue;
        }
        if (why) *why = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    }
}

std::string_view FirstWord(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && kt::IsSpace(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !kt::IsSpace(line[end])) ++end;
    return line.substr(start, end - start);
}

void CScanText::SkipSpace() {
    while (m_pos < m_text.size() && kt::IsSpace(m_text[m_pos])) ++m_pos;
}

template <typename Number, typename Parse>
bool CScanText::Floating(Number& value, Parse parse) {
    Number read = 0;
    const size_t used = parse(m_text.substr(m_pos), read);
    if (used == 0) return false;
    // Tested before anything is stored, so neither the position nor the caller's value changes for
    // a refused number.
    if (!std::isfinite(read)) {
        m_damaged = true;
        return false;
    }
    m_pos += used;
    value = read;
    return true;
}

bool CScanText::Double(double& value) {
    return Floating(value, [](std::string_view t, double& v) { return kt::ParseDoublePrefix(t, v); });
}

bool CScanText::Float(float& value) {
    return Floating(value, [](std::string_view t, float& v) { return kt::ParseFloatPrefix(t, v); });
}

bool CScanText::Int(int& value) {
    long long read = 0;
    const size_t used = kt::ParseIntPrefix(m_text.substr(m_pos), read);
    if (used == 0) return false;
    m_pos += used;
    // With a 32-bit int, 3000000000 becomes 2147483647; unlike a floating number that is not
    // finite, this does not mark the text damaged.
    value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    return true;
}

bool CScanText::Word(std::string& word, size_t limit) {
    SkipSpace();
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !kt::IsSpace(m_text[m_pos])) ++m_pos;
    if (m_pos == start) return false;
    if (m_pos - start > limit) {
        m_damaged = true;
        return false;
    }
    word.assign(m_text.substr(start, m_pos - start));
    return true;
}

bool CScanText::Literal(char c) {
    if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
    ++m_pos;
    return true;
}

// Succeeds even when there is no white space, so it can stand in a && chain without ending it.
bool CScanText::Blank() {
    SkipSpace();
    return true;
}
