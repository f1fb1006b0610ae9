#include "platform/gui/WidgetMessageBox.h"

#include "platform/Codepage.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QWindow>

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

// The window that was active last: between one box closing and the next opening the toolkit has
// no active window for a moment, and a box from a timer may come while another program has the
// keyboard.
QPointer<QWidget> g_lastActive;

bool CanOwnDialogs(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

QWidget* LastActiveWindow() {
    if (g_lastActive && CanOwnDialogs(g_lastActive)) return g_lastActive;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::Window && w->isVisible()) return w;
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
    if (preferred) return preferred;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return LastActiveWindow();
}

void OwnDialog(QDialog& dialog, QWidget* preferred) {
    QWidget* owner = DialogOwnerFor(preferred);
    if (owner != dialog.parentWidget()) dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
    if (owner && owner->window()->windowFlags() & Qt::WindowStaysOnTopHint)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

namespace {

// The toolkit makes a dialog without a parent a window of its own, which the window manager may
// stack under the window the user works in; modal, it then blocks the program out of sight.
class UnownedDialogOwner : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!object->isWidgetType()) return false;
        if (event->type() == QEvent::WindowActivate) {
            auto* window = static_cast<QWidget*>(object);
            // Modal windows are asked for while they show; once closed they own nothing.
            if (window->isWindow() && !window->isModal() && CanOwnDialogs(window)) g_lastActive = window;
            return false;
        }
        // The show event comes before the window is mapped: its owner is set in time.
        if (event->type() != QEvent::Show) return false;
        auto* dialog = static_cast<QWidget*>(object);
        if (!dialog->isWindow() || dialog->parentWidget() || dialog->windowType() != Qt::Dialog || !dialog->isModal())
            return false;
        QWindow* handle = dialog->windowHandle();
        QWidget* owner = DialogOwnerFor(nullptr);
        if (!handle || !owner || owner->window() == dialog) return false;
        QWidget* ownerWindow = owner->window();
        if (!ownerWindow->windowHandle()) return false;
        handle->setTransientParent(ownerWindow->windowHandle());
        if (ownerWindow->windowFlags() & Qt::WindowStaysOnTopHint) handle->setFlag(Qt::WindowStaysOnTopHint, true);
        return false;
    }
};

}  // namespace

void KeepUnownedDialogsOnTheWindowInFront() {
    static UnownedDialogOwner* const filter = [] {
        auto* made = new UnownedDialogOwner(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    (void)filter;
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
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) KeepUnownedDialogsOnTheWindowInFront();
}

}  // namespace kt
