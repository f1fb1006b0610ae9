#pragma once
// The PC keyboard as X11 gives a unit's window its keys: each key a press and a release with the
// server's time stamps; a key held down its press, then at each repeat a release and a press at
// one time stamp, which Qt mostly does not flag as a repeat. Also the warnings the output list
// holds, which a classroom scores.
#include "state/EkcncError.h"
#include "state/OutputMessageList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>

class PcKeyboard {
public:
    explicit PcKeyboard(QWidget* window) : m_window(window) {}

    // Letters, digits, ".", "-" and ";", 80 ms a key.
    void Type(const std::string& text) {
        for (char c : text) {
            const int key = c == '.' ? Qt::Key_Period : c == '-' ? Qt::Key_Minus : c == ';' ? Qt::Key_Semicolon : int(c);
            Send(QEvent::KeyPress, key, QString(QChar(c)));
            m_time += 40;
            Send(QEvent::KeyRelease, key, QString(QChar(c)));
            m_time += 40;
        }
    }
    // A key held for `repeats` repeats, 40 ms apart (the first after half a second).
    void Hold(int key, int repeats) {
        Send(QEvent::KeyPress, key, {});
        m_time += 500;
        for (int r = 0; r < repeats; ++r) {
            Send(QEvent::KeyRelease, key, {});
            Send(QEvent::KeyPress, key, {});
            m_time += 40;
        }
        Send(QEvent::KeyRelease, key, {});
        m_time += 40;
    }

private:
    void Send(QEvent::Type type, int key, const QString& text) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(m_time);
        QCoreApplication::sendEvent(m_window, &event);
    }

    QWidget* m_window;
    unsigned long m_time = 100000;
};

// The warnings of the output list, of every level.
inline int WarningCount() {
    int n = 0;
    for (const CEkcncError& e : g_OutputMessages.Snapshot()) n += e.GetKind() >= KIND_WARNING_COMM && e.GetKind() <= KIND_WARNING_UNSCORED;
    return n;
}
