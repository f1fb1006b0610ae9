// The D700 panel's window over its key machine: the skin and its outline, the keys clicked as a
// user clicks them, the display, lamps and held keys; a picture of it for a look.
#include "lab/devices/gui/D700PanelDlg.h"

#include "common/AppGlobals.h"
#include "lab/devices/converters/tests/D700PanelTestSupport.h"
#include "platform/Codepage.h"
#include "ui/ColorStaticST.h"
#include "ui/CustomButtonST.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using M = CD700PanelMachine;

struct PanelWindow {
    PanelWindow() {
        SetAppDirectory(KT_DIST_DIR "/bin");
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_main.ini");
        g_LangMain.ReadFile();
        dialog = std::make_unique<CEDeviceSpeeconMitsubishiD700Dlg>(machine.panel, nullptr);
        CD700PanelMachine::Hooks hooks;
        CEDeviceSpeeconMitsubishiD700Dlg* window = dialog.get();
        hooks.startTimer = [window](int id, int ms) { window->StartTimer(id, ms); };
        hooks.stopTimer = [window](int id) { window->StopTimer(id); };
        hooks.spindle = [this](int d, double s, double v) { machine.spindle.emplace_back(d, s, v); };
        machine.panel.SetHooks(hooks);
        machine.panel.SetPower(1);
        dialog->Refresh();
        dialog->ShowAt(40, 40);
    }
    ~PanelWindow() {
        dialog.reset();
        SetAppDirectory("");
    }
    void Click(int id) { QTest::mouseClick(dialog->Key(id), Qt::LeftButton); }
    std::string Display() const { return kt::Cp936ToUtf8(dialog->Display()->GetText()); }

    D700Panel machine{false};
    std::unique_ptr<CEDeviceSpeeconMitsubishiD700Dlg> dialog;
};

TEST(D700PanelDlg, SkinOutlineAndControlsFromTheTemplate) {
    PanelWindow w;
    ASSERT_FALSE(w.dialog->Skin().isNull());
    EXPECT_EQ(w.dialog->size(), w.dialog->Skin().size());
    // White around the keypad is cut away; the keys and the display lie inside the outline.
    EXPECT_FALSE(w.dialog->Outline().contains(QPoint(2, w.dialog->height() - 3)));
    for (int id : {7251, 7252, 7253, 7254, 7255, 7256, 7257, 7258, 7259, 7261, 2}) {
        ASSERT_TRUE(w.dialog->Key(id)) << id;
        EXPECT_TRUE(w.dialog->Outline().contains(w.dialog->Key(id)->geometry().center())) << id;
        EXPECT_TRUE(w.dialog->Key(id)->HasBitmap(0)) << id;
    }
    EXPECT_TRUE(w.dialog->Outline().contains(w.dialog->Display()->geometry().center()));
    EXPECT_EQ(w.Display(), "频率指令000.00Hz\n东元电机");
}

TEST(D700PanelDlg, KeysClickedSetTheFrequencyAndRun) {
    PanelWindow w;
    for (int id : {M::kReset, M::kReset, M::kUp, M::kEditEnter}) w.Click(id);
    EXPECT_EQ(w.Display(), "\n输入接受");
    EXPECT_EQ(w.machine.panel.GetFrequencyCommand(), 100);
    // The message goes after its time, by the window's own timer (the blink may draw over it first).
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.machine.panel.IsTimerRunning(M::kMessageTimer); }, 10000));
    EXPECT_EQ(w.Display().substr(0, 14), "频率指令00");
    EXPECT_TRUE(w.dialog->IsLampLit(0));
    EXPECT_TRUE(w.dialog->IsLampLit(1));
    EXPECT_TRUE(w.dialog->Key(M::kStop)->IsHeld());
    w.Click(M::kRun);
    EXPECT_TRUE(w.dialog->Key(M::kRun)->IsHeld());
    EXPECT_FALSE(w.dialog->Key(M::kStop)->IsHeld());
    ASSERT_FALSE(w.machine.spindle.empty());
    EXPECT_EQ(w.machine.spindle.back(), SpindleCall(2, 1.0, 60.0));
    w.Click(M::kFwdRev);
    EXPECT_TRUE(w.dialog->IsLampLit(2));
    EXPECT_FALSE(w.dialog->IsLampLit(1));
    const QString folder = QString::fromStdString(std::string(KT_BINARY_DIR) + "/pictures");
    QDir().mkpath(folder);
    w.dialog->grab().save(folder + "/d700_panel.png");
    w.Click(2);
    EXPECT_FALSE(w.dialog->isVisible());
}

}  // namespace
