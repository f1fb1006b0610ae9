/*
 * Drives the main window, its document, the log view and two dialogs by menu commands and direct
 * calls, then checks what was sent, shown, logged or written to disk. The document sends through a
 * fake that records messages, and message boxes go to a sink that takes queued answers. A student
 * counts as logged in once the user record has a connection number, so most tests set that, run a
 * command and read the recorded messages. The language, user list, chosen names, box sink, monitor
 * dialog and file servers are global state, so what a test sets there must not outlive it. Tests
 * that start the server stop it first and then empty the document, before the fixture destroys the
 * window and the document.
 */
#include "server/core/gui/MainFrame.h"
#include "server/core/gui/MonitorDlg.h"

#include "common/PasswordCheck.h"
#include "net/MessageForms.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/admin/EkcncUser.h"
#include "server/admin/ExamDatabase.h"
#include "server/admin/UserRegister.h"
#include "server/core/ClientConnections.h"
#include "server/core/FileServers.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerLanguage.h"
#include "server/core/ServerPaths.h"
#include "server/core/gui/ServerStartup.h"
#include "server/core/gui/UserMsgDlg.h"
#include "server/core/tests/ServerFixture.h"

#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// Keeps what the document sends, as connection number and raw bytes in call order, so that a test
// can check both who was told and in which order. Nothing is delivered, and a disconnect leaves no
// trace.
class FakeConnections : public IClientConnections {
public:
    void Send(int connection, std::string bytes) override { sent.emplace_back(connection, std::move(bytes)); }
    void Disconnect(int) override {}
    std::vector<std::pair<int, std::string>> sent;
};

// Gives a test a document and a window over three users, none of them logged in. The document is
// handed the address of m_net and the window a reference to the document, so the members stand in
// that order: the connections outlive the document and the document outlives the window.
class MainFrameTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // The sink in place before is remembered, because the replacement is a member of this
        // fixture and must not stay installed after the test.
        m_previousSink = kt::SetMessageBoxSink(&m_boxes);
        WriteLanguages();
        // Language 1 reads en_server.ini: the menu and frame texts of these tests.
        Write(Common() + "/lang/en_server.ini",
              "[MENUS]\nMENU1=m1\nMENU2=m2\nMENU3=m3\nMENU4=m4\nMENU5=m5\nMENU6=m6\nID_MONITOR=monitor\n"
              "ID_FILE_SAVE=save\nID_ABOUT=about\nID_APP_EXIT=exit\nID_USER_MANAGEMENT=users\nID_EXE=exe\n"
              "ID_FAULTTEMP=faulttemp\nID_TEST_START_CNC=start\nID_TEST_END_CNC=end\nID_EXAM_LIB=lib\n"
              "ID_EXAM_PAPER=paper\nID_EXAM_EXE=exam\nID_PAPER_ANS=ans\nID_SCORE_STANDARD=standard\n"
              "ID_WP_UPLOAD=wp\nID_FAULTFILE_UPLOAD=faultfile\nID_TEST_DATA=data\nID_TICKET_DATA=ticket\n"
              "ID_TESTSCORE_DATA=score\n[CUserManagement]\nFieldName3=criteria\n"
              "[CMainFrame]\nMSG_SERVERCLOSE=closing\nID_USERMANAGERVIEW=pane tip\nID_FAULTFILE_UPLOAD=fault tip\n"
              "MSG_NOFILESERVER=no %s\nMSG_FINGERPRINT=pin %s\n[CServerDoc]\nMSG_FILESERVERFAIL=fail %s %s\n"
              "MSG_BEGINTEST=begin\nMSG_ENDTEST=end\nMSG_USERFILEBAD=user file %s bad: %s; kept as %s\n"
              "MSG_DATABASEBAD=database %s bad: %s; kept as %s\n");
        // The texts are loaded before the window is built, and only after the file above has
        // replaced the one WriteLanguages may have left at that path.
        LoadLanguage(1);
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetConnections(&m_net);
        // Tests read the recorded messages straight after a command, so a broadcast is given no
        // delay.
        m_doc->SetBroadcastDelay(0);
        // The order matters: LogIn and several tests address users by index, 0 for ann, 1 for bob
        // and 2 for cid.
        for (const char* name : {"ann", "bob", "cid"}) {
            auto user = std::make_unique<CEkcncUser>();
            user->Set({name, name, "pw", "", "", "", "", ""});
            g_UserList.push_back(std::move(user));
        }
        m_frame = std::make_unique<CMainFrame>(*m_doc);
    }
    // The window goes before the document it refers to. The monitor callback is cleared because
    // some tests install one that captures their own local variables or the fixture, which are
    // gone after the test. The base fixture is torn down last, as it was set up first.
    void TearDown() override {
        m_frame.reset();
        m_doc.reset();
        g_SelectedUserNames.clear();
        CMainFrame::SetMonitorDialog({});
        kt::SetMessageBoxSink(m_previousSink);
        ServerFixture::TearDown();
    }
    // Sets the index and reads the texts of that language together. A test that rewrites the
    // language file has to call this again, since the texts in use are those read into g_LangIni
    // earlier.
    void LoadLanguage(int index) {
        g_nLanguage = index;
        LoadServerLanguageFile(Common(), index, g_LangIni);
    }
    // The user logged in on the connection.
    void LogIn(size_t user, int connection) {
        g_UserList[user]->m_strAddress = "10.0.0." + std::to_string(connection);
        g_UserList[user]->m_nConnection = connection;
    }
    // Parses the recorded bytes anew at each call and leaves the record as it is, so the result
    // covers everything sent since the record was last emptied, not just the latest command.
    std::vector<std::pair<int, ktnet::ClassroomMessage>> Sent() const {
        std::vector<std::pair<int, ktnet::ClassroomMessage>> messages;
        for (const auto& [connection, bytes] : m_net.sent) {
            ktnet::ClassroomMessage message;
            ktnet::ReadMessage(bytes, message);
            messages.emplace_back(connection, message);
        }
        return messages;
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousSink = nullptr;
    FakeConnections m_net;
    std::unique_ptr<CServerDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};

