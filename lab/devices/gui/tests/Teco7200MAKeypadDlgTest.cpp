// The TECO 7200MA keypad's window opened as its converter opens it: the skin and its outline, the
// keys clicked as a user clicks them, the display, lamps and held keys; pictures of it for a look.
#include "lab/devices/gui/Teco7200MAKeypadDlg.h"

#include "common/AppGlobals.h"
#include "lab/devices/converters/tests/TecoKeypadTestSupport.h"
#include "platform/Codepage.h"
#include "ui/ColorStaticST.h"
#include "ui/CustomButtonST.h"

#include <QDir>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using K = CTeco7200MAKeypadMachine;

// A keypad machine with its window, set up in the order a converter uses. k is declared before
// dialog, so the machine exists before the window that refers to it and is destroyed after it.
struct KeypadWindow {
    KeypadWindow() {
        // The application directory and the language table are global, so they are set before the
        // window and the machine's texts are made.
        SetAppDirectory(KT_DIST_DIR "/bin");
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_main.ini");
        g_LangMain.ReadFile();
        // As a converter: the lab source, the window, its tables copied in, then power.
        k.keypad.SetDisplayTexts("", "");
        dialog = std::make_unique<CEDeviceSpeeconTECO7200MADlg>(k.keypad, nullptr);
        K::Hooks hooks;
        CEDeviceSpeeconTECO7200MADlg* window = dialog.get();
        // The hooks hold a plain pointer to the window, so the machine must not start or stop
        // timers once the dialog is gone.
        hooks.startTimer = [window](int id, int ms) { window->StartTimer(id, ms); };
        hooks.stopTimer = [window](int id) { window->StopTimer(id); };
        hooks.spindle = [this](int d, double s, double v) { k.spindle.emplace_back(d, s, v); };
        // The hooks are in place before Initialize and power-up, so timers started there run on
        // the window.
        k.keypad.SetHooks(hooks);
        k.keypad.Initialize();
        ConverterParamTable an, bn, cn, sn;
        SetUpTables(an, bn, cn, sn);
        k.keypad.SetParamTables(an, bn, cn, sn);
        k.keypad.SetPowerSource(1);
        k.keypad.UpdateDisplay(-1);
        k.keypad.ValidateParams();
        dialog->Refresh();
        dialog->ShowAt(40, 40);
    }
    ~KeypadWindow() {
        // The window goes first, while the machine it refers to still lives; then the global
        // directory is cleared for the next test.
        dialog.reset();
        SetAppDirectory("");
    }
    // The id must be one the window has, because Key() gives null for others.
    void Click(int id) { QTest::mouseClick(dialog->Key(id), Qt::LeftButton); }
    // The display holds code page 936 bytes; converting them to UTF-8 lets them be compared with
    // the literals here.
    std::string Display() const { return kt::Cp936ToUtf8(dialog->Display()->GetText()); }
    void Picture(const char* name) const {
        const QString folder = QString::fromStdString(std::string(KT_BINARY_DIR) + "/pictures");
        QDir().mkpath(folder);
        dialog->grab().save(folder + "/" + name + ".png");
    }

    TecoKeypad k{false};
    std::unique_ptr<CEDeviceSpeeconTECO7200MADlg> dialog;
};

TEST(Teco7200MAKeypadDlg, SkinAndControlsAtTheirPlaces) {
    KeypadWindow w;
    ASSERT_FALSE(w.dialog->Skin().isNull());
    EXPECT_EQ(w.dialog->size(), w.dialog->Skin().size());
    EXPECT_FALSE(w.dialog->Outline().contains(QPoint(2, w.dialog->height() - 3)));
    for (int id : {7242, 7200, 7201, 7202, 7203, 7204, 7205, 7206, 7207, 7208, 2}) {
        // ASSERT rather than EXPECT: the next lines use the pointer.
        ASSERT_TRUE(w.dialog->Key(id)) << id;
        EXPECT_TRUE(w.dialog->Outline().contains(w.dialog->Key(id)->geometry().center())) << id;
        EXPECT_TRUE(w.dialog->Key(id)->HasBitmap(0)) << id;
    }
    EXPECT_EQ(w.dialog->Display()->objectName(), "7209");
    EXPECT_EQ(w.Display(), "Freq.Cmd000.00Hz\nTECO");
    // Each line of the display shows whole: none wider than the display.
    const CColorStaticST* display = w.dialog->Display();
    // The text is measured line by line, since an advance over the whole string would add both
    // lines together.
    for (const QString& line : display->text().split('\n'))
        EXPECT_LE(QFontMetrics(display->font()).horizontalAdvance(line), display->contentsRect().width()) << line.toStdString();
    EXPECT_TRUE(w.dialog->IsLampLit(0));
    EXPECT_TRUE(w.dialog->IsLampLit(1));
    EXPECT_FALSE(w.dialog->IsLampLit(2));
    w.Picture("teco7200ma_keypad");
}

TEST(Teco7200MAKeypadDlg, FrequencyEnteredRunAndFault) {
    KeypadWindow w;
    // 60.00: the cursor to the tens digit, six up, ENTER.
    for (int i = 0; i < 3; ++i) w.Click(K::kReset);
    // The third RESET leaves the cursor on the tens digit, so each UP adds 10.00 Hz; six make
    // 60.00, which the machine holds as 6000 hundredths.
    for (int i = 0; i < 6; ++i) w.Click(K::kUp);
    w.Click(K::kEditEnter);
    EXPECT_EQ(w.Display(), "\nEntry accepted");
    EXPECT_EQ(w.k.keypad.GetFrequencyCommand(), 6000);
    w.Picture("teco7200ma_accepted");
    // The wait runs the event loop, so the window's own timer has to end the message; 10 s is only
    // the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.k.keypad.IsTimerRunning(K::kAcceptTimer); }, 10000));
    EXPECT_TRUE(w.dialog->Key(K::kStop)->IsHeld());
    w.Click(K::kRun);
    EXPECT_TRUE(w.dialog->Key(K::kRun)->IsHeld());
    EXPECT_FALSE(w.dialog->Key(K::kStop)->IsHeld());
    ASSERT_FALSE(w.k.spindle.empty());
    // The command of 6000 reaches the spindle as 60.0, with direction 1.
    EXPECT_EQ(w.k.spindle.back(), SpindleCall(1, 60.0, 60.0));
    w.Picture("teco7200ma_running");
    w.Click(K::kStop);
    // The motor current at 9.1 A: the overload text stays until RESET.
    w.k.keypad.Table(K::kCn).SetValue(8, 91);
    // The table was changed directly, past the window, so the check and the Refresh after it are
    // called by hand.
    EXPECT_FALSE(w.k.keypad.ValidateParams());
    w.dialog->Refresh();
    // DSPL must not clear the fault text.
    w.Click(K::kDspl);
    EXPECT_EQ(w.Display(), "Inverter overload");
    w.Picture("teco7200ma_fault");
    // The current goes back to 90, that is 9.0 A, before RESET, so the limit is no longer exceeded
    // when the fault is cleared.
    w.k.keypad.Table(K::kCn).SetValue(8, 90);
    w.Click(K::kReset);
    // RESET leaves the display blank at first; the frequency text returns only after timers have
    // run, hence the wait.
    EXPECT_EQ(w.Display(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Display() == "Freq.Cmd060.00Hz\nTECO"; }, 10000));
    // Id 2 is the close button, which hides the dialog without deleting it, so it can still be
    // asked.
    w.Click(2);
    EXPECT_FALSE(w.dialog->isVisible());
}

}  // namespace
