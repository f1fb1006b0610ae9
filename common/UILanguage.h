#pragma once
// The user's interface language: the locale of the environment mapped to the platform language id
// the program's files use (0x0804 simplified Chinese, 0x0409 US English, ...) and to the
// application's language index.
#include <string_view>

// The language id of a locale name such as "zh_CN.UTF-8" or "en_GB"; 0x0409 for "C", "POSIX",
// an empty name and languages the program has no id for.
unsigned LangIdFromLocaleName(std::string_view locale);
// The language id of the user's interface locale (LC_ALL, then LC_MESSAGES, then LANG).
unsigned GetUserDefaultLangId();
// 0 Chinese, 1 English (also every unknown id), 2 Korean, 3 Polish, 4 Portuguese, 5 Turkish,
// 6 Hungarian.
int LanguageIndexFromLangId(unsigned langId);
// The language index of the user's interface language.
int GetUILanguageIndex();
