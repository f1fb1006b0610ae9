/*
 * Exercises the pieces a window is built from: messages sent and posted, timers by identifier,
 * colour packing, dialog units and image resources. Posted messages, sends from another thread and
 * timer ticks reach their handler only while the receiver's thread processes events, so the tests
 * pump the loop with processEvents or a QTest wait before they look at what Receiver recorded.
 */
#include "platform/gui/Colors.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/MessageWindow.h"
#include "platform/gui/Resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Received {
    unsigned message;
    kt::WPARAM w;
    kt::LPARAM l;
};

class Receiver : public kt::MessageWindow<QWidget> {
public:
    std::vector<Received> messages;
    std::vector<int> ticks;
    // The answer w + 1 depends on the argument, so a test can tell a real reply from a default 0:
    // 1262 comes back as 1263.
    kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM w, kt::LPARAM l) override {
        messages.push_back({m, w, l});
        return kt::LRESULT(w + 1);
    }
    void OnTimer(int id) override { ticks.push_back(id); }
};

TEST(WindowMessages, SendAnswersAtOncePostArrivesLater) {
    Receiver r;
    EXPECT_EQ(kt::SendMessage(&r, kt::WM_USER + 13, 1262, 0), 1263);
    ASSERT_EQ(r.messages.size(), 1u);
    // WM_USER is 0x400, and 13 more is 0x40D.
    EXPECT_EQ(r.messages[0].message, 0x40Du);

    EXPECT_TRUE(kt::PostMessage(&r, 2024, 7, -5));
    EXPECT_EQ(r.messages.size(), 1u);  // queued, not yet delivered
    QCoreApplication::processEvents();
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1].message, 2024u);
    EXPECT_EQ(r.messages[1].l, -5);

    EXPECT_EQ(kt::SendMessage(nullptr, 1), 0);
    EXPECT_FALSE(kt::PostMessage(nullptr, 1));
}

TEST(WindowMessages, SendFromAnotherThreadWaitsForTheReceiversAnswer) {
    Receiver r;
    kt::LRESULT answer = 0;
    bool done = false;
    std::thread worker([&] {
        answer = kt::SendMessage(&r, kt::WM_APP + 1021, 41, 0);
        done = true;
    });
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The worker sits in SendMessage until this thread runs the handler, so joining before the
    // events are served would leave each thread waiting for the other.
    worker.join();
    EXPECT_EQ(answer, 42);
    ASSERT_EQ(r.messages.size(), 1u);
    // WM_APP is 0x8000 and 1021 is 0x3FD.
    EXPECT_EQ(r.messages[0].message, 0x83FDu);
}

TEST(WindowMessages, RegisteredMessagesKeepOneNumberPerName) {
    unsigned logo = kt::RegisterWindowMessage("OnLogoClick");
    unsigned caption = kt::RegisterWindowMessage("WMU_HITCAPBUTTON--{46CB2AA1-EB38-48ab-A4EC-D7C1D5D15648}");
    // Registered messages start at 0xC000, above the WM_USER and WM_APP ranges, so they cannot
    // meet a number a window chose itself.
    EXPECT_GE(logo, 0xC000u);
    EXPECT_NE(logo, caption);
    EXPECT_EQ(kt::RegisterWindowMessage("OnLogoClick"), logo);
}

TEST(WindowTimers, StartRestartAndKillByIdentifier) {
    Receiver r;
    EXPECT_EQ(r.SetTimer(7, 20), 7);
    r.SetTimer(1, 10000);
    EXPECT_TRUE(r.Timers().IsRunning(7));
    EXPECT_EQ(r.Timers().Period(1), 10000);
    // Timer 7 keeps ticking; the wait stays under timer 1's period however slow the machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.ticks.size() >= 2; }, 5000));
    for (int id : r.ticks) EXPECT_EQ(id, 7);

    r.SetTimer(7, 10000);  // a running timer restarts with the new period
    EXPECT_EQ(r.Timers().Period(7), 10000);
    EXPECT_TRUE(r.KillTimer(7));
    EXPECT_FALSE(r.KillTimer(7));
    EXPECT_FALSE(r.Timers().IsRunning(7));
    size_t before = r.ticks.size();
    // Room for two ticks at the first period of 20 ms: a timer left running behind the restart
    // would show here.
    QTest::qWait(50);
    EXPECT_EQ(r.ticks.size(), before);
}

