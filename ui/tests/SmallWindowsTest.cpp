// The resizing and region dialogs, the logo, the flashing frame and the pop-up tip.
#include "ui/FlashingWnd.h"
#include "ui/Logo.h"
#include "ui/PopupTipWnd.h"
#include "ui/RGNDlg.h"
#include "ui/ResizingDialog.h"
#include "ui/tests/MessageRecorder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void SendMouse(QWidget* to, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

class Resizing : public ::testing::Test {
protected:
    void SetUp() override {
        m_profile = fs::temp_directory_path() / ("kt_profile_" + std::to_string(::getpid()) + ".ini");
        CResizingDialog::SetProfilePath(QString::fromStdString(m_profile.string()));
    }
    void TearDown() override {
        CResizingDialog::SetProfilePath({});
        fs::remove(m_profile);
    }
    QSettings Profile() { return QSettings(QString::fromStdString(m_profile.string()), QSettings::IniFormat); }
    fs::path m_profile;
};

QWidget* Control(QWidget* parent, int id, QRect at) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::number(id));
    w->setGeometry(at);
    return w;
}

TEST_F(Resizing, AnchoredControlsFollowTheSizeAndTheSizeIsRemembered) {
    {
        CResizingDialog dialog(0x4B2);
        QWidget* mover = Control(&dialog, 1212, QRect(10, 10, 20, 20));
        QWidget* stretch = Control(&dialog, 1210, QRect(10, 40, 100, 50));
        QWidget* both = Control(&dialog, 1213, QRect(10, 100, 30, 30));
        dialog.AddAnchor(1212, 1);
        dialog.AddAnchor(1211, 0);  // never registered
        dialog.AddAnchor(1210, 12);
        dialog.AddAnchor(1213, 5 | 2);  // stretch wins over move
        EXPECT_EQ(dialog.Anchors().size(), 3u);
        dialog.resize(300, 200);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_FALSE(dialog.Resized());
        EXPECT_EQ(dialog.MinimumSize(), QSize(300, 200));
        EXPECT_EQ(mover->geometry(), QRect(10, 10, 20, 20));  // the first size moves nothing

        dialog.resize(350, 230);
        EXPECT_TRUE(dialog.Resized());
        EXPECT_EQ(mover->geometry(), QRect(60, 10, 20, 20));
        EXPECT_EQ(stretch->geometry(), QRect(10, 40, 150, 80));
        EXPECT_EQ(both->geometry(), QRect(10, 130, 80, 30));
        EXPECT_EQ(dialog.minimumSize(), QSize(300, 200));

        // The grip sits in the bottom-right corner and resizes the dialog.
        QTest::qWait(20);
        const QRect grip = dialog.GripRect();
        EXPECT_EQ(grip.bottomRight(), QPoint(349, 229));
        const QPoint g = dialog.mapToGlobal(grip.center());
        SendMouse(&dialog, QEvent::MouseButtonPress, grip.center(), g, Qt::LeftButton);
        SendMouse(&dialog, QEvent::MouseMove, grip.center() + QPoint(30, 10), g + QPoint(30, 10), Qt::LeftButton);
        SendMouse(&dialog, QEvent::MouseButtonRelease, grip.center() + QPoint(30, 10), g + QPoint(30, 10), Qt::NoButton);
        EXPECT_EQ(dialog.size(), QSize(380, 240));
        dialog.accept();
    }
    EXPECT_EQ(Profile().value("4b2/CX").toInt(), 380);
    EXPECT_EQ(Profile().value("4b2/CY").toInt(), 240);
    CResizingDialog again(0x4B2);
    again.OnInitDialog();
    EXPECT_EQ(again.ProfileSize(), QSize(380, 240));
}

TEST_F(Resizing, ADialogNeverResizedWritesNothing) {
    {
        CResizingDialog dialog(0x99);
        dialog.resize(200, 100);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    EXPECT_FALSE(Profile().contains("99/CX"));
}

std::vector<std::uint8_t> RegionData(std::initializer_list<QRect> rects, int count = -1) {
    std::vector<std::uint8_t> data(32 + 16 * rects.size(), 0);
    auto put = [&](size_t at, std::int32_t v) { std::memcpy(&data[at], &v, 4); };
    put(0, 32);
    put(4, 1);
    put(8, count < 0 ? int(rects.size()) : count);
    put(12, int(16 * rects.size()));
    size_t at = 32;
    for (const QRect& r : rects) {
        put(at, r.left()), put(at + 4, r.top()), put(at + 8, r.right() + 1), put(at + 12, r.bottom() + 1);
        at += 16;
    }
    return data;
}

TEST(RGNDlg, DragMovesTheShapedWindowWhereThePointerChose) {
    CRGNDlg::RegisterRegionResource("IDR_RGN_TEST", RegionData({QRect(0, 0, 100, 40), QRect(30, 40, 40, 60)}));
    CRGNDlg dialog(300, nullptr, "IDR_RGN_TEST");
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(100, 100));
    EXPECT_TRUE(dialog.Region().contains(QPoint(50, 80)));
    EXPECT_FALSE(dialog.Region().contains(QPoint(5, 80)));
    dialog.move(100, 100);
    QTest::qWait(20);
    const QPoint start = dialog.pos();

    SendMouse(&dialog, QEvent::MouseButtonPress, QPoint(10, 10), start + QPoint(10, 10), Qt::LeftButton);
    ASSERT_TRUE(dialog.IsDragging());
    SendMouse(&dialog, QEvent::MouseMove, QPoint(60, 40), start + QPoint(60, 40), Qt::LeftButton);
    ASSERT_NE(dialog.Outline(), nullptr);
    EXPECT_EQ(dialog.Outline()->geometry().topLeft(), start + QPoint(50, 30));
    EXPECT_TRUE(dialog.Outline()->mask().contains(QPoint(1, 1)));
    EXPECT_FALSE(dialog.Outline()->mask().contains(QPoint(50, 20)));  // inside: only the rim
    SendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(210, 110), start + QPoint(210, 110), Qt::NoButton);
    EXPECT_FALSE(dialog.IsDragging());
    EXPECT_EQ(dialog.Outline(), nullptr);
    EXPECT_EQ(dialog.pos(), start + QPoint(200, 100));
}

