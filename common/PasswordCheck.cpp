#include "common/PasswordCheck.h"

#include <sodium.h>

#include <cstring>

namespace {

constexpr const char* kHashPrefix = "$argon2";

}  // namespace

std::string MakePasswordCheck(const std::string& password) {
    if (password.empty() || sodium_init() < 0) return {};
    char check[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(check, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return check;
}

bool PasswordMatchesCheck(const std::string& check, const std::string& typed) {
    if (check.rfind(kHashPrefix, 0) != 0) return check == typed;
    if (sodium_init() < 0 || check.size() >= crypto_pwhash_STRBYTES) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    std::memcpy(stored, check.data(), check.size());
    // Only a check made as ours are: one that asked for more memory or time would let whoever
    // sends it stall the student's program.
    if (crypto_pwhash_str_needs_rehash(stored, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    return crypto_pwhash_str_verify(stored, typed.data(), typed.size()) == 0;
}
