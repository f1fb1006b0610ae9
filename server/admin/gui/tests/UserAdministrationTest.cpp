/*
 * Follows users through the register g_UserList, the server document, the pane that lists them and
 * the management dialog that edits them. Logins and messages enter through the document's handlers
 * on a fake set of connections, and the pane must show them in the row of the right record. Dialog
 * changes reach the register at once but the file only on a save, so many tests load user.dat
 * again to see what was written. Message boxes are recorded, with language texts mostly equal to
 * their keys, so a box's text names the message that was shown.
 */
#include "server/admin/gui/UserManagement.h"
#include "server/admin/gui/UserManagerView.h"

#include "common/SealedText.h"
#include "net/MessageForms.h"
#include "platform/MessageBox.h"
#include "server/admin/UserManagementRules.h"
#include "server/admin/UserRegister.h"
#include "server/controls/gui/NeuListCtrl.h"
#include "server/core/ClientConnections.h"
#include "server/core/ServerDoc.h"
#include "server/core/gui/UserMsgDlg.h"
#include "server/core/tests/FakeConnections.h"
#include "server/core/tests/LoginBlob.h"
#include "server/core/tests/ServerFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

namespace {

using Strings = std::vector<std::string>;

// Puts the length in front as three decimal digits: ann becomes 003ann and pw becomes 002pw.
std::string Padded(const std::string& text) {
    char length[8];
    std::snprintf(length, sizeof length, "%03zu", text.size());
    return length + text;
}

class UserAdministrationTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        WriteLanguages();
        g_szDataFolder = Common();
        const std::pair<const char*, const char*> texts[] = {
            {"sTemp", "on"}, {"sTemp1", "off"}, {"sTemp2", " (teacher)"}};
        for (const auto& [key, value] : texts) g_LangIni.SetValue("CUserManagerView", key, value);
        for (const char* key : {"USERNAMENULL", "USERNAMELEN", "USERNAMECHAR", "NAMELEN", "PWDNULL", "PWDLEN",
                                "PWDERR", "RecordIsExist", "Startnumber", "AddingNumbers", "DelUser", "NoRecords",
                                "ERR_ADDUSER", "WARNING_USERSAVE", "CFM_SAVE"})
            g_LangIni.SetValue("CUserManagement", key, key);
        g_LangIni.SetValue("CUserManagement", "YES", "Yes");
        g_LangIni.SetValue("CUserManagement", "NO", "No");
        g_LangIni.SetValue("CNeuListCtrl", "sTemp", "Yes");
        g_LangIni.SetValue("CNeuListCtrl", "sTemp1", "No");
        // The four pieces are joined around the numbers of a refused batch, as in: from 4 adding 3
        // users: 1 exists.
        g_LangIni.SetValue("CUserManagement", "Batch1", "from");
        g_LangIni.SetValue("CUserManagement", "Batch2", "adding");
        g_LangIni.SetValue("CUserManagement", "Batch3", "users:");
        g_LangIni.SetValue("CUserManagement", "Batch4", "exists");
        g_LangIni.SetValue("CServerDoc", "MSG_OFFLINE", "offline");
        // The former sink is kept so that TearDown can put it back; m_boxes belongs to the fixture
        // and ends with it.
        m_previous = kt::SetMessageBoxSink(&m_boxes);
    }
    void TearDown() override {
        // The pane was built on a reference to the document, so it goes first. The sink is changed
        // back after both, while m_boxes still exists.
        m_pane.reset();
        m_doc.reset();
        kt::SetMessageBoxSink(m_previous);
        ServerFixture::TearDown();
    }
    static void AddUser(const std::string& name) {
        auto user = std::make_unique<CEkcncUser>();
        // The name doubles as the full name. After the password pw come four permissions set to No
        // and an empty batch prefix.
        user->Set({name, name, "pw", "No", "No", "No", "No", ""});
        g_UserList.push_back(std::move(user));
    }
    void MakeServer(Strings names) {
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetBroadcastDelay(0);
        m_doc->SetConnections(&m_net);
        // Users are added after the document, which reads user.dat when it is built, and before
        // the pane, which fills its rows from the register.
        for (const std::string& name : names) AddUser(name);
        m_pane = std::make_unique<CUserManagerView>(*m_doc);
    }
    // A student program logged in as the user on connection n from 10.0.0.n (or the address).
    void LogIn(int connection, const std::string& name, const std::string& address = {}) {
        m_doc->HandlerConnect(connection, address.empty() ? "10.0.0." + std::to_string(connection) : address);
        // The login text is the padded name, the padded password and then the text that the pane
        // shows in column 3. It is sent as a form of type 30, and only after the connection is
        // known to the document.
        const std::string request = LoginBlob(Padded(name) + Padded("pw") + "KTCNC Lab");
        m_doc->HandlerServerMessage(connection, ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
    }
    Strings Column(int column) const {
        Strings cells;
        for (int r = 0; r < m_pane->rowCount(); ++r) cells.push_back(m_pane->CellText(r, column));
        return cells;
    }
    Strings Shown() const {
        Strings texts;
        for (const auto& box : m_boxes.Shown()) texts.push_back(box.text);
        return texts;
    }
    static Strings Names() {
        Strings names;
        for (const auto& user : g_UserList) names.push_back(user->Get(CEkcncUser::USER_NAME));
        return names;
    }
    static void FillSingle(CUserManagement& dialog, const char* name, const char* full, const char* password,
                           const char* confirmation) {
        CUserManagementAddSingleUser* page = dialog.SinglePage();
        page->userName->setText(QString::fromUtf8(name));
        page->fullName->setText(QString::fromUtf8(full));
        page->password->setText(QString::fromUtf8(password));
        page->confirmation->setText(QString::fromUtf8(confirmation));
    }
    static void FillBatch(CUserManagement& dialog, const char* prefix, const char* start, const char* count) {
        // OnAdd works on the page that is shown, so the batch tab is selected before its fields
        // are filled. Both password fields get pw; a test that wants another value must set it
        // after this call.
        dialog.SelectTab(1);
        CUserManagementAddBatchUser* page = dialog.BatchPage();
        page->prefix->setText(prefix);
        page->start->setEditText(start);
        page->count->setEditText(count);
        page->password->setText("pw");
        page->confirmation->setText("pw");
    }
    std::string UserFile() const { return InProgram("UserLogIn/user.dat"); }

    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
    FakeConnections m_net;
    std::unique_ptr<CServerDoc> m_doc;
    std::unique_ptr<CUserManagerView> m_pane;
};

