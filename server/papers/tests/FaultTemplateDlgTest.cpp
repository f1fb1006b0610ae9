#include "server/papers/gui/FaultFileDlg.h"
#include "server/papers/tests/PaperFixture.h"

#include <QComboBox>
#include <QTreeWidget>

#include <filesystem>

namespace {

class FaultTemplateDlgTest : public PaperFixture {
protected:
    void SetUp() override {
        PaperFixture::SetUp();
        for (const char* key : {"SELTMP", "FAILSEL", "TITLE", "Title", "m_sAllName"}) g_LangIni.SetValue("CFaultTempLibDialog", key, key);
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetConnections(&m_net);
        m_doc->SetBroadcastDelay(0);
        for (auto [name, connection] : {std::pair{"ann", 1}, std::pair{"bob", -1}}) {
            auto user = std::make_unique<CEkcncUser>();
            user->Set({name, std::string(name) + " Lee", "pw", "", "", "", "", ""});
            user->m_strAddress = connection > 0 ? "10.0.0.1" : "";
            user->m_nConnection = connection;
            g_UserList.push_back(std::move(user));
        }
        Write(m_exam + "/FaultTemp/SPINDLE.ftlz", std::string("\x07\0\0\0Spindle", 11) + "zlib");
        Write(m_exam + "/FaultTemp/Belt.ftlz", std::string(4, '\0'));
    }
    RecordingConnections m_net;
};

TEST_F(FaultTemplateDlgTest, SendsAPublishedCopyNamedAsTheRowToTheChosenConnectedStudents) {
    CFaultTempLibDialog dialog(*m_doc, m_exam, 1);
    QTreeWidget& list = *dialog.List();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1)->text(1), "Spindle");
    EXPECT_EQ(list.topLevelItem(0)->text(1), "NONE");
    EXPECT_NE(dialog.windowTitle(), "Title");
    // Drop-down 1181: the all-students text, then every registered user's full name in register order.
    QComboBox& students = *dialog.Students();
    ASSERT_EQ(students.count(), 3);
    EXPECT_EQ(students.itemText(0), "m_sAllName");
    EXPECT_EQ(students.itemText(1), "ann Lee");
    EXPECT_EQ(students.itemText(2), "bob Lee");
    EXPECT_EQ(students.currentIndex(), 0);

    // Nothing chosen, then OK with nobody: nothing sent.
    dialog.OnSendTemplate();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "SELTMP");
    list.setCurrentItem(list.topLevelItem(1));
    dialog.m_selector = [](QWidget*) { return true; };
    dialog.OnSendTemplate();
    EXPECT_TRUE(m_net.sent.empty());

    // The row reads "Spindle" (as a teacher may retype it), the file is SPINDLE.ftlz: the copy is
    // published as Spindle.ftlz and goes to ann, the one chosen student who is connected.
    list.topLevelItem(1)->setText(0, "Spindle");
    dialog.m_selector = [](QWidget*) {
        g_SelectedUserNames = {"bob", "ann"};
        return true;
    };
    dialog.OnSendTemplate();
    ASSERT_EQ(m_net.sent.size(), 1u);
    EXPECT_EQ(m_net.sent[0].connection, 1);
    EXPECT_EQ(m_net.sent[0].type, 160);
    const std::string& sent = m_net.sent[0].text;
    EXPECT_EQ(sent.substr(0, 10), "Exam/Send/");
    EXPECT_EQ(sent.substr(sent.size() - 13), "/Spindle.ftlz");
    EXPECT_EQ(Read(GetFileServerRoot() + "/" + sent), Read(m_exam + "/FaultTemp/SPINDLE.ftlz"));

    // Delete asks in the language's words; No keeps the template, Yes deletes it.
    m_boxes.QueueAnswer(kt::IDNO);
    dialog.OnDeleteTemplate();
    EXPECT_EQ(m_boxes.Shown().back().text, "Delete fault template?");
    // Enter answers Cancel.
    EXPECT_EQ(m_boxes.Shown().back().type & kt::MB_DEFMASK, kt::MB_DEFBUTTON3);
    EXPECT_TRUE(std::filesystem::exists(m_exam + "/FaultTemp/SPINDLE.ftlz"));
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.OnDeleteTemplate();
    EXPECT_FALSE(std::filesystem::exists(m_exam + "/FaultTemp/SPINDLE.ftlz"));
    EXPECT_EQ(list.topLevelItemCount(), 1);
}

}  // namespace
