#pragma once
// The lab's base child frame: the lab frame adds everything visible.
#include <QMdiSubWindow>

class CAssemblyFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    using QMdiSubWindow::QMdiSubWindow;
    ~CAssemblyFrame() override = default;
};
