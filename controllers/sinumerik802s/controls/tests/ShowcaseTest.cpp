// All controls in their states on one dialog-like window, Latin and Chinese texts, written as a
// picture into the build tree (sinumerik_controls.png) for a person to look at. The probes check
// that the Chinese texts are drawn at all.
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SCheckBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SRadio.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENSEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIMENSScrollBar.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"
#include "ui/tests/RenderProbe.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const kSample =
    "%_N_DEMO_MPF\n"
    ";$PATH=/_N_MPF_DIR\n"
    "N10 G90 G54 ;粗车外圆\n"
    "N20 T1 D1 M03 S800\n"
    "N30 G00 X100 Z50\n"
    "N40 G01 X20 F0.2\n"
    "N50 Z-30 ;精车\n"
    "N60 G00 X100\n"
    "N70 M05\n"
    "N80 M30";

// The source texts are UTF-8, while the buffer and the controls are given code page 936, where a
// Chinese character takes two bytes and so two columns.
std::string Cp(const char* utf8) { return kt::Utf8ToCp936(utf8); }

TEST(Showcase, ControlsInTheirStates) {
    QWidget window;
    window.setFixedSize(660, 360);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    window.setPalette(palette);
    window.setFont(kt::MappedFont("宋体", 13));

    // Both editors below get a pointer to this one buffer. It is declared before them and
    // therefore destroyed after them, as is the window they are given.
    CLumoCFLBuffer buffer;
    buffer.SetText(Cp(kSample));
    CSIEMENS802SPrgRichEdit editor(&window, &buffer);
    editor.SetWindowPosSize(10, 10, 300, 144);
    editor.m_nCursorLine = 2;
    editor.m_nCursorColumn = 4;
    // Marking is switched on by hand with the anchor on the cursor, so the range is empty until
    // the moves below stretch it.
    editor.m_bMark = 1;
    editor.m_nAnchorLine = 2;
    editor.m_nAnchorColumn = 4;
    editor.LineDown(0);
    editor.LineDown(0);
    for (int i = 0; i < 8; ++i) editor.CursorRight();  // 2:4 to 4:8

    CSIEMENS802SPrgRichEdit display(&window, &buffer);
    display.SetWindowPosSize(10, 180, 300, 144);
    display.m_bCurrentBlock = 1;
    display.SetCursorLine(6);
    display.m_nCursorColumn = 9;

    CSIMENSScrollBar bar(&window);
    bar.SetWindowPosSize(314, 10, 14, 144);
    bar.SetBkColor(0xFFFFFF);
    bar.SetPos(4);

    CSIEMENS802SCheckBox skip(&window), dry(&window);
    skip.SetWindowPosSize(345, 10, 140, 16);
    skip.SetWindowText(Cp("SKP 程序跳跃"));
    skip.SetCheck(1);
    skip.ShowFocus();
    dry.SetWindowPosSize(345, 32, 140, 16);
    dry.SetWindowText(Cp("DRY 空运行"));

    // One button is checked without focus and the other focused without being checked, so the
    // picture shows the two marks apart.
    CSIEMENS802SRadio absolute(&window), incremental(&window);
    absolute.SetWindowPosSize(500, 10, 140, 16);
    absolute.SetWindowText(Cp("G90 绝对"));
    absolute.SetCheck(1);
    incremental.SetWindowPosSize(500, 32, 140, 16);
    incremental.SetWindowText(Cp("G91 增量"));
    incremental.ShowFocus();

    CSIEMENS802SComboBox offset(&window), unit(&window);
    offset.SetWindowPosSize(345, 60, 120, 18);
    offset.AddString("G54");
    offset.Activate();
    unit.SetWindowPosSize(500, 60, 120, 18);
    unit.AddString(Cp("公制 mm"));
    unit.Deactivate();

    CSIEMENS802SEdit value(&window), idle(&window);
    value.SetWindowPosSize(345, 90, 70, 18);
    value.SetText("123456789");
    value.m_nCursor = 9;
    idle.SetWindowPosSize(500, 90, 120, 18);
    // 0xC0C0C0 equals the window's gray of 192, and 0x008000 is the green that the third probe
    // counts.
    idle.SetColors(0xC0C0C0, 0x008000);
    idle.SetText(Cp("刀具 T1"));
    idle.Deactivate();

    CSIEMENSEdit typing(&window), field(&window);
    typing.SetWindowPosSize(345, 120, 100, 18);
    typing.SetColors(0x000000, 0xFFFFFF);
    typing.m_strText = "0.000";
    typing.TypeChar('5');
    field.SetWindowPosSize(500, 120, 100, 18);
    field.SetColors(0x000000, 0xFFFFFF);
    field.m_strText = "-12.346";
    field.Deactivate();

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = probe::Shot(window);
    // Saved before the probes run, so the picture is there to look at even when one of them fails.
    ASSERT_TRUE(image.save(KT_BINARY_DIR "/sinumerik_controls.png"));

    // Chinese in a label, a selection field, an inactive line and the program text.
    EXPECT_GT(probe::Count(image, QRect(345 + 16 + 3 + 30, 10, 80, 16), Qt::black, 80), 30);
    EXPECT_GT(probe::Count(image, QRect(500, 60, 85, 18), QColor(48, 50, 50), 60), 30);
    EXPECT_GT(probe::Count(image, QRect(520, 90, 60, 18), QColor(0, 128, 0), 80), 20);
    // The rectangle starts behind the editor's left edge of 10, a margin of 2 and twelve columns
    // of 8 pixels, the width of "N10 G90 G54 ". It lies on row 2 at 16 pixels a row and so covers
    // the start of that line's Chinese comment.
    EXPECT_GT(probe::Count(image, QRect(10 + 2 + 12 * 8, 10 + 2 * 16, 8 * 8, 16), QColor(0, 0, 0), 80), 30);
}

}  // namespace
