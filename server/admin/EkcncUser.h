#pragma once
// One user of the server's register: eight stored texts (CP936 bytes) and what the login and the
// message handling keep for the run. An absent text is the empty text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class CEkcncUser {
public:
    enum Text : int {
        USER_NAME = 0,
        FULL_NAME = 1,
        PASSWORD = 2,
        MAY_CHANGE_PARAMETERS = 3,
        MAY_CHANGE_STANDARDS = 4,
        MAY_QUERY_SCORES = 5,
        MAY_MANAGE_USERS = 6,
        BATCH_PREFIX = 7,
    };
    static constexpr int kTexts = 8;
    // The smallest stored record: eight lengths.
    static constexpr size_t kMinRecordBytes = kTexts * 4;

    CEkcncUser() = default;

    // Reads the eight texts, each a 4-byte signed length L and L bytes (L <= 0: absent), from the
    // front of the bytes, which it then leaves behind. False, with nothing taken, when a length or
    // its bytes run past the end.
    bool Read(std::string_view& bytes);
    // Appends the eight texts in the same form; the batch prefix is one blank when absent.
    void Write(std::string& out) const;
    // Replaces each text whose argument is not empty; 0 and nothing changed when the full name or
    // the password is empty.
    int Set(const std::array<std::string, kTexts>& texts);

    const std::string& Get(int text) const { return m_texts[size_t(text)]; }
    void SetText(int text, std::string value) { m_texts[size_t(text)] = std::move(value); }

    // Kept for the run, never stored: empty while the user is not logged in.
    std::string m_strAddress;
    std::string m_strLoginTime;
    std::string m_strProduct;
    std::string m_strStatus;
    std::vector<std::string> m_Messages;
    // The connection the user logged in on (-1: none); only it speaks for the user.
    int m_nConnection = -1;
    // The stored form of a password this server's key cannot open (the password itself is then
    // empty): written back as it was, so that the key that sealed it still opens it.
    std::string m_strSealedPassword;

private:
    std::array<std::string, kTexts> m_texts;
};
