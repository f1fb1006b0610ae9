// The travel window: markers placed along each slider from the limits, positions truncated onto the
// sliders, the texts of the three rows (the Z row names its own minus limit).
#include "common/GlobalIni.h"
#include "lab/view/gui/TravelDlg.h"
#include "platform/Codepage.h"

#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

#include <string>

namespace {

// The x is 40 + 300 * (v - minimum) / (maximum - minimum), cut to a whole pixel: for 20 that is 40
// + 300 * 870 / 920 = 323.7, so 323 and not 324. The limits themselves land on 40 and 340. Equal
// limits would divide by zero, so they must give the left end, 40.
TEST(TravelDlg, MarkersStandAlongTheSlider) {
    struct Case { double v; int x; } cases[] = {{-800, 56}, {0, 317}, {20, 323}, {-850, 40}, {70, 340}};
    for (const auto& c : cases) EXPECT_EQ(CTravelDlg::MarkerX(300, c.v, -850, 70), c.x) << c.v;
    EXPECT_EQ(CTravelDlg::MarkerX(300, 5, 10, 10), 40) << "an empty range";
}

// The language file is read before the window opens because the Z row's text is compared with an
// entry from it. Truncation goes toward zero, so -123.9 gives -123 and -0.5 gives 0, where
// rounding down would give -124 and -1. A second opening on the same parent must return the window
// already there.
TEST(TravelDlg, ShowsTheLabLimitsAndTruncatedPositions) {
    g_LangMain.Reset();
    g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_main.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    QWidget view;
    CTravelDlg* dialog = CTravelDlg::OpenForLab(&view);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Slider(0)->minimum(), -850);
    EXPECT_EQ(dialog->Slider(2)->minimum(), -560);
    EXPECT_EQ(dialog->Slider(1)->maximum(), 70);
    EXPECT_EQ(dialog->Marker(0, 0)->x(), 56);
    EXPECT_EQ(dialog->Marker(0, 1)->x(), 317);
    EXPECT_EQ(dialog->Marker(0, 2)->x(), 323);
    EXPECT_EQ(dialog->Marker(1, 0)->y(), 165);
    EXPECT_EQ(dialog->LimitRow(2)->y(), 290);
    dialog->SetPositions(-123.9, 12.7, -0.5);
    EXPECT_EQ(dialog->Slider(0)->value(), -123);
    EXPECT_EQ(dialog->Slider(1)->value(), 12);
    EXPECT_EQ(dialog->Slider(2)->value(), 0);
    const QString z = dialog->LimitRow(2)->text();
    EXPECT_TRUE(z.startsWith(kt::FromCp936(g_LangMain.GetValueNoMark("FAULTINFO", "LABELZMINUSLIMIT")))) << z.toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("Z-") + QString(149, ' ') + QStringLiteral("Z0   Z+"))) << z.toStdString();
    EXPECT_TRUE(z.endsWith(QStringLiteral("limit") + QString(10, ' ')));
    EXPECT_EQ(CTravelDlg::OpenForLab(&view), dialog);
}

}  // namespace