// The position counts separators too: in the first menu the separator sits at 3, so exit is at 4,
// and in the fifth menu the entry after the separator is likewise at 4. The text of 32784 comes
// from FieldName3 of [CUserManagement], not from [MENUS].
TEST_F(MainFrameTest, MenuTextsComeFromTheLanguageFileByPosition) {
    m_frame->TranslateServerMenu();
    const struct {
        int top, position, command;
        const char* title;
        const char* text;
    } cases[] = {
        {0, 0, 32774, "m1", "monitor"},   {0, 1, 57603, "m1", "save"},   {0, 2, 32803, "m1", "about"},
        {0, 4, 57665, "m1", "exit"},      {1, 0, 32797, "m2", "users"},  {2, 1, 32772, "m3", "faulttemp"},
        {3, 0, 32784, "m4", "criteria"},  {3, 2, 32786, "m4", "end"},    {4, 2, 32789, "m5", "exam"},
        {4, 4, 32793, "m5", "ans"},       {4, 7, 32901, "m5", "faultfile"}, {5, 1, 1237, "m6", "ticket"},
        {5, 2, 32799, "m6", "score"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QMenu* menu = m_frame->TopMenu(c.top);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title().toStdString(), c.title);
        // Stops the test before the list is indexed past its end, which would be undefined rather
        // than a failed check.
        ASSERT_LT(c.position, menu->actions().size());
        QAction* item = menu->actions()[c.position];
        EXPECT_EQ(item->text().toStdString(), c.text);
        EXPECT_EQ(item->data().toInt(), c.command);
    }
    EXPECT_TRUE(m_frame->TopMenu(0)->actions()[3]->isSeparator());
    EXPECT_TRUE(m_frame->TopMenu(4)->actions()[3]->isSeparator());

    // A language file without [MENUS] leaves the entries empty; the commands stay.
    Write(Common() + "/lang/en_server.ini", "[CMainFrame]\nMSG_SERVERCLOSE=closing\n");
    LoadLanguage(1);
    m_frame->TranslateServerMenu();
    EXPECT_TRUE(m_frame->TopMenu(5)->title().isEmpty());
    EXPECT_TRUE(m_frame->TopMenu(5)->actions()[0]->text().isEmpty());
    EXPECT_EQ(m_frame->TopMenu(5)->actions()[0]->data().toInt(), 32796);
}

// Tips come from [CMainFrame], not from the menu texts: 32901 gives "fault tip" although its menu
// entry reads "faultfile". A menu command without a tip in the file, such as 32774, and a number
// that is no entry here both give an empty text.
TEST_F(MainFrameTest, CommandTips) {
    EXPECT_EQ(CMainFrame::GetCommandTip(202), "pane tip");
    EXPECT_EQ(CMainFrame::GetCommandTip(32901), "fault tip");
    EXPECT_EQ(CMainFrame::GetCommandTip(32774), "");
    EXPECT_EQ(CMainFrame::GetCommandTip(4711), "");
}

