// The chart: its scale, the refused values, the palette's wrap, the hit tests of bars and
// sectors with the owner's record, the picture of both types drawn together, and the pie's and
// the bars' texts kept whole inside the control.
#include "server/controls/NSChartCtrl.h"

#include "server/core/ServerGlobals.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The language table is global, so it is cleared before and after each test to keep the persons
// text from leaking into others. The chart is a member and is built before SetUp runs, so that
// text enters the table after the chart exists.
class NSChartCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangIni.Reset();
        g_LangIni.SetValue("CNSChartCtrl", "Persons", " persons");
        chart.resize(400, 300);
        chart.PrepareColors(2);
    }
    void TearDown() override { g_LangIni.Reset(); }
    CNSChartCtrl chart{nullptr, 77};
};

// The scale is above the largest value in every row, so the tallest bar stays below the top of the
// frame: 37 gives 40, but 40 gives 50 and 100 gives 200.
TEST_F(NSChartCtrlTest, TheBarScaleRoundsUpTheLargestValue) {
    const struct {
        double largest, scale;
        const char* format;
    } cases[] = {{0.5, 1, "%.0f"}, {37, 40, "%.0f"}, {40, 50, "%.0f"}, {9.6, 20, "%.0f"}, {100, 200, "%.0f"}, {1, 2, "%.0f"}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CNSChartCtrl::BarScale(c.largest), c.scale) << c.largest;
        EXPECT_STREQ(CNSChartCtrl::ScaleFormat(CNSChartCtrl::BarScale(c.largest)), c.format) << c.largest;
    }
    // A scale below 1 needs a decimal; none of the rows above yields one.
    EXPECT_STREQ(CNSChartCtrl::ScaleFormat(0.5), "%.1f");
}

TEST_F(NSChartCtrlTest, ValuesOfZeroOrBelowAreRefusedAndColoursWrap) {
    ASSERT_EQ(chart.AddValue(3, "a"), 1);
    EXPECT_EQ(chart.AddValue(0, "zero"), 0);
    EXPECT_EQ(chart.AddValue(-2, "negative"), 0);
    // A refused value must leave the count, the total and the largest value alone, since the
    // sectors and the bar scale depend on them.
    EXPECT_EQ(chart.ValueCount(), 1);
    EXPECT_DOUBLE_EQ(chart.Total(), 3);
    EXPECT_DOUBLE_EQ(chart.Largest(), 3);

    // This replaces the colours that SetUp prepared with 2.
    EXPECT_EQ(chart.PrepareColors(1), 1);
    // The palette has six entries, so index 6 comes round to index 0 while index 5 still has its
    // own colour.
    EXPECT_EQ(chart.ColorOf(6), chart.ColorOf(0));
    EXPECT_EQ(chart.ColorOf(6), kt::RGB(102, 102, 102));
    EXPECT_EQ(chart.ColorOf(5), kt::RGB(170, 170, 170));
    EXPECT_EQ(chart.PrepareColors(7), 0);  // anything else changes nothing
    EXPECT_EQ(chart.ColorOf(0), kt::RGB(102, 102, 102));
    EXPECT_EQ(chart.PrepareColors(0), 0);
}

TEST_F(NSChartCtrlTest, ClicksSelectABarOrASectorAndTellTheOwner) {
    chart.AddValue(10, "first");
    chart.AddValue(30, std::string(70, 'x'));
    std::vector<NSChartSelection> told;
    // The callback refers to a local vector while the chart belongs to the fixture and outlives
    // it, so no selection may happen after this test body ends.
    chart.onSelection = [&](const NSChartSelection& s) { told.push_back(s); };

    chart.SetChartType(CNSChartCtrl::Bars);
    // Frame 40..380 x 30..280, bars 170 wide; scale 40: bar 1 from y 281 - 251*30/40 = 93.
    EXPECT_EQ(chart.HitTest({300, 200}), 1);
    // One pixel below the bar's top at 93 is a hit; y 80 is above the bar and misses.
    EXPECT_EQ(chart.HitTest({300, 94}), 1);
    EXPECT_EQ(chart.HitTest({300, 80}), -1);
    // The first bar is 251*10/40, about 62 pixels high, so it starts near y 219 and holds y 270.
    EXPECT_EQ(chart.HitTest({100, 270}), 0);
    EXPECT_EQ(chart.HitTest({211, 270}), -1);  // the gap between the bars

    chart.SetChartType(CNSChartCtrl::Pie);
    // Centre (200, 165), radius 110; the first sector covers a quarter counter-clockwise from 3 o'clock.
    EXPECT_EQ(chart.HitTest({250, 130}), 0);
    EXPECT_EQ(chart.HitTest({150, 200}), 1);
    EXPECT_EQ(chart.HitTest({200, 165}), -1);  // the centre itself
    EXPECT_EQ(chart.HitTest({390, 165}), -1);  // beside the circle

    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(150, 200));
    // A click that hits nothing is still told to the owner, as index -1 with an empty label and
    // value 0, and it clears the selection.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].id, 77);
    EXPECT_EQ(told[0].code, 1);
    EXPECT_EQ(told[0].index, 1);
    // The 70-character label is cut to 60 in the record and still ends in a terminator, which
    // strlen relies on.
    EXPECT_EQ(std::strlen(told[0].label), 60u);
    EXPECT_DOUBLE_EQ(told[0].value, 30);
    EXPECT_EQ(told[1].index, -1);
    EXPECT_STREQ(told[1].label, "");
    EXPECT_DOUBLE_EQ(told[1].value, 0);
    EXPECT_EQ(chart.Selected(), -1);
}