TEST_F(UserAdministrationTest, PaneShowsLoginsAndKeepsTheOldColumnsAfterALogout) {
    MakeServer({"ann", "bob", "cid"});
    EXPECT_EQ(Column(0), (Strings{"off", "off", "off"}));
    EXPECT_EQ(Column(1), (Strings{"ann", "bob", "cid"}));
    for (int c : {2, 3, 4}) EXPECT_EQ(Column(c), (Strings{"", "", ""}));
    const CEkcncUser zed;
    // zed is not in the register and so has no row; UpdateUser then returns 0.
    EXPECT_EQ(m_pane->UpdateUser(zed), 0);

    LogIn(1, "ann");
    LogIn(2, "bob");
    EXPECT_EQ(Column(0), (Strings{"on", "on", "off"}));
    EXPECT_EQ(Column(3), (Strings{"KTCNC Lab", "KTCNC Lab", ""}));
    EXPECT_EQ(Column(4), (Strings{"10.0.0.1", "10.0.0.2", ""}));
    EXPECT_FALSE(m_pane->CellText(0, 2).empty());
    // Kept to compare after the logout, which turns the state to off but leaves the time and the
    // address standing. The full Refresh at the end is what empties them.
    const std::string loginTime = m_pane->CellText(0, 2);

    // A message reaches the row of its user and the open message window of that user.
    m_pane->selectRow(0);
    m_pane->ShowUserMessages();
    ASSERT_NE(m_pane->MessageDialog(), nullptr);
    m_pane->AddUserMessage(*g_UserList[0], "hello");
    EXPECT_EQ(m_pane->CellText(0, 5), "hello");

    m_doc->HandlerDisconnect(1);
    EXPECT_EQ(m_pane->CellText(0, 0), "off");
    EXPECT_EQ(m_pane->CellText(0, 2), loginTime);
    EXPECT_EQ(m_pane->CellText(0, 4), "10.0.0.1");
    EXPECT_NE(m_pane->CellText(0, 5), "hello");  // the leave notice
    m_pane->Refresh(true, true);
    EXPECT_EQ(m_pane->CellText(0, 2), "");
}

