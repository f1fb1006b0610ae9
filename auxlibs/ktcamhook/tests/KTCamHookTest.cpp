// GoogleTest first: the X headers define macros (None, Bool) that its headers use as names.
#include <gtest/gtest.h>

#include "auxlibs/ktcamhook/KTCamHook.h"
#include "platform/gui/WindowMessage.h"

#include <QCoreApplication>
#include <QObject>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A window of the program: the messages it was posted, by the numbers its own table gives.
class Target : public QObject, public kt::MessageReceiver {
public:
    struct Message {
        unsigned message;
        kt::WPARAM wParam;
        kt::LPARAM lParam;
    };
    std::vector<Message> got;

    bool event(QEvent* e) override { return HandleWindowMessageEvent(e) || QObject::event(e); }
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override {
        got.push_back({message, wParam, lParam});
        return 0;
    }
    std::vector<kt::WPARAM> Interrupts() const { return Of("WM_USER_RECORDINTERRUPTED_MSG"); }
    std::vector<kt::WPARAM> Cursors() const { return Of("WM_USER_SAVECURSOR_MSG"); }
    std::vector<kt::LPARAM> CursorMessages() const {
        std::vector<kt::LPARAM> out;
        for (const Message& m : got)
            if (m.message == kt::RegisterWindowMessage("WM_USER_SAVECURSOR_MSG")) out.push_back(m.lParam);
        return out;
    }

private:
    std::vector<kt::WPARAM> Of(const char* name) const {
        std::vector<kt::WPARAM> out;
        for (const Message& m : got)
            if (m.message == kt::RegisterWindowMessage(name)) out.push_back(m.wParam);
        return out;
    }
};

class KTCamHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_inject = XOpenDisplay(nullptr);
        ASSERT_TRUE(m_inject);
    }
    void TearDown() override {
        UninstallMyHook(&m_first);
        UninstallMyHook(&m_second);
        XCloseDisplay(m_inject);
    }
    void Key(KeySym keysym, bool down) { XTestFakeKeyEvent(m_inject, XKeysymToKeycode(m_inject, keysym), down, 0); }
    void Button(unsigned b, bool down) { XTestFakeButtonEvent(m_inject, b, down, 0); }
    void Move(int x, int y) { XTestFakeMotionEvent(m_inject, DefaultScreen(m_inject), x, y, 0); }
    // Lets the server and the watcher catch up, handling what was posted meanwhile; true once the
    // condition holds (a bound of rounds, not a timing).
    bool Settle(const std::function<bool()>& done = [] { return false; }) {
        XSync(m_inject, False);
        for (int round = 0; round < 30; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            QCoreApplication::processEvents();
            if (done()) return true;
        }
        return done();
    }

    Display* m_inject = nullptr;
    Target m_first, m_second;
};

}  // namespace

// One installation at a time; only its own target takes it off; then another can be made.
TEST_F(KTCamHookTest, OneInstallationAtATime) {
    ASSERT_EQ(InstallMyHook(&m_first, 0), 1);
    EXPECT_EQ(InstallMyHook(&m_second, 0), 0);
    EXPECT_EQ(UninstallMyHook(nullptr), 0);
    EXPECT_EQ(UninstallMyHook(&m_second), 0);
    Key(XK_Escape, true);
    Key(XK_Escape, false);
    EXPECT_TRUE(Settle([&] { return !m_first.Interrupts().empty(); }));
    EXPECT_TRUE(m_second.got.empty());

    EXPECT_NE(UninstallMyHook(&m_first), 0);
    EXPECT_EQ(UninstallMyHook(&m_first), 0);
    ASSERT_EQ(InstallMyHook(&m_second, 7), 1);
    m_first.got.clear();
    Key(XK_F9, true);
    Key(XK_F9, false);
    EXPECT_TRUE(Settle([&] { return !m_second.Interrupts().empty(); }));
    EXPECT_EQ(m_second.Interrupts(), std::vector<kt::WPARAM>{120});
    EXPECT_TRUE(m_first.got.empty()) << "the old target still hears the display";
}

// What each press tells the recorder: the interrupting keys, Escape winning, and nothing for
// other keys or other buttons.
TEST_F(KTCamHookTest, InterruptingKeys) {
    struct Case {
        const char* name;
        std::vector<std::pair<unsigned long, bool>> keys;  // key symbol (or button number), down
        bool buttons;
        std::vector<kt::WPARAM> interrupts;
    };
    const Case cases[] = {
        {"Escape", {{XK_Escape, true}, {XK_Escape, false}}, false, {27}},
        {"F9", {{XK_F9, true}, {XK_F9, false}}, false, {120}},
        {"Escape with F9", {{XK_Escape, true}, {XK_F9, true}, {XK_F9, false}, {XK_Escape, false}}, false, {27, 27}},
        {"another key", {{XK_a, true}, {XK_a, false}, {XK_F8, true}, {XK_F8, false}}, false, {}},
        {"right button", {{3, true}, {3, false}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(InstallMyHook(&m_first, 0), 1);
        for (const auto& [key, down] : c.keys) c.buttons ? Button(unsigned(key), down) : Key(key, down);
        Settle([&] { return m_first.Interrupts().size() >= c.interrupts.size() && !c.interrupts.empty(); });
        EXPECT_EQ(m_first.Interrupts(), c.interrupts);
        EXPECT_TRUE(m_first.Cursors().empty());
        EXPECT_NE(UninstallMyHook(&m_first), 0);
        m_first.got.clear();
    }
}

// Pointer motion and the left button tell the cursor showing; nothing arrives once removed.
TEST_F(KTCamHookTest, PointerTellsTheCursor) {
    Display* query = XOpenDisplay(nullptr);
    XFixesCursorImage* image = XFixesGetCursorImage(query);
    ASSERT_TRUE(image);
    const unsigned long serial = image->cursor_serial;
    XFree(image);
    XCloseDisplay(query);

    ASSERT_EQ(InstallMyHook(&m_first, 0), 1);
    Move(200, 210);
    Button(1, true);
    Button(1, false);
    ASSERT_TRUE(Settle([&] { return m_first.CursorMessages().size() >= 3; }));
    EXPECT_EQ(m_first.CursorMessages(), (std::vector<kt::LPARAM>{0x200, 0x201, 0x202}));
    for (kt::WPARAM cursor : m_first.Cursors()) EXPECT_EQ(cursor, serial);
    EXPECT_TRUE(m_first.Interrupts().empty());

    EXPECT_NE(UninstallMyHook(&m_first), 0);
    m_first.got.clear();
    Move(300, 310);
    Key(XK_Escape, true);
    Key(XK_Escape, false);
    Settle();
    EXPECT_TRUE(m_first.got.empty());
}
