/*
 * Drives the sign-in dialog and its network pane through their own controls and checks what
 * reaches the state object, the saved files and the next dialog. Each test gets a throw-away
 * installation under /tmp, and the directories, environment variables and language it sets are
 * process-wide, so the fixture puts them back or clears them afterwards. Saving goes by way of
 * files in that installation: one dialog or a CRememberedUsers object writes them, and a later one
 * reads them back. The directories must therefore be set before the first dialog is built.
 */
#include "app/startup/gui/SignInDlg.h"
#include "app/startup/gui/SignInDlgNet.h"

#include "app/startup/LanguageTexts.h"
#include "app/startup/RememberedUsers.h"
#include "app/startup/SignIn.h"
#include "app/tests/ShippedData.h"
#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/DataFolder.h"
#include "state/KTCNCState.h"
#include "ui/CustomTextButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// An installation with the shipped data folder, and the user's folders of its own.
class SignInDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kt-signin-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        CopyShippedCommon(m_root + "/common");
        std::filesystem::create_directories(m_root + "/common/tmp");
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "LANG"}) {
            const char* v = std::getenv(name);
            // A variable that is not set is kept apart from one that is set but empty, so that
            // TearDown can unset the first and restore the second.
            m_saved.push_back({name, v ? v : "", v != nullptr});
        }
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/share").c_str(), 1);
        setenv("LANG", "zh_CN.UTF-8", 1);
        // Taken before a dialog exists, because building or using one changes g_LanguageIndex.
        m_language = g_LanguageIndex;
    }
    void TearDown() override {
        for (const Saved& s : m_saved) {
            if (s.set) {
                setenv(s.name.c_str(), s.value.c_str(), 1);
            } else {
                unsetenv(s.name.c_str());
            }
        }
        // The language texts are globals, so they are emptied here and do not carry over into the
        // next test.
        for (CIniFile* f : {&g_LangMain, &g_LangStart, &g_LangLab}) f->Reset();
        g_LanguageIndex = m_language;
        SetAppDirectory("");
        SetDataDirectory("");
        std::filesystem::remove_all(m_root);
    }
    // The pictures go outside m_root, otherwise TearDown would delete them. A picture that cannot
    // be saved fails the test without stopping it.
    void Shot(QWidget& w, const std::string& name) {
        std::filesystem::create_directories(KT_DIST_DIR "/../screenshots");
        EXPECT_TRUE(w.grab().save(QString::fromStdString(std::string(KT_DIST_DIR "/../screenshots/") + name)));
    }
    // The cast is unchecked: pass only a control that is a CCustomTextButton. The result is in the
    // program's code page, not UTF-8.
    static std::string Caption(QWidget* w) { return static_cast<CCustomTextButton*>(w)->Text(); }

    struct Saved {
        std::string name, value;
        bool set;
    };
    std::vector<Saved> m_saved;
    std::string m_root;
    int m_language = 0;
};

TEST_F(SignInDlgTest, StandAloneInChineseThenClassroomInEnglish) {
    CKTCNCState state;
    CSignInDlg dlg(&state);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // First start: the language follows the user's interface language.
    EXPECT_EQ(g_LanguageIndex, 0);
    EXPECT_EQ(kt::Cp936ToUtf8(Caption(dlg.Control(CSignInDlg::IDC_CNC_PC))), "单机练习");
    EXPECT_EQ(dlg.GetLanguageList()->count(), 2);
    EXPECT_FALSE(dlg.GetPane()->isVisible());
    Shot(dlg, "signin_standalone_cn.png");

    // Another language re-captions the dialog and the pane at once.
    dlg.GetLanguageList()->setCurrentIndex(1);
    // QComboBox emits no activated signal when code sets the index, so the handler is called
    // directly and the test does not depend on the signal the dialog listens to.
    dlg.OnLanguageChange(1);
    EXPECT_EQ(g_LanguageIndex, 1);
    EXPECT_EQ(static_cast<QPushButton*>(dlg.Control(CSignInDlg::IDC_OK))->text(), "Run");
    static_cast<CCustomTextButton*>(dlg.Control(CSignInDlg::IDC_CNC_NETWORK))->Click();
    EXPECT_EQ(dlg.GetModeChoice(), 1);
    EXPECT_TRUE(dlg.GetPane()->isVisible());
    CSignInDlgNet* pane = dlg.GetPane();
    EXPECT_EQ(static_cast<QCheckBox*>(pane->Control(CSignInDlgNet::IDC_REMEMBERMYPW))->text(), "Remember my password");
    static_cast<QComboBox*>(pane->Control(CSignInDlgNet::IDC_USER))->setEditText("ann");
    static_cast<QLineEdit*>(pane->Control(CSignInDlgNet::IDC_PASSWORD))->setText("pw-ann");
    static_cast<QComboBox*>(pane->Control(CSignInDlgNet::IDC_SERVER))->setEditText("teacher-pc");
    static_cast<QCheckBox*>(pane->Control(CSignInDlgNet::IDC_REMEMBERMYPW))->setChecked(true);
    Shot(dlg, "signin_classroom_en.png");

    static_cast<QPushButton*>(dlg.Control(CSignInDlg::IDC_OK))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    std::string socket;
    ASSERT_TRUE(kt::ReadWholeFile(m_root + "/common/socket.ini", socket));
    EXPECT_EQ(socket.size(), kSocketFileSize);
    EXPECT_EQ(state.m_userName, "ann");
    EXPECT_EQ(state.m_password, "pw-ann");
    std::string users;
    ASSERT_TRUE(kt::ReadWholeFile(m_root + "/common/tmp/user.ini", users));
    EXPECT_NE(users.find("KTLABUSERNAME0=ann"), std::string::npos);
    // The password is to be remembered, yet it must not stand in user.ini as plain text.
    EXPECT_EQ(users.find("pw-ann"), std::string::npos);
    EXPECT_EQ(GetSavedSignInMode(), 1);

    // The next start offers ann again, with her password, in English.
    CSignInDlg next(&state);
    // This second dialog is never shown, so the language, the mode and the pane's fields must all
    // be in place once the constructor returns.
    EXPECT_EQ(g_LanguageIndex, 1);
    EXPECT_EQ(next.GetModeChoice(), 1);
    CSignInDlgNet* again = next.GetPane();
    EXPECT_EQ(again->GetUser(), "ann");
    EXPECT_EQ(again->GetPassword(), "pw-ann");
    EXPECT_EQ(again->GetServer(), "teacher-pc");
    EXPECT_EQ(again->GetRememberPassword(), 1);
}

