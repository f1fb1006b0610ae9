#pragma once
// The texts of the HNC-21T screens in the session's language. The code names each text by the
// machine's own Chinese (UTF-8 in the sources); the text shown is the entry of that text's key in
// section "HNC21T" of the main language file (CP936, "\n" marks as line breaks), so that both
// languages, and a teacher's edits, come from the language files. Without an entry the Chinese
// itself is shown and the miss is kept for the texts' check.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hnc21t {

inline constexpr const char* kScreenTextSection = "HNC21T";

// The text in the session's language, CP936.
std::string ScreenText(std::string_view chineseUtf8);

// A text of the machine's own data files (a parameter's name, CP936) in the session's language:
// the language file's where the screens know the text, else the text as the file has it.
std::string DataText(const std::string& cp936);

// The Chinese (UTF-8) that a text shown came from, in whichever language it was shown; empty for
// a text that is none of the screens' (a number, a program line). A screen turns its fixed texts
// into a newly chosen language with it.
std::string ScreenTextSource(std::string_view shown);

// Every text the screens name: its key in the language files and its Chinese.
struct ScreenTextEntry {
    const char* key;
    const char* chinese;  // UTF-8
};
std::span<const ScreenTextEntry> ScreenTextEntries();

// The Chinese texts asked for that have no key, UTF-8, in the order first asked (the check of
// the screens' texts reads them; nothing else does).
std::vector<std::string> MissedScreenTexts();
void ClearMissedScreenTexts();

}  // namespace hnc21t
