// The controls painted on the display: pixel probes where a fault would show (square, cross,
// circle and dot, the selection field's button, the position marks, the caret, the scrolled part
// of a line, the editor's bands), and one picture of all of them for a person to look at.
#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SCheckBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SRadio.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENSEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIMENSScrollBar.h"
#include "controllers/sinumerik802s/controls/tests/EditorFixture.h"
#include "platform/Codepage.h"
#include "ui/tests/PaintCounter.h"
#include "ui/tests/RenderProbe.h"

#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kGrey(200, 200, 200);
const QColor kBand(109, 205, 109), kDarkButton(60, 60, 60), kTeal(0, 165, 165);

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The pixel geometry below is that of an 8 x 16 OEM font.
class ControlPaint : public ::testing::Test {
protected:
    void SetUp() override {
        const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
        ASSERT_EQ(m.charWidth, 8) << "the OEM fixed font (Terminus) is not installed";
        ASSERT_EQ(m.lineHeight, 16);
    }
};

TEST_F(ControlPaint, CheckBoxSquareCrossFocusAndLabel) {
    CSIEMENS802SCheckBox box;
    box.SetWindowPosSize(0, 0, 80, 16);
    box.SetBkColor(0xC8C8C8);
    box.SetWindowText("SKP");
    QImage plain = probe::Shot(box);
    EXPECT_EQ(At(plain, 1, 1), kWhite);  // the square's fill from (1, 1) to (15, 15)
    EXPECT_EQ(At(plain, 15, 15), kWhite);
    EXPECT_EQ(At(plain, 0, 8), kGrey);
    EXPECT_EQ(At(plain, 16, 8), kGrey);
    EXPECT_EQ(At(plain, 2, 8), kBlack);  // outline (2, 2)-(13, 13)
    EXPECT_EQ(At(plain, 13, 8), kBlack);
    EXPECT_EQ(At(plain, 8, 2), kBlack);
    EXPECT_EQ(At(plain, 14, 8), kWhite);
    EXPECT_EQ(At(plain, 7, 7), kWhite);  // no cross yet

    box.SetCheck(1);
    box.ShowFocus();
    QImage checked = probe::Shot(box);
    for (QPoint p : {QPoint(3, 3), QPoint(7, 7), QPoint(12, 12), QPoint(12, 3), QPoint(3, 12)})
        EXPECT_EQ(At(checked, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    EXPECT_EQ(At(checked, 5, 7), kWhite);
    for (QPoint p : {QPoint(0, 8), QPoint(79, 8), QPoint(40, 0), QPoint(40, 15)})
        EXPECT_EQ(At(checked, p.x(), p.y()), kBlack) << p.x() << "," << p.y();  // the focus frame
    // The label starts at x = 19.
    EXPECT_EQ(probe::Count(checked, QRect(16, 1, 3, 14), kBlack, 60), 0);
    EXPECT_GT(probe::Count(checked, QRect(19, 1, 40, 14), kBlack, 60), 10);
}

TEST_F(ControlPaint, SettingTheSameCheckTwiceRepaintsOnce) {
    CSIEMENS802SCheckBox box;
    box.SetWindowPosSize(0, 0, 80, 16);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    PaintCounter counter;
    box.installEventFilter(&counter);
    box.SetCheck(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints == 1; }, 10000));
    box.SetCheck(1);
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 1);

    CSIEMENS802SRadio radio;
    radio.SetWindowPosSize(0, 0, 80, 16);
    radio.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&radio));
    PaintCounter radioCounter;
    radio.installEventFilter(&radioCounter);
    radio.SetCheck(0);  // already 0
    QTest::qWait(50);
    EXPECT_EQ(radioCounter.paints, 0);
}

