#pragma once
// The users remembered by the sign-in, in "tmp/user.ini" of the data folder (section SETTINGS):
// LANG, CURUSER, USERCOUNT and per entry n KTLABUSERNAME<n>, KTLABPASSWORD<n>, KTLABSERVER<n>.
// Entries are dense from 0. A password is kept only when the user asked for it, and then sealed
// (SealedText.h); an older clear value is read as it stands and sealed at the next save.
#include <string>
#include <vector>

struct RememberedUser {
    std::string name, password, server;
};

class CRememberedUsers {
public:
    // The file of the current data folder.
    static std::string DefaultPath();
    // Makes the file empty when it does not exist; an existing file is left as it is.
    static void EnsureFile(const std::string& path);

    explicit CRememberedUsers(std::string path = DefaultPath());

    // False (and no entries) when the file cannot be read.
    bool Load();
    bool IsLoaded() const { return m_loaded; }

    // LANG, or -1 when it is missing or negative.
    int GetLanguage() const { return m_language; }
    // CURUSER (negative when missing) and USERCOUNT (0 when missing).
    int GetCurrent() const { return m_current; }
    int GetCount() const { return int(m_entries.size()); }
    // Entry n with its password unsealed; empty for a number out of range.
    RememberedUser GetEntry(int n) const;
    // The entries with a name, in entry order: what the user list shows (list position -> entry).
    std::vector<int> GetListedEntries() const;
    // The entry of a name (exact), or -1.
    int FindEntry(const std::string& name) const;
    // What the login takes: the current entry, the last one when CURUSER is out of range; false
    // when there is none.
    bool GetLoginEntry(RememberedUser& user) const;

    // The sign-in's OK. An empty name writes only the language. With rememberMe or rememberPassword
    // the entry of that name, or a new one at the end, becomes current and takes name, server and
    // (when rememberPassword) the password; without rememberPassword no password is stored. With
    // neither nothing of the user is kept: an entry of that name is removed and none is current.
    // False when the file could not be written.
    bool Save(int language, const std::string& name, const std::string& password, const std::string& server,
              bool rememberMe, bool rememberPassword);
    // Removes entry n (later entries move down by one), sets CURUSER 0 and writes the file. Nothing
    // happens for a number out of range or an unreadable file.
    bool Forget(int n, int language);

private:
    bool Write() const;

    std::string m_path;
    bool m_loaded = false;
    int m_language = -1;
    int m_current = -1;
    std::vector<RememberedUser> m_entries;  // passwords as stored
};
