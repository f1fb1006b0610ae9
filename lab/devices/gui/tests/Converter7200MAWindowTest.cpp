// The 7200MA's keypad window as the program makes it: hidden at placement, shown at the point of
// the open command, keys clicked on it run the converter, and the view may go before the
// converter.
#include "lab/devices/gui/Teco7200MAKeypadDlg.h"

#include "lab/devices/converters/tests/CabinetConverterLab.h"
#include "ui/CustomButtonST.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using K = CTeco7200MAKeypadMachine;

TEST(Converter7200MAWindow, OpensAtThePointAndRunsTheConverter) {
    auto view = std::make_unique<QWidget>();
    QWidget* parent = view.get();
    CEDeviceSpeeconTECO7200MADlg::Install([parent] { return parent; });
    {
        CabinetLab lab;
        auto* d = lab.Teco();
        ASSERT_TRUE(d && d->GetWindow());
        EXPECT_FALSE(d->GetWindow()->IsShown());
        lab.Update(0);
        ASSERT_TRUE(d->ShowKeypadAt(120, 80));
        auto* dialog = parent->findChild<CEDeviceSpeeconTECO7200MADlg*>();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(d->GetWindow()->IsShown());
        EXPECT_EQ(dialog->pos(), QPoint(120, 80));
        TypeTecoFrequency(*d->GetKeypad(), 5000);
        d->GetKeypad()->OnTimer(K::kAcceptTimer);
        QTest::mouseClick(dialog->Key(K::kRun), Qt::LeftButton);
        lab.Update(0);
        EXPECT_EQ(d->IsRunning(), 1);
        EXPECT_EQ(lab.Spindle(), std::make_tuple(1, 50.0, 60.0));
        // The view closes first: the converter is left without a window, not with a dangling one.
        view.reset();
        EXPECT_FALSE(d->GetWindow()->IsShown());
        lab.Update(0);
    }
    CEDeviceConverter7200MA::SetWindowMaker(nullptr);
}

}  // namespace
