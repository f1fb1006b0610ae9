// Test main of widget and GL tests: one QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Under a busy virtual display a connection is now and then refused; Qt would abort the whole
// program on it, so wait until the display answers (10 s at most).
void WaitForDisplay() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (Display* d = XOpenDisplay(nullptr)) {
            XCloseDisplay(d);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "the X display does not answer\n");
}

// With no session bus address libdbus "autolaunches" one: Qt's D-Bus thread forks this program
// when the accessibility bridge first asks for the bus (at a widget's first text), and the child
// allocates before it runs the helper. Under the sanitizer's allocator a child forked while
// another thread (a journal writer, the X event reader) held an allocator lock waits for that
// lock forever, and so does the test, for the bus. No test needs the bus: an address that cannot
// exist fails at once, without a fork.
void NeverAutolaunchASessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address || std::strncmp(address, "autolaunch:", 11) == 0)
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1);
}

}  // namespace

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::strncmp(platform, "xcb", 3) == 0) WaitForDisplay();
    NeverAutolaunchASessionBus();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
