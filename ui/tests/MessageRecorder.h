#pragma once
// A window that records the window messages it receives and answers them from a value.
#include "platform/gui/WindowMessage.h"

#include <QObject>

#include <vector>

struct RecordedMessage {
    unsigned message;
    kt::WPARAM wParam;
    kt::LPARAM lParam;
};

class MessageRecorder : public QObject, public kt::MessageReceiver {
public:
    std::vector<RecordedMessage> received;
    kt::LRESULT answer = 0;

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        return answer;
    }
    bool event(QEvent* e) override { return HandleWindowMessageEvent(e) || QObject::event(e); }
};
