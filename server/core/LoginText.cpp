/*
 * Cuts a login text into user, password and product by two length fields, checking each length
 * before its bytes are taken.
 */
#include "server/core/LoginText.h"

namespace {

constexpr size_t kDigits = 3;
constexpr size_t kShortest = 10;

// The number the leading digits of a three-character field give (0 without digits).
size_t FieldNumber(std::string_view field) {
    size_t n = 0;
    for (char c : field.substr(0, kDigits)) {
        // A field such as "07x" counts as 7, yet the caller still steps over three characters.
        if (c < '0' || c > '9') break;
        n = n * 10 + size_t(c - '0');
    }
    return n;
}

}  // namespace

bool SplitLoginText(std::string_view text, LoginText& login) {
    login = {};
    const size_t length = text.size();
    if (length < kShortest) return false;
    const size_t a = FieldNumber(text);
    if (a == 0 || kDigits + a > length) return false;
    login.user.assign(text.substr(kDigits, a));
    const size_t afterUser = kDigits + a;
    if (afterUser + kDigits > length) return true;
    const size_t b = FieldNumber(text.substr(afterUser));
    // For "003abc004passX" length is 14, a 3, r 11 and b 4, giving password "pass" and product
    // "X".
    const size_t r = length - a;
    if (b == 0 || b + kDigits >= r || afterUser + kDigits + b > length) return true;
    login.password.assign(text.substr(afterUser + kDigits, b));
    login.product.assign(text.substr(afterUser + kDigits + b));
    return true;
}
