/*
 * Fills the global language objects in two steps: the list file gives the current language's
 * display name, and the section derived from that name gives the text file for each object. The
 * list is read anew on each load, so a changed g_LanguageIndex takes effect with the next call.
 */
#include "state/LanguageFiles.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/DataFolder.h"

namespace {

std::string LanguageDir() { return kt::JoinPath(GetDataDirectory(), "lang"); }

// The language list's section name of language n (1-based).
std::string LanguageSection(CIniFile& list, int n) {
    return LanguageSectionOf(list.GetValue("LANNUMS", kt::FormatText("NAME%d", {n})));
}

void LoadOne(CIniFile& target, const std::string& fileName) {
    // Reset comes first so that no text of the previous language survives when the new file is
    // unnamed or can't be read.
    target.Reset();
    target.SetPath(kt::JoinPath(LanguageDir(), fileName));
    if (!fileName.empty()) target.ReadFile();
}

bool ReadList(CIniFile& list) {
    list.SetPath(kt::JoinPath(LanguageDir(), "lantool.ini"));
    return list.ReadFile();
}

}  // namespace

// Turns "English" into "ENGLISH". In the byte pair 0x81 0x61 the second byte equals 'a' but
// belongs to a double-byte character, so it is skipped; changing it would yield another character
// and a section name that doesn't match.
std::string LanguageSectionOf(std::string_view displayName) {
    std::string out(displayName);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (kt::IsCp936LeadByte(c)) {
            ++i;  // the trail byte may look like a letter
        } else if (c >= 'a' && c <= 'z') {
            out[i] = char(c - 'a' + 'A');
        }
    }
    return out;
}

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
    // The index counts from 0 and the list from 1: index 0 reads NAME1.
    std::string section = LanguageSection(list, secondLanguage ? 2 : g_LanguageIndex + 1);
    LoadOne(g_LangCnc, list.GetValue(section, "FILENAME6"));
}
