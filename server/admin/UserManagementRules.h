#pragma once
// The checks of the user register dialog, headless: each answers the [CUserManagement] key of the
// first failure, or an empty key when the entry may be made.
#include "server/admin/UserRegister.h"

#include <string>
#include <string_view>
#include <vector>

namespace usermanagement {

constexpr size_t kMaxUserNameBytes = 16;
constexpr size_t kMaxPasswordBytes = 12;
constexpr int kMaxStartNumber = 999999;  // refused from here on
constexpr int kMaxBatchCount = 200;      // refused from here on

// One line of printable characters without a double quote (the FTP accounts quote the names);
// CP936 bytes of 0x80 and above count as printable.
bool IsAcceptableUserName(std::string_view name);

// A single user; the texts are trimmed of blanks at both ends first (in place).
std::string CheckSingleUser(std::string& userName, std::string& fullName, std::string& password,
                            std::string& confirmation, const CUserList& users);

// A password the Save button gives a user: not empty, at most 12 bytes.
std::string CheckPassword(const std::string& password);

// The integer value of a typed number, as atoi reads it (0 without digits).
int NumberOf(std::string_view text);

struct BatchCheck {
    std::string key;       // the failed check's key; empty when it passed
    bool nameExists = false;  // a formed name is taken: the Batch sentence is shown
};
// A batch of count users named prefix + number from start on; the password is taken as typed.
BatchCheck CheckBatch(const std::string& prefix, const std::string& startText, const std::string& countText,
                      const std::string& password, const std::string& confirmation, const CUserList& users);
// "%s%d" of the prefix as typed and each number from start, count names.
std::vector<std::string> BatchNames(const std::string& prefix, int start, int count);
// The batch's stored prefix: trimmed, or one blank when nothing is left.
std::string StoredPrefix(const std::string& prefix);
// The message of a batch that names an existing user, from Batch1 to Batch4.
std::string BatchSentence(const std::string& startText, const std::string& countText);

}  // namespace usermanagement