TEST_F(UserAdministrationTest, TheOpenMessageWindowKeepsAsManyMessagesAsTheUsersRecord) {
    MakeServer({"ann"});
    LogIn(1, "ann");
    m_pane->selectRow(0);
    m_pane->ShowUserMessages();
    ASSERT_NE(m_pane->MessageDialog(), nullptr);
    const int kept = int(CServerDoc::kUserMessagesKept);
    // Mode texts of a controller panel, sent on and on by the student program.
    for (int i = 0; i < kept + 5; ++i) m_doc->HandlerServerMessage(1, "\x01mode " + std::to_string(i));
    const QListWidget* list = m_pane->MessageDialog()->Messages();
    ASSERT_EQ(list->count(), kept);
    EXPECT_EQ(list->item(0)->text().toStdString(), "mode 5");
    EXPECT_EQ(list->item(kept - 1)->text().toStdString(), "mode " + std::to_string(kept + 4));
    EXPECT_EQ(g_UserList[0]->m_Messages.front(), "mode 5") << "the window shows what the record keeps";
}

TEST_F(UserAdministrationTest, SeatsBehindOneAddressStayOnlineWithTheirOwnMessages) {
    MakeServer({"ann", "bob"});
    LogIn(1, "ann", "10.0.0.9");
    m_pane->selectRow(0);
    m_pane->ShowUserMessages();
    LogIn(2, "bob", "10.0.0.9");
    EXPECT_EQ(Column(0), (Strings{"on", "on"}));
    // The literal is split because b is a hexadecimal digit: written together, it would be read as
    // part of the \x01 escape. The same holds for the a below.
    m_doc->HandlerServerMessage(2, "\x01" "bob's mode");
    m_doc->HandlerServerMessage(1, "\x01" "ann's mode");
    EXPECT_EQ(Column(5), (Strings{"ann's mode", "bob's mode"}));
    const QListWidget* list = m_pane->MessageDialog()->Messages();
    // The window was opened for ann, so bob's message must not appear in it although both seats
    // share one address.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text().toStdString(), "ann's mode");
}

// A user.dat made elsewhere may name a user twice: the login, its messages and its end show in
// the row of the record that logged in.
TEST_F(UserAdministrationTest, OfTwoUsersOfOneNameTheRowOfTheOneLoggedInFollowsIt) {
    MakeServer({"ann", "ann", "bob"});
    // With its password changed, the first ann no longer matches a login with pw, so the second
    // record is the one that logs in.
    g_UserList[0]->SetText(CEkcncUser::PASSWORD, "other");
    m_pane->selectRow(0);
    m_pane->ShowUserMessages();
    LogIn(1, "ann");
    ASSERT_EQ(g_UserList[1]->m_nConnection, 1);
    EXPECT_EQ(Column(0), (Strings{"off", "on", "off"}));
    EXPECT_EQ(Column(4), (Strings{"", "10.0.0.1", ""}));
    m_doc->HandlerServerMessage(1, "\x01" "AUTO");
    EXPECT_EQ(Column(5), (Strings{"", "AUTO", ""}));
    EXPECT_EQ(m_pane->MessageDialog()->Messages()->count(), 0) << "the window shows the other ann";
    m_doc->HandlerDisconnect(1);
    EXPECT_EQ(Column(0), (Strings{"off", "off", "off"}));
    // The leave notice too goes to the second row only; the row of the ann who never logged in
    // stays empty.
    EXPECT_EQ(Column(5)[0], "");
    EXPECT_NE(Column(5)[1], "AUTO");  // the leave notice
}

