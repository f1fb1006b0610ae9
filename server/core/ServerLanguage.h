#pragma once
// The server's interface language: the index detected from the user's locale, and the language
// file that the language list "lang/LanTool.ini" of the data folder names for an index.
#include <string>
#include <string_view>

class CIniFile;

// The index of a locale name ("de_DE.UTF-8") by its language code: zh 0, en 1, de 2, ko 3, pl 4,
// pt 5, tr 6, hu 7, es 9; every other code (also "C" and an empty name) 1.
int ServerLanguageIndexOfLocale(std::string_view locale);
// The index of the user's interface locale: the first of LC_ALL, LC_MESSAGES, LANG that is set.
int GetServerLanguageIndex();

// Points the text file at the server's language file (FILENAME4 of the language's section) and
// reads it. A language the list does not name gets the English texts (NAME2); without a list the
// file is the list itself. Returns the path read.
std::string LoadServerLanguageFile(const std::string& dataFolder, int languageIndex, CIniFile& texts);

// The toolkit's own texts (message-box buttons, the print, page set-up and preview windows) in
// the server's language: Qt's translations of the language's locale; English keeps its own.
void InstallServerToolkitTranslations(int languageIndex);
