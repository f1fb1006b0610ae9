// The classroom's exercise window: a pending exercise file shown a second later (a later file
// replaces it; a damaged one is kept and told), the picture, the answer filled from the exercise,
// loading the current program and sending the answer as a type-2 message.
#include "common/GlobalIni.h"
#include "lab/view/gui/ExeDisplayDlg.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/ProgramLink.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A program buffer whose text each test sets directly. SetProgramBuffer is given its address, so
// the object has to live as long as the window may ask for the program.
class CTextBuffer : public IProgramBuffer {
public:
    std::string GetText() const override { return text; }
    int GetLength() const override { return int(text.size()); }
    std::string text;
};

class ExeDisplayDlgTest : public testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so the members it touches
    // start out empty or null.
    void SetUp() override {
        g_LangMain.Reset();
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        // The recorder goes in before the window is made, so whatever the window reports is kept
        // in boxes for LastBox.
        previous = kt::SetMessageBoxSink(&boxes);
        // The process id in the name keeps test processes running side by side out of each other's
        // files.
        folder = fs::temp_directory_path() / ("exe_display_" + std::to_string(getpid()));
        fs::create_directories(folder);
        window = std::make_unique<CExeDisplayDlg>();
    }
    void TearDown() override {
        // The window goes first, while the language texts and the message box sink it may use are
        // still in place. The sender and the program buffer are global and refer to locals of a
        // test body, so they are cleared before the next test.
        window.reset();
        CExeDisplayDlg::SetAnswerSender(nullptr);
        SetProgramBuffer(nullptr);
        kt::SetMessageBoxSink(previous);
        g_LangMain.Reset();
        fs::remove_all(folder);
    }
    // Writes an exercise file into the test's folder and returns its path. The text argument is
    // what the window fills into the answer box when asked to, not the literal "answer" passed
    // beside it.
    std::string Write(const char* name, const std::string& title, const std::string& text, bool picture) {
        CEkcncExeElem e;
        EXPECT_TRUE(e.Set("20240307080512", 1, title, text, "answer", 10.0));
        if (picture) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            // SetPicture takes the bytes of an encoded image, so the picture is written as PNG
            // into memory first.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            e.SetPicture(std::vector<unsigned char>(png.begin(), png.end()));
        }
        const std::string path = (folder / name).string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_TRUE(e.Write(f));
        std::fclose(f);
        return path;
    }
    // Gives an empty string when no box was shown, so a comparison with an expected text fails
    // instead of reading past an empty list.
    std::string LastBox() { return boxes.Shown().empty() ? std::string() : boxes.Shown().back().text; }

    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previous = nullptr;
    fs::path folder;
    std::unique_ptr<CExeDisplayDlg> window;
    // The pending file is read on the window's timer, however late a loaded machine runs it.
    void WaitForThePendingFile() {
        // qWaitFor keeps the event loop running, which lets the timer fire, and returns as soon as
        // the timer has stopped. The ten extra seconds are only an upper limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Timers().IsRunning(CExeDisplayDlg::kPendingTimer); },
                                    CExeDisplayDlg::kPendingMs + 10000));
    }
};

TEST_F(ExeDisplayDlgTest, PendingFilesShowASecondLaterAndTheLaterOneWins) {
    const std::string first = Write("first.exe", "First", "G00 X0", false);
    const std::string second = Write("second.exe", "Second", "G01 X10 F100", true);
    window->SetPendingFile(first, 1);
    window->SetPendingFile(second, 1);
    // Nothing has run the event loop yet, so neither file can have been read at this point.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Timers().Period(CExeDisplayDlg::kPendingTimer), CExeDisplayDlg::kPendingMs);
    WaitForThePendingFile();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Title()->text(), QStringLiteral("Second"));
    EXPECT_EQ(window->AnswerText(), QStringLiteral("G01 X10 F100"));
    EXPECT_TRUE(window->Picture()->isVisible());
    EXPECT_FALSE(fs::exists(second)) << "a shown exercise's file goes";
    // The file is needed again below, where it is shown in its turn.
    EXPECT_TRUE(fs::exists(first)) << "the replaced one was never read";

    // Without the fill flag the answer box is emptied; a file without a picture hides it.
    window->SetPendingFile(first, 0);
    WaitForThePendingFile();
    EXPECT_EQ(window->Title()->text(), QStringLiteral("First"));
    EXPECT_TRUE(window->AnswerText().isEmpty());
    EXPECT_FALSE(window->Picture()->isVisible());
}

