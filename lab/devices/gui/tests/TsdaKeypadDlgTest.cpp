// The TSDA keypad window over its key machine: the skin, the keys clicked as a user clicks them
// reaching the display, the close button; a picture of it for a look.
#include "lab/devices/gui/TsdaKeypadDlg.h"

#include "common/AppGlobals.h"
#include "lab/devices/axes/TecoTsdaKeypad.h"
#include "lab/devices/params/PnParam.h"
#include "ui/CLedCtrl.h"
#include "ui/CustomButtonST.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using K = CTecoTsdaKeypad;

TEST(TsdaKeypadDlg, KeysReachTheDisplay) {
    SetAppDirectory(KT_DIST_DIR "/bin");
    CPnParam table;
    CTecoTsdaKeypad keypad;
    keypad.SetParamTable(&table);
    keypad.SetServoOn(1);
    auto dialog = std::make_unique<CEDeviceDriverTECOTSDADlg>(keypad, nullptr);
    dialog->ShowAt(40, 40);
    EXPECT_FALSE(dialog->Skin().isNull());
    EXPECT_EQ(dialog->size(), dialog->Skin().size());
    EXPECT_EQ(dialog->Led()->GetText(), "    0");
    QTest::mouseClick(dialog->Key(K::kKeyM), Qt::LeftButton);
    EXPECT_EQ(dialog->Led()->GetText(), "Fn000");
    EXPECT_TRUE(dialog->Led()->BlinkEnabled());
    QTest::mouseClick(dialog->Key(K::kKeyU), Qt::LeftButton);
    QTest::mouseClick(dialog->Key(K::kKeyU), Qt::LeftButton);
    EXPECT_EQ(dialog->Led()->GetText(), "Fn002");
    // S held past the long press, ticked by the window's own timer.
    QTest::mousePress(dialog->Key(K::kKeyS), Qt::LeftButton);
    EXPECT_FALSE(keypad.LongPressed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return keypad.LongPressed(); }, K::kLongPressMs + 10000));
    QTest::mouseRelease(dialog->Key(K::kKeyS), Qt::LeftButton);
    EXPECT_EQ(keypad.Mode(), 4);
    EXPECT_EQ(dialog->Led()->GetText(), "Jog--");
    QTest::mousePress(dialog->Key(K::kKeyU), Qt::LeftButton);
    EXPECT_EQ(keypad.GetJogDirection(), 1);
    QTest::mouseRelease(dialog->Key(K::kKeyU), Qt::LeftButton);
    EXPECT_EQ(keypad.GetJogDirection(), 0);
    const QString folder = QString::fromStdString(std::string(KT_BINARY_DIR) + "/pictures");
    QDir().mkpath(folder);
    dialog->grab().save(folder + "/tsda_keypad.png");
    QTest::mouseClick(dialog->Key(4), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    SetAppDirectory("");
}

}  // namespace