TEST_F(UserAdministrationTest, ForceOfflineSendsTheNoticeToTheSelectedUsersClientOnly) {
    MakeServer({"ann", "bob"});
    LogIn(1, "ann");
    LogIn(2, "bob");
    ASSERT_EQ(Column(0), (Strings{"on", "on"}));
    // The logins have already produced messages of their own. Clearing them leaves only what
    // ForceOffline sends.
    m_net.sent.clear();
    m_pane->clearSelection();
    m_pane->ForceOffline();  // no row selected: nothing happens
    EXPECT_EQ(Column(0), (Strings{"on", "on"}));

    m_pane->selectRow(1);
    // The same action by way of the document's command number, which reaches the pane and works on
    // its selected row.
    EXPECT_TRUE(m_doc->OnCommand(32801));
    EXPECT_EQ(m_net.TypesTo(2), std::vector<int>{255});
    EXPECT_TRUE(m_net.TypesTo(1).empty());
    EXPECT_EQ(Column(0), (Strings{"on", "off"}));
    // Forcing a user off empties the address in that record and leaves the other user's as it was.
    EXPECT_TRUE(g_UserList[1]->m_strAddress.empty());
    EXPECT_EQ(g_UserList[0]->m_strAddress, "10.0.0.1");

    // Bob's machine comes back on connection 3 before connection 2 was seen to leave: the notice
    // goes to the connection bob is logged in on.
    m_doc->HandlerConnect(3, "10.0.0.2");
    const std::string request = LoginBlob(Padded("bob") + Padded("pw") + "KTCNC Lab");
    m_doc->HandlerServerMessage(3, ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
    // The second login moves bob's record to connection 3 although 2 was never reported as closed.
    // ForceOffline has to go by this number; by name or address it could reach the old connection.
    ASSERT_EQ(g_UserList[1]->m_nConnection, 3);
    m_net.sent.clear();
    m_pane->selectRow(1);
    m_pane->ForceOffline();
    EXPECT_EQ(m_net.TypesTo(3), std::vector<int>{255});
    EXPECT_TRUE(m_net.TypesTo(2).empty());
    EXPECT_EQ(Column(0), (Strings{"on", "off"}));
}

TEST_F(UserAdministrationTest, TheTeacherIsMarkedAfterSavingButNotAtTheFirstFill) {
    MakeServer({"ann", "bob"});
    m_doc->m_strTeacherName = "bob";
    // A Refresh alone does not add the mark, even though the teacher's name is already set. It
    // appears after the dialog's save below.
    m_pane->Refresh(true, true);
    EXPECT_EQ(m_pane->CellText(1, 1), "bob");
    {
        CUserManagement dialog;
        // The added user gives the save something to write.
        FillSingle(dialog, "cid", "Cid", "pw", "pw");
        dialog.OnAdd();
        dialog.OnSave();
    }
    EXPECT_EQ(Column(1), (Strings{"ann", "bob (teacher)", "cid"}));

    m_pane->selectRow(0);
    // This command makes the selected row's user the teacher, so the mark moves from bob to ann in
    // one step.
    EXPECT_TRUE(m_doc->OnCommand(32800));
    EXPECT_EQ(m_doc->m_strTeacherName, "ann");
    EXPECT_EQ(Column(1), (Strings{"ann (teacher)", "bob", "cid"}));
}

TEST_F(UserAdministrationTest, AfterADeletionALoginShowsInTheRowNamingItsUser) {
    MakeServer({"ann", "bob", "cid"});
    {
        CUserManagement dialog;
        dialog.List()->selectRow(1);
        dialog.OnDelete();
        EXPECT_EQ(Names(), (Strings{"ann", "cid"}));
    }
    // cid was in row 2 and is now in row 1. The login has to find the row by its user, since a row
    // number kept from before the deletion would miss it.
    LogIn(3, "cid");
    EXPECT_EQ(m_pane->CellText(1, 0), "on");
    EXPECT_EQ(Column(1), (Strings{"ann", "cid"}));
    EXPECT_EQ(m_pane->CellText(0, 0), "off");
}

TEST_F(UserAdministrationTest, SingleUsersAreTrimmedAndCheckedInOrder) {
    MakeServer({"ann"});
    // The cases follow the order of the checks, and each bad one has a single fault, so exactly
    // one message is expected. The limits are tried from both sides: 17 characters in a name are
    // refused and 16 pass, 13 in a password are refused and 12 pass.
    const struct {
        const char* name;
        const char* full;
        const char* password;
        const char* confirmation;
        const char* message;  // nullptr: added
    } cases[] = {
        {"", "Full", "pw", "pw", "USERNAMENULL"},
        {"abcdefghijklmnopq", "Full", "pw", "pw", "USERNAMELEN"},
        {"abcdefghijklmnop", "Full", "pw", "pw", nullptr},
        {"say\"hi", "Full", "pw", "pw", "USERNAMECHAR"},
        {"tab\tin", "Full", "pw", "pw", "USERNAMECHAR"},
        {"dan", "  ", "pw", "pw", "NAMELEN"},
        {"dan", "Dan", " ", " ", "PWDNULL"},
        {"dan", "Dan", "1234567890123", "1234567890123", "PWDLEN"},
        {"dan", "Dan", "pw", "px", "PWDERR"},
        {"ann", "Ann", "pw", "pw", "RecordIsExist"},
        {"  eve  ", " Eve ", " 123456789012 ", "123456789012", nullptr},
    };
    CUserManagement dialog;
    // The pages lie inside the tab control, not in windows of their own.
    EXPECT_FALSE(dialog.SinglePage()->isWindow());
    EXPECT_FALSE(dialog.BatchPage()->isWindow());
    for (const auto& c : cases) {
        m_boxes.Clear();
        const size_t before = g_UserList.size();
        FillSingle(dialog, c.name, c.full, c.password, c.confirmation);
        dialog.OnAdd();
        if (c.message) {
            EXPECT_EQ(Shown(), Strings{c.message}) << c.name;
            EXPECT_EQ(g_UserList.size(), before) << c.name;
        } else {
            EXPECT_TRUE(m_boxes.Shown().empty()) << c.name;
            ASSERT_EQ(g_UserList.size(), before + 1) << c.name;
        }
    }
    const CEkcncUser& eve = *g_UserList.back();
    EXPECT_EQ(eve.Get(CEkcncUser::USER_NAME), "eve");
    EXPECT_EQ(eve.Get(CEkcncUser::FULL_NAME), "Eve");
    // Typed with a blank at each end, 14 characters in all. The trimming comes before the length
    // check, or this password would be refused.
    EXPECT_EQ(eve.Get(CEkcncUser::PASSWORD), "123456789012");
    // A singly added user gets one blank as its batch prefix, not an empty text.
    EXPECT_EQ(eve.Get(CEkcncUser::BATCH_PREFIX), " ");
    // The pane follows the register at once.
    EXPECT_EQ(Column(1), (Strings{"ann", "abcdefghijklmnop", "eve"}));
    // The users are in the register already, but until a save they count as pending.
    EXPECT_FALSE(dialog.NothingPending());
}

TEST_F(UserAdministrationTest, BatchesAreNumberedFromTheStartAndRefusedWhole) {
    MakeServer({});
    CUserManagement dialog;
    FillBatch(dialog, "stu", "5", "3");
    dialog.OnAdd();
    EXPECT_EQ(Names(), (Strings{"stu5", "stu6", "stu7"}));
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::FULL_NAME), "stu6");
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::BATCH_PREFIX), "stu");
    EXPECT_EQ(dialog.List()->rowCount(), 3);

    FillBatch(dialog, " stu", "6", "2");  // " stu6" is new, but the prefix is used as typed
    dialog.OnAdd();
    EXPECT_EQ(g_UserList.back()->Get(CEkcncUser::USER_NAME), " stu7");
    // The stored prefix is trimmed while the names keep the typed blank, so the user stu7 with a
    // leading blank belongs to batch stu.
    EXPECT_EQ(g_UserList.back()->Get(CEkcncUser::BATCH_PREFIX), "stu");

    // In the first case stu4 is free but stu5 and stu6 exist, so nothing is added, not even stu4.
    // The count 4294967336 is 2 to the 32nd plus 40 and would come out as 40 if cut to 32 bits; it
    // must be refused as the number that was typed.
    const struct {
        const char* prefix;
        const char* start;
        const char* count;
        const char* message;
    } refused[] = {
        {"stu", "4", "3", "from 4 adding 3 users: 1 exists"},
        {"new", "999999", "1", "Startnumber"},
        {"new", "0", "200", "AddingNumbers"},
        {"new", "4294967296", "1", "Startnumber"},  // beyond an int, not wrapped to 0
        {"new", "0", "4294967336", "AddingNumbers"},
        {"n\"x", "0", "2", "USERNAMECHAR"},
    };
    for (const auto& r : refused) {
        m_boxes.Clear();
        const size_t before = g_UserList.size();
        FillBatch(dialog, r.prefix, r.start, r.count);
        dialog.OnAdd();
        EXPECT_EQ(Shown(), Strings{r.message}) << r.prefix << r.start;
        EXPECT_EQ(g_UserList.size(), before);
    }
    dialog.BatchPage()->confirmation->setText("other");
    FillBatch(dialog, "x", "0", "1");
    // Set after FillBatch, which writes pw into both password fields.
    dialog.BatchPage()->confirmation->setText("other");
    m_boxes.Clear();
    dialog.OnAdd();
    EXPECT_EQ(Shown(), Strings{"PWDERR"});

    // A count of 0 adds nothing but waits to be saved.
    {
        // A dialog of its own, because the one above already has additions pending and could not
        // show that a batch of 0 causes it.
        CUserManagement fresh;
        FillBatch(fresh, "y", "0", "0");
        const size_t before = g_UserList.size();
        fresh.OnAdd();
        EXPECT_EQ(g_UserList.size(), before);
        EXPECT_FALSE(fresh.NothingPending());
    }
}

