#include "platform/gui/WidgetMessageBox.h"

#include "platform/Codepage.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QThread>

namespace kt {
namespace {

bool KeptAbove(const QWidget* w) {
    return w && w->isVisible() && w->windowType() == Qt::Window && (w->windowFlags() & Qt::WindowStaysOnTopHint);
}

QWidget* WindowKeptAbove() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (KeptAbove(w)) return w;
    return nullptr;
}

}  // namespace

QWidget* DialogOwnerFor(QWidget* preferred) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* above = WindowKeptAbove()) {
        // A dialog of a window that already stands above the page keeps its own owner.
        if (preferred && preferred->window()->windowFlags() & Qt::WindowStaysOnTopHint) return preferred;
        return above;
    }
    return preferred ? preferred : QApplication::activeWindow();
}

void OwnDialog(QDialog& dialog, QWidget* preferred) {
    QWidget* owner = DialogOwnerFor(preferred);
    if (owner != dialog.parentWidget()) dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
    if (owner && owner->window()->windowFlags() & Qt::WindowStaysOnTopHint)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

namespace {

int ShowOnGuiThread(const MessageBoxRequest& r) {
    QMessageBox box;
    OwnDialog(box, nullptr);
    box.setText(FromCp936(r.text));
    box.setWindowTitle(r.caption.empty() ? QApplication::applicationName() : FromCp936(r.caption));
    switch (r.type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice { QMessageBox::StandardButton button; int id; };
    std::vector<Choice> choices;
    switch (r.type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    const size_t preferred = (r.type & MB_DEFMASK) >> 8;
    box.setDefaultButton(choices[preferred < choices.size() ? preferred : 0].button);
    int result = box.exec();
    for (const Choice& c : choices)
        if (result == c.button) return c.id;
    return CautiousAnswer(r.type);
}

}  // namespace

int WidgetMessageBoxSink::Show(const MessageBoxRequest& request) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return CautiousAnswer(request.type);
    if (QThread::currentThread() == app->thread()) return ShowOnGuiThread(request);
    int answer = CautiousAnswer(request.type);
    QMetaObject::invokeMethod(app, [&] { answer = ShowOnGuiThread(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

void InstallWidgetMessageBoxSink() {
    static WidgetMessageBoxSink sink;
    SetMessageBoxSink(&sink);
}

}  // namespace kt
