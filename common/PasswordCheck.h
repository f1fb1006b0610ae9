#pragma once
// A password the teacher sets for the class (deleting messages that cost marks, changing a
// workpiece), handed to the students' programs as a check, not as itself: a salted hash that
// tells whether a typed text is the password (libsodium's Argon2id string), so the password is in
// no student's memory and a look at the network or the program tells it to nobody.
#include <string>

// The check of a password; empty for an empty password (none set), and when it cannot be made.
std::string MakePasswordCheck(const std::string& password);
// Whether the typed text is the password of the check. A check that is no hash string is the
// password in plain, as a teacher's server of an earlier version sends it; a hash string made with
// other costs than MakePasswordCheck's matches nothing.
bool PasswordMatchesCheck(const std::string& check, const std::string& typed);
