#include "server/admin/UserRegister.h"

#include "common/SealedText.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerLanguage.h"
#include "server/core/ServerPaths.h"
#include "server/core/tests/ServerFixture.h"

#include <cstdint>
#include <filesystem>

namespace {

class UserRegisterTest : public ServerFixture {
protected:
    std::string UserFile() const { return InProgram("UserLogIn/user.dat"); }

    static std::string Int(int32_t value) {
        std::string out;
        for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(uint32_t(value) >> (8 * i))));
        return out;
    }
    static std::string Text(const std::string& text) { return Int(int32_t(text.size())) + text; }
    // A stored record of the eight texts.
    static std::string Record(const std::array<std::string, 8>& texts) {
        std::string out;
        for (const std::string& t : texts) out += Text(t);
        return out;
    }
    static std::unique_ptr<CEkcncUser> User(const std::string& name, const std::string& password,
                                            const std::string& prefix = {}) {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({name, name + " full", password, "Y", "N", "Y", "N", prefix});
        return user;
    }
    // The texts of a register's bytes.
    static std::vector<std::string> Texts(std::string_view bytes) {
        std::vector<std::string> texts;
        bytes.remove_prefix(4);
        while (bytes.size() >= 4) {
            int32_t length = 0;
            for (int i = 0; i < 4; ++i) length |= int32_t(uint8_t(bytes[size_t(i)])) << (8 * i);
            bytes.remove_prefix(4);
            texts.emplace_back(bytes.substr(0, size_t(std::max(length, 0))));
            bytes.remove_prefix(size_t(std::max(length, 0)));
        }
        return texts;
    }
};

TEST_F(UserRegisterTest, ThreeUsersAreACountAndTwentyFourTexts) {
    g_UserList.push_back(User("ann", "pw1", "  B1  "));
    g_UserList.push_back(User("bob", "pw2"));
    g_UserList.push_back(User("cid", "pw3"));
    ASSERT_TRUE(SaveUserFile());
    const std::string bytes = Read(UserFile());
    EXPECT_EQ(bytes.substr(0, 4), Int(3));
    const std::vector<std::string> texts = Texts(bytes);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[0], "ann");
    EXPECT_EQ(texts[7], "  B1  ");
    EXPECT_EQ(texts[15], " ");  // an empty prefix is one blank
    for (int user = 0; user < 3; ++user) {
        EXPECT_TRUE(IsSealedText(texts[size_t(8 * user + 2)])) << user;
        EXPECT_EQ(bytes.find("pw" + std::to_string(user + 1)), std::string::npos);
    }
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    ASSERT_EQ(g_UserList.size(), 3u);
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::PASSWORD), "pw2");
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::BATCH_PREFIX), " ");
}

TEST_F(UserRegisterTest, EmptyTextsReadBackAbsentAndPlainPasswordsAreSealedAtTheNextWrite) {
    Write(UserFile(), Int(2) + Record({"old", "", "plain", "", "", "", "", ""}) +
                          Int(-4) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0));
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    ASSERT_EQ(g_UserList.size(), 2u);
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::FULL_NAME), "");
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "plain");
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::USER_NAME), "");  // a negative length is an absent text
    ASSERT_TRUE(SaveUserFile());
    const std::string bytes = Read(UserFile());
    EXPECT_EQ(bytes.find("plain"), std::string::npos);
    const std::vector<std::string> texts = Texts(bytes);
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts[1], "");
    EXPECT_TRUE(IsSealedText(texts[2]));
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "plain");
}

TEST_F(UserRegisterTest, APasswordThisServersKeyCannotOpenIsWrittenBackAsItWas) {
    g_UserList.push_back(User("ann", "pw1"));
    ASSERT_TRUE(SaveUserFile());
    // The server started without the key that sealed ann's password (another account, say).
    const std::string key = GetServerKeyPath();
    std::filesystem::rename(key, key + ".away");
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "");
    g_UserList.push_back(User("bob", "pw2"));
    ASSERT_TRUE(SaveUserFile());
    std::filesystem::rename(key + ".away", key);
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    ASSERT_EQ(g_UserList.size(), 2u);
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "pw1");
}

