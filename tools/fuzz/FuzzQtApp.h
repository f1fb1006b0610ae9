#pragma once
// The one QApplication of a fuzz program whose code under test needs widgets, on the offscreen
// platform, made at the first call.
#include <QApplication>

#include <cstdlib>

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}
