/*
 * Checks what the program's start writes and reads back: the remembered users, the classroom's
 * socket file, the sign-in's language and mode, the application log, the about texts and the
 * desktop's document type. Passwords pass through SealText() on their way into user.ini and
 * socket.ini and through UnsealText() on the way back, both relying on the key file at
 * SealKeyPath(). SaveSignIn() joins these parts, spreading one choice over general.ini, the state
 * in memory and, for a classroom login, the socket file. Raw file contents are examined besides
 * the loaded values, because a password stored in clear would load just as well.
 */
#include "app/startup/AppLog.h"
#include "platform/Codepage.h"
#include "app/startup/AppProfile.h"
#include "app/startup/QmFileTypeAccess.h"
#include "app/startup/RememberedUsers.h"
#include "app/startup/SealedText.h"
#include "app/startup/SignIn.h"

#include "AppFixture.h"
#include "state/KTCNCState.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace {

class SignInSaveTest : public AppFixture {
protected:
    // The tmp folder is made here because user.ini lives in it. The private user folders let the
    // desktop test find its files under share in the test's own root.
    void SetUp() override {
        AppFixture::SetUp();
        UsePrivateXdg();
        std::filesystem::create_directories(Common() + "/tmp");
    }
    std::string UserIni() const { return Common() + "/tmp/user.ini"; }
};

TEST_F(SignInSaveTest, PasswordsAreSealedForTheUserOnly) {
    std::string sealed = SealText("s3cret");
    EXPECT_TRUE(IsSealedText(sealed));
    EXPECT_EQ(sealed.find("s3cret"), std::string::npos);
    EXPECT_NE(SealText("s3cret"), sealed);  // a new nonce each time
    EXPECT_EQ(UnsealText(sealed), "s3cret");
    EXPECT_EQ(UnsealText("clear"), "clear");  // the older clear form
    EXPECT_EQ(SealText(""), "");
    struct stat st;
    // The key file exists by now because the first SealText() call needed it. The mask leaves the
    // permission bits, as st_mode carries the file type too.
    ASSERT_EQ(stat(SealKeyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Damaged or foreign sealed forms open to nothing.
    EXPECT_EQ(UnsealText("KTSEAL1:AAAA"), "");
    EXPECT_EQ(UnsealText("KTSEAL1:not base64!"), "");
    std::string tampered = sealed;
    // A character inside the cipher text (the last ones may carry padding bits only).
    const size_t at = tampered.size() / 2;
    // Choosing 'B' when the character already is 'A' makes sure that the text really changes. Both
    // letters are valid base64, so it is the altered content that is refused and not the encoding.
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnsealText(tampered), "");
    std::filesystem::remove(SealKeyPath());
    // Called only for its effect: with the key file gone, sealing makes a new key.
    SealText("new key");
    EXPECT_EQ(UnsealText(sealed), "");  // another key: the old password is gone, not garbage
}

TEST_F(SignInSaveTest, AddRememberAndForgetUsers) {
    CRememberedUsers::EnsureFile(UserIni());
    ASSERT_TRUE(std::filesystem::exists(UserIni()));
    CRememberedUsers users(UserIni());
    // The first argument is the language; the last two say whether to remember the user and
    // whether to remember the password.
    ASSERT_TRUE(users.Save(1, "ann", "pw-ann", "teacher1", true, true));
    ASSERT_TRUE(users.Save(1, "bob", "pw-bob", "teacher2", true, false));  // no password kept
    ASSERT_TRUE(users.Save(0, "cat", "pw-cat", "teacher3", true, true));
    std::string file = ReadRaw("common/tmp/user.ini");
    for (const char* secret : {"pw-ann", "pw-bob", "pw-cat"}) EXPECT_EQ(file.find(secret), std::string::npos) << secret;

    ASSERT_TRUE(users.Load());
    // Entries keep the order in which they were first saved, while the current user and the
    // language come from the latest Save(): cat, at index 2, with language 0.
    EXPECT_EQ(users.GetCount(), 3);
    EXPECT_EQ(users.GetCurrent(), 2);
    EXPECT_EQ(users.GetLanguage(), 0);
    EXPECT_EQ(users.GetEntry(0).password, "pw-ann");
    EXPECT_EQ(users.GetEntry(1).password, "");
    EXPECT_EQ(users.GetEntry(1).server, "teacher2");
    EXPECT_EQ(users.FindEntry("bob"), 1);

    // Signing in again as ann makes her current without a new entry.
    ASSERT_TRUE(users.Save(0, "ann", "pw-ann2", "teacher1", true, true));
    ASSERT_TRUE(users.Load());
    EXPECT_EQ(users.GetCount(), 3);
    EXPECT_EQ(users.GetCurrent(), 0);
    RememberedUser login;
    ASSERT_TRUE(users.GetLoginEntry(login));
    EXPECT_EQ(login.name, "ann");
    EXPECT_EQ(login.password, "pw-ann2");

    // Forgetting entry 0 moves the others down.
    ASSERT_TRUE(users.Forget(0, 1));
    ASSERT_TRUE(users.Load());
    EXPECT_EQ(users.GetCount(), 2);
    // The index stays 0 but now means bob, who moved down from 1 when ann, the current user until
    // then, was removed.
    EXPECT_EQ(users.GetCurrent(), 0);
    EXPECT_EQ(users.GetEntry(0).name, "bob");
    EXPECT_EQ(users.GetEntry(1).name, "cat");
    EXPECT_EQ(users.GetEntry(1).password, "pw-cat");
    CIniFile ini(UserIni());
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.GetValue("SETTINGS", "KTLABUSERNAME2"), "");
    // LANG, CURUSER and USERCOUNT plus a name, a password and a server for each of two users make
    // 9 keys. The third user's keys must therefore be removed, not just left empty.
    EXPECT_EQ(ini.GetNumValues("SETTINGS"), 3 + 2 * 3);
    EXPECT_FALSE(users.Forget(5, 1));
    EXPECT_FALSE(users.Forget(-1, 1));

    // An empty name changes only the language.
    ASSERT_TRUE(users.Save(2, "", "x", "y", true, true));
    ASSERT_TRUE(users.Load());
    EXPECT_EQ(users.GetLanguage(), 2);
    EXPECT_EQ(users.GetCount(), 2);
}

