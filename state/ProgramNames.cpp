/*
 * Checks program names, completes them and derives them from file paths, with small text helpers
 * underneath. Checking and deriving both split at the first dot, so whatever follows it, further
 * dots included, counts as the type. The functions keep no state and can be called in any order.
 */
#include "state/ProgramNames.h"

#include <algorithm>
#include <strings.h>

namespace {
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFileNameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7E) return false;
    return std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos;
}
}  // namespace

const char* ProgramNameErrorKey(ProgramNameError error) {
    switch (error) {
    case ProgramNameError::BadExtension: return "ERRMPRGEXTMPF";
    case ProgramNameError::EmptyBase: return "ERRPRGNULLNAME";
    case ProgramNameError::BadCharacter: return "ERRPRGBLKCHAR";
    case ProgramNameError::TooLong: return "ERRPRGNAMEOVER8";
    case ProgramNameError::BadStart: return "ERRBEG2CHAR";
    case ProgramNameError::SubprogramNotInt: return "ERRSUBPRGINT";
    case ProgramNameError::None: break;
    }
    return "";
}

// The first broken rule in the order below is returned, so a base that is too long and also holds
// a blank reports BadCharacter.
ProgramNameError CheckProgramName(std::string_view name) {
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    bool sub = false;
    if (dot != std::string_view::npos) {
        std::string_view ext = name.substr(dot + 1);
        bool main = ext.size() == 3 && strncasecmp(ext.data(), "MPF", 3) == 0;
        sub = ext.size() == 3 && strncasecmp(ext.data(), "SPF", 3) == 0;
        if (!main && !sub) return ProgramNameError::BadExtension;
    }
    if (base.empty()) return ProgramNameError::EmptyBase;
    for (char c : base)
        if (!IsFileNameChar(c)) return ProgramNameError::BadCharacter;
    if (base.size() > 8) return ProgramNameError::TooLong;
    if (!IsCapital(base[0])) return ProgramNameError::BadStart;
    // L followed by a non-capital is let through for SPF alone, and the digit check below then
    // decides: L12.SPF passes, L12.MPF is BadStart, LA.SPF is SubprogramNotInt. A single capital
    // passes.
    if (base.size() >= 2 && !IsCapital(base[1]) && (base[0] != 'L' || !sub)) return ProgramNameError::BadStart;
    if (sub && base[0] == 'L')
        for (char c : base.substr(1))
            if (!IsDigit(c)) return ProgramNameError::SubprogramNotInt;
    return ProgramNameError::None;
}

std::string FullProgramName(std::string_view name) {
    std::string full(name);
    if (full.find('.') == std::string::npos) full += ".MPF";
    return full;
}

std::string ProgramNameOfFile(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find('.');
    // The cut can give two files one name: longname1.spf and longname2.spf both become
    // LONGNAME.SPF. A second dot spoils the type, so part.old.spf becomes PART.MPF.
    const std::string base = UpperText(file.substr(0, std::min(dot, file.size()))).substr(0, 8);
    const std::string type = dot == std::string_view::npos ? std::string() : UpperText(file.substr(dot + 1));
    // A file such as .spf has nothing before its dot and keeps its name unchanged.
    if (base.empty()) return std::string(file);
    return base + (type == "SPF" ? ".SPF" : ".MPF");
}

std::string TrimText(std::string_view text) {
    // A plain loop: find_first_not_of with a set searches the set once per character.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Changes a to z alone, so the bytes of UTF-8 characters stay intact and the locale has no
// influence.
std::string UpperText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // end.
    return text.size() >= end.size() && strncasecmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}
