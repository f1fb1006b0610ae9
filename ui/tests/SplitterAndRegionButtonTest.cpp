#include "ui/ColorCursor.h"
#include "ui/CustomTextButton.h"
#include "ui/SplitterBar.h"
#include "ui/tests/PanelTestSupport.h"

#include <gtest/gtest.h>

using namespace paneltest;

namespace {

struct SplitPanes {
    Recorder parent;
    QWidget top{&parent}, bottom{&parent};
    CSplitterBar bar;
    SplitPanes() {
        parent.resize(200, 300);
        top.setGeometry(0, 0, 200, 100);
        bottom.setGeometry(0, 102, 200, 198);
        bar.Create(QRect(0, 98, 200, 4), &parent, 501, true);
        bar.SetPanes(&top, &bottom);
        ShowAndWait(parent);
    }
    void Drag(int toY) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(50, 1));
        QMouseEvent move(QEvent::MouseMove, QPointF(50, toY - bar.y()), bar.mapToGlobal(QPointF(50, toY - bar.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &move);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(50, toY - bar.y()));
    }
};

TEST(SplitterBar, SitsOnTheFirstPaneEdgeAndLaysThePanesOut) {
    SplitPanes s;
    EXPECT_EQ(s.bar.geometry(), QRect(0, 98, 200, 4));
    EXPECT_EQ(s.top.geometry().bottom() + 1, 99);  // bar top + one border
    EXPECT_EQ(s.bottom.geometry().top(), 101);     // bar bottom - one border
    EXPECT_EQ(s.bar.Minimum(), 0);
    EXPECT_EQ(s.bar.Maximum(), 300);
    EXPECT_EQ(s.bar.cursor().shape(), Qt::SizeVerCursor);
}

TEST(SplitterBar, DragMovesTheBarWithinItsLimitsAndTellsTheParent) {
    SplitPanes s;
    s.Drag(150);
    EXPECT_EQ(s.bar.y(), 150);
    EXPECT_EQ(s.top.height(), 151);
    EXPECT_EQ(s.parent.Count(CSplitterBar::kDraggedMessage), 1);
    EXPECT_FALSE(s.bar.IsDragging());

    s.Drag(-80);  // beyond the parent's top: stops at the minimum
    EXPECT_EQ(s.bar.y(), 0);
    s.bar.UpdateLimits();
    s.Drag(5);
    EXPECT_EQ(s.bar.y(), 40);
    s.Drag(299);
    EXPECT_EQ(s.bar.y(), 260);
    EXPECT_EQ(s.parent.Count(CSplitterBar::kDraggedMessage), 4);

    // A release without a drag in progress does nothing.
    QTest::mouseRelease(&s.bar, Qt::LeftButton, {}, QPoint(5, 1));
    EXPECT_EQ(s.parent.Count(CSplitterBar::kDraggedMessage), 4);
}

TEST(SplitterBar, FeedbackFollowsTheMouseWhileDragging) {
    SplitPanes s;
    QTest::mousePress(&s.bar, Qt::LeftButton, {}, QPoint(50, 1));
    EXPECT_EQ(s.bar.DragRect(), QRect(0, 98, 200, 4));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), s.bar.mapToGlobal(QPointF(50, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.bar, &move);
    EXPECT_EQ(s.bar.DragRect(), QRect(0, 128, 200, 6));  // two pixels taller than the bar
    EXPECT_EQ(s.bar.y(), 98);                            // the bar moves only on release
    QTest::mouseRelease(&s.bar, Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(s.bar.y(), 128);
}

// A round key: hits only inside its ellipse.
class RoundButton : public CCustomTextButton {
public:
    using CCustomTextButton::CCustomTextButton;
protected:
    bool CreateRegion(const QRect& rect, HitRegion& region) override {
        region.region = QRegion(rect, QRegion::Ellipse);
        region.hasRegion = true;
        region.bounds = rect;
        return true;
    }
};

struct ButtonDialog {
    Recorder dialog;
    ButtonDialog() { dialog.resize(300, 200); }
    template <typename T>
    T* Add(QRect geometry, int id) {
        T* b = new T(&dialog);
        b->setGeometry(geometry);
        b->SetDlgCtrlID(id);
        b->SetTextStyle(0xF6B597, 0xDF7E5C, 0xFFFFFF);
        return b;
    }
    int Clicks(int id) const {
        int n = 0;
        for (const Message& m : dialog.got) n += m.message == kt::WM_COMMAND && (m.wParam & 0xFFFF) == kt::WPARAM(id);
        return n;
    }
};

TEST(CustomButton, RegionButtonHitsOnlyInsideItsRegion) {
    ButtonDialog d;
    RoundButton* round = d.Add<RoundButton>(QRect(10, 10, 60, 60), 700);
    ShowAndWait(d.dialog);
    QTest::mouseClick(round, Qt::LeftButton, {}, QPoint(3, 3));  // the corner is outside the ellipse
    EXPECT_EQ(d.Clicks(700), 0);
    EXPECT_FALSE(round->GetState() & CCustomButton::kPushed);
    QTest::mouseClick(round, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(d.Clicks(700), 1);
    EXPECT_TRUE(round->HitTest({30, 5}));
    EXPECT_FALSE(round->HitTest({59, 59}));
}

TEST(CustomButton, DraggingOffBeforeReleaseSendsNoClickDraggingBackSendsOne) {
    ButtonDialog d;
    auto* b = d.Add<CCustomTextButton>(QRect(10, 10, 80, 30), 701);
    ShowAndWait(d.dialog);
    auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), b->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(b, &e);
    };
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_TRUE(b->GetState() & CCustomButton::kPushed);
    move({150, 15});
    EXPECT_FALSE(b->GetState() & CCustomButton::kPushed);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_EQ(d.Clicks(701), 0);

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(40, 15));
    move({150, 15});
    move({40, 15});
    EXPECT_TRUE(b->GetState() & CCustomButton::kPushed);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(d.Clicks(701), 1);
    EXPECT_FALSE(b->GetState() & CCustomButton::kPushed);
}

