/*
 * Drives the exercise library dialog CExeManager without a user: callbacks such as m_addRunner,
 * m_nameRunner and m_selector stand in for the dialogs it would open, and answers queued in
 * m_boxes reply to its questions. Boxes() then tells which messages were shown, and the tests
 * check three places against each other: the widgets, the library in memory and the files on disk.
 * An answer has to be queued before the call that asks for it. What is sent to students lands in
 * m_net instead of going over a network.
 */
#include "server/admin/UserRegister.h"
#include "server/papers/gui/ExeManager.h"
#include "server/papers/tests/PaperFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class ExeManagerTest : public PaperFixture {
protected:
    void SetUp() override {
        PaperFixture::SetUp();
        // Each message text is set to its own key, so the tests can compare Boxes() with key names
        // instead of wording.
        for (const char* key : {"MSG_SELLIB", "MSG_DELQST", "MSG_SELSAVE", "MSG_NOEXE"}) g_LangIni.SetValue("CExeManager", key, key);
        for (const char* key : {"IDNULL", "QNULL", "ANSNULL", "ADDLIB", "ADDLIBFAIL", "DIRFAIL", "RENAME", "DELLIB1", "DELLIB2",
                                "MSG_SAVEEXIT", "MSG_SELFILE"})
            g_LangIni.SetValue("ExamLibMSG", key, key);
        m_exe = GetExerciseFolder();
        // The library's name (Turning) and its folder (T) differ on purpose: the rename test needs
        // to tell which of the two changed.
        Write(m_exe + "/Exam.ini", "[TYPE]\nTYPENUM=1\n[TYPE1]\nNAME=exercise.dat\n[LIB]\nLIBNUM=1\n[LIB1]\nNAME=Turning\nDIR=T\n");
        fs::create_directories(m_exe + "/T");
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetConnections(&m_net);
        m_doc->SetBroadcastDelay(0);
        auto user = std::make_unique<CEkcncUser>();
        user->Set({"ann", "Ann Lee", "pw", "", "", "", "", ""});
        user->m_strAddress = "10.0.0.1";
        // ann is the one registered user here and has connection 1, the connection the send test
        // expects.
        user->m_nConnection = 1;
        g_UserList.push_back(std::move(user));
    }
    static std::function<bool(CEXEADDDLG&)> Adding(const std::string& label) {
        return [label](CEXEADDDLG& d) {
            d.LabelEdit()->setText(QString::fromStdString(label));
            d.QuestionEdit()->setPlainText("text " + QString::fromStdString(label));
            d.AnswerEdit()->setPlainText("answer");
            d.accept();
            return d.result() == QDialog::Accepted;
        };
    }
    // Reads the type file afresh, so it shows what was really saved and not what a dialog still
    // holds in memory.
    Strings LabelsOfFile(const std::string& path) {
        ExerciseList list;
        EXPECT_TRUE(ReadExerciseFile(path, list)) << path;
        Strings labels;
        for (const auto& e : list) labels.push_back(e->GetTitle());
        return labels;
    }
    std::string m_exe;
    RecordingConnections m_net;
};

