#pragma once
#include "platform/MessageBox.h"

class QDialog;
class QWidget;

namespace kt {

// The window a dialog meant for `preferred` (null: no window in particular) belongs to: the modal
// dialog in front, else a window kept above the others (the welcome page over the screen: a
// dialog under it could never be seen nor answered), else `preferred`, else the active window,
// else the window that was active last (none is active between two boxes, or while another
// program has the keyboard).
QWidget* DialogOwnerFor(QWidget* preferred);
// Puts a dialog made with `preferred` as its parent under DialogOwnerFor(preferred), and keeps it
// above an owner that stays on top. Call before showing it.
void OwnDialog(QDialog& dialog, QWidget* preferred);

// From now on a modal dialog shown without a parent (the toolkit's colour and file choosers, a
// dialog made without one) stands on DialogOwnerFor(nullptr) on the screen, above it when that
// window stays on top. Installed by InstallWidgetMessageBoxSink.
void KeepUnownedDialogsOnTheWindowInFront();

// Shows message boxes with QMessageBox, on the GUI thread (a call from another thread waits for
// the answer).
class WidgetMessageBoxSink : public MessageBoxSink {
public:
    int Show(const MessageBoxRequest& request) override;
};

// Installs one process-wide widget sink, and keeps unowned dialogs in front; programs call it
// right after creating the QApplication.
void InstallWidgetMessageBoxSink();

}  // namespace kt