TEST_F(UserAdministrationTest, CrossedPermissionColumnsSurviveSaveAndReload) {
    MakeServer({});
    {
        CUserManagement dialog;
        FillSingle(dialog, "ann", "Ann", "pw", "pw");
        dialog.SinglePage()->boxes.manageUsers->setChecked(true);
        dialog.OnAdd();
        // Column 4 of the list shows the right to manage users and column 5 the right to query
        // scores.
        EXPECT_EQ(dialog.List()->CellText(0, 4), "Yes");
        EXPECT_EQ(dialog.List()->CellText(0, 5), "No");
        EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::MAY_MANAGE_USERS), "Yes");
        EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::MAY_QUERY_SCORES), "No");
        // Ticking "query scores" in the list (column 5) and saving writes it back.
        dialog.List()->OnClick(0, 0);
        // The click on the row prepares its cell editors; FindEditor turns the column into the
        // editor's index, which is not the column number itself.
        const int editor = dialog.List()->FindEditor(5);
        auto* box = static_cast<CNeuListCtrlCheckBox*>(dialog.List()->Editor(editor)->window);
        box->show();
        // The box is clicked near its left edge at half height, where the tick mark is drawn; a
        // click in the middle of a wide cell could miss it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        dialog.OnSave();
    }
    // Loading replaces the register with the file's contents, so the checks below read what was
    // saved and not what stayed in memory.
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    ASSERT_EQ(g_UserList.size(), 1u);
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::MAY_MANAGE_USERS), "Yes");
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::MAY_QUERY_SCORES), "Yes");
    CUserManagement reopened;
    EXPECT_EQ(reopened.List()->CellText(0, 4), "Yes");
    reopened.List()->OnClick(0, 0);
    // Clicking a row fills the page's boxes from that user, so manageUsers is ticked and
    // parameters is not.
    EXPECT_TRUE(reopened.SinglePage()->boxes.manageUsers->isChecked());
    EXPECT_FALSE(reopened.SinglePage()->boxes.parameters->isChecked());
}