// The usual one-shot pattern: the handler kills (or restarts) the timer that is calling it.
TEST(WindowTimers, AHandlerMayKillOrRestartItsOwnTimer) {
    class OneShot : public kt::MessageWindow<QWidget> {
    public:
        int ticks = 0;
        // The first tick kills the timer and starts it again under the same id; the second only
        // kills it, so the count ends at 2.
        void OnTimer(int id) override {
            ++ticks;
            KillTimer(id);
            if (ticks == 1) SetTimer(id, 5);
        }
    } w;
    w.SetTimer(3, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ticks == 2; }, 10000));
    // Six periods of 5 ms, enough for a third tick to appear if the last kill had not held.
    QTest::qWait(30);
    EXPECT_EQ(w.ticks, 2);
    EXPECT_FALSE(w.Timers().IsRunning(3));
}

TEST(Colors, RedInTheLowestByte) {
    // Blue 20 is 0x14, green 220 is 0xDC and red 50 is 0x32, from the highest byte down.
    EXPECT_EQ(kt::RGB(50, 220, 20), 0x14DC32u);
    QColor c = kt::ToQColor(0x0000FF);
    EXPECT_EQ(c, QColor(255, 0, 0));
    EXPECT_EQ(kt::FromQColor(QColor(1, 2, 3)), kt::RGB(1, 2, 3));
    // -1 asks for the palette's colour of the given role; a real colour passes through unchanged.
    EXPECT_EQ(kt::ColorOrDefault(-1, QPalette::Button), kt::ButtonFaceColor());
    EXPECT_EQ(kt::ColorOrDefault(0x123456, QPalette::Button), 0x123456u);
}

TEST(DialogUnits, ConvertWithTheDialogFontsBaseUnits) {
    kt::DialogBaseUnits u{6, 13};
    EXPECT_EQ(kt::DluToPixelsX(4, u), 6);
    EXPECT_EQ(kt::DluToPixelsY(8, u), 13);
    // Across, a unit is a quarter of the base width, down, an eighth of the base height, rounded
    // to the nearest pixel: 7 * 6 / 4 = 10.5 gives 11, 7 * 13 / 8 = 11.375 gives 11, and 14 * 13 /
    // 8 = 22.75 gives 23.
    EXPECT_EQ(kt::DluRect(7, 7, 50, 14, u), QRect(11, 11, 75, 23));
    kt::DialogBaseUnits big = kt::BaseUnitsOf(QFont("DejaVu Sans", 16));
    EXPECT_GT(big.x, u.x);
    EXPECT_GT(big.y, u.y);
}

TEST(Resources, RegisteredImagesFilesAndMissingOnes) {
    QTemporaryDir dir;
    auto& reg = kt::ResourceRegistry::Instance();
    reg.SetFolder(dir.path().toStdString());
    QImage file(4, 3, QImage::Format_RGB32);
    file.fill(Qt::red);
    // A resource that nobody registered is looked up in the folder by kind and number, so this
    // name serves bitmap 310.
    ASSERT_TRUE(file.save(dir.path() + "/bitmap_310.png"));

    int made = 0;
    reg.Register(kt::ResourceKind::Bitmap, 311, [&] {
        ++made;
        QImage i(8, 8, QImage::Format_ARGB32);
        i.fill(Qt::blue);
        return i;
    });
    EXPECT_EQ(kt::LoadBitmapResource(310).size(), QSize(4, 3));
    EXPECT_EQ(kt::LoadBitmapImage(311).pixelColor(0, 0), QColor(Qt::blue));
    kt::LoadBitmapImage(311);
    EXPECT_EQ(made, 1);  // made once, when first asked for
    // A missing bitmap or icon comes back null, a missing cursor as the plain arrow.
    EXPECT_TRUE(kt::LoadBitmapResource(999).isNull());
    EXPECT_EQ(kt::LoadCursorResource(999).shape(), Qt::ArrowCursor);
    EXPECT_TRUE(kt::LoadIconResource(999).isNull());

    reg.Register(kt::ResourceKind::Cursor, 5, file);
    reg.SetCursorHotSpot(5, QPoint(1, 1));
    EXPECT_EQ(kt::LoadCursorResource(5).hotSpot(), QPoint(1, 1));
    // The registry outlives this test while the temporary directory does not, so the folder must
    // not stay set.
    reg.SetFolder({});
}

}  // namespace
