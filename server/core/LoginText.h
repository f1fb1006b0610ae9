#pragma once
// The plain text of a login request: "%03d%s%03d%s%s", three digits with the length of the user
// name, the name, three digits with the length of the password, the password and the product.
#include <string>
#include <string_view>

struct LoginText {
    std::string user;
    std::string password;
    std::string product;
};

// False when the text holds no user name: shorter than 10 bytes, or a name length of 0 or one that
// runs past the text. A password length of 0, or one that leaves no room, gives an empty password
// and product.
bool SplitLoginText(std::string_view text, LoginText& login);