TEST_F(UserAdministrationTest, ATickInTheListOutlivesAnAddOrADeleteBeforeTheSave) {
    const std::pair<const char*, std::function<void(CUserManagement&)>> actions[] = {
        {"add", [](CUserManagement& d) { FillSingle(d, "dan", "Dan", "pw", "pw"), d.OnAdd(); }},
        // Chosen with the keys, so no click has written the tick back yet.
        {"delete", [](CUserManagement& d) { d.List()->selectRow(0), d.OnDelete(); }},
    };
    for (const auto& [name, action] : actions) {
        // Every action starts from a new server. The pane is released before the document it
        // refers to.
        m_pane.reset();
        m_doc.reset();
        std::filesystem::remove(UserFile());  // the document would read the last case's users
        MakeServer({"ann", "bob", "cy"});
        {
            CUserManagement dialog;
            dialog.List()->OnClick(1, 0);
            auto* box = static_cast<CNeuListCtrlCheckBox*>(dialog.List()->Editor(dialog.List()->FindEditor(5))->window);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            // The tick on bob has not been saved at this point. Deleting ann moves bob from row 1
            // to row 0, so the tick must follow the user and not the row number.
            action(dialog);
            dialog.OnSave();
        }
        ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read) << name;
        for (const auto& user : g_UserList)
            EXPECT_EQ(user->Get(CEkcncUser::MAY_QUERY_SCORES), user->Get(CEkcncUser::USER_NAME) == "bob" ? "Yes" : "No")
                << name << " " << user->Get(CEkcncUser::USER_NAME);
    }
}

// Saving from the batch page gives its prefix to the users that batch made, or to the row clicked
// there, and leaves every other user's prefix as it was.
TEST_F(UserAdministrationTest, TheBatchPrefixGoesOnlyToTheUsersItWasFor) {
    MakeServer({"ann", "bob"});
    g_UserList[0]->SetText(CEkcncUser::BATCH_PREFIX, "old");
    const auto prefixes = [] {
        Strings out;
        for (const auto& user : g_UserList) out.push_back(user->Get(CEkcncUser::BATCH_PREFIX));
        return out;
    };
    CUserManagement dialog;
    FillBatch(dialog, "stu", "5", "2");
    dialog.OnAdd();
    // The prefix is changed after the batch was made. The save on exit gives class to stu5 and
    // stu6, whose names stay, while ann keeps old and bob keeps an empty prefix.
    dialog.BatchPage()->prefix->setText("class");
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.OnExit();
    EXPECT_EQ(prefixes(), (Strings{"old", "", "class", "class"}));

    // The click ties the page to bob and loads his empty prefix. From here on a changed prefix is
    // meant for him and no longer for the batch added before.
    dialog.List()->OnClick(1, 0);
    EXPECT_EQ(dialog.BatchPage()->prefix->text(), "");
    dialog.BatchPage()->prefix->setText("grp");
    FillSingle(dialog, "cy", "Cy", "pw", "pw");  // something to save
    // The single user must be added from the first tab, since OnAdd takes the shown page. Going
    // back to the second tab makes the save come from the batch page, which is what hands grp to
    // bob.
    dialog.SelectTab(0);
    dialog.OnAdd();
    dialog.SelectTab(1);
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.OnExit();
    EXPECT_EQ(prefixes(), (Strings{"old", "grp", "class", "class", " "}));
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    EXPECT_EQ(prefixes(), (Strings{"old", "grp", "class", "class", " "}));
}