TEST_F(ExeManagerTest, AddedExercisesShareTheSecondsKeyImportSkipsItAndEscAsksBeforeDropping) {
    const std::string file = m_exe + "/T/exercise.dat", exported = m_root + "/out.lib";
    {
        CExeManager dialog(*m_doc);
        EXPECT_EQ(dialog.Banner()->text(), "Turning");
        // The add dialog refuses an empty answer and stays open.
        dialog.m_addRunner = [](CEXEADDDLG& d) {
            d.LabelEdit()->setText("x");
            d.QuestionEdit()->setPlainText("y");
            d.accept();
            return d.result() == QDialog::Accepted;
        };
        dialog.OnAddExercise();
        EXPECT_EQ(Boxes(), (Strings{"ANSNULL"}));
        for (const char* label : {"one", "two"}) {
            dialog.m_addRunner = Adding(label);
            dialog.OnAddExercise();
        }
        // Two rows after three calls: the refused attempt with the empty answer added nothing.
        ASSERT_EQ(dialog.List()->count(), 2);
        EXPECT_EQ(dialog.List()->currentRow(), 1);
        EXPECT_EQ(dialog.LabelEdit()->text(), "two");
        auto& list = dialog.Library().Exercises(0);
        ASSERT_EQ(list.size(), 2u);
        // Within one second (as a rule) both take the same key.
        if (list[0]->GetId() == list[1]->GetId()) {
            // The import reads back what was just exported, so its keys are all in the library
            // already; without the skip the file would list four labels. If the clock moved on
            // between the two adds the keys differ, and this part is left out.
            dialog.SetFileChooser([&](QWidget*, const QString&, bool) { return exported; });
            dialog.OnExportLibrary();
            dialog.OnImportLibrary();
            EXPECT_EQ(LabelsOfFile(file), (Strings{"one", "two"}));
        }
        dialog.List()->setCurrentRow(1);
        // An empty label keeps the stored one, the row shows the field as typed.
        dialog.LabelEdit()->clear();
        dialog.QuestionEdit()->setPlainText("changed");
        dialog.OnSaveExercise();
        EXPECT_EQ(list[1]->GetTitle(), "two");
        EXPECT_EQ(list[1]->GetText(), "changed");
        EXPECT_EQ(dialog.List()->item(1)->text(), "");
        // Esc with a change: Cancel stays, No drops it.
        m_boxes.Clear();
        m_boxes.QueueAnswer(kt::IDCANCEL);
        dialog.reject();
        // A QDialog's result is 0 before it closes as well as after a reject, so the proof that
        // Cancel kept the change is the second MSG_SAVEEXIT below.
        EXPECT_EQ(dialog.result(), 0);
        m_boxes.QueueAnswer(kt::IDNO);
        dialog.reject();
        EXPECT_EQ(Boxes(), (Strings{"MSG_SAVEEXIT", "MSG_SAVEEXIT"}));
    }
    EXPECT_EQ(LabelsOfFile(file), (Strings{"one", "two"}));
    {
        CExeManager dialog(*m_doc);
        ASSERT_EQ(dialog.List()->count(), 2);
        // Both exercises may carry the same key, so the delete has to go by row: only "one" may
        // disappear from the file.
        dialog.List()->setCurrentRow(0);
        dialog.OnDeleteExercise();
        dialog.accept();
    }
    EXPECT_EQ(LabelsOfFile(file), (Strings{"two"}));
}

// Each of the three expected messages has its own cause: saving with nothing selected, deleting
// with nothing selected, and saving while a row is selected but no exercise is shown. The deletes
// that do have an exercise add no message.
TEST_F(ExeManagerTest, SavingAndDeletingWithoutAnExerciseTellWhatIsMissing) {
    CExeManager dialog(*m_doc);
    dialog.OnSaveExercise();
    dialog.OnDeleteExercise();
    dialog.m_addRunner = Adding("one");
    dialog.OnAddExercise();
    dialog.OnDeleteExercise();
    // The row now at the deleted one's place is selected without showing an exercise.
    dialog.m_addRunner = Adding("two");
    // Two adds leave a second row to move up to row 0 when the first is deleted; with one add the
    // list would be empty and the last save would meet a different case.
    dialog.OnAddExercise();
    dialog.OnAddExercise();
    dialog.List()->setCurrentRow(0);
    dialog.OnDeleteExercise();
    EXPECT_EQ(dialog.List()->currentRow(), 0);
    dialog.OnSaveExercise();
    EXPECT_EQ(Boxes(), (Strings{"MSG_SELSAVE", "MSG_DELQST", "MSG_NOEXE"}));
}

