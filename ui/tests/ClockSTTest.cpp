/*
 * Tests for the clock control: turning a time into fourteen digits, loading its pictures, and the
 * life of the worker that delivers the digits. Starting loads three pictures and sets the worker
 * going; a paint then builds three surfaces, and releasing the pictures empties them without
 * stopping the worker. The tests use grab() to force a paint without showing a window.
 */
#include "ui/ClockST.h"

#include "ui/SegmentBitmaps.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ClockST, DigitsOfTheTimeAndTheDateInEitherOrder) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // tm_mon counts from 0 and tm_mday from 1, so both hold 3 here but must come out as 04 and 03;
    // a missing month offset would show as two equal pairs.
    t.tm_mon = 3;  // April
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    EXPECT_EQ(CClockST::DigitsFor(t, 0), (CClockST::Digits{0, 9, 0, 5, 0, 7, 0, 3, 0, 4, 2, 0, 2, 6}));
    EXPECT_EQ(CClockST::DigitsFor(t, 1), (CClockST::Digits{0, 9, 0, 5, 0, 7, 0, 4, 0, 3, 2, 0, 2, 6}));
    // The order 7 is neither of the two above and gives day before month, as 0 does.
    EXPECT_EQ(CClockST::DigitsFor(t, 7), CClockST::DigitsFor(t, 0));
}

TEST(ClockST, MissingPictureLeavesAPlainStatic) {
    CClockST clock;
    clock.setText("12:00");
    clock.resize(40, 20);
    EXPECT_EQ(clock.Start(CSegmentBitmaps::kClockFace, CSegmentBitmaps::kClockLargeDigits, 987655, 0),
              CClockST::kImageFailed);
    EXPECT_FALSE(clock.IsStarted());
    EXPECT_EQ(clock.size(), QSize(40, 20));
    clock.grab();  // paints as a label
}

TEST(ClockST, WorkerDeliversDigitsAndStopsWithTheControl) {
    for (int round = 0; round < 3; ++round) {
        auto clock = std::make_unique<CClockST>();
        ASSERT_EQ(clock->Start(390, 391, 392, 0), CClockST::kStarted);
        EXPECT_EQ(clock->Start(390, 391, 392, 1), CClockST::kStarted);  // already running: unchanged
        EXPECT_EQ(clock->size(), QSize(151, 72));
        // The date has a day of at least 1, so digits have arrived once any is non-zero.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clock->CurrentDigits()[7] + clock->CurrentDigits()[6] > 0; }, 10000));
        const QImage image = clock->grab().toImage();
        EXPECT_EQ(image.size(), QSize(151, 72));
        clock.reset();  // joins the worker; queued digits die with the control
        // Runs the event loop after the control is gone, so a delivery still aimed at it would
        // surface here and not in a later round.
        QTest::qWait(10);
    }
}

}  // namespace

namespace {

TEST(ClockST, ReleasingImagesOfAControlWithoutAnyChangesNothing) {
    CClockST clock;
    EXPECT_FALSE(clock.HasImages());
    clock.ReleaseImages();
    EXPECT_FALSE(clock.HasImages());
    EXPECT_FALSE(clock.IsStarted());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clock.Surface(i).ready, 0);
}

TEST(ClockST, SurfacesAreReadyAfterTheFirstPaintAndEmptyAfterRelease) {
    CClockST clock;
    ASSERT_EQ(clock.SetImages(390, 391, 392, 0), CClockST::kStarted);
    EXPECT_TRUE(clock.HasImages());
    // Loading the pictures is not enough: the surfaces are built on demand by the first paint.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clock.Surface(i).ready, 0);  // no paint yet
    QImage painted = clock.grab().toImage();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clock.Surface(i).ready, 1);
    EXPECT_EQ(painted.size(), QSize(151, 72));
    clock.ReleaseImages();
    EXPECT_FALSE(clock.HasImages());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(clock.Surface(i).ready, 0);
        EXPECT_TRUE(clock.Surface(i).surface.isNull());
    }
    clock.grab();  // paints as a plain static, the worker still running
    EXPECT_TRUE(clock.IsStarted());
}

}  // namespace