// Only what the user chose is kept: neither box removes the user, the password box keeps the name.
TEST_F(SignInSaveTest, WithoutRememberMeNothingOfTheUserStays) {
    CRememberedUsers users(UserIni());
    ASSERT_TRUE(users.Save(0, "ann", "pw-ann", "s1", true, true));
    ASSERT_TRUE(users.Save(0, "bob", "pw-bob", "s2", true, true));
    ASSERT_TRUE(users.Save(1, "ann", "pw-ann", "s1", false, false));
    ASSERT_TRUE(users.Load());
    EXPECT_EQ(users.GetCount(), 1);
    EXPECT_EQ(users.GetEntry(0).name, "bob");
    // The user who signed in last is no longer in the list, so no entry is current, though bob is
    // still there at index 0. The language is stored all the same.
    EXPECT_EQ(users.GetCurrent(), -1);
    EXPECT_EQ(users.GetLanguage(), 1);
    ASSERT_TRUE(users.Save(1, "dan", "pw-dan", "s3", false, false));
    EXPECT_EQ(ReadRaw("common/tmp/user.ini").find("dan"), std::string::npos);
    ASSERT_TRUE(users.Save(1, "eve", "pw-eve", "s4", false, true));
    ASSERT_TRUE(users.Load());
    // With only the password box ticked the user is kept as well, since the entry can be found
    // through GetCurrent().
    EXPECT_EQ(users.GetEntry(users.GetCurrent()).password, "pw-eve");
}

TEST_F(SignInSaveTest, ClearEntriesAreReadAndSealedAtTheNextSave) {
    Write("common/tmp/user.ini",
          "[SETTINGS]\nLANG=-1\nCURUSER=7\nUSERCOUNT=2\nKTLABUSERNAME0=\nKTLABPASSWORD0=\nKTLABSERVER0=s0\n"
          "KTLABUSERNAME1=old\nKTLABPASSWORD1=plain\nKTLABSERVER1=s1\n");
    CRememberedUsers users(UserIni());
    ASSERT_TRUE(users.Load());
    EXPECT_EQ(users.GetLanguage(), -1);
    // The result holds indexes into the file's entries, not positions in the shortened list, so
    // old is 1 although it is listed first.
    EXPECT_EQ(users.GetListedEntries(), std::vector<int>{1});  // the list skips the nameless entry
    RememberedUser login;
    ASSERT_TRUE(users.GetLoginEntry(login));  // CURUSER out of range: the last entry
    EXPECT_EQ(login.password, "plain");
    ASSERT_TRUE(users.Save(1, "old", "plain", "s1", true, true));
    // The password saved is the same as before, so only its form on disk may change: the clear
    // text is gone from the file, yet loading still gives "plain". The entry keeps index 1, with
    // the nameless entry 0 still before it, and CURUSER goes from 7 to 1.
    EXPECT_EQ(ReadRaw("common/tmp/user.ini").find("plain"), std::string::npos);
    ASSERT_TRUE(users.Load());
    EXPECT_EQ(users.GetEntry(1).password, "plain");
    EXPECT_EQ(users.GetCurrent(), 1);
}