// Only the language index is changed and no file is reloaded, so the tip has to follow g_nLanguage
// alone. TrayTip answers with the tip even though there is no icon to carry it, and for language 0
// the expected bytes are CP936.
TEST_F(MainFrameTest, ShowHideSetsTheTrayTipOfTheLanguage) {
    // No system tray here: the icon is absent and every tray call answers 0.
    EXPECT_FALSE(m_frame->TrayIcon().IsPresent());
    EXPECT_EQ(m_frame->TrayIcon().SetTooltipText("tip"), 0);
    const struct {
        int language;
        std::string hidden, shown;
    } cases[] = {
        {0, kt::Utf8ToCp936("双击或点右键"), kt::Utf8ToCp936("点右键")},
        {2, "Double click or click right button", "Click right button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        g_nLanguage = c.language;
        m_frame->show();
        m_frame->OnShowHide();
        EXPECT_FALSE(m_frame->isVisible());
        EXPECT_EQ(m_frame->TrayTip(), c.hidden);
        m_frame->OnTrayDoubleClick();
        EXPECT_TRUE(m_frame->isVisible());
        EXPECT_EQ(m_frame->TrayTip(), c.shown);
        // A double click while the window shows does nothing.
        m_frame->OnTrayDoubleClick();
        EXPECT_TRUE(m_frame->isVisible());
    }
}

TEST_F(MainFrameTest, TheStatusBarShowsTheMessagesReceivedAndTheUsersOnline) {
    m_frame->show();
    // The panes are found by their control numbers, which serve as object names.
    auto* messages = m_frame->statusBar()->findChild<QLabel*>("129");
    auto* users = m_frame->statusBar()->findChild<QLabel*>("130");
    ASSERT_TRUE(messages && users);
    EXPECT_TRUE(messages->isVisible());
    EXPECT_TRUE(users->isVisible());
    EXPECT_EQ(messages->text(), " Messages : 0");
    EXPECT_TRUE(users->text().endsWith(": 0")) << users->text().toStdString();
    LogIn(0, 4);
    // Messages of types 1 and 0 both count, which makes 2, while the one user with a connection
    // makes 1. The panes are refreshed by hand so that the check needn't wait for the window to do
    // it.
    m_doc->HandlerServerMessage(4, ktnet::BuildTextForm(1, "AUTO"));
    m_doc->HandlerServerMessage(4, ktnet::BuildTextForm(0, "hello"));
    m_frame->UpdateStatusPanes();
    EXPECT_EQ(messages->text(), " Messages : 2");
    EXPECT_TRUE(users->text().endsWith(": 1")) << users->text().toStdString();
}

// Only ann is chosen, yet both logged-in students must get the notice: closing goes by connection,
// not by the choice. The log is given a line first so that it counts as modified, which is what
// would call for a save question.
TEST_F(MainFrameTest, CloseTellsEveryLoggedInStudent) {
    LogIn(0, 4);
    LogIn(1, 7);
    g_SelectedUserNames = {"ann"};
    m_frame->show();
    m_frame->LogView()->AppendLine("line");

    // The answer is queued before the close because the box is asked and answered inside that
    // call. With No, nothing may be sent, the window stays and the log is still unsaved.
    m_boxes.QueueAnswer(kt::IDNO);
    m_frame->OnSystemClose();
    QApplication::processEvents();
    EXPECT_TRUE(m_net.sent.empty());
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(m_frame->LogView()->IsModified());

    m_boxes.QueueAnswer(kt::IDYES);
    m_frame->OnSystemClose();
    QApplication::processEvents();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, 4);
    EXPECT_EQ(sent[1].first, 7);
    for (const auto& [connection, message] : sent) {
        EXPECT_EQ(message.type, 255);
        EXPECT_EQ(message.text, "closing");
    }
    EXPECT_FALSE(m_frame->isVisible());
    // Both questions were the close question; no save question followed.
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[1].text, "Are you sure to close the server?");
}

// Leaving by the menu command 57665 has to send the same type 255 notice as the window's close,
// again to both connections.
TEST_F(MainFrameTest, SystemExitTellsEveryLoggedInStudentToo) {
    LogIn(0, 4);
    LogIn(1, 7);
    m_frame->show();
    ASSERT_TRUE(m_frame->OnCommand(57665));
    QApplication::processEvents();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& [connection, message] : sent) {
        EXPECT_EQ(message.type, 255);
        EXPECT_EQ(message.text, "closing");
    }
    EXPECT_FALSE(m_frame->isVisible());
}