TEST_F(ControlPaint, RadioCircleDotAndFocus) {
    CSIEMENS802SRadio radio;
    radio.SetWindowPosSize(0, 0, 80, 16);
    radio.SetWindowText("G90");
    QImage plain = probe::Shot(radio);
    // The circle of (1, 1)-(14, 14): its outermost pixels at 1 and 13.
    for (QPoint p : {QPoint(1, 7), QPoint(13, 7), QPoint(7, 1), QPoint(7, 13)})
        EXPECT_EQ(At(plain, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    EXPECT_EQ(At(plain, 0, 7), kWhite);
    EXPECT_EQ(At(plain, 14, 7), kWhite);
    EXPECT_EQ(At(plain, 7, 7), kWhite);

    radio.SetCheck(1);
    radio.ShowFocus();
    QImage chosen = probe::Shot(radio);
    // The dot of (4, 4)-(10, 10) and the frame, both at once.
    QRect dot;
    for (int y = 2; y < 13; ++y)
        for (int x = 2; x < 13; ++x)
            if (At(chosen, x, y) != At(plain, x, y)) dot |= QRect(x, y, 1, 1);
    EXPECT_EQ(dot, QRect(4, 4, 6, 6));
    EXPECT_EQ(At(chosen, 7, 7), kBlack);
    EXPECT_EQ(At(chosen, 0, 7), kBlack);
    EXPECT_EQ(At(chosen, 79, 7), kBlack);
    EXPECT_EQ(probe::Count(chosen, QRect(15, 1, 4, 14), kBlack, 60), 0);
    EXPECT_GT(probe::Count(chosen, QRect(19, 1, 40, 14), kBlack, 60), 10);
}

TEST_F(ControlPaint, SelectionFieldButtonAndEmptyList) {
    CSIEMENS802SComboBox combo;
    combo.SetWindowPosSize(0, 0, 100, 16);
    combo.Deactivate();
    combo.AddString("G54");
    QImage image = probe::Shot(combo);
    EXPECT_EQ(At(image, 87, 8), kTeal);
    EXPECT_EQ(At(image, 88, 8), kDarkButton);  // x 88..99 dark grey
    EXPECT_EQ(At(image, 99, 8), kDarkButton);
    const QRect letter = probe::Extent(image, QRect(88, 0, 12, 16), kBlack, 20);
    ASSERT_FALSE(letter.isNull());
    EXPECT_GE(letter.left(), 91);  // "U" at x 91
    EXPECT_LE(letter.right(), 98);
    EXPECT_EQ(combo.GetText(), "G54");

    combo.Activate();
    EXPECT_EQ(At(probe::Shot(combo), 60, 8), QColor(122, 122, 122));

    combo.ResetContent();
    QImage empty = probe::Shot(combo);
    EXPECT_EQ(At(empty, 95, 8), QColor(122, 122, 122));  // no button without an entry
    EXPECT_EQ(combo.GetText(), "");
}

TEST_F(ControlPaint, PositionMarksAtBothEnds) {
    CSIMENSScrollBar bar;
    bar.SetWindowPosSize(0, 0, 14, 100);
    bar.SetBkColor(0xFFFFFF);
    QImage top = probe::Shot(bar);
    EXPECT_EQ(probe::Extent(top, QRect(0, 0, 14, 100), kBlack, 10), QRect(3, 2, 9, 12));
    EXPECT_EQ(At(top, 7, 2), kBlack);  // apexes
    EXPECT_EQ(At(top, 6, 2), kWhite);
    EXPECT_EQ(At(top, 7, 13), kBlack);
    EXPECT_EQ(probe::Count(top, QRect(0, 7, 14, 2), kBlack, 10), 0);  // the two empty middle rows

    bar.SetPos(10);
    EXPECT_EQ(probe::Extent(probe::Shot(bar), QRect(0, 0, 14, 100), kBlack, 10), QRect(3, 86, 9, 12));
    bar.SetRange(3, 3);
    EXPECT_EQ(probe::Count(probe::Shot(bar), QRect(0, 0, 14, 100), kBlack, 10), 0);
}

TEST_F(ControlPaint, InputLineCaretAndScrolledPart) {
    auto shot = [](const char* text, int cursor) {
        CSIEMENS802SEdit line;
        line.SetWindowPosSize(0, 0, 70, 18);
        line.SetText(text);
        line.m_nCursor = cursor;
        return probe::Shot(line);
    };
    QImage inside = shot("123456789", 3);
    EXPECT_EQ(At(inside, 26, 8), kBlack);  // caret after three columns
    EXPECT_EQ(probe::Count(inside, QRect(0, 0, 70, 18), kBlack, 10), 12);  // rows 2..13, nothing else black
    // Past the right edge the line shows the eight characters that end at the cursor.
    QImage scrolled = shot("123456789", 9);
    EXPECT_EQ(scrolled, shot("23456789", 8));
    EXPECT_NE(scrolled, shot("123456789", 8));

    CSIEMENS802SEdit idle;
    idle.SetWindowPosSize(0, 0, 70, 18);
    idle.SetColors(0xC0C0C0, 0x008000);
    idle.SetText("12.500");
    idle.Deactivate();
    QImage plain = probe::Shot(idle);
    EXPECT_EQ(idle.GetText(), "12.500");  // shown through the static base
    EXPECT_EQ(At(plain, 66, 2), QColor(192, 192, 192));
    EXPECT_EQ(probe::Count(plain, QRect(0, 0, 70, 18), kBlack, 10), 0);
}

TEST_F(ControlPaint, ParameterFieldTypingCaret) {
    CSIEMENSEdit field;
    field.SetWindowPosSize(0, 0, 60, 18);
    field.SetColors(0xFFFFFF, 0x800000);  // white on navy
    field.m_strText = "0.000";
    QImage active = probe::Shot(field);
    EXPECT_EQ(probe::Count(active, QRect(0, 0, 60, 18), kBlack, 10), 0);  // no caret before typing
    EXPECT_GT(probe::Count(active, QRect(0, 0, 60, 18), kWhite, 60), 20);
    field.TypeChar('5');
    QImage typing = probe::Shot(field);
    // After one column, rows 2..12.
    EXPECT_EQ(probe::Extent(typing, QRect(0, 0, 60, 18), kBlack, 10), QRect(9, 2, 1, 11));
}

TEST_F(ControlPaint, EditorBandsAndCaret) {
    editortest::Editor e;  // only for its buffer
    CSIEMENS802SPrgRichEdit edit(nullptr, e.buffer.get());
    edit.SetWindowPosSize(0, 0, 300, 144);
    edit.m_nCursorLine = 2;
    edit.m_nCursorColumn = 4;  // "N30 |G00 X100 Z50"
    QImage image = probe::Shot(edit);
    EXPECT_EQ(At(image, 250, 40), kBand);  // row 2: y 33..47
    EXPECT_EQ(At(image, 250, 32), kWhite);
    EXPECT_EQ(At(image, 250, 20), kWhite);
    // The caret after four columns, over the whole band; the blank before it has no ink.
    EXPECT_EQ(probe::Extent(image, QRect(26, 30, 9, 20), kBlack, 10), QRect(34, 33, 1, 15));

    // 3:2 to 6:1 marked.
    edit.m_nCursorLine = 3;
    edit.m_nCursorColumn = 2;
    edit.m_bMark = 1;
    edit.m_nAnchorLine = 3;
    edit.m_nAnchorColumn = 2;
    for (int i = 0; i < 3; ++i) edit.LineDown(0);
    edit.CursorLeft();
    QImage marked = probe::Shot(edit);
    // The top row of each band, above the characters' ink.
    EXPECT_EQ(At(marked, 12, 49), kWhite);  // line 3 before column 2
    EXPECT_EQ(At(marked, 17, 49), kBand);
    EXPECT_EQ(At(marked, 95, 49), kBand);   // to the end of line 3 (12 columns)
    EXPECT_EQ(At(marked, 97, 49), kWhite);
    EXPECT_EQ(At(marked, 4, 65), kBand);    // line 4 whole
    EXPECT_EQ(At(marked, 4, 97), kBand);    // line 6 up to column 1
    EXPECT_EQ(At(marked, 12, 97), kWhite);
    EXPECT_EQ(At(marked, 200, 65), kWhite);  // no band beyond the marked text
}

TEST_F(ControlPaint, EditorScrolledSidewaysShowsTheColumnsBeforeTheCursor) {
    auto shot = [](const std::string& line, int column) {
        editortest::Editor e(line + "\nN2");
        CSIEMENS802SPrgRichEdit edit(nullptr, e.buffer.get());
        edit.SetWindowPosSize(0, 0, 164, 144);  // 20 columns
        edit.m_nCursorColumn = column;
        return probe::Shot(edit).copy(0, 0, 80, 144);  // the first ten columns, left of both carets
    };
    const std::string ones(30, '1'), eights(30, '8');
    EXPECT_EQ(shot(ones + eights, 50), shot(eights + eights, 10));  // columns 30..49
    EXPECT_NE(shot(ones + eights, 50), shot(ones + eights, 10));
}

TEST_F(ControlPaint, EditorTakesListParametersFromTheFormsSelectionFields) {
    editortest::Editor e("M30");
    CSIEMENS802SPrgRichEdit edit(nullptr, e.buffer.get());
    CSIEMENS802SComboBox direction;
    direction.AddString("M3");
    direction.AddString("M4");
    direction.SetCurSel(1);
    std::array<const CSIEMENS802SComboBox*, sinumerik::kCycle802DRows> form{};
    form[5] = &direction;  // SDIR, the sixth row of the form
    std::array<double, sinumerik::kCycle802DRows> values;
    values.fill(2e9);
    for (int i = 0; i < 5; ++i) values[size_t(i)] = i + 1;
    edit.InsertCycleCall802D(87, values, form);
    EXPECT_EQ(e.buffer->GetText(), "CYCLE87 (1, 2, 3, 4,\n    5, M4)\nM30");
    edit.ResetCursor();
    form[5] = nullptr;  // a field the form does not have gives an empty parameter
    edit.InsertCycleCall802D(88, values, form);
    EXPECT_EQ(e.Line(0), "CYCLE88 (1, 2, 3, 4,");
    EXPECT_EQ(e.Line(1), "    5,  , )");
}

}  // namespace
