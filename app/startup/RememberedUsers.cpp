/*
 * Keeps the sign-in's user list in memory as a copy of an ini file. Load replaces the whole copy
 * and the queries work on it alone. Save and Forget each load again, change the list and pass it
 * to Write, so an entry number taken from an earlier Load may no longer match. Passwords stay in
 * their stored form in the list; GetEntry unseals the one it returns and Save seals the one it is
 * given.
 */
#include "app/startup/RememberedUsers.h"

#include "app/startup/AppFolders.h"
#include "app/startup/SealedText.h"
#include "common/IniFile.h"
#include "common/IniStore.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

namespace {

constexpr const char* kSection = "SETTINGS";
constexpr int kNoValue = -999999;
// A count past this is a damaged file.
constexpr int kMaxEntries = 1000;

std::string Key(const char* prefix, int n) { return kt::FormatText("%s%d", {prefix, n}); }

}  // namespace

std::string CRememberedUsers::DefaultPath() { return kt::JoinPath(GetTmpDirectory(), "user.ini"); }

void CRememberedUsers::EnsureFile(const std::string& path) {
    if (kt::PathExists(kt::ResolvePath(path))) return;
    kt::WriteWholeFile(kt::ResolveWritePath(path), "");
}

CRememberedUsers::CRememberedUsers(std::string path) : m_path(std::move(path)) {}

bool CRememberedUsers::Load() {
    // Everything is cleared before the read, so a failed read leaves no entries of an earlier Load
    // behind.
    m_loaded = false;
    m_language = -1;
    m_current = -1;
    m_entries.clear();
    CIniFile ini(m_path);
    if (!ini.ReadFile()) return false;
    m_loaded = true;
    int language = ini.GetValueI(kSection, "LANG");
    m_language = language < 0 ? -1 : language;
    m_current = ini.GetValueI(kSection, "CURUSER");
    int count = ini.GetValueI(kSection, "USERCOUNT");
    if (count < 0) count = 0;
    if (count > kMaxEntries) count = kMaxEntries;
    for (int n = 0; n < count; ++n)
        m_entries.push_back({ini.GetValue(kSection, Key("KTLABUSERNAME", n)), ini.GetValue(kSection, Key("KTLABPASSWORD", n)),
                             ini.GetValue(kSection, Key("KTLABSERVER", n))});
    return true;
}

RememberedUser CRememberedUsers::GetEntry(int n) const {
    if (n < 0 || n >= GetCount()) return {};
    RememberedUser u = m_entries[size_t(n)];
    u.password = UnsealText(u.password);
    return u;
}

std::vector<int> CRememberedUsers::GetListedEntries() const {
    // Names "A", "" and "B" give {0, 2}: list position 1 is entry 2, and the entry number is what
    // GetEntry and Forget take.
    std::vector<int> out;
    for (int n = 0; n < GetCount(); ++n)
        if (!m_entries[size_t(n)].name.empty()) out.push_back(n);
    return out;
}

int CRememberedUsers::FindEntry(const std::string& name) const {
    // The list can hold entries without a name, and an empty name would otherwise match the first
    // of them.
    if (name.empty()) return -1;
    for (int n = 0; n < GetCount(); ++n)
        if (m_entries[size_t(n)].name == name) return n;
    return -1;
}

bool CRememberedUsers::GetLoginEntry(RememberedUser& user) const {
    if (m_entries.empty()) return false;
    // With three entries, a CURUSER of 5 or of -1 gives entry 2.
    int n = m_current >= 0 && m_current < GetCount() ? m_current : GetCount() - 1;
    user = GetEntry(n);
    return true;
}

bool CRememberedUsers::Write() const {
    CIniFile ini(m_path);
    // Keys this class does not know stay as they are.
    ini.ReadFile();
    int oldCount = ini.GetValueI(kSection, "USERCOUNT");
    if (oldCount > kMaxEntries) oldCount = kMaxEntries;
    // When three entries have shrunk to two, the keys ending in 2 are deleted here; the loop below
    // writes only entries 0 and 1 and would leave them in place.
    for (int n = GetCount(); n < oldCount; ++n)
        for (const char* prefix : {"KTLABUSERNAME", "KTLABPASSWORD", "KTLABSERVER"}) ini.DeleteValue(kSection, Key(prefix, n));
    ini.SetValueI(kSection, "LANG", m_language, true);
    // After a failed Load with no entries only LANG is written. A list that was loaded and has
    // become empty still writes USERCOUNT 0.
    if (m_loaded || !m_entries.empty()) {
        ini.SetValueI(kSection, "CURUSER", m_current, true);
        ini.SetValueI(kSection, "USERCOUNT", GetCount(), true);
        for (int n = 0; n < GetCount(); ++n) {
            const RememberedUser& u = m_entries[size_t(n)];
            ini.SetValue(kSection, Key("KTLABUSERNAME", n), u.name, true);
            ini.SetValue(kSection, Key("KTLABPASSWORD", n), u.password, true);
            ini.SetValue(kSection, Key("KTLABSERVER", n), u.server, true);
        }
    }
    return ini.WriteFile();
}

bool CRememberedUsers::Save(int language, const std::string& name, const std::string& password, const std::string& server,
                            bool rememberMe, bool rememberPassword) {
    Load();
    // Set after Load, which overwrites m_language with the value from the file.
    m_language = language;
    if (!name.empty() && !rememberMe && !rememberPassword) {
        const int n = FindEntry(name);
        if (n >= 0) m_entries.erase(m_entries.begin() + n);
        m_current = -1;
    } else if (!name.empty()) {
        int n = FindEntry(name);
        if (n < 0) {
            n = GetCount();
            m_entries.push_back({});
        }
        // The reference is taken after push_back, which may move the entries in memory.
        RememberedUser& u = m_entries[size_t(n)];
        u.name = name;
        u.server = server;
        // Without rememberPassword this also drops a password stored earlier for the name.
        u.password = rememberPassword ? SealText(password) : std::string();
        m_current = n;
    }
    return Write();
}

bool CRememberedUsers::Forget(int n, int language) {
    if (!Load() || n < 0 || n >= GetCount()) return false;
    m_entries.erase(m_entries.begin() + n);
    m_current = 0;
    m_language = language;
    return Write();
}