TEST_F(ExeManagerTest, ARenamedLibraryKeepsItsFolderAndDeletingTheLastEmptiesTheDialog) {
    CExeManager dialog(*m_doc);
    dialog.m_nameRunner = [](const std::string&) { return std::string("Milling"); };
    dialog.OnRenameLibrary();
    EXPECT_EQ(dialog.LibraryBox()->itemText(0), "Milling");
    EXPECT_EQ(dialog.Banner()->text(), "Milling");
    // The folder T stays, so a new library named T cannot have it.
    dialog.m_nameRunner = [](const std::string&) { return std::string("T"); };
    dialog.OnAddLibrary();
    // Differs from the renamed library in case alone and still counts as taken.
    dialog.m_nameRunner = [](const std::string&) { return std::string("milling"); };
    dialog.OnAddLibrary();
    // As a folder name this would lead out of the exercise folder, so it must be refused before
    // anything is created.
    dialog.m_nameRunner = [](const std::string&) { return std::string("../up"); };
    dialog.OnAddLibrary();
    EXPECT_EQ(Boxes(), (Strings{"ADDLIBFAIL", "DIRFAIL", "MSG_BADNAME"}));
    EXPECT_EQ(dialog.LibraryBox()->count(), 1);
    EXPECT_TRUE(fs::is_directory(m_exe + "/T"));

    // Unlike the rename, a confirmed delete takes the folder on disk along with the entry.
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.OnDeleteLibrary();
    EXPECT_EQ(dialog.LibraryBox()->count(), 0);
    EXPECT_EQ(dialog.List()->count(), 0);
    EXPECT_EQ(dialog.Banner()->text(), "");
    EXPECT_FALSE(fs::exists(m_exe + "/T"));
    // A library added to none is number 1 and is listed when the dialog opens again.
    dialog.m_nameRunner = [](const std::string&) { return std::string("Wiring"); };
    dialog.OnAddLibrary();
    // The first dialog is still open and was never accepted, so the new library was stored by the
    // add itself.
    CExeManager again(*m_doc);
    EXPECT_EQ(again.LibraryBox()->count(), 1);
    EXPECT_EQ(again.LibraryBox()->itemText(0), "Wiring");
}

