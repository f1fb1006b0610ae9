// The placement window: steps refused by the document leave the fields, OK stays open on a
// refused value, Cancel puts the blank back, and turning wraps the angle.
#include "app/documents/gui/MillingWorkpieceOffsetSettingDlg.h"

#include "common/GlobalIni.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Gives every test the same room to move: a 500 by 300 table and a 100 by 100 blank. The
// expectations below depend on these sizes: X 160 is accepted and 250 refused, Y -30 is accepted
// and 120 refused. Changing a size means checking those numbers again.
class PlacementDocument : public CMachiningDocument {
public:
    PlacementDocument() {
        m_machine.m_worktable.m_tableLength = 500;
        m_machine.m_worktable.m_tableWidth = 300;
        m_workpiece.m_xSize = 100, m_workpiece.m_ySize = 100;
    }
    void LoadRunProgram(int) override {}
};

class WorkpieceOffsetDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each text is stored as its own key, so an expected message can be compared with the key
        // name and doesn't depend on a language file.
        for (const char* key : {"XPLUSOVER", "XMINUSOVER", "YPLUSOVER", "YMINUSOVER"})
            g_LangMain.SetValue("WORKPIECE", key, key, true);
        g_LangMain.SetValue("APPMSG", "NOTNUMBER", "NOTNUMBER", true);
        g_OutputMessages.Clear();
    }
    // The language table and the message list are globals, so whatever one test leaves in them
    // would be seen by the next.
    void TearDown() override {
        g_LangMain.Reset();
        g_OutputMessages.Clear();
    }
    // Finds the button by an object name joined from the step id and the side. A failed ASSERT_NE
    // leaves only this helper, and the calling test runs on, so a missing button may be followed
    // by further failures there.
    void Click(CMillingWorkpieceOffsetSettingDlg& dialog, int id, const char* side) {
        auto* b = dialog.findChild<QToolButton*>(QString("updown%1%2").arg(id).arg(side));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    std::string Edit(CMillingWorkpieceOffsetSettingDlg& dialog, const char* name) {
        return dialog.findChild<QLineEdit*>(name)->text().toStdString();
    }
    PlacementDocument m_doc;
};

TEST_F(WorkpieceOffsetDlgTest, ARefusedStepLeavesTheFieldAndTheBlank) {
    ASSERT_EQ(m_doc.SetWorkpieceX(150), 1);
    CMillingWorkpieceOffsetSettingDlg dialog(m_doc, 150, 0, 0);
    // 150 + 100 = 250 is refused, so both the document and the field must still say 150.
    Click(dialog, CMillingWorkpieceOffsetSettingDlg::IDC_X100, "plus");
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceX, 150);
    EXPECT_EQ(Edit(dialog, "editX"), "150.000");
    ASSERT_GE(g_OutputMessages.Size(), 1u);
    // The next step counts from the unchanged 150 and reaches 160. Had the field or the dialog
    // kept the refused 250, this would show another value.
    Click(dialog, CMillingWorkpieceOffsetSettingDlg::IDC_X10, "plus");
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceX, 160);
    EXPECT_EQ(Edit(dialog, "editX"), "160.000");
    Click(dialog, CMillingWorkpieceOffsetSettingDlg::IDC_Y1, "minus");
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceY, -1);
}

TEST_F(WorkpieceOffsetDlgTest, FourQuarterTurnsComeBackToZero) {
    CMillingWorkpieceOffsetSettingDlg dialog(m_doc, 0, 0, 0);
    // Four turns add up to 360, which must be stored and shown as 0.
    for (int i = 0; i < 4; ++i) Click(dialog, CMillingWorkpieceOffsetSettingDlg::IDC_R90, "plus");
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceAngle, 0);
    EXPECT_EQ(Edit(dialog, "editAngle"), "0.000");
}

TEST_F(WorkpieceOffsetDlgTest, OkWithARefusedYAppliesAngleAndXAndStaysOpen) {
    CMillingWorkpieceOffsetSettingDlg dialog(m_doc, 0, 0, 0);
    dialog.show();
    dialog.findChild<QLineEdit*>("editX")->setText("20");
    // Only Y is out of range. Since the angle and X are applied before it, they stay applied when
    // Y is refused.
    dialog.findChild<QLineEdit*>("editY")->setText("120");
    dialog.findChild<QLineEdit*>("editAngle")->setText("15");
    QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
    // Visibility has to be tested as well as the result, because 0 is also the value of
    // QDialog::Rejected.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceAngle, 15);
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceX, 20);
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceY, 0);
    dialog.findChild<QLineEdit*>("editY")->setText("-30");
    QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceY, -30);
}

TEST_F(WorkpieceOffsetDlgTest, TextThatIsNoFiniteNumberIsRefusedBeforeAnythingMoves) {
    // X and the angle start away from zero, so a bad text that was read as 0 and applied would be
    // noticed.
    ASSERT_EQ(m_doc.SetWorkpieceX(10), 1);
    m_doc.SetWorkpieceRotation(5);
    kt::RecordingMessageBoxSink boxes;
    // Declared after the recorder, so it is destroyed first and never outlives the sink it points
    // to.
    kt::ScopedMessageBoxSink scope(&boxes);
    for (const char* field : {"editX", "editY", "editAngle"}) {
        // "nan" and "inf" are spellings that common number parsers accept, and "1e999" is well
        // formed but too large for a double. A check for digits or for a failed conversion alone
        // would not cover them all.
        for (const char* text : {"nan", "inf", "-inf", "1e999", "abc", ""}) {
            CMillingWorkpieceOffsetSettingDlg dialog(m_doc, 10, 0, 5);
            dialog.show();
            boxes.Clear();
            dialog.findChild<QLineEdit*>(field)->setText(text);
            QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible()) << field << " " << text;
            ASSERT_EQ(boxes.Shown().size(), 1u) << field << " " << text;
            EXPECT_EQ(boxes.Shown()[0].text, "NOTNUMBER");
            EXPECT_DOUBLE_EQ(m_doc.m_dPlaceX, 10) << field << " " << text;
            EXPECT_DOUBLE_EQ(m_doc.m_dPlaceY, 0) << field << " " << text;
            EXPECT_DOUBLE_EQ(m_doc.m_dPlaceAngle, 5) << field << " " << text;
            dialog.hide();
        }
    }
}

TEST_F(WorkpieceOffsetDlgTest, CancelPutsTheBlankBack) {
    ASSERT_EQ(m_doc.SetWorkpieceX(-40), 1);
    ASSERT_EQ(m_doc.SetWorkpieceY(25), 1);
    m_doc.SetWorkpieceRotation(30);
    CMillingWorkpieceOffsetSettingDlg dialog(m_doc, -40, 25, 30);
    // Steps act on the document at once: X goes from -40 to 60, Y from 25 to 15 and the angle from
    // 30 to 40. Cancel therefore has to undo real changes and not merely close the window.
    Click(dialog, CMillingWorkpieceOffsetSettingDlg::IDC_X100, "plus");
    Click(dialog, CMillingWorkpieceOffsetSettingDlg::IDC_Y10, "minus");
    Click(dialog, CMillingWorkpieceOffsetSettingDlg::IDC_R10, "plus");
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceX, 60);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceX, -40);
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceY, 25);
    EXPECT_DOUBLE_EQ(m_doc.m_dPlaceAngle, 30);
}

}  // namespace
