// The HNC-21T window's program editing: the edit menu's question before another program replaces
// unsaved edits, the program's end offering them, and an edit its file cannot take.
#include "controllers/hnc21t/tests/HncWindowFixture.h"

#include "common/GlobalIni.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"
#include "controllers/hnc21t/pages/gui/HNC21PageEdit.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgFilePage.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/ProgramLink.h"
#include "ui/ColorStaticST.h"

#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

using HncEditTest = HncWindowFixture;

}  // namespace

// F2 of the main menu edits programs: the disk program opens on the edit page, typing changes
// it, and opening another one asks about the edits; the answer shows the new program at once,
// with its name and folder over the text.
TEST_F(HncEditTest, TheEditMenuAsksBeforeAnotherProgramReplacesUnsavedEdits) {
    CHNC21Sys& w = *m_window;
    for (const char* name : {"O1", "O2"}) {
        Write(InBin(std::string("HNC21/") + name + ".cnc"), std::string("%") + name + "\nM30\n");
        int index = -1;
        std::string msg;
        ASSERT_EQ(m_hnc->CreateProgram(name, index, msg), 1) << msg;
    }
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int key : {20317, 20317, 20316, 20365}) w.OnMdiKey(key);  // F2 edit, F2 choice, F1 disk, Enter
    EXPECT_EQ(w.ActiveManager(), 2);
    EXPECT_TRUE(w.EditPage()->isVisible());
    EXPECT_EQ(g_HncEditBuffer.Text(), "%O1\nM30\n");
    // The file-name field names the program and its folder (it said "c:\\111" whatever was open).
    EXPECT_EQ(w.EditPage()->Control(20521)->GetText(), "HNC21/O1.cnc");
    w.OnPcKey({Qt::Key_G, false, false});
    EXPECT_EQ(w.EditPage()->IsModified(), 1);
    for (int key : {20317, 20316, 20361, 20365}) w.OnMdiKey(key);  // F2, F1, Down, Enter
    EXPECT_EQ(w.EditMenu().State(), CHNC21MngPrgEdit::kSaveQuestion);
    EXPECT_EQ(w.InfoPanel()->Message()->GetText(), kt::Utf8ToCp936("当前程序已修改，保存吗(Y/N)?Y"));
    w.OnPcKey({Qt::Key_N, false, false});
    EXPECT_EQ(g_HncEditBuffer.Text(), "%O2\nM30\n");
    EXPECT_EQ(w.EditPage()->Control(20521)->GetText(), "HNC21/O2.cnc");
    EXPECT_EQ(Read(InBin("HNC21/O1.cnc")), "%O1\nM30\n");
    EXPECT_TRUE(w.EditPage()->isVisible());
    EXPECT_FALSE(w.ProgramFilePage()->isVisible());
    g_HncEditProgramPath.clear();
}

// Ending the program offers the editor's unsaved changes: Cancel keeps the program (and the
// changes), No lets them go, Yes writes them; a program without changes asks nothing.
TEST_F(HncEditTest, EndingTheProgramOffersTheEditorsUnsavedChanges) {
    CHNC21Sys& w = *m_window;
    Write(InBin("HNC21/O1.cnc"), "%O1\nM30\n");
    int index = -1;
    std::string msg;
    ASSERT_EQ(m_hnc->CreateProgram("O1", index, msg), 1) << msg;
    g_LangMain.SetValue("APPMSG", "HNCEDITSAVE", "save %s?");
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink(&boxes);
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int key : {20317, 20317, 20316, 20365}) w.OnMdiKey(key);  // F2 edit, F2 choice, F1 disk, Enter
    ASSERT_EQ(g_HncEditBuffer.Text(), "%O1\nM30\n");
    EXPECT_TRUE(w.OfferUnsavedEdits());
    EXPECT_TRUE(boxes.Shown().empty()) << "nothing changed, nothing asked";
    // Edits that leave the program as its file has it mark the page, and ask nothing either.
    CHNC21PageEdit& page = *w.EditPage();
    const std::function<void()> sameText[] = {
        [&] { page.InsertChar('G'), page.Backspace(); },
        [&] { page.ResetEditor(), page.Backspace(); },
        [&] { page.DefineBlockHead(), page.CursorRight(), page.DefineBlockTail(), (void)page.CopyBlock(); },
    };
    for (const auto& edit : sameText) {
        edit();
        EXPECT_EQ(page.IsModified(), 1);
        EXPECT_TRUE(w.OfferUnsavedEdits());
        EXPECT_TRUE(boxes.Shown().empty()) << "the program as its file has it";
        EXPECT_EQ(g_HncEditBuffer.Text(), "%O1\nM30\n");
    }
    page.ResetEditor();
    w.OnPcKey({Qt::Key_G, false, false});
    ASSERT_EQ(w.EditPage()->IsModified(), 1);
    const std::string edited = g_HncEditBuffer.Text();
    ASSERT_NE(edited, "%O1\nM30\n");

    boxes.QueueAnswer(kt::IDCANCEL);
    EXPECT_FALSE(w.OfferUnsavedEdits());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "save O1.cnc?");
    EXPECT_EQ(Read(InBin("HNC21/O1.cnc")), "%O1\nM30\n");
    EXPECT_EQ(w.EditPage()->IsModified(), 1);

    boxes.QueueAnswer(kt::IDNO);
    EXPECT_TRUE(w.OfferUnsavedEdits());
    EXPECT_EQ(Read(InBin("HNC21/O1.cnc")), "%O1\nM30\n");
    // An end that goes ahead whatever the answer asks Yes or No only.
    boxes.QueueAnswer(kt::IDNO);
    EXPECT_TRUE(w.OfferUnsavedEdits(false));
    EXPECT_EQ(boxes.Shown().back().type, kt::MB_YESNO | kt::MB_ICONQUESTION);

    // A save that cannot be written keeps the program and the changes unsaved.
    std::filesystem::remove(InBin("HNC21/O1.cnc"));
    std::filesystem::create_directory(InBin("HNC21/O1.cnc"));
    boxes.QueueAnswer(kt::IDYES);
    EXPECT_FALSE(w.OfferUnsavedEdits());
    EXPECT_EQ(w.EditPage()->IsModified(), 1);
    EXPECT_EQ(w.InfoPanel()->Message()->GetText(), kt::Utf8ToCp936("出错,保存文件失败!"));
    std::filesystem::remove(InBin("HNC21/O1.cnc"));

    boxes.QueueAnswer(kt::IDYES);
    EXPECT_TRUE(w.OfferUnsavedEdits());
    // The file is written with CR LF line ends.
    std::string written = Read(InBin("HNC21/O1.cnc"));
    std::erase(written, '\r');
    EXPECT_EQ(written, edited);
    EXPECT_EQ(w.EditPage()->IsModified(), 0);
    // What was saved is the file's text now: a letter typed and taken back asks nothing.
    page.InsertChar('G'), page.Backspace();
    const size_t asked = boxes.Shown().size();
    EXPECT_TRUE(w.OfferUnsavedEdits());
    EXPECT_EQ(boxes.Shown().size(), asked);
    g_HncEditProgramPath.clear();
    g_LangMain.Reset();
}

