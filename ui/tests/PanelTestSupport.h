#pragma once
// Small helpers of the panel-control tests: a window that records the messages it receives and
// pictures of known colours.
#include "platform/gui/MessageWindow.h"
#include "ui/tests/PaintCounter.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace paneltest {

struct Message {
    unsigned message;
    kt::WPARAM wParam;
    kt::LPARAM lParam;
};

class Recorder : public kt::MessageWindow<QWidget> {
public:
    using MessageWindow::MessageWindow;
    std::vector<Message> got;
    kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM w, kt::LPARAM l) override {
        got.push_back({m, w, l});
        return 0;
    }
    int Count(unsigned m) const {
        int n = 0;
        for (const Message& g : got) n += g.message == m;
        return n;
    }
};

using ::PaintCounter;

// A control whose timer ticks the test gives by hand, so that counts never hang on the machine's speed.
template <typename Control>
struct Ticked : Control {
    using Control::Control;
    void Tick(int id) { this->OnTimer(id); }
};

inline QPixmap Solid(int w, int h, QColor c) {
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

inline QImage Shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline void ShowAndWait(QWidget& w) {
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) ADD_FAILURE() << "the window was never shown";
}

}  // namespace paneltest