// The password of a user.dat from another server cannot be opened here; the user's rights are
// still shown, and a tick in the list is kept when saved.
TEST_F(UserAdministrationTest, AUserWhosePasswordCannotBeOpenedKeepsItsTicks) {
    MakeServer({"ann", "bob"});
    g_UserList[0]->SetText(CEkcncUser::PASSWORD, "");
    g_UserList[0]->SetText(CEkcncUser::MAY_CHANGE_PARAMETERS, "Yes");
    // Sealed with a key file other than the server's own, so the text has the sealed form but
    // cannot be opened here.
    const std::string sealed = SealText("pw", m_root + "/other.key");
    ASSERT_TRUE(IsSealedText(sealed));
    g_UserList[0]->m_strSealedPassword = sealed;
    {
        CUserManagement dialog;
        // Column 2 shows the right to change parameters, which is read from the record and does
        // not depend on the password.
        EXPECT_EQ(dialog.List()->CellText(0, 2), "Yes");
        dialog.List()->OnClick(0, 0);
        EXPECT_TRUE(dialog.SinglePage()->boxes.parameters->isChecked());
        auto* box = static_cast<CNeuListCtrlCheckBox*>(dialog.List()->Editor(dialog.List()->FindEditor(5))->window);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        dialog.OnSave();
    }
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    const CEkcncUser& ann = *g_UserList[0];
    EXPECT_EQ(ann.Get(CEkcncUser::MAY_QUERY_SCORES), "Yes");
    EXPECT_EQ(ann.Get(CEkcncUser::MAY_CHANGE_PARAMETERS), "Yes");
    // The sealed text has to come back unchanged: the server has no plain password from which to
    // make a new one, so losing it would lose the user's password.
    EXPECT_EQ(ann.m_strSealedPassword, sealed);
    CUserManagement reopened;
    EXPECT_EQ(reopened.List()->CellText(0, 5), "Yes");
}

TEST_F(UserAdministrationTest, SaveChangesAPasswordOnlyOfAClickedRowAndNeverToAnEmptyOne) {
    MakeServer({"ann", "bob"});
    // Writes the file first so that the save with nothing to do can be checked against its exact
    // bytes.
    ASSERT_TRUE(SaveUserFile());
    const std::string before = Read(UserFile());
    CUserManagement dialog;
    dialog.SinglePage()->password->setText("typed");
    dialog.OnSave();  // no row clicked, nothing pending
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "pw");
    EXPECT_EQ(Read(UserFile()), before);

    dialog.List()->OnClick(1, 0);
    // The click loads bob's password into the page, and from now on a save takes the page's
    // password as meant for bob.
    EXPECT_EQ(dialog.SinglePage()->password->text(), "pw");
    dialog.SinglePage()->password->setText("");
    dialog.OnSave();
    EXPECT_EQ(Shown(), Strings{"PWDNULL"});
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::PASSWORD), "pw");
    dialog.SinglePage()->password->setText("1234567890123");
    // 13 characters exceed the limit of 12, so the stored password stays pw, just as it did for
    // the empty field.
    dialog.OnSave();
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::PASSWORD), "pw");
    dialog.SinglePage()->password->setText("new");
    dialog.OnSave();
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::PASSWORD), "new");
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::PASSWORD), "new");
}

