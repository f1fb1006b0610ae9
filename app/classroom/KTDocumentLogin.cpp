// The login: two enciphered messages sent when the connection is made, and the two replies.
#include "app/classroom/KTDocument.h"

#include "app/startup/AppFolders.h"
#include "app/startup/AppLog.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/MessageCipher.h"
#include "state/StateParams.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr const char* kTeacherRole = "KorvelSoft Teacher";
constexpr const char* kStudentRole = "KorvelSoft Student";
constexpr const char* kValidated = "USER VALIDATED";
constexpr std::size_t kCipherBuffer = 1024;
// The cipher's longest generated key and its length byte.
constexpr std::size_t kCipherOverhead = 18;
constexpr std::size_t kMaxLoginField = 255;

// Enciphers the text under a fresh key; false when it would not fit the peer's 1024-byte buffer.
bool Encipher(const std::string& text, std::string& key, std::string& blob) {
    if (text.size() + kCipherOverhead > kCipherBuffer) return false;
    unsigned char buffer[kCipherBuffer] = {};
    char keyText[kCipherOverhead + 1] = {};
    int length = 0;
    if (!EncryptKTCNCStringReturnKey(text, keyText, buffer, &length) || length <= 0 ||
        std::size_t(length) > kCipherBuffer)
        return false;
    key = keyText;
    blob.assign(reinterpret_cast<const char*>(buffer), std::size_t(length));
    return true;
}

bool Decipher(const std::string& data, std::string& key, std::string& text) {
    if (data.size() > kCipherBuffer * 64) return false;
    std::vector<char> keyOut(data.size() + 1, '\0'), textOut(data.size() + 1, '\0');
    if (!DecryptKTCNCStringReturnKey(reinterpret_cast<const unsigned char*>(data.data()), int(data.size()),
                                     keyOut.data(), textOut.data()))
        return false;
    key = keyOut.data();
    text = textOut.data();
    return true;
}

std::string ThreeDigits(std::size_t n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", int(n));
    return digits;
}

}  // namespace

int LogInToServer(KTDocument& document, const std::string& rememberedServer) {
    std::error_code ec;
    std::filesystem::remove(GetTmpDirectory() + "/~temp.pap", ec);
    SetServerName(rememberedServer);
    return document.ConnectToServer(GetServerName());
}

void KTDocument::OnConnect() {
    // A server whose pin is not stored hears nothing before the user was asked (ConfirmServer).
    if (m_client->Pinned())
        OnServerConnect();
    else
        m_connectSignalled = true;
}

void KTDocument::OnServerConnect() {
    const std::string product = GetClientProductName();
    std::string user, password;
    if (const CStateParams* state = g_pStateParams) {
        user = state->m_userName;
        password = state->m_password;
    }
    // The request holds each in at most 255 bytes: a longer one is refused, never cut.
    const bool inForm = user.size() <= kMaxLoginField && password.size() <= kMaxLoginField;
    const std::string request = ThreeDigits(user.size()) + user + ThreeDigits(password.size()) + password + product;
    const std::string login = GetMainLangText("APPMSG", "LOGIN") + " " + product;
    std::string requestKey, requestBlob, loginKey, loginBlob;
    const bool fits = inForm && Encipher(request, requestKey, requestBlob) && Encipher(login, loginKey, loginBlob);
    {
        std::lock_guard lock(m_messageLock);
        m_loginRequestKey = requestKey;
        m_loginMessageKey = loginKey;
    }
    if (!fits) {
        // Never sent cut short; the texts are not named, the password least of all.
        WriteLogLine("classroom: the sign-in data are too long to be sent");
        ShowBox(GetMainLangText("CLASSROOM", "LOGINTOOLONG"), kt::MB_OK | kt::MB_ICONERROR);
    } else if (GetClientDocument() == this) {
        SendData(requestBlob.data(), int(requestBlob.size()), "", 30);
        SendData(loginBlob.data(), int(loginBlob.size()), login, 0);
    }
    SendText("", 21);
    SendText("", 22);
    SendText("", 23);
    m_connectSignalled = true;
}

void KTDocument::HandleRoleReply(const std::string& text, const std::string& data) {
    m_roleAccepted = 0;
    std::string key, role;
    if (!Decipher(data, key, role)) {
        ShowBox("Error Occured, ECODE 2");
        return;
    }
    if (role != kStudentRole && role != kTeacherRole) {
        ShowBox(text);
        return;
    }
    if (key != m_loginRequestKey) {
        ShowBox("Error Occured, ECODE 3");
        return;
    }
    if (CStateParams* state = g_pStateParams) state->m_userType = role == kTeacherRole ? 1 : 0;
    m_roleAccepted = 1;
    ApplyPendingSettings();
}

void KTDocument::HandleValidationReply(const std::string& text, const std::string& data) {
    std::string key, answer;
    if (!Decipher(data, key, answer)) {
        ShowBox("Error Occured, ECODE 1");
        return;
    }
    if (key != m_loginMessageKey) {
        ShowBox("Error Occured, ECODE 4");
        return;
    }
    if (answer == kValidated) {
        m_loginValidated = 1;
        ApplyPendingSettings();
    } else {
        ShowBox(text);
    }
}

bool KTDocument::IsTrustedSession() const {
    return m_client && m_client->Pinned() && m_loginValidated.load() == 1 && m_roleAccepted.load() == 1;
}