TEST(RGNDlg, DamagedRegionDataIsRefused) {
    QRegion region;
    auto good = RegionData({QRect(0, 0, 10, 10)});
    EXPECT_TRUE(CRGNDlg::ParseRegionData(good, region));
    EXPECT_FALSE(CRGNDlg::ParseRegionData(RegionData({QRect(0, 0, 10, 10)}, 50), region));  // count beyond the data
    EXPECT_FALSE(CRGNDlg::ParseRegionData(std::vector<std::uint8_t>(good.begin(), good.begin() + 20), region));
    CRGNDlg::RegisterRegionResource("IDR_RGN_BAD", RegionData({QRect(0, 0, 10, 10)}, 1000));
    CRGNDlg dialog(301, nullptr, "IDR_RGN_BAD");
    dialog.resize(50, 50);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.Region().isEmpty());
    EXPECT_EQ(dialog.size(), QSize(50, 50));
}

TEST(Logo, KeepsToTheRightOfItsBarAndReportsClicks) {
    QWidget frame;
    QToolBar bar(&frame);
    bar.setGeometry(0, 0, 400, 30);
    CLogo logo(&bar);
    logo.SetPrompt("Our site\nVisit our site");
    EXPECT_EQ(logo.StatusText(), "Our site");
    EXPECT_EQ(logo.toolTip(), "Visit our site");
    logo.resize(40, 24);
    frame.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return logo.x() > 300; }, 10000));
    EXPECT_EQ(logo.x() + logo.width() + logo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth), bar.contentsRect().width());

    struct Frame : QWidget, kt::MessageReceiver {
        std::vector<unsigned> got;
        kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM, kt::LPARAM) override {
            got.push_back(m);
            return 0;
        }
        bool event(QEvent* e) override { return HandleWindowMessageEvent(e) || QWidget::event(e); }
    } top;
    QToolBar topBar(&top);
    CLogo button(&topBar);
    button.SetPrompt("One text");
    EXPECT_EQ(button.ToolTipText(), "One text");
    top.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_FALSE(top.got.empty());
    EXPECT_EQ(top.got.back(), kt::RegisterWindowMessage("OnLogoClick"));
}

TEST(FlashingWnd, ThinFrameAndCornerMarks) {
    CFlashingWnd window;
    window.CreateFlashing("Flashing", QRect(0, 0, 400, 300));
    window.SetupRegion(50, 40, 100, 80, true);
    EXPECT_EQ(window.FrameRect(), QRect(50, 40, 100, 80));
    EXPECT_EQ(window.Region().boundingRect(), QRect(48, 38, 103, 83));
    EXPECT_TRUE(window.Region().contains(QPoint(48, 60)));
    EXPECT_FALSE(window.Region().contains(QPoint(50, 60)));

    window.SetupRegion(50, 40, 100, 80, false);
    const QRegion& r = window.Region();
    const int ox = 46, oy = 36;  // the rectangle less 4
    // Top edge, from the left: 24 pixels of mark; from the right: 19.
    EXPECT_TRUE(r.contains(QPoint(ox + 23, oy)));
    EXPECT_FALSE(r.contains(QPoint(ox + 24, oy)));
    EXPECT_TRUE(r.contains(QPoint(ox + 106 - 18, oy)));
    EXPECT_FALSE(r.contains(QPoint(ox + 106 - 19, oy)));
    // Left edge, from the top: 24; bottom: 19.
    EXPECT_TRUE(r.contains(QPoint(ox, oy + 23)));
    EXPECT_FALSE(r.contains(QPoint(ox, oy + 24)));
    EXPECT_TRUE(r.contains(QPoint(ox, oy + 86 - 18)));
    EXPECT_FALSE(r.contains(QPoint(ox, oy + 86 - 19)));
    EXPECT_FALSE(r.contains(QPoint(100, 80)));  // the inside is open

    window.PaintFrame(0xFF0000);
    window.InvertFrame(0x00FFFF);
    EXPECT_EQ(window.ShownColour(), 0xFFFFFFu);
    window.InvertFrame(0x00FFFF);
    EXPECT_EQ(window.ShownColour(), 0xFF0000u);
}

TEST(PopupTipWnd, ShowsAboveTheRectangleOrBelowNearTheTop) {
    QWidget owner;
    CPopupTipWnd tip;
    tip.Create(&owner);
    const int cy = QFontMetrics(owner.font()).height();
    tip.ShowTip("Frame rate", QPoint(), QRect(100, 300, 80, 20));
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.y(), 300 - cy - 30);
    EXPECT_EQ(tip.x(), 100);
    EXPECT_EQ(tip.height(), cy + 10);
    tip.ShowTip("Frame rate", QPoint(), QRect(100, 10, 80, 20));
    EXPECT_EQ(tip.y(), 10 + 20 + 20);
    tip.ShowTip("", QPoint(), QRect(100, 300, 80, 20));
    EXPECT_FALSE(tip.isVisible());
}

}  // namespace
