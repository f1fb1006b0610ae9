#include "sharedlib/core/MessageCipher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string Pattern(size_t n, int seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(1 + (i * 131 + size_t(seed) * 17) % 255);
    return s;
}

struct Decoded {
    int result = 0;
    std::string text, key;
};

Decoded DecodeBoth(const std::vector<unsigned char>& blob, int length) {
    std::vector<char> text(blob.size() + 1, 'x'), key(300, 'x'), text2(blob.size() + 1, 'x');
    Decoded d;
    int plain = DecryptKTCNCString(blob.data(), length, text.data());
    d.result = DecryptKTCNCStringReturnKey(blob.data(), length, key.data(), text2.data());
    EXPECT_EQ(plain, d.result);
    if (d.result) {
        d.text.assign(text2.data(), size_t(length) - std::string(key.data()).size() - 1);
        d.key = key.data();
        EXPECT_EQ(std::string(text.data(), d.text.size()), d.text);
        EXPECT_EQ(text[d.text.size()], '\0');
    } else {
        EXPECT_EQ(text[0], 'x');  // untouched
        EXPECT_EQ(key[0], 'x');
    }
    return d;
}

TEST(MessageCipher, RoundTripsUnderEveryKeyLength) {
    struct Case { size_t text, key; } cases[] = {{1, 4}, {3, 2}, {5, 127}, {100, 17}, {4096, 64}, {65535, 3}};
    for (const Case& c : cases) {
        std::string text = Pattern(c.text, 1), key = Pattern(c.key, 2);
        std::vector<unsigned char> blob(c.text + c.key + 1);
        int length = -1;
        ASSERT_EQ(EncryptKTCNCStringWithKey(text, key, blob.data(), &length), 1);
        ASSERT_EQ(length, int(c.text + c.key + 1));
        EXPECT_EQ(blob[0], c.key);
        Decoded d = DecodeBoth(blob, length);
        ASSERT_EQ(d.result, 1) << c.text << "/" << c.key;
        EXPECT_EQ(d.text, text);
        EXPECT_EQ(d.key, key);
    }
}

TEST(MessageCipher, RefusesBlobsOutsideTheFormat) {
    std::vector<unsigned char> blob(400);
    int length = 0;
    // Keys of 128 to 255 bytes encode but do not decode; a longer or shorter key is refused.
    ASSERT_EQ(EncryptKTCNCStringWithKey("hello", Pattern(128, 3), blob.data(), &length), 1);
    EXPECT_EQ(DecodeBoth(blob, length).result, 0);
    ASSERT_EQ(EncryptKTCNCStringWithKey("hello", Pattern(255, 3), blob.data(), &length), 1);
    EXPECT_EQ(DecodeBoth(blob, length).result, 0);
    EXPECT_EQ(EncryptKTCNCStringWithKey("hello", Pattern(256, 3), blob.data(), &length), 0);
    blob[0] = 9;
    EXPECT_EQ(EncryptKTCNCStringWithKey("hello", "k", blob.data(), &length), 0);
    EXPECT_EQ(blob[0], 0);
    // Empty text, and blobs shorter than 6 bytes.
    ASSERT_EQ(EncryptKTCNCStringWithKey("", "abcd", blob.data(), &length), 1);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(DecodeBoth(blob, length).result, 0);
    // Long enough for the length rule: refused for holding no text byte.
    for (const char* key : {"abcde", "abcdefghij"}) {
        ASSERT_EQ(EncryptKTCNCStringWithKey("", key, blob.data(), &length), 1);
        EXPECT_GE(length, 6);
        EXPECT_EQ(DecodeBoth(blob, length).result, 0) << key;
    }
    ASSERT_EQ(EncryptKTCNCStringWithKey("a", "abc", blob.data(), &length), 1);
    EXPECT_EQ(DecodeBoth(blob, length).result, 0);
    ASSERT_EQ(EncryptKTCNCStringWithKey("ab", "abc", blob.data(), &length), 1);
    EXPECT_EQ(DecodeBoth(blob, length).result, 1);
    // Length bytes 0, 1 and 0x80 and above.
    for (unsigned char first : {0, 1, 0x80, 0xFF}) {
        std::vector<unsigned char> bad(20, 'a');
        bad[0] = first;
        EXPECT_EQ(DecodeBoth(bad, 20).result, 0) << int(first);
    }
    EXPECT_EQ(DecryptKTCNCString(nullptr, 10, nullptr), 0);
}

TEST(MessageCipher, ZeroBytesInsideTheBlobAreBoundByItsLength) {
    std::vector<unsigned char> blob(20);
    int length = 0;
    ASSERT_EQ(EncryptKTCNCStringWithKey("abcdef", "ab", blob.data(), &length), 1);
    EXPECT_EQ(blob[3], 0);  // 'a' XOR 'a'
    Decoded d = DecodeBoth(blob, length);
    EXPECT_EQ(d.text, "abcdef");
}

TEST(MessageCipher, GeneratedKeysAreRandomAndInRange) {
    std::set<std::string> keys;
    for (int i = 0; i < 50; ++i) {
        char key[18];
        std::vector<unsigned char> blob(100);
        int length = 0;
        ASSERT_EQ(EncryptKTCNCStringReturnKey("login text", key, blob.data(), &length), 1);
        std::string k = key;
        ASSERT_GE(k.size(), 5u);
        ASSERT_LE(k.size(), 17u);
        EXPECT_EQ(length, int(10 + k.size() + 1));
        Decoded d = DecodeBoth(blob, length);
        EXPECT_EQ(d.text, "login text");
        EXPECT_EQ(d.key, k);
        keys.insert(k);
    }
    // Keys made in the same second differ: they do not come from the clock.
    EXPECT_GT(keys.size(), 45u);

    std::string text;
    EncryptKTCNCString(text);
    ASSERT_GE(text.size(), 6u);
    EXPECT_EQ(size_t(static_cast<unsigned char>(text[0])) + 1, text.size());
    std::string login = "user=stu01";
    EncryptKTCNCString(login);
    std::vector<unsigned char> blob(login.begin(), login.end());
    EXPECT_EQ(DecodeBoth(blob, int(blob.size())).text, "user=stu01");
}

}  // namespace