TEST(CustomButton, ClickFollowsTheButtonType) {
    ButtonDialog d;
    auto* threeState = d.Add<CCustomTextButton>(QRect(0, 0, 40, 20), 710);
    threeState->SetButtonStyle(CCustomButton::BS_AUTO3STATE);
    std::vector<int> checks;
    for (int i = 0; i < 3; ++i) {
        threeState->Click();
        checks.push_back(threeState->GetCheck());
    }
    EXPECT_EQ(checks, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(d.Clicks(710), 0);  // check boxes send nothing

    auto* push = d.Add<CCustomTextButton>(QRect(0, 30, 40, 20), 711);
    push->SetButtonStyle(CCustomButton::BS_PUSHBUTTON);
    push->Click();
    EXPECT_EQ(push->GetCheck(), 0);
    EXPECT_EQ(d.Clicks(711), 0);

    // Radio-style buttons of one group: checking one unchecks the others, up to the next group.
    auto* a = d.Add<CCustomTextButton>(QRect(0, 60, 40, 20), 720);
    auto* b = d.Add<CCustomTextButton>(QRect(50, 60, 40, 20), 721);
    auto* other = d.Add<CCustomTextButton>(QRect(100, 60, 40, 20), 722);
    a->SetGroupStart(true);
    other->SetGroupStart(true);
    other->SetCheck(1);
    a->Click();
    b->Click();
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(other->GetCheck(), 1);
    b->Click();  // a checked radio stays checked unless unchecking is allowed
    EXPECT_EQ(b->GetCheck(), 1);
    b->SetAllowUncheck(true);
    b->Click();
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_EQ(d.Clicks(721), 3);
}

TEST(CustomTextButton, BorderAndTwoPartTextLooks) {
    ButtonDialog d;
    auto* b = d.Add<CCustomTextButton>(QRect(10, 10, 120, 50), 730);
    ShowAndWait(d.dialog);
    const QColor normal(0x5C, 0x7E, 0xDF);  // COLORREF 0xDF7E5C
    QImage framed = Shot(*b);
    EXPECT_NE(framed.pixelColor(0, 0), normal);  // shrunk by one, then the frame
    EXPECT_NE(framed.pixelColor(1, 1), normal);
    EXPECT_EQ(framed.pixelColor(60, 5), normal);
    b->SetBorder(false);
    b->update();
    QImage flat = Shot(*b);
    for (QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 49), QPoint(119, 49)}) EXPECT_EQ(flat.pixelColor(p), normal);

    b->SetTwoPartText(true);
    b->SetText("Teacher;T");
    QImage two = Shot(*b);
    const int h = QFontMetrics(d.dialog.font()).height();
    // The second text's box is raised: a light top-left edge at (3, 1).
    EXPECT_EQ(two.pixelColor(3, 1), b->palette().color(QPalette::Light));
    // The main text starts 40 pixels in: nothing white left of it except in the box.
    int whiteBetween = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = int(2.5 * h) + 1; x < 39; ++x) whiteBetween += two.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_EQ(whiteBetween, 0);
    int whiteMain = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 40; x < 120; ++x) whiteMain += two.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(whiteMain, 5);
}

TEST(ColorCursor, TransparentColourBecomesMaskAndBlack) {
    QImage bitmap(4, 2, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 255));
    bitmap.setPixel(1, 0, qRgb(10, 20, 30));
    QImage mask, colour;
    ASSERT_TRUE(CColorCursor::GetMaskBitmaps(bitmap, kt::RGB(255, 0, 255), mask, colour));
    EXPECT_EQ(mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(mask.pixelIndex(1, 0), 0);
    EXPECT_EQ(colour.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(colour.pixelColor(1, 0), QColor(10, 20, 30));
    auto cursor = CColorCursor::CursorFromBitmap(bitmap, kt::RGB(255, 0, 255), {1, 0});
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(1, 0));
    EXPECT_FALSE(CColorCursor::CursorFromBitmap(QImage(), 0, {}).has_value());
}

}  // namespace
