/*
 * Loads, saves and searches the list of users. LoadUserFile parses the bytes with ParseUserFile
 * and then unseals the passwords, so g_UserList holds them in plain form; SaveUserFile has
 * BuildUserFile seal them again and runs the saved hook once the file is written. A password the
 * key cannot open is carried along in its sealed form, so that saving does not lose it.
 * OtherUserNamed works on whatever list it is given.
 */
#include "server/admin/UserRegister.h"

#include "common/IniStore.h"
#include "common/SealedText.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"

#include <cstdint>

CUserList g_UserList;

namespace {

std::function<void()>& SavedHook() {
    // Being local, the hook is constructed at its first use, so it can be set even while other
    // globals are still being initialised.
    static std::function<void()> hook;
    return hook;
}

}  // namespace

bool ParseUserFile(std::string_view bytes, CUserList& users, std::string& why) {
    if (bytes.size() < 4) {
        why = "it is shorter than its count";
        return false;
    }
    uint32_t raw = 0;
    // The lowest byte comes first: 02 01 00 00 gives 258. The uint8_t cast keeps a byte such as
    // 0xFF from being sign-extended over the higher bytes.
    for (int i = 0; i < 4; ++i) raw |= uint32_t(uint8_t(bytes[size_t(i)])) << (8 * i);
    const int32_t count = int32_t(raw);
    bytes.remove_prefix(4);
    if (count < 0) {
        why = "its count is negative";
        return false;
    }
    // Dividing the bytes left avoids the overflow a multiplication could have, and it bounds the
    // reserve below by the real size of the file.
    if (size_t(count) > bytes.size() / CEkcncUser::kMinRecordBytes) {
        why = "its count of " + std::to_string(count) + " users runs past the end";
        return false;
    }
    // The records gather in a list of their own, so a failure halfway through leaves the caller's
    // users as they were.
    CUserList read;
    read.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        auto user = std::make_unique<CEkcncUser>();
        if (!user->Read(bytes)) {
            why = "a length of user " + std::to_string(i + 1) + " runs past the end";
            return false;
        }
        read.push_back(std::move(user));
    }
    users = std::move(read);
    return true;
}

UserFileRead LoadUserFile(const std::string& path, DamagedFile* damaged) {
    // Emptied before anything can fail, so both early returns leave no users of an earlier load
    // behind.
    g_UserList.clear();
    std::string bytes;
    if (!kt::ReadWholeFile(path, bytes)) return UserFileRead::Missing;
    CUserList users;
    std::string why;
    if (!ParseUserFile(bytes, users, why)) {
        // Copied, not moved: the next save writes the register anew in its place.
        const std::string kept = KeepDamagedFile(path, false);
        if (damaged) *damaged = {path, kept, why};
        return UserFileRead::Refused;
    }
    const std::string keyPath = GetServerKeyPath();
    for (auto& user : users) {
        const std::string& stored = user->Get(CEkcncUser::PASSWORD);
        if (stored.empty()) continue;
        std::string password = UnsealText(stored, keyPath);
        if (password.empty()) {
            // The sealed text must be copied before SetText below replaces the password it was
            // read from. BuildUserFile writes it back for as long as the plain password is empty.
            user->m_strSealedPassword = stored;
            kt::WriteDiagnostic("The password of user " + user->Get(CEkcncUser::USER_NAME) +
                                " cannot be opened with this server's key; the user cannot log in.");
        }
        user->SetText(CEkcncUser::PASSWORD, std::move(password));
    }
    g_UserList = std::move(users);
    return UserFileRead::Read;
}

std::string OtherUserNamed(const CUserList& users, const std::string& name, const std::string& sender) {
    const std::string named = kt::Cp936Trim(name);
    if (named.empty()) return {};
    auto names = [&named](const CEkcncUser& user) {
        for (int text : {CEkcncUser::FULL_NAME, CEkcncUser::USER_NAME})
            if (kt::Cp936CompareNoCase(kt::Cp936Trim(user.Get(text)), named) == 0) return true;
        return false;
    };
    std::string other;
    // The search goes on after a match because the sender may come later: if two users share a
    // full name and the sender is the second, the first is noted in `other`, yet the answer is
    // empty.
    for (const auto& user : users) {
        if (!names(*user)) continue;
        if (user->Get(CEkcncUser::USER_NAME) == sender) return {};
        if (other.empty()) other = user->Get(CEkcncUser::USER_NAME);
    }
    return other;
}

bool BuildUserFile(const CUserList& users, const std::string& keyPath, std::string& bytes) {
    bytes.clear();
    const uint32_t count = uint32_t(users.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(char(uint8_t(count >> (8 * i))));
    for (const auto& user : users) {
        // Sealing works on a copy, so the register in memory keeps its plain passwords after a
        // save.
        CEkcncUser stored = *user;
        const std::string& password = user->Get(CEkcncUser::PASSWORD);
        if (!password.empty()) {
            std::string sealed = SealText(password, keyPath);
            if (sealed.empty()) return false;
            stored.SetText(CEkcncUser::PASSWORD, std::move(sealed));
        } else {
            // One this server's key could not open goes back as it came.
            stored.SetText(CEkcncUser::PASSWORD, user->m_strSealedPassword);
        }
        stored.Write(bytes);
    }
    return true;
}

bool SaveUserFile() {
    std::string bytes;
    const std::string path = GetUserFilePath();
    bool ok = BuildUserFile(g_UserList, GetServerKeyPath(), bytes);
    if (!ok) kt::WriteDiagnostic("The user register was not written: no key to seal the passwords with.");
    // The folder is the installation's: a missing one is reported, not made.
    ok = ok && kt::IsDirectory(kt::ParentPath(path)) && kt::WriteWholeFile(path, bytes);
    if (!ok) {
        kt::MessageBox(ServerText("CUserManagement", "ERR_ADDUSER"), {}, kt::MB_OK);
        return false;
    }
    // Runs only after the file is written, so a hook that reads user.dat finds the new content.
    if (SavedHook()) SavedHook()();
    return true;
}

std::function<void()> SetUserFileSavedHook(std::function<void()> hook) {
    // A moved-from std::function has no defined content, so the hook must be assigned anew
    // afterwards; an empty one switches the notice off.
    std::function<void()> previous = std::move(SavedHook());
    SavedHook() = std::move(hook);
    return previous;
}