// What an entry shows is bounded: lines cut with a note of what was left out, and past the
// bound of lines one note of the lines left out; CR LF, LF and CR each end a line.
TEST_F(MainFrameTest, TheLogShowsABoundedPartOfEachEntry) {
    Write(Common() + "/lang/en_server.ini", "[CServerView]\nMSG_CUTCHARACTERS=(+%d)\nMSG_CUTLINES=(+%d lines)\n");
    LoadLanguage(1);
    const std::string chinese = kt::Utf8ToCp936("学");
    // The cut comes at 512 bytes. The 511 letters leave room for one byte, but the Chinese
    // character takes two, so it is dropped whole. Left out are that character and the five
    // letters, hence (+6), although they are seven bytes. The next case, exactly 512 bytes, is not
    // cut.
    const std::string longLine = std::string(511, 'a') + chinese + std::string(5, 'b');
    std::string manyLines;
    // Gives l0 to l39, each ended by CR LF. Splitting yields 41 lines with the empty last one, of
    // which 32 are shown and one note stands for the other 9, so 33 come back.
    for (int i = 0; i < 40; ++i) manyLines += "l" + std::to_string(i) + "\r\n";
    const struct {
        std::string text;
        std::vector<std::string> shown;
    } cases[] = {
        {"short", {"short"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        // The double-byte character that would be split goes whole, and counts as one.
        {longLine, {std::string(511, 'a') + " (+6)"}},
        {std::string(512, 'c'), {std::string(512, 'c')}},
        {manyLines, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> shown = CServerView::ShownLines(c.text);
        // An empty expectation marks the case of many lines, which is checked by its count and its
        // last two lines instead of being listed in full.
        if (c.shown.empty()) {
            ASSERT_EQ(shown.size(), 33u);
            EXPECT_EQ(shown[31], "l31");
            EXPECT_EQ(shown[32], "(+9 lines)");  // eight left and the empty one after the last CR LF
        } else {
            EXPECT_EQ(shown, c.shown) << c.text.substr(0, 20);
        }
    }
    // Lines are laid out in a batch: not at once, but within the batch's time.
    CServerView* view = m_frame->LogView();
    // SavedText already has both lines while the document is still empty, so saving before the
    // batch is laid out loses nothing. The saved text ends each line with CR LF; the document only
    // puts a line break between them.
    view->AppendLine("first");
    view->AppendLine("second");
    EXPECT_EQ(view->document()->toPlainText().toStdString(), "");
    EXPECT_EQ(view->SavedText(), "first\r\nsecond\r\n");
    // Waits out the batch time with 50 ms to spare, running the event loop so that the layout can
    // happen.
    QTest::qWait(CServerView::kBatchMs + 50);
    EXPECT_EQ(view->document()->toPlainText().toStdString(), "first\nsecond");
}

// Appending marks the log as modified and a successful save clears the mark. The file holds the
// CP936 bytes as they were appended, and a path in a directory that does not exist makes SaveLog
// answer false.
TEST_F(MainFrameTest, LogLinesMarkModifiedAndSaveAsCp936WithCrLf) {
    EXPECT_FALSE(m_frame->LogView()->IsModified());
    m_frame->LogView()->AppendLine("first");
    m_frame->LogView()->AppendLine(kt::Utf8ToCp936("学生 ann"));
    EXPECT_TRUE(m_frame->LogView()->IsModified());
    const QString path = QString::fromStdString(m_root + "/log.txt");
    ASSERT_TRUE(m_frame->SaveLog(path));
    EXPECT_FALSE(m_frame->LogView()->IsModified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "first\r\n" + kt::Utf8ToCp936("学生 ann") + "\r\n");
    EXPECT_FALSE(m_frame->SaveLog(QString::fromStdString(m_root + "/missing/log.txt")));
}

TEST_F(MainFrameTest, ChangedBroadcastOptionIsStoredAndSentToEveryLoggedInStudent) {
    // No monitor dialog is set yet, so the command answers false.
    EXPECT_FALSE(m_frame->OnCommand(32774));
    LogIn(0, 3);
    LogIn(1, 4);
    g_SelectedUserNames = {"ann"};
    int answer = 0;
    // The callback stands in for the dialog and returns the chosen option. It captures answer by
    // reference, so changing the variable changes the next choice.
    CMainFrame::SetMonitorDialog([&answer](int) { return answer; });
    m_doc->m_nBDOption = 0;
    // The answer 0 equals the stored option, so nothing goes out. The second command returns 2,
    // which is stored and sent as type 25 to both students, though only ann is chosen.
    m_frame->OnCommand(32774);
    EXPECT_TRUE(m_net.sent.empty());
    answer = 2;
    m_frame->OnCommand(32774);
    EXPECT_EQ(m_doc->m_nBDOption, 2);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& [connection, message] : sent) {
        EXPECT_EQ(message.type, 25);
        EXPECT_EQ(message.text, "2");
    }
    EXPECT_EQ(sent[0].first, 3);
    EXPECT_EQ(sent[1].first, 4);
}

// Tips and passwords reach every logged-in student, not only the last chosen one.
TEST_F(MainFrameTest, TheMonitorDialogSendsTipsAndPasswordsToEveryLoggedInStudent) {
    LogIn(0, 3);
    LogIn(1, 4);
    g_SelectedUserNames = {"ann"};
    m_doc->m_nShowCtrlTip = 1;
    m_doc->m_strDelPassword = "old";
    // The dialog reads its first state from the document as it is built, so the tip option and the
    // password are set before this.
    EkcncMonitor dialog(*m_doc);
    auto* tips = dialog.findChild<QCheckBox*>("1021");
    auto* shown = dialog.findChild<QLineEdit*>("1022");
    auto* setPassword = dialog.findChild<QPushButton*>("1023");
    ASSERT_TRUE(tips && shown && setPassword);
    EXPECT_TRUE(tips->isChecked());
    EXPECT_EQ(shown->echoMode(), QLineEdit::Password);
    EXPECT_EQ(shown->text(), "old");
    for (const char* hidden : {"1185", "1124", "1125"}) EXPECT_TRUE(dialog.findChild<QWidget*>(hidden)->isHidden()) << hidden;
    // Picks one type out of everything sent so far. The record is not emptied in this test, so the
    // counts add up: two checks of type 22 after the first accepted password, four after the
    // second.
    auto received = [&](int type) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& [connection, message] : Sent())
            if (message.type == type) out.emplace_back(connection, message.text);
        return out;
    };
    using Got = std::vector<std::pair<int, std::string>>;

    // Each click takes effect and is sent at once, without waiting for the dialog to close. Both
    // connections are told FALSE before either is told TRUE.
    tips->click();
    EXPECT_EQ(m_doc->m_nShowCtrlTip, 0);
    tips->click();
    EXPECT_EQ(m_doc->m_nShowCtrlTip, 1);
    EXPECT_EQ(received(21), (Got{{3, "FALSE"}, {4, "FALSE"}, {3, "TRUE"}, {4, "TRUE"}}));

    // A cancelled entry sends nothing and keeps the password; OK with an empty text stores it.
    dialog.SetPasswordAsker([](std::string& password) { return password = "never", false; });
    // The asker has written "never" into the password but answers false, so the changed text must
    // be dropped along with the entry.
    setPassword->click();
    EXPECT_EQ(m_doc->m_strDelPassword, "old");
    EXPECT_EQ(shown->text(), "old");
    EXPECT_TRUE(received(22).empty());
    std::string preset;
    // The asker gets the current password as its preset, which is kept here to check it, and
    // replaces it by the new one.
    dialog.SetPasswordAsker([&preset](std::string& password) {
        preset = password;
        password = "del-42";
        return true;
    });
    setPassword->click();
    EXPECT_EQ(preset, "old");
    EXPECT_EQ(m_doc->m_strDelPassword, "del-42");
    EXPECT_EQ(shown->text(), "del-42");
    // The students get a salted check of the password, not the password.
    const auto checks = received(22);
    ASSERT_EQ(checks.size(), 2u);
    // Both students get the same text: the check is made once for the broadcast, not salted anew
    // for each connection.
    EXPECT_EQ(checks[0].second, checks[1].second);
    EXPECT_EQ(checks[0].second.find("del-42"), std::string::npos);
    EXPECT_TRUE(PasswordMatchesCheck(checks[0].second, "del-42"));
    EXPECT_FALSE(PasswordMatchesCheck(checks[0].second, "del-41"));
    dialog.SetPasswordAsker([](std::string& password) { return password.clear(), true; });
    setPassword->click();
    EXPECT_EQ(m_doc->m_strDelPassword, "");
    EXPECT_EQ(received(22).size(), 4u);
}

