// The docked bar's width: given once its frame is shown wide enough, kept through a frame made too
// small for it (minimised, or narrowed by a pane), and the user's width after a drag.
#include "ui/SizingControlBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SizingControlBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame.setCentralWidget(new QWidget);
        m_frame.resize(100, 400);  // made hidden and small, as a child frame is
        ASSERT_TRUE(m_bar->Create("Parts", &m_frame, QSize(200, 400), 123));
        m_frame.resize(1000, 400);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }
    // The frame at that width, its layout and the bar's later sizing done.
    void Width(int width) {
        m_frame.resize(width, 400);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    QMainWindow m_frame;
    CSizingControlBar* m_bar = new CSizingControlBar;
};

TEST_F(SizingControlBarTest, KeepsItsWidthThroughAFrameTooSmallForIt) {
    Width(1000);
    EXPECT_NEAR(m_bar->width(), 200, 2);
    // A pane beside the frame leaves a little more than the bar: the bar keeps its width.
    Width(230);
    EXPECT_NEAR(m_bar->width(), 200, 2);
    // Minimised: squeezed, and its width again afterwards.
    Width(80);
    EXPECT_LT(m_bar->width(), 200);
    Width(1000);
    EXPECT_NEAR(m_bar->width(), 200, 2);

    // The user's drag sets the width the bar keeps.
    m_frame.resizeDocks({m_bar}, {300}, Qt::Horizontal);
    Width(1000);
    EXPECT_NEAR(m_bar->width(), 300, 2);
    Width(80);
    Width(1200);
    EXPECT_NEAR(m_bar->width(), 300, 2);
}

}  // namespace
