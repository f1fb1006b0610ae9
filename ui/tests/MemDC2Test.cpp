/*
 * Checks that CMemDC2 collects drawing in a buffer, copies it to the target when it is destroyed,
 * and steps aside on a printer. The inner blocks matter: they end the buffer's life before the
 * target's pixels are read.
 */
#include "ui/MemDC2.h"

#include <QImage>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

TEST(MemDC2, BuffersTheAreaAndCopiesItBackInOneBlock) {
    QImage target(100, 60, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        // Set before the buffer is opened, because the background at that moment fills it.
        p.setBackground(QColor(10, 20, 30));
        QRect area(20, 10, 40, 30);
        // Declared after the painter, so it is destroyed first and can copy back while the painter
        // is still active.
        CMemDC2 dc(&p, &area);
        EXPECT_TRUE(dc.IsOffScreen());
        dc->fillRect(QRect(30, 15, 5, 5), Qt::red);  // target coordinates
        dc->fillRect(QRect(0, 0, 10, 10), Qt::green);  // outside the area: never reaches the target
        EXPECT_EQ(target.pixelColor(31, 16), QColor(Qt::white));  // nothing copied yet
    }
    EXPECT_EQ(target.pixelColor(31, 16), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(21, 11), QColor(10, 20, 30));  // background of the target at opening
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(70, 50), QColor(Qt::white));
}

TEST(MemDC2, WithoutARectangleOnlyTheClipBoxIsBuffered) {
    QImage target(50, 50, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        p.setClipRect(QRect(10, 10, 10, 10));
        p.setBackground(Qt::black);
        // With no rectangle given, the area comes from the painter's clip, which must therefore be
        // set beforehand.
        CMemDC2 dc(&p);
        EXPECT_EQ(dc.Rect(), QRect(10, 10, 10, 10));
    }
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::white));
}

TEST(MemDC2, OnAPrinterDrawingGoesStraightToTheTarget) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(testing::TempDir() + "memdc.pdf"));
    QPainter p(&printer);
    QRect area(0, 0, 10, 10);
    CMemDC2 dc(&p, &area);
    EXPECT_FALSE(dc.IsOffScreen());
    EXPECT_EQ(&dc.Painter(), &p);
}

}  // namespace
