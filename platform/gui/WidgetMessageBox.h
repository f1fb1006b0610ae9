#pragma once
#include "platform/MessageBox.h"

namespace kt {

// Shows message boxes with QMessageBox, on the GUI thread (a call from another thread waits for
// the answer).
class WidgetMessageBoxSink : public MessageBoxSink {
public:
    int Show(const MessageBoxRequest& request) override;
};

// Installs one process-wide widget sink; programs call it right after creating the QApplication.
void InstallWidgetMessageBoxSink();

}  // namespace kt