TEST_F(UserRegisterTest, DamagedFilesAreRefusedWholeAndKept) {
    const std::string one = Record({"ann", "Ann", "pw", "", "", "", "", " "});
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // a word of the reason the log gives
    } cases[] = {
        {"empty", "", "count"},
        {"short count", "\x01\x00", "count"},
        {"negative count", Int(-1) + one, "negative"},
        {"count past the end", Int(2) + one, "count"},
        {"huge count", Int(0x7FFFFFFF) + one, "count"},
        {"length past the end", Int(1) + Text("ann") + Int(1000) + std::string(40, 'A'), "length"},
        {"cut in the last text", Int(1) + one.substr(0, one.size() - 1), "length"},
    };
    for (const Case& c : cases) {
        g_UserList.push_back(User("stale", "x"));
        Write(UserFile(), c.bytes);
        std::filesystem::remove(UserFile() + ".bad");
        DamagedFile damaged;
        EXPECT_EQ(LoadUserFile(UserFile(), &damaged), UserFileRead::Refused) << c.what;
        EXPECT_TRUE(g_UserList.empty()) << c.what;
        EXPECT_EQ(Read(UserFile() + ".bad"), c.bytes) << c.what;
        EXPECT_EQ(damaged.path, UserFile()) << c.what;
        EXPECT_EQ(damaged.keptAs, UserFile() + ".bad") << c.what;
        EXPECT_NE(damaged.why.find(c.reason), std::string::npos) << c.what << ": " << damaged.why;
    }
    // A damaged file kept at an earlier start keeps its name; another one is kept beside it.
    DamagedFile again;
    LoadUserFile(UserFile(), &again);
    EXPECT_EQ(again.keptAs, UserFile() + ".bad");
    Write(UserFile(), "\x02");
    LoadUserFile(UserFile(), &again);
    EXPECT_EQ(again.keptAs, UserFile() + ".bad2");
    EXPECT_EQ(Read(UserFile() + ".bad2"), "\x02");
    std::filesystem::remove(UserFile());
    EXPECT_EQ(LoadUserFile(UserFile()), UserFileRead::Missing);
}

TEST_F(UserRegisterTest, AFailedWriteLeavesTheOldFileAndSays) {
    WriteLanguages();
    g_szDataFolder = Common();
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    g_UserList.push_back(User("ann", "pw"));
    int saved = 0;
    auto previous = SetUserFileSavedHook([&] { ++saved; });
    ASSERT_TRUE(SaveUserFile());
    EXPECT_EQ(saved, 1);
    const std::string before = Read(UserFile());

    g_UserList.push_back(User("bob", "pw"));
    std::filesystem::rename(Program() + "/UserLogIn", Program() + "/moved");
    EXPECT_FALSE(SaveUserFile());
    std::filesystem::rename(Program() + "/moved", Program() + "/UserLogIn");
    EXPECT_EQ(Read(UserFile()), before);
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "en-text");
    EXPECT_EQ(boxes.Shown()[0].text.find("pw"), std::string::npos);
    SetUserFileSavedHook(previous);
}

TEST_F(UserRegisterTest, SetNeedsFullNameAndPassword) {
    CEkcncUser user;
    EXPECT_EQ(user.Set({"ann", "", "pw", "", "", "", "", ""}), 0);
    EXPECT_EQ(user.Set({"ann", "Ann", "", "", "", "", "", ""}), 0);
    EXPECT_EQ(user.Get(CEkcncUser::USER_NAME), "");
    EXPECT_EQ(user.Set({"ann", "Ann", "pw", "Y", "Y", "Y", "Y", "B"}), 1);
    EXPECT_EQ(user.Set({"", "Ann Lee", "pw2", "", "N", "", "", ""}), 1);
    EXPECT_EQ(user.Get(CEkcncUser::USER_NAME), "ann");  // an empty argument keeps the text
    EXPECT_EQ(user.Get(CEkcncUser::FULL_NAME), "Ann Lee");
    EXPECT_EQ(user.Get(CEkcncUser::MAY_CHANGE_PARAMETERS), "Y");
    EXPECT_EQ(user.Get(CEkcncUser::MAY_CHANGE_STANDARDS), "N");
}

TEST_F(UserRegisterTest, TheDocumentLoadsTheRegisterAndEmptiesItAtItsEnd) {
    g_UserList.push_back(User("ann", "pw"));
    ASSERT_TRUE(SaveUserFile());
    g_UserList.clear();
    {
        CServerDoc doc;
        ASSERT_EQ(g_UserList.size(), 1u);
        EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "pw");
        Write(UserFile(), "");
        EXPECT_FALSE(doc.LoadUsers());
        EXPECT_TRUE(g_UserList.empty());
        g_UserList.push_back(User("bob", "pw"));
    }
    EXPECT_TRUE(g_UserList.empty());
}

}  // namespace