TEST_F(NSChartCtrlTest, TypeThreeDrawsBarsAndPieInOnePicture) {
    chart.AddValue(10, "a");
    chart.AddValue(30, "b");
    // Colours are compared exactly, so blended edge pixels do not count.
    auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        return n;
    };
    const QRgb first = kt::ToQColor(chart.ColorOf(0)).rgb(), second = kt::ToQColor(chart.ColorOf(1)).rgb();
    chart.SetChartType(CNSChartCtrl::Bars);
    const QImage bars = chart.Render();
    chart.SetChartType(CNSChartCtrl::Pie);
    const QImage pie = chart.Render();
    chart.SetChartType(CNSChartCtrl::Bars | CNSChartCtrl::Pie);
    const QImage both = chart.Render();
    EXPECT_GT(count(bars, first), 1000);
    // The circle's area is about 38000 pixels and the second sector has three quarters of it, some
    // 28500; a mere outline would stay far below the bound.
    EXPECT_GT(count(pie, second), 10000);  // the sector is filled
    EXPECT_EQ(pie.pixel(250, 130), first);
    EXPECT_EQ(bars.pixel(100, 270), first);
    // Bars first, the pie over them.
    EXPECT_EQ(both.pixel(100, 270), first);
    // In the bars' picture this point lies in the second bar, which starts at y 93. The first
    // colour here therefore shows that the pie was drawn later.
    EXPECT_EQ(both.pixel(250, 130), first);
    EXPECT_EQ(both.pixel(150, 200), second);

    // The painted picture follows a larger control: the pie's new place is filled.
    EXPECT_EQ(chart.grab().toImage().pixel(250, 130), first);
    // Both points checked after the resize lie outside the old circle, about 160 and 125 pixels
    // from its centre, so a picture kept from the old size would fail.
    chart.resize(600, 400);
    const QImage larger = chart.grab().toImage();
    ASSERT_EQ(larger.size(), QSize(600, 400));
    EXPECT_EQ(larger.pixel(360, 170), first);
    EXPECT_EQ(larger.pixel(250, 280), second);
    chart.RemoveAllValues();
    EXPECT_EQ(count(chart.Render(), qRgb(255, 255, 255)) < 600 * 400, true);  // the message is drawn
}

TEST_F(NSChartCtrlTest, EveryPieTextLiesWholeInsideTheControlBelowTheTitle) {
    // Sectors all round the circle, so that texts point at the sides, the top and the bottom.
    const std::vector<int> values {1, 2, 3, 5, 8, 13, 12, 7, 4, 2};
    for (int v : values) chart.AddValue(v, "band");
    chart.setWindowTitle("Pies");
    const QFontMetrics metrics(QApplication::font());
    for (const QSize size : {QSize(400, 300), QSize(500, 360), QSize(680, 560), QSize(1200, 400)}) {
        SCOPED_TRACE(size.width());
        const QRect client(QPoint(0, 0), size);
        const std::vector<QRect> labels = chart.PieLabels(client);
        ASSERT_EQ(labels.size(), values.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            // 57 is the sum of the values above and must change with them. The first text is "1
            // persons,1.8%", since 1/57 is 1.75 percent.
            const QString text = QString::asprintf("%d persons,%.1f%%", values[i], values[i] * 100.0 / 57);
            EXPECT_TRUE(client.contains(labels[i])) << i;
            EXPECT_GE(labels[i].top(), 15) << i;  // the title's line
            EXPECT_GE(labels[i].width(), metrics.horizontalAdvance(text)) << i;
        }
    }
}

TEST_F(NSChartCtrlTest, EveryBarTextIsReadWholeWithinItsBarsSlot) {
    const std::vector<int> values {1, 1, 1, 2, 2, 4, 5, 5, 4, 3};
    for (int v : values) chart.AddValue(v, "band");
    const struct {
        QSize size;
        bool oneLine;
    } cases[] = {{QSize(500, 360), false}, {QSize(1400, 400), true}};  // the analysis' smallest, and wide
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        const QRect client(QPoint(0, 0), c.size);
        const auto texts = chart.BarTexts(client);
        ASSERT_EQ(texts.size(), values.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto& t = texts[i];
            // The space is measured with the font the chart chose and includes line breaks, so a
            // text that would be clipped in its box fails the next check.
            const QRect needed = QFontMetrics(t.font).boundingRect(t.box, Qt::AlignHCenter | Qt::AlignBottom, t.text);
            EXPECT_TRUE(t.box.contains(needed)) << i;
            EXPECT_GE(t.font.pointSizeF(), 6) << i;
            EXPECT_TRUE(client.contains(t.box)) << i;
            if (i > 0) {
                EXPECT_FALSE(t.box.intersects(texts[i - 1].box)) << i;
            }
            // At the small size every text must be broken into lines, and at the wide size none
            // may be.
            EXPECT_EQ(!t.text.contains('\n'), c.oneLine) << i;
            EXPECT_TRUE(t.text.contains(QString::number(values[i]) + " persons,")) << t.text.toStdString();
        }
    }
}

}  // namespace
