/*
 * Stores the outcome of a sign-in in three places: the connection record, general.ini and the
 * program's profile. SaveSignIn writes the first two and hands the login to the controller state,
 * while the mode and language functions at the end deal with the profile alone. What goes to disk
 * follows the remember choices; the controller state gets the login as typed.
 */
#include "app/startup/SignIn.h"

#include "app/startup/AppProfile.h"
#include "app/startup/SealedText.h"
#include "common/IniFile.h"
#include "common/IniStore.h"
#include "common/UILanguage.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"
#include "state/KTCNCState.h"

#include <cstring>

namespace {

void PutField(std::string& record, size_t offset, size_t size, const std::string& text) {
    // At most size - 1 bytes are copied, so a 300-byte server name is cut to 255. The record
    // starts out all zeros, which supplies both the terminator and the padding.
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(record.data() + offset, text.data(), n);
}

}  // namespace

bool WriteSocketFile(const std::string& path, const std::string& server, const std::string& user,
                     const std::string& password) {
    std::string record(kSocketFileSize, '\0');
    // The offsets add up the field sizes: 0, 256, 256 + 64 = 320, 320 + 256 = 576, and 576 + 256 =
    // 832 is the record size.
    PutField(record, 0, 256, server);
    PutField(record, 256, 64, "77002");
    PutField(record, 320, 256, user);
    PutField(record, 576, 256, SealText(password));
    return kt::WriteWholeFile(kt::ResolveWritePath(path), record);
}

void SaveSignIn(const SignInChoice& choice, const std::string& sysId, CKTCNCState* state) {
    const std::string data = GetDataDirectory();
    if (sysId.empty() || sysId == "0") {
        if (choice.mode == 1) {
            // Only what the user chose to keep: the name with "remember me" (which remembering the
            // password implies), the password only with "remember my password".
            const bool keepPassword = choice.hasPane && choice.rememberPassword;
            const bool keepUser = keepPassword || (choice.hasPane && choice.rememberMe);
            WriteSocketFile(kt::JoinPath(data, "socket.ini"), choice.hasPane ? choice.server : std::string(),
                            keepUser ? choice.user : std::string(), keepPassword ? choice.password : std::string());
        }
        // Done in either mode, and regardless of the remember choices: the running program needs
        // the login even when none of it is kept.
        if (state && choice.hasPane) {
            state->m_userName = choice.user;
            state->m_password = choice.password;
            state->m_signInValue = choice.server;
        }
    }
    CIniFile general(kt::JoinPath(data, "general.ini"));
    // An unreadable general.ini is left as it is, not replaced by one holding just these keys.
    if (data.empty() || !general.ReadFile()) return;
    general.SetValueI("GENERAL", "LANG", choice.language, true);
    if (choice.hasPane) {
        general.SetValueI("GENERAL", "LOGINREMEMBERME", choice.rememberMe, true);
        general.SetValueI("GENERAL", "LOGINREMEMBERMYPW", choice.rememberPassword, true);
    }
    general.WriteFile();
}

int InitialSignInLanguage(int rememberedLanguage) {
    // Index 0 is a real language, so only negative values count as not set: -1 here with a MACLANG
    // of 2 gives 2.
    if (rememberedLanguage >= 0) return rememberedLanguage;
    int language = GetProfileInt("KorvelStart", "MACLANG", -1);
    if (language >= 0) return language;
    language = GetUILanguageIndex();
    WriteProfileInt("KorvelStart", "MACLANG", language);
    return language;
}

int GetSavedSignInMode() { return GetProfileInt("Settings", "KTLABSignMode", 0); }
void SaveSignInMode(int mode) { WriteProfileInt("Settings", "KTLABSignMode", mode); }
void SaveSignInLanguage(int language) { WriteProfileInt("KorvelStart", "MACLANG", language); }
