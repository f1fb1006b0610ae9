#pragma once
// What a student program sends enciphered to the server: the login request and its notices.
#include "sharedlib/core/MessageCipher.h"

#include <string>

inline std::string LoginBlob(const std::string& text) {
    std::string blob(text.size() + 32, '\0');
    char key[32] = {};
    int length = 0;
    EncryptKTCNCStringReturnKey(text, key, reinterpret_cast<unsigned char*>(blob.data()), &length);
    blob.resize(size_t(length));
    return blob;
}
