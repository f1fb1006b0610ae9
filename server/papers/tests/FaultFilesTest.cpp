#include "server/papers/FaultFiles.h"

#include "common/tests/TestFolder.h"
#include "platform/MessageBox.h"
#include "server/core/FileOwners.h"
#include "server/core/ServerPaths.h"
#include "server/core/tests/ServerFixture.h"
#include "server/core/ServerGlobals.h"
#include "server/papers/gui/FaultFileDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string Int(int32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(uint32_t(v) >> (8 * i))));
    return out;
}

std::string Text(const std::string& t) { return Int(int32_t(t.size())) + t; }

// A fault file as KTMAC returns it: seven texts, full mark, score, then its records and packed lab.
std::string FaultFile(const std::string& number, const std::string& name, int32_t score, const std::string& unit = "A") {
    return Text("Spindle") + Text("Lathe01") + Text(name) + Text("C3") + Text(number) + Text("M") + Text(unit) +
           Int(100) + Int(score) + Int(0) + "zlib";
}

TEST(FaultTemplates, ListedWithTheirTextAndSizeAndFoundWithoutCase) {
    TestFolder exam;
    exam.Write("FaultTemp/SPINDLE.ftlz", Text("Spindle fault") + std::string(1536 - 17, 'z'));
    exam.Write("FaultTemp/Belt.ftlz", Int(0) + std::string(96, 'z'));
    exam.Write("FaultTemp/Cut.ftlz", Int(50) + "ab");
    exam.Write("FaultTemp/notes.txt", "x");
    const std::vector<FaultTemplateRow> rows = ListFaultTemplates(exam.Path());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].title, "Belt");
    EXPECT_EQ(rows[0].text, "NONE");
    EXPECT_EQ(rows[0].size, "  0.10");
    EXPECT_EQ(rows[1].text, "NONE");  // a text that breaks off
    EXPECT_EQ(rows[2].title, "SPINDLE");
    EXPECT_EQ(rows[2].text, "Spindle fault");
    EXPECT_EQ(rows[2].size, "  1.50");

    std::string path;
    ASSERT_TRUE(FindFaultTemplate(exam.Path(), " Spindle ", path));
    EXPECT_EQ(std::filesystem::path(path).filename(), "SPINDLE.ftlz");
    EXPECT_FALSE(FindFaultTemplate(exam.Path(), "Spin", path));
    // Titles that differ in case alone: each row names its own file.
    exam.Write("FaultTemp/Spindle.ftlz", Int(0));
    for (const char* title : {"Spindle", "SPINDLE"}) {
        ASSERT_TRUE(FindFaultTemplate(exam.Path(), title, path));
        EXPECT_EQ(std::filesystem::path(path).filename(), std::string(title) + ".ftlz");
    }
    EXPECT_EQ(DeleteTemplateQuestion(0), "删除故障模板?");
    EXPECT_EQ(DeleteTemplateQuestion(1), "Delete fault template?");
}

TEST(FaultFiles, OneTemplateOrAllOfThemWithTheirScores) {
    TestFolder exam;
    exam.Write("FaultFile/Lathe01[Spindle]/12[Li][A].fclz", FaultFile("12", "Li", 85));
    exam.Write("FaultFile/Lathe01[Spindle]/13[Wu][].fclz", FaultFile("13", "Wu", 90, ""));
    exam.Write("FaultFile/Lathe01[Spindle]/bad.fclz", Text("cut"));
    exam.Write("FaultFile/Drill[Motor]/7[Ma][A].fclz", FaultFile("7", "Ma", 40));
    exam.Write("FaultFile/[abc]/1.fclz", FaultFile("1", "X", 1));
    exam.Write("FaultFile/abc/1.fclz", FaultFile("1", "X", 1));
    std::filesystem::create_directories(exam.File("FaultFile/Drill1[Belt]"));
    std::vector<FaultTemplateFolder> folders = ListFaultTemplateFolders(exam.Path());
    // By title: "Drill" before "Drill1", though "Drill1[" sorts before "Drill[".
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[1].title, "Drill1");
    folders.erase(folders.begin() + 1);
    EXPECT_EQ(folders[0].title, "Drill");
    EXPECT_EQ(folders[0].text, "Motor");
    EXPECT_EQ(folders[1].title, "Lathe01");

    std::vector<FaultFileRow> rows = ListFaultFiles(exam.Path(), folders[1], folders);
    ASSERT_EQ(rows.size(), 2u);  // the damaged one left out
    EXPECT_EQ(rows[0].cells, (std::array<std::string, 8>{"12", "Li", "M", "C3", "A", "12[Li][A]", "85.0/100.0", ""}));
    EXPECT_EQ(rows[1].cells[4], "");
    // All: every folder in the list's order.
    rows = ListFaultFiles(exam.Path(), {"All", "None"}, folders);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells[1], "Ma");
    EXPECT_EQ(rows[2].cells[1], "Wu");

    // A folder that holds fault files stays; an empty one goes; All is no folder.
    EXPECT_EQ(RemoveFaultTemplateFolder(exam.Path(), folders[1]), FolderRemoval::HoldsFaultFiles);
    EXPECT_TRUE(std::filesystem::exists(exam.File("FaultFile/Lathe01[Spindle]")));
    EXPECT_EQ(RemoveFaultTemplateFolder(exam.Path(), {"All", "NONE"}), FolderRemoval::NotATemplate);
    std::filesystem::remove(exam.File("FaultFile/Drill[Motor]/7[Ma][A].fclz"));
    EXPECT_EQ(RemoveFaultTemplateFolder(exam.Path(), folders[0]), FolderRemoval::Removed);
    EXPECT_EQ(ListFaultTemplateFolders(exam.Path()).size(), 2u);
}