// Through the frame's menu command: the dialog opens with the document's option and the choice
// made in it goes out as 25 once the dialog is closed.
TEST_F(MainFrameTest, TheMonitorCommandOpensTheDialogAndSendsTheChosenBroadcastOption) {
    // One student is logged in, so one message in the record means one broadcast.
    LogIn(0, 3);
    RegisterMonitorDialog(*m_doc, m_frame.get());
    m_doc->m_nBDOption = 1;
    struct Case {
        int choose;  // -1: close without touching the combo
        int option;
        size_t sent;
    } cases[] = {{-1, 1, 0}, {1, 1, 0}, {2, 2, 1}};
    // The cases share the document and the record, so their order counts. The option starts at 1;
    // leaving it or choosing 1 again sends nothing, and choosing 2 stores it and brings the total
    // to one message.
    for (const Case& c : cases) {
        int shownOption = -1;
        // The command does not return while the modal dialog is open, so the click has to be
        // queued beforehand; the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<EkcncMonitor*>(QApplication::activeModalWidget());
            // If no such dialog is open, shownOption stays -1 and the check at the end of the loop
            // fails.
            if (!dialog) return;
            auto* combo = dialog->findChild<QComboBox*>("1181");
            shownOption = combo->currentIndex();
            if (c.choose >= 0) combo->setCurrentIndex(c.choose);
            // Button 2 closes the dialog, and a choice made in the combo still counts: the last
            // case stores 2 although no other button is pressed.
            dialog->findChild<QPushButton*>("2")->click();
        });
        EXPECT_TRUE(m_frame->OnCommand(32774));
        EXPECT_EQ(m_doc->m_nBDOption, c.option) << c.choose;
        EXPECT_EQ(m_net.sent.size(), c.sent) << c.choose;
        EXPECT_GE(shownOption, 1);
    }
    EXPECT_EQ(Sent().back().second.text, "2");
}