// An edit its file cannot take is reported and stays: the save says it failed, the application
// is told, and the program opened again (after leaving the unit) or chosen to run takes the edit,
// not the file's older text, until a save reaches the file.
TEST_F(HncEditTest, AnEditTheFileCannotTakeIsReportedAndStays) {
    for (const char* name : {"O1", "O2"}) {
        Write(InBin(std::string("HNC21/") + name + ".cnc"), std::string("%") + name + "\nM30\n");
        int index = -1;
        std::string msg;
        ASSERT_EQ(m_hnc->CreateProgram(name, index, msg), 1) << msg;
    }
    const std::string file = InBin("HNC21/O1.cnc");
    // The application's side: the last unwritten text of each file, dropped once one is written.
    std::map<std::string, std::string> kept;
    SetProgramWriteSink([&](const std::string& path, bool written, std::function<std::string()> text) {
        if (written) kept.erase(path);
        else kept[path] = text();
    });
    SetUnwrittenTextSource([&](const std::string& path, std::string& text) {
        const auto it = kept.find(path);
        if (it == kept.end()) return false;
        text = it->second;
        return true;
    });
    struct Unhook {
        ~Unhook() {
            SetProgramWriteSink(nullptr);
            SetUnwrittenTextSource(nullptr);
            g_HncEditProgramPath.clear();
            g_HncRunBuffer.Clear();
        }
    } unhook;
    const std::string failed = kt::Utf8ToCp936("出错,保存文件失败!");
    auto open = [&](std::vector<int> keys) {
        m_window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        for (int key : keys) m_window->OnMdiKey(key);
    };
    open({20317, 20317, 20316, 20365});  // F2 edit, F2 choice, F1 disk, Enter
    m_window->OnPcKey({Qt::Key_G, false, false});
    const std::string edited = g_HncEditBuffer.Text();
    ASSERT_NE(edited, "%O1\nM30\n");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);

    m_window->OnMdiKey(20319);  // F4 save
    EXPECT_EQ(m_window->InfoPanel()->Message()->GetText(), failed);
    EXPECT_EQ(m_window->EditPage()->IsModified(), 1);
    ASSERT_EQ(kept.count(file), 1u);
    EXPECT_EQ(kept[file], edited);
    // Yes to the question before another program opens: the save fails again, the edit stays.
    for (int key : {20317, 20316, 20361, 20365}) m_window->OnMdiKey(key);  // F2, F1, Down, Enter
    ASSERT_EQ(m_window->EditMenu().State(), CHNC21MngPrgEdit::kSaveQuestion);
    m_window->OnPcKey({Qt::Key_Y, false, false});
    EXPECT_EQ(g_HncEditBuffer.Text(), edited);
    EXPECT_EQ(m_window->InfoPanel()->Message()->GetText(), failed);
    EXPECT_EQ(m_window->EditMenu().State(), CHNC21MngPrgEdit::kIdle);

    // Back in the unit, the file still holding the older text: O2, then O1 again.
    std::filesystem::remove(file);
    Write(file, "%O1\nM30\n");
    m_window = std::make_unique<CHNC21Sys>();
    open({20317, 20317, 20316, 20361, 20365});  // F2 edit, F2 choice, F1 disk, Down, Enter
    ASSERT_EQ(g_HncEditBuffer.Text(), "%O2\nM30\n");
    for (int key : {20317, 20316, 20360, 20365}) m_window->OnMdiKey(key);  // F2, F1, Up, Enter
    EXPECT_EQ(g_HncEditBuffer.Text(), edited);
    // Chosen to run: the edit is what runs.
    ASSERT_EQ(m_hnc->SelectProgram(0), 0);  // no application checks it here
    EXPECT_EQ(g_HncRunBuffer.Text(), edited);

    // A save that reaches the file ends the keeping.
    m_window->OnPcKey({Qt::Key_H, false, false});
    m_window->OnMdiKey(20319);
    EXPECT_EQ(m_window->EditPage()->IsModified(), 0);
    EXPECT_TRUE(kept.empty());
    std::string written = Read(file);
    std::erase(written, '\r');
    EXPECT_EQ(written, g_HncEditBuffer.Text());
    EXPECT_EQ(written.substr(0, 2), "HG");
}
