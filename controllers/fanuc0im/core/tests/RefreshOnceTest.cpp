// Position pushes folded into one page refresh per turn of the event loop.
#include "controllers/fanuc0im/core/RefreshOnce.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace fanuc0im;

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "fanuc0im_core_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

TEST(RefreshOnce, ThreePushesGiveOneRefreshOnTheNextTurn) {
    App();
    int refreshes = 0;
    CRefreshOnce once([&] { ++refreshes; });
    once.Request();
    once.Request();
    once.Request();
    EXPECT_EQ(refreshes, 0);  // not inside the pushes
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(once.Pending());
    once.Request();  // the next frame refreshes again
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 2);

    // A refresh still pending when the unit goes is not run.
    auto gone = std::make_unique<CRefreshOnce>([&] { ++refreshes; });
    gone->Request();
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