// The operation test's three commands: what reaches whom after the student choice.
TEST_F(MainFrameTest, OperationTestCommandsSendToTheChosenStudents) {
    LogIn(0, 3);
    LogIn(1, 4);
    // The commands stay disabled until the document has been given its dialogs.
    EXPECT_FALSE(m_doc->IsCommandEnabled(32784));
    enum Choice { Cancel, OkNobody, OkAnn };
    Choice choice = Cancel;
    int editorAnswer = 1;
    // The first callback plays the student choice: it sets the chosen names and tells whether OK
    // was pressed. The second plays the number dialog, filling in seven numbers and answering 1
    // for OK or 0 for cancel. Both read local variables by reference, so a test step changes the
    // answers by assigning them.
    m_doc->SetOperationTestDialogs(
        [&choice] {
            g_SelectedUserNames.clear();
            if (choice == OkAnn) g_SelectedUserNames = {"ann"};
            return choice != Cancel;
        },
        [&editorAnswer](std::array<int, 7>& n) {
            n = {1, 2, 3, 4, 5, 6, 90};
            return editorAnswer;
        });
    ASSERT_TRUE(m_doc->IsCommandEnabled(32784) && m_doc->IsCommandEnabled(32785));
    EXPECT_FALSE(m_doc->IsCommandEnabled(32786));
    // Returns connection and type of what was sent and empties the record, unlike Sent. The
    // message texts must therefore be checked before this is called.
    auto types = [&] {
        std::vector<std::pair<int, int>> out;
        for (const auto& [connection, message] : Sent()) out.emplace_back(connection, message.type);
        m_net.sent.clear();
        return out;
    };
    using Got = std::vector<std::pair<int, int>>;

    // The numbers: a cancelled number dialog asks no students; a cancelled choice sends to nobody.
    editorAnswer = 0;
    choice = OkAnn;
    m_frame->OnCommand(32784);
    EXPECT_TRUE(types().empty());
    editorAnswer = 1;
    choice = Cancel;
    m_frame->OnCommand(32784);
    EXPECT_TRUE(types().empty());
    // The numbers were accepted before the student choice was cancelled, so the document keeps
    // them although nobody was sent anything.
    EXPECT_EQ(m_doc->m_OperationTest, (std::array<int, 7>{1, 2, 3, 4, 5, 6, 90}));
    choice = OkAnn;
    m_frame->OnCommand(32784);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].second.text, "1:2:3:4:5:6:90");
    EXPECT_EQ(types(), (Got{{3, 24}}));

    // Begin: OK with nobody, or a cancelled choice, starts nothing and the state says so (a
    // cancel marked the test running though nobody was told).
    for (Choice none : {OkNobody, Cancel}) {
        choice = none;
        m_frame->OnCommand(32785);
        EXPECT_TRUE(types().empty()) << none;
        EXPECT_EQ(m_doc->m_bTestRunning, 0) << none;
        EXPECT_TRUE(m_doc->IsCommandEnabled(32785)) << none;
        EXPECT_FALSE(m_doc->IsCommandEnabled(32786)) << none;
    }

    // One chosen student gets the begin notice, and the end goes to the same choice unasked.
    choice = OkAnn;
    m_frame->OnCommand(32785);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].second.text, "begin");
    EXPECT_EQ(types(), (Got{{3, 11}}));
    choice = Cancel;  // not asked
    // A paper or an exercise sent to another student meanwhile does not take the end notice away.
    g_SelectedUserNames = {"bob"};
    // The test began with ann on connection 3. The end notice has to go there although bob is
    // chosen now, and the choice of bob has to stay as it is, so the end must not work from the
    // current selection.
    m_frame->OnCommand(32786);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].second.text, "end");
    EXPECT_EQ(types(), (Got{{3, 12}}));
    EXPECT_EQ(g_SelectedUserNames, std::vector<std::string>{"bob"});
    EXPECT_TRUE(m_doc->IsCommandEnabled(32785));
}

// A server ended by a signal never reaches its exit: what the teacher changed is on disk already.
TEST_F(MainFrameTest, ChangedSettingsAreOnDiskBeforeTheServerEnds) {
    // Reads the file afresh at each call, so a value that had changed only in the document's
    // memory would not pass. The text "(no file)" tells an unreadable file apart from an empty
    // value.
    auto onDisk = [&](const char* section, const char* key) {
        CIniFile ini(InProgram("monitor.ini"));
        return ini.ReadFile() ? ini.GetValue(section, key) : std::string("(no file)");
    };
    CMainFrame::SetMonitorDialog([this](int) {
        m_doc->m_nShowCtrlTip = 0;  // as the dialog's check box does
        return 2;
    });
    m_frame->OnCommand(32774);
    EXPECT_EQ(onDisk("OUTPUT", "BDOPTION"), "2");
    EXPECT_EQ(onDisk("CTRL", "ISSHOWCTRLTIP"), "0");

    m_doc->SetOperationTestDialogs([] { return true; },
                                   [](std::array<int, 7>& n) { return n = {1, 2, 3, 4, 5, 6, 90}, 1; });
    m_frame->OnCommand(32784);
    // The full mark is the last of the seven numbers.
    EXPECT_EQ(onDisk("OUTPUT", "SCALEFULLMARK"), "90");

    m_doc->SetTeacher(*g_UserList[1]);
    EXPECT_EQ(onDisk("GENERAL", "TEACHER"), "bob");
}

TEST_F(MainFrameTest, FingerprintLineGroupsTheCertificateHash) {
    // There is no fingerprint until the document has been opened, and the line is then empty
    // rather than a bare "pin ".
    EXPECT_EQ(m_doc->FingerprintLine(), "");
    ASSERT_TRUE(m_doc->OnNewDocument(0, "127.0.0.1"));
    const std::string hash = m_doc->Fingerprint();
    ASSERT_EQ(hash.size(), 64u);
    const std::string line = m_doc->FingerprintLine();
    // The start is "pin ", four digits of the hash and a space, nine characters in all. The last
    // group is the digits from 60 to 63, so the 64 digits are shown to the end.
    EXPECT_EQ(line.substr(0, 9), "pin " + hash.substr(0, 4) + " ");
    EXPECT_EQ(line.substr(line.size() - 4), hash.substr(60));
    m_doc->DeleteContents();
}

// Reports an error text even when it starts, so a caller has to go by the returned flag: only the
// failing server may lead to a line with "port taken".
class FakeFileServer : public IFileServer {
public:
    explicit FakeFileServer(bool works) : m_works(works) {}
    bool Start(std::string& error) override {
        error = "port taken";
        return m_works;
    }
    void Stop() override {}

private:
    bool m_works;
};