TEST_F(UserAdministrationTest, AUserTypedOverAClickedRowLeavesThatRowsPasswordAlone) {
    MakeServer({"ann", "bob"});
    CUserManagement dialog;
    // Added, or refused as a name in use: either way the page no longer shows ann.
    const std::pair<const char*, Strings> typed[] = {{"cy", {}}, {"bob", {"RecordIsExist"}}};
    for (const auto& [name, boxes] : typed) {
        dialog.List()->OnClick(0, 0);
        FillSingle(dialog, name, "Typed", "other", "other");
        m_boxes.Clear();
        dialog.OnAdd();
        EXPECT_EQ(Shown(), boxes) << name;
        // The page still holds the password other, typed for somebody else. If it were still tied
        // to the clicked row, this save would give that password to ann.
        dialog.OnSave();
        EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "pw") << name;
        EXPECT_EQ(g_UserList[1]->Get(CEkcncUser::PASSWORD), "pw") << name;
    }
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    EXPECT_EQ(g_UserList[0]->Get(CEkcncUser::PASSWORD), "pw");
    // Index 2 is cy, added in the first pass after ann and bob, and the only one to get the typed
    // password.
    EXPECT_EQ(g_UserList[2]->Get(CEkcncUser::PASSWORD), "other");
}

TEST_F(UserAdministrationTest, ExitAsksWhileChangesWaitAndAFailedWriteKeepsThemWaiting) {
    MakeServer({"ann"});
    ASSERT_TRUE(SaveUserFile());
    const std::string before = Read(UserFile());
    {
        CUserManagement dialog;
        m_boxes.Clear();
        dialog.OnExit();  // nothing pending: closes without a question
        EXPECT_TRUE(m_boxes.Shown().empty());
    }
    {
        CUserManagement dialog;
        FillSingle(dialog, "bob", "Bob", "pw", "pw");
        dialog.OnAdd();
        // No closes without writing: the file stays as it was, but bob stays in the register, so
        // the next dialog lists him in row 1.
        m_boxes.QueueAnswer(kt::IDNO);
        dialog.OnExit();
        EXPECT_EQ(Shown(), Strings{"CFM_SAVE"});
        EXPECT_EQ(Read(UserFile()), before);
        EXPECT_EQ(Names(), (Strings{"ann", "bob"}));
    }
    CUserManagement dialog;
    dialog.List()->selectRow(1);
    dialog.OnDelete();
    // Moving the folder away makes the write fail without touching the file inside it, so the old
    // contents can be compared once it is back.
    std::filesystem::rename(Program() + "/UserLogIn", Program() + "/moved");
    m_boxes.Clear();
    dialog.OnSave();
    // The users are said to be written only once they are: a failed write is told as such.
    EXPECT_EQ(Shown(), Strings{"ERR_ADDUSER"});
    EXPECT_FALSE(dialog.NothingPending());
    m_boxes.Clear();
    m_boxes.QueueAnswer(kt::IDYES);
    // Yes tries to save again and fails again, so the question is followed by the error and the
    // change goes on waiting.
    dialog.OnExit();
    EXPECT_EQ(Shown(), (Strings{"CFM_SAVE", "ERR_ADDUSER"}));
    EXPECT_FALSE(dialog.NothingPending());
    std::filesystem::rename(Program() + "/moved", Program() + "/UserLogIn");
    EXPECT_EQ(Read(UserFile()), before);
    m_boxes.Clear();
    // The same pending change is written now that the folder is back. Here WARNING_USERSAVE is the
    // text that reports success.
    dialog.OnSave();
    EXPECT_EQ(Shown(), Strings{"WARNING_USERSAVE"});
    EXPECT_TRUE(dialog.NothingPending());
    ASSERT_EQ(LoadUserFile(UserFile()), UserFileRead::Read);
    EXPECT_EQ(Names(), Strings{"ann"});
}

TEST_F(UserAdministrationTest, DeleteNeedsRowsAndASelectionAndDeleteAllAsksNothing) {
    MakeServer({});
    CUserManagement empty;
    // With no users at all both calls answer NoRecords, and the missing selection is not
    // mentioned.
    empty.OnDelete();
    empty.OnDeleteAll();
    EXPECT_EQ(Shown(), (Strings{"NoRecords", "NoRecords"}));
    AddUser("ann");
    AddUser("bob");
    // AddUser writes straight into the register, so a new dialog is built to list the two users.
    CUserManagement dialog;
    m_boxes.Clear();
    dialog.List()->clearSelection();
    dialog.OnDelete();
    EXPECT_EQ(Shown(), Strings{"DelUser"});
    m_boxes.Clear();
    dialog.OnDeleteAll();
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_TRUE(g_UserList.empty());
    // The pane is emptied together with the register, before any save.
    EXPECT_EQ(m_pane->rowCount(), 0);
}

}  // namespace
