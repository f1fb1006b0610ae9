#pragma once
// Language texts and error reports of the translator.
#include <string>

// The text of the main language file; the key itself when the file lacks it, so that an error
// never shows as an empty box.
std::string NcText(const char* section, const char* key);
// An error of the program: appended to the output messages (level 1, refreshed) and shown in a
// message box.
void ReportNcError(const std::string& text, int level = 1);
