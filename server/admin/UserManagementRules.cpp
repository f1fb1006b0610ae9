/*
 * Checks typed user data against fixed limits and the users already registered, answering the key
 * of the first failure in a set order. CheckBatch reads its numbers with NumberOf, bounds them,
 * and only then tests each name BatchNames forms. StoredPrefix and BatchSentence supply the prefix
 * to store and the message for a batch with a taken name. The user list is only read here.
 */
#include "server/admin/UserManagementRules.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"

#include <algorithm>

namespace usermanagement {

namespace {

// Compares byte for byte, so "Anna" and "anna" count as two different users here.
bool Exists(const CUserList& users, const std::string& name) {
    return std::any_of(users.begin(), users.end(),
                       [&](const auto& user) { return user->Get(CEkcncUser::USER_NAME) == name; });
}

}  // namespace

bool IsAcceptableUserName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, a CP936 byte such as 0xB0 would be negative and fall below 0x20,
        // so the name would be refused without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '"';
    });
}

std::string CheckSingleUser(std::string& userName, std::string& fullName, std::string& password,
                            std::string& confirmation, const CUserList& users) {
    // Trimming comes first so that the checks see the text the caller gets back: sixteen
    // characters and a trailing blank pass the length check, and a name of blanks counts as empty.
    userName = kt::Cp936Trim(userName);
    fullName = kt::Cp936Trim(fullName);
    password = kt::Cp936Trim(password);
    confirmation = kt::Cp936Trim(confirmation);
    if (userName.empty()) return "USERNAMENULL";
    if (userName.size() > kMaxUserNameBytes) return "USERNAMELEN";
    if (!IsAcceptableUserName(userName)) return "USERNAMECHAR";
    if (fullName.empty()) return "NAMELEN";
    if (password.empty()) return "PWDNULL";
    if (password.size() > kMaxPasswordBytes) return "PWDLEN";
    if (password != confirmation) return "PWDERR";
    if (Exists(users, userName)) return "RecordIsExist";
    return {};
}

std::string CheckPassword(const std::string& password) {
    if (password.empty()) return "PWDNULL";
    if (password.size() > kMaxPasswordBytes) return "PWDLEN";
    return {};
}

// Held to the int range: atoi wrapped 4294967296 to 0, which passed the start and count checks.
int NumberOf(std::string_view text) { return kt::AtoI(text); }

BatchCheck CheckBatch(const std::string& prefix, const std::string& startText, const std::string& countText,
                      const std::string& password, const std::string& confirmation, const CUserList& users) {
    const int start = NumberOf(startText);
    const int count = NumberOf(countText);
    if (start >= kMaxStartNumber) return {"Startnumber"};
    if (count >= kMaxBatchCount) return {"AddingNumbers"};
    if (!IsAcceptableUserName(prefix)) return {"USERNAMECHAR"};
    if (password.empty()) return {"PWDNULL"};
    if (password != confirmation) return {"PWDERR"};
    // The bounds above keep this loop short and the sums in range: with start 999998 and count 199
    // the last number is 1000196.
    for (const std::string& name : BatchNames(prefix, start, count))
        if (Exists(users, name)) return {"", true};
    return {};
}

std::vector<std::string> BatchNames(const std::string& prefix, int start, int count) {
    std::vector<std::string> names;
    // The numbers are not padded: prefix "stu", start 8 and count 3 give stu8, stu9 and stu10.
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(start + i));
    return names;
}

std::string StoredPrefix(const std::string& prefix) {
    const std::string trimmed = kt::Cp936Trim(prefix);
    return trimmed.empty() ? std::string(" ") : trimmed;
}

std::string BatchSentence(const std::string& startText, const std::string& countText) {
    const char* const section = "CUserManagement";
    // The seven values must stay in the order of the placeholders; the only number among them is
    // the fixed 1 for "%d", while start and count appear as typed.
    return kt::FormatText("%s %s %s %s %s %d %s",
                          {ServerText(section, "Batch1"), startText, ServerText(section, "Batch2"), countText,
                           ServerText(section, "Batch3"), 1, ServerText(section, "Batch4")});
}

}  // namespace usermanagement
