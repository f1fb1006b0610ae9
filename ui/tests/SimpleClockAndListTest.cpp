#include "ui/MouseMoveListCtrl.h"
#include "ui/SimpleClockCtrl.h"

#include "platform/gui/MessageWindow.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SimpleClockCtrl, ShowsTimeOrDateWithLeadingZeros) {
    CSimpleClockCtrl clock;
    clock.setText(QString::fromUtf8("时间"));
    const QDateTime midnight(QDate(2026, 3, 7), QTime(0, 0, 0));
    clock.SetMode(0);  // other modes leave the text
    clock.Refresh(midnight);
    EXPECT_EQ(clock.text(), QString::fromUtf8("时间"));
    clock.SetMode(CSimpleClockCtrl::kModeTime);
    clock.Refresh(midnight);
    EXPECT_EQ(clock.text(), "00:00:00");
    clock.Refresh(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)));
    EXPECT_EQ(clock.text(), "09:05:03");
    clock.SetMode(CSimpleClockCtrl::kModeDate);
    clock.Refresh(midnight);
    EXPECT_EQ(clock.text(), "2026:03:07");
}

TEST(SimpleClockCtrl, StartTwiceLeavesOneTimerAndColoursApply) {
    CSimpleClockCtrl clock;
    clock.Start();
    clock.Start();
    EXPECT_EQ(clock.RunningTimer(), CSimpleClockCtrl::kRefreshTimer);
    EXPECT_EQ(clock.Timers().Period(CSimpleClockCtrl::kRefreshTimer), 1000);

    clock.SetColorsAndFont(kt::RGB(0, 0, 255), kt::RGB(255, 255, 255), nullptr);
    clock.resize(80, 20);
    EXPECT_EQ(clock.grab().toImage().pixelColor(1, 1), QColor(0, 0, 255));
    clock.SetBkColor(-1);
    EXPECT_EQ(clock.BkColor(), kt::ButtonFaceColor());

    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.text().size() == 8; }, 10000));  // first tick after a period
}

class Parent : public kt::MessageWindow<QWidget> {
public:
    int moves = 0, releases = 0;
    kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM w, kt::LPARAM l) override {
        EXPECT_EQ(w, 0u);
        EXPECT_EQ(l, 0);
        if (m == CMouseMoveListCtrl::kMouseMove) ++moves;
        if (m == CMouseMoveListCtrl::kRButtonUp) ++releases;
        return 0;
    }
};

TEST(MouseMoveListCtrl, ParentGetsMovesAndOneRightRelease) {
    Parent parent;
    parent.resize(200, 200);
    auto* list = new CMouseMoveListCtrl(&parent);
    list->setGeometry(0, 0, 200, 200);
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"a"}));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    for (QPoint at : {QPoint(20, 10), QPoint(30, 30)}) {
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(list->viewport(), &move);
    }
    EXPECT_EQ(parent.moves, 2);
    EXPECT_EQ(parent.releases, 0);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(30, 30));
    EXPECT_EQ(parent.releases, 0);  // posted, not sent
    QTest::qWait(20);
    EXPECT_EQ(parent.releases, 1);
}

}  // namespace
