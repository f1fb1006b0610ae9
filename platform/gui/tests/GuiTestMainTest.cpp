// The widget test programs' own start: their widgets never make the process fork.
#include <QLabel>
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>

namespace {

// Every fork of this process from its start on, counted from before main.
std::atomic<int> g_forks{0};
const int g_countingForks = pthread_atfork([] { g_forks.fetch_add(1); }, nullptr, nullptr);

// A fork under the sanitizer while another thread allocates can leave the child waiting for an
// allocator lock forever, and the test with it.
TEST(GuiTestMain, AWidgetsFirstTextForksNoSessionBusHelper) {
    ASSERT_EQ(g_countingForks, 0);
    QLabel label;
    // The accessibility bridge asks for the session bus at the first text of the process.
    label.setText("text");
    EXPECT_EQ(g_forks.load(), 0);
}

}  // namespace