TEST_F(SignInSaveTest, SocketFileRecord) {
    const std::string path = Common() + "/socket.ini";
    ASSERT_TRUE(WriteSocketFile(path, "teacher-pc", std::string(300, 'u'), "pw"));
    std::string data = ReadRaw("common/socket.ini");
    ASSERT_EQ(data.size(), kSocketFileSize);
    // Starting from zeros means that the unused bytes between the fields are compared too.
    std::string expected(kSocketFileSize, '\0');
    expected.replace(0, 10, "teacher-pc");
    expected.replace(256, 5, "77002");
    // The name has 300 characters but its field runs from 320 to 575, 256 bytes. It is cut to 255
    // so that a closing zero remains before the password at 576.
    expected.replace(320, 255, std::string(255, 'u'));
    // The password field holds the sealed form, which opens to the password.
    std::string sealed(data.c_str() + 576);
    // Sealing gives a different text each time, so the expected bytes cannot be written down in
    // advance. The sealed form is taken from the file, up to its closing zero, shown to open to
    // the password, and then put into the expected record.
    EXPECT_EQ(UnsealText(sealed), "pw");
    expected.replace(576, sealed.size(), sealed);
    EXPECT_EQ(data, expected);
}

TEST_F(SignInSaveTest, SaveStepWritesSocketFileOnlyForTheClassroom) {
    Write("common/general.ini", "[GENERAL]\nTITLE=x\n");
    SignInChoice choice;
    choice.mode = 0;
    choice.language = 1;
    choice.hasPane = true;
    choice.user = "ann";
    choice.password = "pw";
    choice.server = "teacher";
    choice.rememberMe = 1;
    CKTCNCState state;
    SaveSignIn(choice, "", &state);
    EXPECT_FALSE(std::filesystem::exists(Common() + "/socket.ini"));
    CIniFile general(Common() + "/general.ini");
    ASSERT_TRUE(general.ReadFile());
    EXPECT_EQ(general.GetValueI("GENERAL", "LANG"), 1);
    EXPECT_EQ(general.GetValueI("GENERAL", "LOGINREMEMBERME"), 1);
    EXPECT_EQ(general.GetValueI("GENERAL", "LOGINREMEMBERMYPW"), 0);
    EXPECT_EQ(state.m_userName, "ann");
    // The state gets the password although the choice does not ask for it to be remembered, as the
    // 0 in general.ini shows: the running login needs it whatever is kept on disk.
    EXPECT_EQ(state.m_password, "pw");

    choice.mode = 1;
    SaveSignIn(choice, "17", &state);  // a platform launch: no classroom record
    EXPECT_FALSE(std::filesystem::exists(Common() + "/socket.ini"));
    // The first call expected to write the record. The checks for a missing file have to come
    // before it, since afterwards the file would be there whatever a later call did.
    SaveSignIn(choice, "0", &state);
    EXPECT_EQ(ReadRaw("common/socket.ini").size(), kSocketFileSize);

    // The record keeps the name and the password only as the user chose; the login has both.
    const struct {
        int rememberMe, rememberPassword;
        bool user, password;
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, true, true}, {1, 1, true, true}};
    // The row {0, 1} expects the name as well as the password, the same rule by which user.ini
    // keeps eve above.
    for (const auto& c : cases) {
        choice.rememberMe = c.rememberMe;
        choice.rememberPassword = c.rememberPassword;
        SaveSignIn(choice, "", &state);
        const std::string record = ReadRaw("common/socket.ini");
        // Asserted, not merely expected: the reads at 320 and 576 below would run past the end of
        // a shorter record.
        ASSERT_EQ(record.size(), kSocketFileSize);
        EXPECT_EQ(std::string(record.c_str()), "teacher");
        EXPECT_EQ(std::string(record.c_str() + 320), c.user ? "ann" : "") << c.rememberMe << c.rememberPassword;
        EXPECT_EQ(UnsealText(record.c_str() + 576), c.password ? "pw" : "") << c.rememberMe << c.rememberPassword;
        EXPECT_EQ(state.m_password, "pw");
    }
}