TEST(FaultFileDialog, ListsRemovesAndDeletesAsTheTeacherChooses) {
    g_LangIni.Reset();
    for (const char* key : {"All", "None", "FILEEXIST", "DELTEMP", "Warning", "sFileName"})
        g_LangIni.SetValue("CFaultTempLibDialog", key, key);
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    TestFolder exam;
    exam.Write("FaultFile/Lathe01[Spindle]/12[Li][A].fclz", FaultFile("12", "Li", 85));
    exam.Write("FaultFile/Lathe01[Spindle]/13[Wu][A].fclz", FaultFile("13", "Wu", 90));
    exam.Write("FaultFile/Drill[Motor]/7[Ma][A].fclz", FaultFile("7", "Ma", 40));
    std::filesystem::create_directories(exam.File("FaultFile/Belt[Loose]"));

    CFaultUploadedFile dialog(exam.Path());
    // Sorted, the All entry among them; the first is chosen and lists every folder.
    QComboBox& combo = *dialog.Combo();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "All");
    EXPECT_EQ(combo.itemText(1), "Belt");
    EXPECT_EQ(combo.itemText(3), "Lathe01");
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.TemplateLabel()->text(), "None");
    EXPECT_EQ(dialog.List()->headerItem()->text(5), "sFileName");

    combo.setCurrentIndex(3);
    dialog.OnSelchangeTemplate();
    EXPECT_EQ(dialog.TemplateLabel()->text(), "Spindle");
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(6), "85.0/100.0");

    // Export: the rows on display in list order, then the written file opened; a file that cannot
    // be written is told and nothing opened.
    std::vector<std::string> opened;
    std::string target = exam.File("list.txt");
    dialog.m_askExport = [&target](std::string& path, grading::ExportFields& fields) {
        path = target;
        fields = {"", "Faults", ""};
        return true;
    };
    dialog.m_openExported = [&opened](const std::string& path) { opened.push_back(path); };
    dialog.OnExportScores();
    ASSERT_EQ(opened, std::vector<std::string>{target});
    const std::string text = exam.Read("list.txt");
    EXPECT_EQ(text.substr(0, 8), "Faults\r\n");
    EXPECT_NE(text.find("          12          Li"), std::string::npos);
    EXPECT_LT(text.find("Li"), text.find("Wu"));
    EXPECT_NE(text.find("85.0/100.0"), std::string::npos);
    target = exam.File("missing/list.txt");
    dialog.OnExportScores();
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    boxes.Clear();

    // A folder with fault files stays; deleting a file asks first.
    dialog.OnDeleteTemplateFolder();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "FILEEXIST");
    EXPECT_EQ(combo.count(), 4);
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    boxes.QueueAnswer(kt::IDCANCEL);
    dialog.OnDeleteFile();
    // Enter answers Cancel.
    EXPECT_EQ(boxes.Shown().back().type & kt::MB_DEFMASK, kt::MB_DEFBUTTON3);
    EXPECT_TRUE(std::filesystem::exists(exam.File("FaultFile/Lathe01[Spindle]/12[Li][A].fclz")));
    boxes.QueueAnswer(kt::IDNO);
    dialog.OnDeleteFile();
    EXPECT_TRUE(std::filesystem::exists(exam.File("FaultFile/Lathe01[Spindle]/12[Li][A].fclz")));
    boxes.QueueAnswer(kt::IDYES);
    dialog.OnDeleteFile();
    EXPECT_FALSE(std::filesystem::exists(exam.File("FaultFile/Lathe01[Spindle]/12[Li][A].fclz")));
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 1);

    // An empty template folder goes with its entry after OK.
    combo.setCurrentIndex(1);
    boxes.QueueAnswer(kt::IDOK);
    dialog.OnDeleteTemplateFolder();
    EXPECT_FALSE(std::filesystem::exists(exam.File("FaultFile/Belt[Loose]")));
    EXPECT_EQ(combo.count(), 3);
    // The All entry is never removed.
    combo.setCurrentIndex(0);
    dialog.OnDeleteTemplateFolder();
    EXPECT_EQ(combo.count(), 3);
}