// A missing server gives the MSG_NOFILESERVER line and a failing one gives MSG_FILESERVERFAIL with
// its name and error, while a working one adds no line. The log callback writes into a local
// vector, so it is removed before the test ends.
TEST_F(MainFrameTest, AbsentOrFailingFileServersAreTold) {
    std::vector<std::string> lines;
    SetFileServerLog([&lines](const std::string& line) { lines.push_back(line); });
    SetFileServers(nullptr, nullptr);
    EXPECT_FALSE(StartHttpServer());
    EXPECT_FALSE(StartFtpServer());
    SetFileServers(std::make_unique<FakeFileServer>(true), std::make_unique<FakeFileServer>(false));
    EXPECT_TRUE(StartHttpServer());
    EXPECT_FALSE(StartFtpServer());
    SetFileServers(nullptr, nullptr);
    SetFileServerLog({});
    EXPECT_EQ(lines, (std::vector<std::string>{"no HTTP", "no FTP", "fail ktFtp port taken"}));
}

TEST_F(MainFrameTest, StartUpShowsTheWindowAndTheFingerprintAsFourthLine) {
    CServerApp app;
    app.m_strTitle.clear();  // as when general.ini cannot be read
    SetFileServers(nullptr, nullptr);
    StartServer(app, *m_doc, *m_frame, {0, "127.0.0.1", {}});
    // With an empty title only the fixed ending is left, leading space included. The same text
    // opens the log, followed by two lines of one space each, which makes the fingerprint the
    // fourth line.
    EXPECT_EQ(m_frame->windowTitle().toStdString(), " Network Server");
    EXPECT_EQ(m_frame->size(), QSize(800, 600));
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_EQ(m_frame->TopMenu(0)->title().toStdString(), "m1");
    const std::string saved = m_frame->LogView()->SavedText();
    EXPECT_EQ(saved, " Network Server\r\n \r\n \r\n" + m_doc->FingerprintLine() + "\r\nno HTTP\r\nno FTP\r\n");
    StopServer();
    m_doc->DeleteContents();
}

