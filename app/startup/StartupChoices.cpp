/*
 * Holds start-up decisions that depend only on their arguments, apart from the remembered login,
 * which is read from a file.
 */
#include "app/startup/StartupChoices.h"

#include "app/startup/RememberedUsers.h"
#include "state/KTCNCState.h"

int DecideRunMode(int webExam, int platformFlag, int modeChoice, int& languageIndex) {
    // The web exam wins over the platform flag, and only it changes languageIndex.
    if (webExam) {
        languageIndex = 0;
        return 3;
    }
    if (platformFlag) return 4;
    return modeChoice == 1 ? 1 : 2;
}

bool TakeRememberedLogin(const std::string& path, CKTCNCState& state) {
    CRememberedUsers users(path);
    if (!users.Load()) return false;
    RememberedUser user;
    if (!users.GetLoginEntry(user)) return false;
    state.m_userName = user.name;
    state.m_password = user.password;
    state.m_signInValue = user.server;
    return true;
}

short NextWindowSwitchMode(short mode) { return short((mode + 1) % 4); }

std::string PrefixedCaption(const std::string& prefix, const std::string& title) {
    if (title.empty()) return prefix;
    // With the prefix "KTCNC", the title "KTCNCLab" goes on with "L" instead of a space and
    // becomes "KTCNC KTCNCLab".
    if (title.compare(0, prefix.size(), prefix) == 0 && (title.size() == prefix.size() || title[prefix.size()] == ' '))
        return title;
    return prefix + " " + title;
}
