// The hose adjustment window: its arrows lengthen, shorten and bend the machine's hoses within
// their limits, and showing and hiding it switches the hoses' numbers.
#include "app/documents/gui/CoolWaterAdjustDlg.h"

#include "common/GlobalIni.h"
#include "models3d/machine/Lathe.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

TEST(CoolWaterAdjustDlg, ArrowsAdjustTheHosesAndHideClearsTheLabels) {
    const char* const keys[4][2] = {
        {"COOLANTPIPE", "Coolant hose "}, {"LENGADJUST", "Length"}, {"ANGLEADJUST", "Bend"}, {"LABELHIDE", "Hide"}};
    std::string saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = g_LangMain.GetValue("ADJUSTCOOLANTDLG", keys[i][0]);
        g_LangMain.SetValue("ADJUSTCOOLANTDLG", keys[i][0], keys[i][1], true);
    }
    CLathe machine;
    int labels = 0, redraws = 0;
    CCoolWaterAdjustDlg dialog(machine, labels, [&] { ++redraws; });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.findChild<QGroupBox*>("hose2")->title(), "Coolant hose 2");
    dialog.ShowAdjust();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(labels, 1);
    auto arrow = [&](int id, const char* side) {
        QToolButton* b = dialog.findChild<QToolButton*>(QString("updown%1%2").arg(id).arg(side));
        EXPECT_NE(b, nullptr);
        if (b) QTest::mouseClick(b, Qt::LeftButton);
    };
    for (int i = 0; i < 6; ++i) arrow(CCoolWaterAdjustDlg::IDC_LENGTH1, "plus");
    EXPECT_EQ(machine.m_hose1.m_straight1, 10);  // 6 and no more than 10
    arrow(CCoolWaterAdjustDlg::IDC_LENGTH2, "minus");
    EXPECT_EQ(machine.m_hose2.m_straight2, 2);
    arrow(CCoolWaterAdjustDlg::IDC_ANGLE2, "plus");
    EXPECT_EQ(machine.m_hose2.m_bend2, 0.5f);
    arrow(CCoolWaterAdjustDlg::IDC_ANGLE1, "minus");
    EXPECT_EQ(machine.m_hose1.m_bend1, -0.5f);
    EXPECT_GE(redraws, 10);
    const QString folder = QString(KT_BINARY_DIR) + "/pictures";
    QDir().mkpath(folder);
    dialog.grab().save(folder + "/coolant_adjust_dialog.png");
    QTest::mouseClick(dialog.findChild<QPushButton*>("hide"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(labels, 0);
    for (int i = 0; i < 4; ++i) g_LangMain.SetValue("ADJUSTCOOLANTDLG", keys[i][0], saved[i], true);
}

TEST(CoolWaterAdjustDlg, ALanguageSwitchReachingTheViewRetitlesTheWindow) {
    const std::string saved[2] = {g_LangMain.GetValue("ADJUSTCOOLANTDLG", "COOLANTPIPE"),
                                  g_LangMain.GetValue("ADJUSTCOOLANTDLG", "LABELHIDE")};
    g_LangMain.SetValue("ADJUSTCOOLANTDLG", "COOLANTPIPE", "Coolant hose ", true);
    g_LangMain.SetValue("ADJUSTCOOLANTDLG", "LABELHIDE", "Hide", true);
    CLathe machine;
    int labels = 0;
    QWidget view;
    auto* dialog = new CCoolWaterAdjustDlg(machine, labels, {}, &view);
    ASSERT_EQ(dialog->findChild<QPushButton*>("hide")->text(), "Hide");
    // The other language's texts are loaded, and the switch is told to the view the window belongs to.
    g_LangMain.SetValue("ADJUSTCOOLANTDLG", "COOLANTPIPE", kt::Utf8ToCp936("冷却液软管"), true);
    g_LangMain.SetValue("ADJUSTCOOLANTDLG", "LABELHIDE", kt::Utf8ToCp936("隐藏"), true);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&view, &change);
    EXPECT_EQ(dialog->findChild<QPushButton*>("hide")->text(), QString::fromUtf8("隐藏"));
    EXPECT_EQ(dialog->findChild<QGroupBox*>("hose1")->title(), QString::fromUtf8("冷却液软管1"));
    g_LangMain.SetValue("ADJUSTCOOLANTDLG", "COOLANTPIPE", saved[0], true);
    g_LangMain.SetValue("ADJUSTCOOLANTDLG", "LABELHIDE", saved[1], true);
}