// An exercise arriving while the welcome page covered the screen opened beneath it, unseen.
TEST_F(ExeDisplayDlgTest, AnArrivingExercisePutsAsideWhatCoversTheScreenBeforeShowing) {
    std::vector<std::string> steps;
    CExeDisplayDlg::SetBeforeShowing([&] { steps.push_back(window->isVisible() ? "cover after" : "cover before"); });
    window->SetPendingFile(Write("sent.exe", "Sent", "G00 X0", false), 1);
    WaitForThePendingFile();
    // The hook is static and its lambda refers to the local steps, so it is taken out before the
    // test ends.
    CExeDisplayDlg::SetBeforeShowing({});
    EXPECT_TRUE(window->isVisible());
    // One entry proves both the order and the count: a second call of the hook would add another.
    EXPECT_EQ(steps, std::vector<std::string>{"cover before"});
}

TEST_F(ExeDisplayDlgTest, ADamagedFileIsKeptAndTheWindowStaysAsItWas) {
    // Loaded directly, without the timer, to give the window a known title that the damaged file
    // must leave alone.
    const std::string good = Write("good.exe", "Good", "text", false);
    ASSERT_TRUE(window->LoadExerciseFile(good));
    const std::string bad = (folder / "bad.exe").string();
    std::ofstream(bad, std::ios::binary) << std::string(16, 'x') << "\x01\x00\x00\x00\xff\xff\xff\x7f";
    window->SetPendingFile(bad, 1);
    WaitForThePendingFile();
    EXPECT_TRUE(fs::exists(bad));
    EXPECT_NE(LastBox().find(bad), std::string::npos) << LastBox();
    EXPECT_EQ(window->Title()->text(), QStringLiteral("Good"));
    EXPECT_FALSE(window->LoadExerciseFile((folder / "missing.exe").string()));
}

TEST_F(ExeDisplayDlgTest, LoadsTheCurrentProgramAndSendsTheAnswer) {
    window->OnLoadProgram();
    EXPECT_EQ(LastBox(), g_LangMain.GetValueNoMark("CEXEDISPLAYDLG", "EMPTY"));
    CTextBuffer program;
    // The line ends are mixed on purpose and the last line has none. The answer box ends every
    // line with a single \n, and sending turns each of those into \r\n.
    program.text = "O0001\nG00 X0\r\nM30";
    SetProgramBuffer(&program);
    window->OnLoadProgram();
    EXPECT_EQ(window->AnswerText(), QStringLiteral("O0001\nG00 X0\nM30\n"));

    std::vector<std::pair<int, std::string>> sent;
    CExeDisplayDlg::SetAnswerSender([&sent](int type, const std::string& text) {
        sent.push_back({type, text});
        return true;
    });
    window->OnSend();
    // An empty answer is not held back: it goes out as a second message of the same type with an
    // empty text.
    window->SetAnswerText({});
    window->OnSend();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, 2);
    EXPECT_EQ(sent[0].second, "O0001\r\nG00 X0\r\nM30\r\n");
    EXPECT_EQ(sent[1], (std::pair<int, std::string>{2, ""}));
    // Without this the last box could be one from an earlier step. Now LastBox stays empty unless
    // the refused send is reported.
    boxes.Clear();
    CExeDisplayDlg::SetAnswerSender([](int, const std::string&) { return false; });
    window->OnSend();
    EXPECT_EQ(LastBox(), g_LangMain.GetValueNoMark("CEXEDISPLAYDLG", "SENDFAILED"));
}

}  // namespace
