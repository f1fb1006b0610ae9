#include "state/LanguageFiles.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/DataFolder.h"

namespace {

std::string LanguageDir() { return kt::JoinPath(GetDataDirectory(), "lang"); }

// The language list's section name of language n (1-based).
std::string LanguageSection(CIniFile& list, int n) {
    return list.GetValue("LANNUMS", kt::FormatText("NAME%d", {n}));
}

void LoadOne(CIniFile& target, const std::string& fileName) {
    target.Reset();
    target.SetPath(kt::JoinPath(LanguageDir(), fileName));
    if (!fileName.empty()) target.ReadFile();
}

bool ReadList(CIniFile& list) {
    list.SetPath(kt::JoinPath(LanguageDir(), "lantool.ini"));
    return list.ReadFile();
}

}  // namespace

void LoadLanguageFiles() {
    CIniFile list;
    ReadList(list);
    std::string section = LanguageSection(list, g_LanguageIndex + 1);
    LoadOne(g_LangStart, list.GetValue(section, "FILENAME2"));
    LoadOne(g_LangMain, list.GetValue(section, "FILENAME3"));
    LoadOne(g_LangLab, list.GetValue(section, "FILENAME5"));
}

void LoadCncLanguageFile(bool secondLanguage) {
    CIniFile list;
    ReadList(list);
    std::string section = LanguageSection(list, secondLanguage ? 2 : g_LanguageIndex + 1);
    LoadOne(g_LangCnc, list.GetValue(section, "FILENAME6"));
}
