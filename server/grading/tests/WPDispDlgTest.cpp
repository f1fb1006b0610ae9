// The workpiece display: its texts by kind, the fields and their ranges, the report layout.
#include "server/grading/gui/WPDispDlg.h"

#include "platform/MessageBox.h"
#include "server/core/ServerGlobals.h"
#include "server/core/tests/ServerFixture.h"
#include "server/grading/WPBaseInfor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Checks how a workpiece record becomes text and field values in the display, and how accept()
// turns the fields back into the dialog's members or refuses them with a message. A dialog is used
// in a fixed order: SetWorkpiece, SetMode where the layout matters, OnInitDialog to fill the
// controls, then accept(). Controls are reached by their numeric ids, and the record filled in
// SetUp supplies the starting values that the expectations are worked out from.
class WPDispDlgTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        g_LangIni.Reset();
        for (const char* key : {"Turning", "Milling", "Length", "Width", "Height", "Diameter"})
            g_LangIni.SetValue("ExamLibMSG", key, std::string(key) + ":");
        // Both conversions are floating-point, so the item count has to be passed as a double too:
        // 100 and 7 give "Full mark: 100.0  Items: 7".
        g_LangIni.SetValue("CWPDispDlg", "m_fullscale", "Full mark: %.1f  Items: %.0f");
        g_LangIni.SetValue("CWPDispDlg", "MSG_RANGE", "Enter a number from %g to %g.");
        m_previous = kt::SetMessageBoxSink(&m_boxes);
        m_wp.m_nKind = 0;
        m_wp.m_dLength = 100;
        m_wp.m_dWidth = 60;
        m_wp.m_dHeight = 30;
        m_wp.m_dFullScore = 100;
        m_wp.m_dScore = 80;
        m_wp.m_nCount1 = 4;
        m_wp.m_nCount2 = 7;
        // Cut amounts are stored as fractions and shown as percentages: 0.125 becomes 12.5 in
        // field 1136 and 0.5 becomes 50 in field 1003.
        m_wp.m_dOverCutArea = 0.125;
        m_wp.m_dUnderCutVolume = 0.5;
        m_wp.m_bGraded = 1;
        m_wp.m_sRemark = "CNC: KTMAC";
        m_wp.m_strRemark = "One-point:(1.0,2.0):0.5\r\n";
    }
    void TearDown() override {
        kt::SetMessageBoxSink(m_previous);
        ServerFixture::TearDown();
    }
    QLineEdit* Edit(CWPDispDlg& dlg, int id) { return qobject_cast<QLineEdit*>(dlg.Control(id)); }

    CWPBaseInfor m_wp;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
};

TEST_F(WPDispDlgTest, TheInfoTextGivesTheKindAndSizes) {
    CWPBaseInfor turned;
    turned.m_nKind = 1;
    turned.m_dLength = 80;
    turned.m_dTurnA = 30;
    CWPBaseInfor other;
    other.m_nKind = 2;
    // Each number is right-aligned in nine characters after the colon, with three decimals. A kind
    // that is neither milling (0) nor turning (1) gives an empty text.
    EXPECT_EQ(CWPDispDlg::InfoText(m_wp), "Milling:\nLength:  100.000\nWidth:   60.000\nHeight:   30.000");
    EXPECT_EQ(CWPDispDlg::InfoText(turned), "Turning:\nLength:   80.000\nDiameter:   30.000");
    EXPECT_EQ(CWPDispDlg::InfoText(other), "");
}

TEST_F(WPDispDlgTest, OkTakesTheFieldsWithinTheirRanges) {
    CWPDispDlg dlg;
    dlg.SetWorkpiece(&m_wp);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_sScoreCaption, "Full mark: 100.0  Items: 7");
    EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(1140))->text().toStdString(), dlg.m_sScoreCaption);
    EXPECT_EQ(Edit(dlg, 1136)->text(), "12.5");
    EXPECT_EQ(Edit(dlg, 1003)->text(), "50");
    EXPECT_EQ(Edit(dlg, 1135)->text(), "4");
    // The score is limited to 0 to 200 and not to the full mark of 100, so 200 passes and 250 does
    // not. The percentage 100 passes and 100.5 does not.
    const struct {
        int id;
        const char* text;
        bool accepted;
    } cases[] = {
        {3005, "250", false}, {3005, "-1", false}, {3005, "x", false}, {1135, "201", false},
        {1136, "100.5", false}, {1001, "100", true}, {3005, "200", true}, {3005, "87.5", true},
    };
    for (const auto& c : cases) {
        m_boxes.Clear();
        // Clears the Accepted left by an earlier case, which would otherwise hide a refusal.
        dlg.setResult(0);
        Edit(dlg, c.id)->setText(c.text);
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.id << " " << c.text;
        EXPECT_EQ(m_boxes.Shown().size(), c.accepted ? 0u : 1u) << c.id << " " << c.text;
        // accept() checks the other fields as well, so a refused text has to be put back to a
        // valid one or the following cases would fail because of it.
        if (!c.accepted) Edit(dlg, c.id)->setText(c.id == 3005 ? "80" : c.id == 1135 ? "4" : "12.5");
    }
    EXPECT_EQ(dlg.m_dScore, 87.5);
    EXPECT_EQ(dlg.m_dOverVolume, 100);
    EXPECT_EQ(dlg.m_dCount1, 4);
}

TEST_F(WPDispDlgTest, ReportModeShowsTheReportAndStillTakesTheHiddenPercentages) {
    for (int mode : {0, 1}) {
        CWPDispDlg dlg;
        dlg.SetWorkpiece(&m_wp);
        dlg.SetMode(mode);
        dlg.OnInitDialog();
        // The dialog is never shown, so isVisible would be false for every control; isVisibleTo
        // tells what would appear if it were.
        EXPECT_EQ(dlg.Control(1136)->isVisibleTo(&dlg), mode == 0) << mode;
        EXPECT_EQ(dlg.Control(1299)->isVisibleTo(&dlg), mode == 0) << mode;
        EXPECT_EQ(dlg.Control(1000)->isVisibleTo(&dlg), mode == 1) << mode;
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << mode;
        EXPECT_EQ(dlg.m_dOverArea, 12.5) << mode;
        EXPECT_EQ(dlg.m_dUnderVolume, 50) << mode;
    }
}

TEST_F(WPDispDlgTest, ValuesOfTheFileBeyondTheRangesDoNotBlockOk) {
    // A turned part barely cut from a blank far thicker than the standard: 300 % material left.
    m_wp.m_dUnderCutVolume = 3;
    for (int mode : {0, 1}) {
        CWPDispDlg dlg;
        dlg.SetWorkpiece(&m_wp);
        dlg.SetMode(mode);
        dlg.OnInitDialog();
        m_boxes.Clear();
        // Changing the check box shows that OK still takes an edit while the out-of-range 300
        // stays in its field.
        qobject_cast<QCheckBox*>(dlg.Control(1141))->setChecked(false);
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << mode;
        EXPECT_TRUE(m_boxes.Shown().empty()) << mode;
        EXPECT_EQ(dlg.m_dUnderVolume, 300) << mode;
        EXPECT_EQ(dlg.m_bGraded, 0) << mode;
    }
    CWPDispDlg dlg;
    dlg.SetWorkpiece(&m_wp);
    dlg.OnInitDialog();
    // The same field passed with 300 when that came from the record, so the range applies to a
    // text that was changed and not to one left as loaded.
    Edit(dlg, 1003)->setText("250");
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted) << "a typed value keeps its range";
}

}  // namespace
