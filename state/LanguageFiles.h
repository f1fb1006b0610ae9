#pragma once
// Loading the global language objects from the language list "lang/lantool.ini" of the data
// folder. A missing list or file leaves the object empty; texts then read as empty.
#include <string>
#include <string_view>

// g_LangStart, g_LangMain and g_LangLab from the current language's FILENAME2, FILENAME3 and
// FILENAME5 (language index + 1 picks NAME<n> of LANNUMS).
void LoadLanguageFiles();
// g_LangCnc from FILENAME6 of the current language, or of the second language (NAME2) when asked.
void LoadCncLanguageFile(bool secondLanguage);

// The section of a language in the list: its display name with ASCII letters in upper case (the
// bytes of double-byte characters are kept as they are).
std::string LanguageSectionOf(std::string_view displayName);