TEST_F(SignInSaveTest, FirstLanguageFollowsTheUserThenTheProfile) {
    const char* previous = std::getenv("LANG");
    // Copied because setenv() may invalidate the text that getenv() returned; previous is used
    // afterwards only to tell whether the variable was set.
    std::string keep = previous ? previous : "";
    setenv("LANG", "zh_CN.UTF-8", 1);
    // LC_ALL and LC_MESSAGES take precedence over LANG in choosing the message language, so they
    // would hide the values set here.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(InitialSignInLanguage(1), 1);          // user.ini's LANG wins
    EXPECT_EQ(InitialSignInLanguage(-1), 0);         // the interface language, then stored
    // An English environment that still gives 0 is what tells the stored value from the
    // environment. The order matters, as the call before this one did the storing.
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(InitialSignInLanguage(-1), 0);         // the stored profile value
    SaveSignInLanguage(1);
    EXPECT_EQ(InitialSignInLanguage(-1), 1);
    EXPECT_EQ(GetSavedSignInMode(), 0);
    SaveSignInMode(1);
    EXPECT_EQ(GetSavedSignInMode(), 1);
    if (previous) {
        setenv("LANG", keep.c_str(), 1);
    } else {
        unsetenv("LANG");
    }
}

TEST_F(SignInSaveTest, ApplicationLogIsRecreatedAtEveryStart) {
    OpenAppLog();
    WriteLogLine("first start");
    OpenAppLog();
    WriteLogLine("two\nlines");
    EXPECT_EQ(AppLogPath(), Common() + "/KTCNC Lab.log");
    std::string log = ReadRaw("common/KTCNC Lab.log");
    ASSERT_EQ(log.rfind("Korvelsoft Logfile\nCreated ", 0), 0u);
    EXPECT_EQ(log.find("first start"), std::string::npos);
    // "Korvelsoft Logfile\nCreated hh:mm:ss\n\n\nhh:mm:ss: two\nlines"
    ASSERT_EQ(log.size(), 27 + 8 + 2 + 1 + 8 + 2 + 9);
    // The offsets follow from the sum above: 27 + 8 + 2 = 37 is the newline that begins the entry,
    // and 37 + 1 + 8 = 46 the colon after its time. A line thus carries its newline in front, and
    // a newline inside the text is written as it is.
    EXPECT_EQ(log.substr(37, 1), "\n");
    EXPECT_EQ(log.substr(46, 11), ": two\nlines");
    std::string build = GetBuildTimeText();
    EXPECT_EQ(build.size(), 20u);
}

// A server that keeps sending what is logged (damaged messages) must not fill the student's disk.
TEST_F(SignInSaveTest, ApplicationLogKeepsItsNewestLinesWithinABound) {
    const std::string older = AppLogPath() + ".1";
    // Removed first so that finding it later proves that this run made it.
    std::filesystem::remove(older);
    OpenAppLog();
    const std::string filler(64 * 1024, 'x');
    // About three times the bound in all, more than the log and the older file may hold together,
    // so the oldest lines have to be dropped and the older file replaced instead of growing.
    const int lines = int(3 * kMaxAppLogBytes / filler.size());
    for (int i = 0; i < lines; ++i) WriteLogLine("line " + std::to_string(i) + " " + filler);
    const std::string log = ReadRaw("common/KTCNC Lab.log");
    EXPECT_LE(log.size(), kMaxAppLogBytes);
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), kMaxAppLogBytes);
    EXPECT_EQ(log.rfind("Korvelsoft Logfile\nCreated ", 0), 0u);
    EXPECT_NE(log.find("line " + std::to_string(lines - 1) + " "), std::string::npos);
    // The lines just before the newest file's first one are in the older file, none lost between.
    const std::size_t first = log.find(": line ") + 7;
    const int firstKept = std::stoi(log.substr(first));
    std::ifstream in(older, std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(before.find("line " + std::to_string(firstKept - 1) + " "), std::string::npos);
    // A new run begins with one file.
    OpenAppLog();
    EXPECT_FALSE(std::filesystem::exists(older));
}