// Whose a returned fault file is: the login that stored it (the server's list of the files sent to
// it, else ktFtp's), whatever its header names. A header in the name of another registered student
// than that login (his full name or login, case and blanks aside) says so in its name cell, red in
// the dialog; the score's column tells it is the student's own.
class FaultFileSenders : public ServerFixture {};

TEST_F(FaultFileSenders, TheSenderIsTheLoginThatStoredItAndAnotherStudentsNameIsTold) {
    g_LangIni.SetValue("CFaultTempLibDialog", "sNotSender", "%s (not the sender)");
    g_LangIni.SetValue("CFaultTempLibDialog", "sClaimedScore", "Claimed score");
    for (const char* key : {"All", "None"}) g_LangIni.SetValue("CFaultTempLibDialog", key, key);
    for (const auto& [login, full] : {std::pair{"ann", "Ann Lee"}, {"bob", "Bob Wu"}, {"cy", "Li"}, {"dee", "Li"}}) {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({login, full, "pw", "", "", "", "", ""});
        g_UserList.push_back(std::move(user));
    }
    const std::string folder = GetExamFolder() + "/FaultFile/Lathe01[Spindle]";
    std::filesystem::create_directories(folder);
    const struct {
        const char* file;
        const char* name;     // in the header
        const char* owner;    // who stored it
        bool overFtp;
        const char* shown;    // the name cell
        const char* another;  // the register's login the header names
    } cases[] = {
        {"1", "Ann Lee", "ann", false, "Ann Lee", ""},
        {"2", "ann", "bob", true, "ann (not the sender)", "ann"},
        {"3", " ANN LEE ", "bob", false, " ANN LEE  (not the sender)", "ann"},
        {"4", "Ann Lee", "", false, "Ann Lee", ""},  // stored before owners were kept
        {"5", "Zhou", "bob", true, "Zhou", ""},
        {"6", "Li", "dee", true, "Li", ""},  // two students of one name
        {"7", "cy", "dee", false, "cy (not the sender)", "cy"},
    };
    for (const auto& c : cases) {
        const std::string path = folder + "/" + c.file + ".fclz";
        std::ofstream(path, std::ios::binary) << FaultFile(c.file, c.name, 90);
        if (!*c.owner) continue;
        if (c.overFtp)
            std::ofstream(FtpOwnerListPath(), std::ios::app) << c.owner << '\t' << path << "\t1700000000\n";
        else
            ASSERT_TRUE(AddOwner(ServerOwnerListPath(), path, c.owner));
    }
    const std::vector<FaultTemplateFolder> folders = ListFaultTemplateFolders(GetExamFolder());
    ASSERT_EQ(folders.size(), 1u);
    const std::vector<FaultFileRow> rows = ListFaultFiles(GetExamFolder(), folders[0], folders);
    ASSERT_EQ(rows.size(), std::size(cases));
    CFaultUploadedFile dialog(GetExamFolder());
    EXPECT_EQ(dialog.List()->headerItem()->text(6), "Claimed score");
    ASSERT_EQ(dialog.List()->topLevelItemCount(), int(std::size(cases)));
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.file);
        EXPECT_EQ(rows[i].cells[1], c.shown);
        EXPECT_EQ(rows[i].cells[7], c.owner);
        EXPECT_EQ(rows[i].namesAnother, c.another);
        EXPECT_EQ(rows[i].cells[6], "90.0/100.0");
        const QTreeWidgetItem* item = dialog.List()->topLevelItem(int(i));
        EXPECT_EQ(item->text(1).toStdString(), c.shown);
        EXPECT_EQ(item->foreground(1).color() == QColor(Qt::red), *c.another != 0);
    }
}

}  // namespace