TEST_F(SignInDlgTest, TheClassroomNeedsAUserAndAServer) {
    // The recorder takes the boxes in place of the screen, so OnOK returns without anyone closing
    // a warning.
    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previous = kt::SetMessageBoxSink(&boxes);
    CKTCNCState state;
    CSignInDlg dlg(&state);
    dlg.OnNetworkMode();
    CSignInDlgNet* pane = dlg.GetPane();
    auto* user = static_cast<QComboBox*>(pane->Control(CSignInDlgNet::IDC_USER));
    auto* server = static_cast<QComboBox*>(pane->Control(CSignInDlgNet::IDC_SERVER));
    // The second row shows that a name of blanks counts as no name. The third has a user, so that
    // the check for the server is the one that refuses.
    const struct {
        const char *user, *server, *box;
    } cases[] = {{"", "teacher-pc", "NOUSER"}, {"  ", "teacher-pc", "NOUSER"}, {"ann", "", "NOSERVER"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        boxes.Clear();
        user->setEditText(c.user);
        server->setEditText(c.server);
        dlg.OnOK();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, GetStartLangText("CCCSTARTDLG", c.box));
        EXPECT_FALSE(std::filesystem::exists(m_root + "/common/socket.ini"));
    }
    // The loop compares each box with a looked-up text, and two empty strings would match as well.
    // This makes sure that the NOSERVER text exists.
    EXPECT_FALSE(GetStartLangText("CCCSTARTDLG", "NOSERVER").empty());
    user->setEditText("ann");
    server->setEditText("teacher-pc");
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    kt::SetMessageBoxSink(previous);
}

TEST_F(SignInDlgTest, TypingANameShowsItsEntryAndForgetRemovesThatEntry) {
    // The entries are numbered in the order they are saved: ann 0, bob 1, cat 2. The last one
    // saved is the one the dialog offers first.
    CRememberedUsers users;
    users.Save(0, "ann", "a", "s1", true, true);
    users.Save(0, "bob", "b", "s2", true, false);
    users.Save(0, "cat", "c", "s3", true, true);
    CSignInDlg dlg;
    CSignInDlgNet* pane = dlg.GetPane();
    EXPECT_EQ(pane->GetUser(), "cat");
    auto* user = static_cast<QComboBox*>(pane->Control(CSignInDlgNet::IDC_USER));
    user->setEditText("ann");  // typed
    EXPECT_EQ(pane->GetSelectedEntry(), 0);
    EXPECT_EQ(pane->GetPassword(), "a");
    EXPECT_EQ(pane->GetServer(), "s1");
    user->setEditText("bob");
    // Bob was saved with the password "b" but with the last flag false, so his entry comes up
    // without a password and with the box unticked.
    EXPECT_EQ(pane->GetPassword(), "");
    EXPECT_EQ(pane->GetRememberPassword(), 0);
    pane->OnForgetMe();
    // Read again from the file, since the dialog removed the entry there and not in this object.
    ASSERT_TRUE(users.Load());
    EXPECT_EQ(users.GetCount(), 2);
    EXPECT_EQ(users.GetEntry(0).name, "ann");
    // With bob's entry 1 gone, cat moves up from 2 to 1 and leaves no gap.
    EXPECT_EQ(users.GetEntry(1).name, "cat");
    EXPECT_EQ(user->count(), 2);
    EXPECT_EQ(pane->GetUser(), "");
}

TEST_F(SignInDlgTest, CancelSavesNothingButTheMode) {
    CSignInDlg dlg;
    dlg.OnNetworkMode();
    static_cast<QPushButton*>(dlg.Control(CSignInDlg::IDC_CANCEL))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(m_root + "/common/socket.ini"));
    // The mode outlives the cancelled dialog, while socket.ini is not written.
    EXPECT_EQ(GetSavedSignInMode(), 1);
}

}  // namespace