TEST_F(SignInSaveTest, AboutTextsByRunMode) {
    g_LangMain.SetValue("APPMSG", "VERSION", "Version", true);
    g_LangMain.SetValue("APPMSG", "BUILDTIME", "Built", true);
    g_LangStart.SetValue("CCCSTARTDLG", "IDC_CNC_NETWORK", "Classroom", true);
    g_LangStart.SetValue("CCCSTARTDLG", "IDC_TXT_SERVER", "Server", true);
    g_LangStart.SetValue("CCCSTARTDLG", "IDC_CNC_PC", "Stand-alone", true);
    const int language = g_LanguageIndex;
    // The about texts follow this global, so the test sets it for both languages and puts the
    // previous value back at the end.
    g_LanguageIndex = 1;
    std::string tail = "\nBuilt:" + GetBuildTimeText();
    std::string body1 = BuildAboutBody(1, "t1");
    EXPECT_NE(body1.find(":Classroom\nServer:t1\nBuilt:"), std::string::npos) << body1;
    // A server name is passed here too, but only mode 1 shows it.
    EXPECT_EQ(BuildAboutBody(2, "t1").find("Server"), std::string::npos);
    EXPECT_NE(BuildAboutBody(3, "").find(":Stand-alone\nBuilt:"), std::string::npos);
    std::string body4 = BuildAboutBody(4, "");
    // Mode 4 has no name of its own: the colon is followed directly by the line with the build
    // time.
    EXPECT_EQ(body4.substr(body4.size() - tail.size() - 1), ":" + tail);
    EXPECT_EQ(BuildShortAboutBody().rfind("Version:", 0), 0u);
    EXPECT_NE(BuildShortAboutBody().find("\n\nBuilt:"), std::string::npos);
    // In Chinese the build time is written the Chinese way, with the same moment.
    g_LanguageIndex = 0;
    const std::string english = GetBuildTimeText(), chinese = kt::Cp936ToUtf8(GetBuildTimeText(0));
    // The English form is "Mmm dd yyyy hh:mm:ss", with the year at 7 and the time from 12. The
    // Chinese one begins with the year and ends with the time. It comes in code page 936 and is
    // converted first because the literals here are UTF-8.
    EXPECT_EQ(chinese.substr(0, 4), english.substr(7, 4));
    EXPECT_NE(chinese.find("年"), std::string::npos);
    EXPECT_EQ(chinese.substr(chinese.size() - 8), english.substr(12));
    EXPECT_NE(kt::Cp936ToUtf8(BuildAboutBody(2, "")).find("Built:" + chinese), std::string::npos);
    g_LanguageIndex = language;
}

TEST_F(SignInSaveTest, DocumentTypeForTheDesktop) {
    // No desktop tools on the path: the files are written all the same.
    const char* path = std::getenv("PATH");
    std::string keep = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    // The folder contains a blank, so the program has to be quoted in the Exec line, while the
    // Icon line takes the path as it is.
    CQmFileTypeAccess::RegisterProgramDocuments("/opt/kt lab/bin/KTMAC");
    setenv("PATH", keep.c_str(), 1);
    std::string mime = ReadRaw("share/mime/packages/ktmac.xml");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-ktmac\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.ktmac\"/>"), std::string::npos);
    std::string entry = ReadRaw("share/applications/KTMAC.Document.Config.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/kt lab/bin/KTMAC\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-ktmac;\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=/opt/kt lab/bin/KTMAC.png\n"), std::string::npos);
    // Without the C++ escapes the expected text has two backslashes before the quotation mark and
    // before the dollar sign. The quoting rule for Exec asks for one, and the escape rule for
    // strings in desktop entries doubles it.
    EXPECT_EQ(CQmFileTypeAccess::ExecLine("/a\"b$c"), "\"/a\\\\\"b\\\\$c\" %f");
    // With the starter beside the program, launch files open through it.
    const std::string bin = m_root + "/bin";
    std::filesystem::create_directories(bin);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the registration looks for it.
    std::ofstream(bin + "/KTMACStart") << "starter";
    setenv("PATH", "/nonexistent", 1);
    CQmFileTypeAccess::RegisterProgramDocuments(bin + "/KTMAC");
    setenv("PATH", keep.c_str(), 1);
    EXPECT_NE(ReadRaw("share/applications/KTMAC.Document.Config.desktop").find("Exec=\"" + bin + "/KTMACStart\" %f\n"),
              std::string::npos);

    // Only an extension: the type, no desktop entry.
    std::filesystem::remove_all(m_root + "/share");
    CQmFileTypeAccess only;
    only.SetExtension("ktmac");
    EXPECT_EQ(only.RegisterAll(), 1);
    EXPECT_TRUE(std::filesystem::exists(m_root + "/share/mime/packages/ktmac.xml"));
    // The share folder was removed beforehand, so its missing applications folder shows that this
    // registration made no entry.
    EXPECT_FALSE(std::filesystem::exists(m_root + "/share/applications"));
}

}  // namespace