// A damaged user register or exam database is told where the teacher looks: after the start-up
// lines of the log, and in a box as the window opens, naming the file and where it is kept; the
// register comes up empty, the database starts anew on an empty file, and both stay in the log.
TEST_F(MainFrameTest, DamagedRegisterAndDatabaseAreToldInTheLogAndABoxAtStart) {
    // The path is fetched while the fixture's document still exists. The file is removed below so
    // that finding it again at the end proves that the new start wrote it.
    const std::string httpConf = m_doc->FileServerFiles().HttpConf();
    m_frame.reset();
    m_doc.reset();
    std::filesystem::remove(httpConf);
    const std::string users = GetUserFilePath();
    CUserList three;
    for (const char* name : {"ann", "bob", "cid"}) {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({name, name, "pw", "", "", "", "", ""});
        three.push_back(std::move(user));
    }
    std::string bytes;
    ASSERT_TRUE(BuildUserFile(three, GetServerKeyPath(), bytes));
    // Makes sure that keeping 300 bytes really cuts the register short.
    ASSERT_GT(bytes.size(), 300u);
    Write(users, bytes.substr(0, 300));  // cut short, as a full disk leaves it
    const std::string examinees = ExamDatabasePath(SCHEMA_EXAMINEE);
    {
        // The database object lives in a block of its own, so it is gone before the file's bytes
        // are read and overwritten.
        CSQLiteClass database;
        ASSERT_EQ(database.Open(examinees), "");
        ASSERT_EQ(database.CreateTable("spring", SCHEMA_EXAMINEE), "");
    }
    std::string page = Read(examinees);
    // An SQLite file begins with a header of 100 bytes, which is left intact. The 200 bytes after
    // it belong to the first page, where the tables are listed, so the file still looks like a
    // database but its catalogue cannot be read.
    page.replace(100, 200, std::string(200, '\x5a'));  // the catalogue page overwritten
    Write(examinees, page);

    ServerStartOptions options{0, "127.0.0.1", {"an early line"}};
    m_doc = std::make_unique<CServerDoc>();
    m_frame = std::make_unique<CMainFrame>(*m_doc);
    SetFileServers(nullptr, nullptr);
    CServerApp app;
    StartServer(app, *m_doc, *m_frame, options);
    const std::string saved = m_frame->LogView()->SavedText();
    const std::string userLine = "user file " + users + " bad: ";
    const std::string databaseLine = "database " + examinees + " bad: ";
    // The order in the log is fingerprint, the lines passed in the start options, then the notice
    // about the register.
    const size_t head = saved.find(m_doc->FingerprintLine());
    ASSERT_NE(head, std::string::npos);
    EXPECT_LT(head, saved.find("an early line"));
    EXPECT_LT(saved.find("an early line"), saved.find(userLine));
    EXPECT_NE(saved.find("; kept as " + users + ".bad\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(databaseLine), std::string::npos) << saved;
    EXPECT_NE(saved.find("; kept as " + examinees + ".bad\r\n"), std::string::npos) << saved;
    // One box carries both notices, so the teacher is not asked twice.
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find(userLine), std::string::npos);
    EXPECT_NE(m_boxes.Shown()[0].text.find(databaseLine), std::string::npos);

    EXPECT_TRUE(g_UserList.empty());
    EXPECT_EQ(Read(users + ".bad"), bytes.substr(0, 300));
    // The downloads need no register: their configuration is written all the same.
    EXPECT_TRUE(std::filesystem::exists(httpConf));
    // The kept copy is the damaged file byte for byte, so nothing that might be recovered from it
    // is lost. The file under the old name is a new one that takes a table again.
    EXPECT_EQ(Read(examinees + ".bad"), page);
    CSQLiteClass fresh;
    ASSERT_EQ(fresh.Open(examinees), "");
    EXPECT_EQ(fresh.CreateTable("testinfo", SCHEMA_EXAMINEE), "");
    // The notices stay however much the students send.
    m_frame->LogView()->SetMaxCharacters(int(saved.size()) + 2000);
    for (int i = 0; i < 100; ++i) m_doc->AddLogLine(std::string(200, 'x'));
    EXPECT_NE(m_frame->LogView()->SavedText().find(databaseLine), std::string::npos);
    StopServer();
    m_doc->DeleteContents();
}

// A student program that keeps sending notices cannot grow the log without end: the oldest lines
// go, but never the start-up lines with the fingerprint, and the newest stay.
TEST_F(MainFrameTest, TheLogKeepsItsStartUpLinesAndTheNewestWithinItsBound) {
    CServerApp app;
    SetFileServers(nullptr, nullptr);
    StartServer(app, *m_doc, *m_frame, {0, "127.0.0.1", {}});
    const std::string startUp = m_frame->LogView()->SavedText();
    constexpr int kBound = 200000;
    m_frame->LogView()->SetMaxCharacters(kBound);
    const std::string line(490, 'x');
    // Gives 3 * 200000 / 490 = 1224 lines. With its number each line has 496 characters, short
    // enough to be shown uncut, so about 607,000 characters pass through a log bounded to 200,000.
    const int lines = 3 * kBound / int(line.size());
    for (int i = 0; i < lines; ++i) {
        // Counting from 100000 keeps the number at six digits, so the lines are equally long and
        // yet distinct.
        m_doc->AddLogLine(std::to_string(100000 + i) + line);
        // Flushing at every seventh line lays out several lines in one go, and the bound is
        // checked after each line, not just after a flush.
        if (i % 7 == 0) m_frame->LogView()->Flush();
        ASSERT_LE(m_frame->LogView()->document()->characterCount(), kBound) << i;
    }
    m_frame->LogView()->Flush();
    // Trimming must not throw away far more than needed: at least half of the bound stays filled.
    EXPECT_GT(m_frame->LogView()->document()->characterCount(), kBound / 2);
    const std::string saved = m_frame->LogView()->SavedText();
    EXPECT_EQ(saved.substr(0, startUp.size()), startUp);
    const std::string newest = std::to_string(100000 + lines - 1) + line + "\r\n";
    ASSERT_GT(saved.size(), newest.size());
    EXPECT_EQ(saved.substr(saved.size() - newest.size()), newest);
    StopServer();
    m_doc->DeleteContents();
}

// A student's message window holds what the student's record holds, however long the messages.
TEST_F(MainFrameTest, AStudentsMessageWindowKeepsWhatTheirRecordKeeps) {
    CUserMsgDlg dialog;
    std::vector<std::string> record;
    const std::string text(60000, 'L');
    // Turns the window's entries back into CP936 so that they compare with the record byte for
    // byte.
    auto shown = [&] {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.Messages()->count(); ++i) lines.push_back(kt::ToCp936(dialog.Messages()->item(i)->text()));
        return lines;
    };
    for (int i = 0; i < 200; ++i) {
        const std::string line = std::to_string(1000 + i) + text;
        // The record and the window get the same line, each trimming on its own. The 200 messages
        // of 60,004 bytes make about 12 million bytes.
        CServerDoc::KeepNewest(record, line, CServerDoc::kUserMessagesKept, CServerDoc::kUserMessageBytesKept);
        dialog.AddMessage(line);
    }
    // Shows that the limits were reached; otherwise the comparison would say nothing about
    // trimming.
    ASSERT_LT(record.size(), 200u);
    EXPECT_EQ(shown(), record);
    // Filling from the record replaces the entries instead of adding to them, so the window again
    // equals the record.
    dialog.FillMessages(record);
    EXPECT_EQ(shown(), record);
}

// The lock belongs to the object, not to the process: a second object is refused while the first
// holds it, even here within one process, and gets it as soon as the first lets go of m_hMutex.
TEST_F(MainFrameTest, OnlyOneServerHoldsTheLock) {
    const std::string path = m_root + "/server.lock";
    CServerApp first;
    EXPECT_TRUE(first.CreateMutex(path));
    CServerApp second;
    EXPECT_FALSE(second.CreateMutex(path));
    first.m_hMutex.reset();
    EXPECT_TRUE(second.CreateMutex(path));
    EXPECT_EQ(CServerApp::MutexPath().substr(CServerApp::MutexPath().rfind('/')), "/KorvelSoft CNC Monitor.lock");
}

}  // namespace
