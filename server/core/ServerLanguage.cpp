/*
 * Turns the user's locale into a language index, and an index into the server's text file and the
 * toolkit's translations. The list lang/LanTool.ini links an index to a language name, and the
 * section of that name to a file. An unknown locale or language falls back to English.
 */
#include "server/core/ServerLanguage.h"

#include "common/IniFile.h"
#include "platform/Paths.h"
#include "platform/ToolkitTranslations.h"
#include "state/LanguageFiles.h"

#include <cstdlib>

namespace {

constexpr int kEnglish = 1;

struct CodeIndex {
    std::string_view code;
    int index;
};
constexpr CodeIndex kCodes[] = {{"zh", 0}, {"en", 1}, {"de", 2}, {"ko", 3}, {"pl", 4},
                                {"pt", 5}, {"tr", 6}, {"hu", 7}, {"es", 9}};

std::string DataPath(const std::string& dataFolder, const std::string& relative) {
    return kt::ResolvePath(dataFolder.empty() ? relative : kt::JoinPath(dataFolder, relative));
}

// The server's file of a language in the list; empty when the list names none.
std::string ServerFileOf(CIniFile& list, int languageIndex) {
    // The list counts from 1: German, index 2, is NAME3.
    std::string name = list.GetValue("LANNUMS", "NAME" + std::to_string(languageIndex + 1));
    if (name.empty()) return {};
    return list.GetValue(LanguageSectionOf(name), "FILENAME4");
}

}  // namespace

int ServerLanguageIndexOfLocale(std::string_view locale) {
    // "de_DE.UTF-8" is cut to "de"; a name without a separator is taken whole, and case counts.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const CodeIndex& entry : kCodes) {
        if (code == entry.code) return entry.index;
    }
    return kEnglish;
}

int GetServerLanguageIndex() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing is passed over. The first with a value decides even when its
        // language is unknown: LC_ALL=C gives English whatever LANG says.
        if (value && *value) return ServerLanguageIndexOfLocale(value);
    }
    return kEnglish;
}

std::string LoadServerLanguageFile(const std::string& dataFolder, int languageIndex, CIniFile& texts) {
    texts.Reset();
    const std::string listPath = DataPath(dataFolder, "lang/LanTool.ini");
    CIniFile list(listPath);
    std::string path = listPath;
    if (list.ReadFile()) {
        std::string file = ServerFileOf(list, languageIndex);
        if (file.empty() && languageIndex != kEnglish) file = ServerFileOf(list, kEnglish);
        if (!file.empty()) path = DataPath(dataFolder, kt::JoinPath("lang", file));
    }
    texts.SetPath(path);
    texts.ReadFile();
    return path;
}

void InstallServerToolkitTranslations(int languageIndex) {
    // Index 8 has no code, so this stays null and English is used.
    const std::string_view* code = nullptr;
    for (const CodeIndex& entry : kCodes)
        if (entry.index == languageIndex) code = &entry.code;
    kt::InstallToolkitTranslations(code ? QLocale(QString::fromLatin1(code->data(), qsizetype(code->size())))
                                        : QLocale(QLocale::English));
}
