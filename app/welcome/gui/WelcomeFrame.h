#pragma once
// The welcome page's frame in the main window's document area. It has no behaviour of its own;
// the start-up gives it the caption "Welcome".
#include <QMdiSubWindow>

class CWelcomeFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CWelcomeFrame(QWidget* parent = nullptr) : QMdiSubWindow(parent) { setWindowTitle("Welcome"); }
};
