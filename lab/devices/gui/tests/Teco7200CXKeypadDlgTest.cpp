// The 7200CX's keypad window as the program makes it: hidden until the open command shows it at
// its point, keys clicked on it drive the display, the check timer turns the voltage into "ov".
#include "lab/devices/gui/Teco7200CXKeypadDlg.h"

#include "lab/devices/converters/Converter7200CX.h"
#include "lab/devices/converters/Teco7200CXLayout.h"
#include "lab/devices/gui/RotaryCtrl.h"
#include "ui/CLedCtrl.h"
#include "ui/CustomButtonST.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using K = CTeco7200CXKeypadMachine;

TEST(Teco7200CXKeypadDlg, OpensAtThePointAndShowsTheKeypad) {
    auto view = std::make_unique<QWidget>();
    QWidget* parent = view.get();
    CEDeviceSpeeconTECO7200CXDlg::Install([parent] { return parent; });
    CEDeviceConverter7200CX converter;
    converter.OpenPanel();
    ASSERT_TRUE(converter.GetKeypad());
    EXPECT_FALSE(converter.GetKeypad()->IsShown());
    ASSERT_TRUE(converter.ShowKeypadAt(120, 80));
    auto* dialog = parent->findChild<CEDeviceSpeeconTECO7200CXDlg*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(converter.GetKeypad()->IsShown());
    EXPECT_EQ(dialog->pos(), QPoint(120, 80));
    EXPECT_EQ(dialog->size(), QSize(teco7200cx_layout::kWidth, teco7200cx_layout::kHeight));

    for (int id : {7232, 7233, 7234, 7235, 7236, 7237, 7238, 7239, 7240, 7241, 7243, 7244, 7245, 7246, 2})
        EXPECT_TRUE(dialog->Key(id)) << id;
    EXPECT_EQ(dialog->Key(7236)->text(), "DSPL\nSTR");
    EXPECT_EQ(dialog->Knob()->size(), QSize(60, 60));
    EXPECT_EQ(dialog->Led()->GetText(), "  0.0");

    auto click = [&](int id) { QTest::mouseClick(dialog->Key(id), Qt::LeftButton); };
    click(K::kDsplStr);
    EXPECT_EQ(dialog->Led()->GetText(), " 60.0");
    EXPECT_TRUE(dialog->Led()->BlinkEnabled());
    click(K::kDsplStr);
    click(K::kDsplStr);
    EXPECT_EQ(dialog->Led()->GetText(), "220.0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->Led()->GetText() == "  ov"; }, 10000));
    click(K::kDsplStr);
    EXPECT_EQ(dialog->Led()->GetText(), "  ov");
    click(K::kStopReset);
    EXPECT_EQ(dialog->Led()->GetText(), "  0.0");

    click(2);
    EXPECT_FALSE(converter.GetKeypad()->IsShown());
    // The view closes first: the converter is left without a window, not with a dangling one.
    view.reset();
    EXPECT_FALSE(converter.GetKeypad()->IsShown());
    CEDeviceConverter7200CX::SetKeypadMaker(nullptr);
}

}  // namespace
