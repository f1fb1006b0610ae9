#include "server/core/LoginDesk.h"

#include "net/MessageForms.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerLanguage.h"
#include "server/core/tests/FakeConnections.h"
#include "server/core/tests/LoginBlob.h"
#include "server/core/tests/ServerFixture.h"

namespace {

int kAnn = 0;  // a register entry's identity

CLoginDesk::Snapshot Register(std::uint64_t applied, std::map<int, std::string> loggedIn) {
    CLoginDesk::Snapshot s;
    s.accounts = {{"ann", "pw", &kAnn}};
    s.loggedIn = std::move(loggedIn);
    s.appliedLogins = applied;
    s.loginKey = "KTCNCSRV";
    s.noLogin = "nologin %s";
    s.loginFailed = "loginfailed";
    s.failRequest = "failrequest";
    s.passwordChecks = {"check22", "check23"};
    return s;
}

std::string Notice(CLoginDesk& desk, int connection) {
    const CLoginDesk::Outcome outcome = desk.Answer(connection, 0, LoginBlob("Login KTCNC Lab"));
    return outcome.reply ? outcome.reply->text : "(none)";
}

// A login the desk granted holds until the window has taken it; from then on the window's list
// says who is logged in where, also when the window could not take it or ended it since.
TEST(LoginDesk, AGrantedLoginHoldsUntilTheWindowHasTakenItOver) {
    CLoginDesk desk;
    desk.Publish(Register(0, {}));
    desk.Connected(1, "10.0.0.5");
    EXPECT_EQ(Notice(desk, 1), "nologin ");
    const CLoginDesk::Outcome login = desk.Answer(1, 30, LoginBlob("003ann002pwKTCNC Lab"));
    ASSERT_TRUE(login.login);
    EXPECT_EQ(login.login->record, &kAnn);
    EXPECT_EQ(login.login->address, "10.0.0.5");
    EXPECT_EQ(login.login->product, "KTCNC Lab");
    EXPECT_EQ(Notice(desk, 1), "USER VALIDATED");
    ASSERT_TRUE(desk.Answer(1, 22, "").reply);
    EXPECT_EQ(desk.Answer(1, 22, "").reply->text, "check22");
    // A list the window made before it took the login changes nothing.
    desk.Publish(Register(0, {}));
    EXPECT_EQ(Notice(desk, 1), "USER VALIDATED");
    desk.Publish(Register(login.login->serial, {{1, "ann"}}));
    EXPECT_EQ(Notice(desk, 1), "USER VALIDATED");
    // The window ended it (the teacher took the student offline, or deleted her).
    desk.Publish(Register(login.login->serial, {}));
    EXPECT_EQ(Notice(desk, 1), "nologin ann");
    EXPECT_FALSE(desk.Answer(1, 22, "").reply);
    // A connection that went is forgotten with what it tried.
    desk.Disconnected(1);
    EXPECT_EQ(Notice(desk, 1), "nologin ");
}

class LoginDeskDocTest : public ServerFixture {};

// The register entry the desk checked is deleted (or renamed) before the window records the
// login: the connection is not logged in, and the desk hears so from the next list.
TEST_F(LoginDeskDocTest, ALoginWhoseEntryWentMeanwhileIsNotRecorded) {
    WriteLanguages();
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    CServerDoc doc;
    FakeConnections net;
    doc.SetConnections(&net);
    auto ann = std::make_unique<CEkcncUser>();
    ann->Set({"ann", "Ann", "pw", "", "", "", "", ""});
    g_UserList.push_back(std::move(ann));
    doc.HandlerConnect(1, "10.0.0.5");
    doc.PublishToDesk();
    CLoginDesk::Outcome outcome = doc.LoginDesk().Answer(1, 30, LoginBlob("003ann002pwKTCNC Lab"));
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->text, "KorvelSoft Student");
    // Deleted, and a new entry of the name made (the old one held, so the new one is elsewhere).
    const std::unique_ptr<CEkcncUser> deleted = std::move(g_UserList[0]);
    g_UserList.clear();
    auto other = std::make_unique<CEkcncUser>();
    other->Set({"ann", "Ann", "pw", "", "", "", "", ""});
    g_UserList.push_back(std::move(other));
    doc.TakeDeskOutcome(std::move(outcome));
    EXPECT_EQ(doc.FindUserByConnection(1), nullptr);
    EXPECT_TRUE(g_UserList[0]->m_strAddress.empty());
    doc.PublishToDesk();
    EXPECT_EQ(Notice(doc.LoginDesk(), 1), "nologin ann");
}

}  // namespace
