#pragma once
// The server's user register g_UserList and its file "UserLogIn/user.dat": an int32 count and that
// many records of eight texts (CEkcncUser), little-endian. The password is stored sealed under the
// server's key file; a password without the seal's marker is an older plain one, taken as it is
// and sealed at the next write.
#include "server/admin/EkcncUser.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using CUserList = std::vector<std::unique_ptr<CEkcncUser>>;

// The register of the run, in file order; row i of the users' lists is entry i.
extern CUserList g_UserList;

// The login of the user, other than the sender, whom a name written in a student's file names
// (a user's full name or login, outer blanks and case ignored); empty when it names nobody else,
// or names the sender too (two students may share a full name).
std::string OtherUserNamed(const CUserList& users, const std::string& name, const std::string& sender);

// Reads a register's bytes: the count and each length are checked against the bytes left before
// anything is allocated. False with the reason (no user data in it) for a short or damaged file;
// `users` is then untouched.
bool ParseUserFile(std::string_view bytes, CUserList& users, std::string& why);

enum class UserFileRead {
    Read,     // the register holds the file's users
    Missing,  // no file: the register is empty
    Refused,  // short or damaged: the register is empty and the file is kept as "user.dat.bad"
};
struct DamagedFile;
// Empties g_UserList and reloads it from the file; passwords are unsealed. A refused file is
// copied beside itself (KeepDamagedFile) and told in `damaged` (where it is kept and why) for
// the teacher.
UserFileRead LoadUserFile(const std::string& path, DamagedFile* damaged = nullptr);

// The bytes of a register, passwords sealed under the key file; false when a password cannot be
// sealed (nothing is then written).
bool BuildUserFile(const CUserList& users, const std::string& keyPath, std::string& bytes);

// Writes g_UserList to the server's user.dat: beside the file first, then renamed over it, so a
// failed write leaves the old file whole. On failure shows [CUserManagement] ERR_ADDUSER and
// returns false; on success runs the saved hook.
bool SaveUserFile();
// Called after each successful SaveUserFile (the file servers refresh their accounts); returns the
// hook set before.
std::function<void()> SetUserFileSavedHook(std::function<void()> hook);