TEST_F(ExeManagerTest, ExercisesThatCannotBeSavedStayInTheEditorWhateverComesNext) {
    g_LangIni.SetValue("ExamLibMSG", "MSG_FAILSAVE", "MSG_FAILSAVE");
    // Replaces the Exam.ini from SetUp, since switching libraries needs a second one. The list
    // must be complete before a dialog is constructed.
    Write(m_exe + "/Exam.ini", "[TYPE]\nTYPENUM=1\n[TYPE1]\nNAME=exercise.dat\n[LIB]\nLIBNUM=2\n[LIB1]\nNAME=Turning\nDIR=T\n"
                              "[LIB2]\nNAME=Milling\nDIR=M\n");
    fs::create_directories(m_exe + "/M");
    const std::string file = m_exe + "/T/exercise.dat", in = m_root + "/in.lib";
    {
        // A library file to import, from a library the dialog drops again.
        CExeManager dialog(*m_doc);
        dialog.LibraryBox()->setCurrentIndex(1);
        dialog.m_addRunner = Adding("imported");
        dialog.OnAddExercise();
        dialog.SetFileChooser([&](QWidget*, const QString&, bool) { return in; });
        dialog.OnExportLibrary();
        m_boxes.QueueAnswer(kt::IDNO);
        dialog.reject();
    }
    // Each step makes the dialog save the library on display first. When that save fails the step
    // must be given up: one message, the same current library, the same names.
    const std::pair<const char*, std::function<void(CExeManager&)>> steps[] = {
        {"another library", [](CExeManager& d) { d.LibraryBox()->setCurrentIndex(1); }},
        {"a new library", [](CExeManager& d) { d.m_nameRunner = [](const std::string&) { return std::string("Drill"); }, d.OnAddLibrary(); }},
        {"a new name", [](CExeManager& d) { d.m_nameRunner = [](const std::string&) { return std::string("Lathe"); }, d.OnRenameLibrary(); }},
        {"an import", [&](CExeManager& d) { d.SetFileChooser([&](QWidget*, const QString&, bool) { return in; }), d.OnImportLibrary(); }},
    };
    for (const auto& [name, step] : steps) {
        // The accept() at the end of the previous round wrote this file. It has to go before the
        // dialog opens, or the new round would start with old exercises; remove_all also copes
        // with a folder of that name.
        fs::remove_all(file);
        CExeManager dialog(*m_doc);
        dialog.m_addRunner = Adding("kept");
        dialog.OnAddExercise();
        // A folder where the type file goes: the file cannot be written.
        fs::create_directories(file + "/x");
        // Drops earlier messages, so the check below sees only those of the step.
        m_boxes.Clear();
        step(dialog);
        EXPECT_EQ(Boxes(), (Strings{"MSG_FAILSAVE"})) << name;
        EXPECT_EQ(dialog.Library().Current(), 0) << name;
        EXPECT_EQ(dialog.Library().Names(), (Strings{"Turning", "Milling"})) << name;
        // The labels are taken as they stand, because the import step may have added its entry
        // before the save failed. The test asks only that "kept" is among them and that memory,
        // list and, later, the file agree.
        Strings labels;
        for (const auto& e : dialog.Library().Exercises(0)) labels.push_back(e->GetTitle());
        EXPECT_NE(std::find(labels.begin(), labels.end(), "kept"), labels.end()) << name;
        EXPECT_EQ(dialog.List()->count(), int(labels.size())) << name;
        // With the blocking folder gone the same dialog can save, which shows that the failure
        // lost nothing.
        fs::remove_all(file);
        dialog.accept();
        EXPECT_EQ(LabelsOfFile(file), labels) << name;
    }
}

TEST_F(ExeManagerTest, AnExerciseAndItsAnswerGoToTheChosenStudentsAsPublishedCopies) {
    CExeManager dialog(*m_doc);
    dialog.m_selector = [](QWidget*) {
        g_SelectedUserNames = {"ann"};
        return true;
    };
    dialog.OnSendExercise();
    EXPECT_EQ(Boxes(), (Strings{"MSG_SELFILE"}));
    dialog.m_addRunner = Adding("one");
    dialog.OnAddExercise();
    dialog.OnSendExercise();
    dialog.OnSendAnswer();
    ASSERT_EQ(m_net.sent.size(), 2u);
    // The exercise goes out as type 164 and its answer as type 2, in the order of the two calls.
    EXPECT_EQ(m_net.sent[0].type, 164);
    EXPECT_EQ(m_net.sent[1].type, 2);
    for (const auto& sent : m_net.sent) {
        EXPECT_EQ(sent.connection, 1);
        // The message carries a path relative to the file servers' root, not the content; the root
        // is put in front to open the copy. Both copies read as a full exercise record, the
        // answer's too.
        EXPECT_EQ(sent.text.substr(0, 10), "Exam/Send/");
        std::FILE* file = std::fopen((GetFileServerRoot() + "/" + sent.text).c_str(), "rb");
        ASSERT_NE(file, nullptr) << sent.text;
        CEkcncExeElem read;
        EXPECT_TRUE(read.Read(file));
        std::fclose(file);
        EXPECT_EQ(read.GetTitle(), "one");
    }
    // The working copy does not stay behind.
    EXPECT_TRUE(!fs::exists(m_exe + "/Temp") || fs::is_empty(m_exe + "/Temp"));
    // Nobody ticked: nothing goes.
    dialog.m_selector = [](QWidget*) { return true; };
    // This selector says OK without touching g_SelectedUserNames, so the count staying at 2 also
    // shows that ann's earlier selection is not used again.
    dialog.OnSendExercise();
    EXPECT_EQ(m_net.sent.size(), 2u);
}

}  // namespace
