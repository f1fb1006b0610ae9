#pragma once
// The words and "-Key value" pairs of a launch command line, as the program reads them and as its
// starter reads them before anything else runs (the starter links nothing but the C and C++
// libraries, so this stays header-only and free of the rest of the project).
#include <string_view>
#include <vector>

namespace launchwords {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The keys of the launch pairs, in the order of the values they fill. "PSWPIPE" and "PSWFILE" are
// our own: the number of an inherited pipe, or the path of a file of mode 0600, that carries the
// password, so that it never shows in the process list.
constexpr int kLaunchKeyCount = 13;
inline constexpr const char* kLaunchKeys[kLaunchKeyCount] = {"Host",   "Port",    "WebApp",  "UserID",      "PSW",
                                                             "SysID",  "QusID",   "Submit",  "IniName",     "MachineType",
                                                             "Version", "PSWPIPE", "PSWFILE"};
constexpr int kPasswordKey = 4;
constexpr int kPasswordPipeKey = 11;

// The words of a command line: the texts between blanks.
inline std::vector<std::string_view> LaunchWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        size_t end = i;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// The key a word names: minus signs, then a known key name; -1 for any other word.
inline int KnownKeyOf(std::string_view word) {
    size_t minus = 0;
    while (minus < word.size() && word[minus] == '-') ++minus;
    if (minus == 0) return -1;
    for (int k = 0; k < kLaunchKeyCount; ++k)
        if (word.substr(minus) == kLaunchKeys[k]) return k;
    return -1;
}

struct LaunchPair {
    int key = -1;           // index into kLaunchKeys; -1 for a key this program does not know
    std::string_view name;  // an unknown key's name
    int value = -1;         // index of the value word; -1 when none followed
    bool afterSecret = false;
    int keyWord = -1;       // index of the key's own word
};

// A minus starts a key only at the start of a word (an argument, or after a blank), before a
// known key name; the word after a key is its value, so a value may hold minus signs or start with
// one. A word with a leading minus where no value is awaited is an unknown key (its value is the
// next word); other words are not launch pairs (a file to open, text after a value).
inline std::vector<LaunchPair> PairLaunchWords(const std::vector<std::string_view>& words) {
    std::vector<LaunchPair> pairs;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const int key = KnownKeyOf(word);
        if (key >= 0) {
            pairs.push_back({key, {}, -1, false, int(i)});
        } else if (!pairs.empty() && pairs.back().value < 0) {
            pairs.back().value = int(i);
        } else if (word.front() == '-') {
            size_t minus = 0;
            while (minus < word.size() && word[minus] == '-') ++minus;
            const bool afterSecret = !pairs.empty() && pairs.back().key == kPasswordKey;
            pairs.push_back({-1, word.substr(minus), -1, afterSecret, int(i)});
        }
    }
    return pairs;
}

}  // namespace launchwords
