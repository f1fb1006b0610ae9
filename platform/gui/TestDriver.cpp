/*
 * Runs text commands from a local socket against the program's widgets and answers each with one
 * line. StartTestDriver installs a message box sink and opens the server; each line received is
 * split at tabs, carried out by Run and answered on the same socket, with exceptions turned into
 * ERR replies. Run looks widgets up with Find and puts off, through Later, the steps that may open
 * a modal dialog, so that the reply is not held up by it. The number parser stands outside the
 * KT_WITH_TEST_DRIVER part and exists in every build.
 */
#include "platform/gui/TestDriver.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace kt {
namespace {

// The whole text as a number of int's range; nothing for anything else (a command comes from
// outside: "12abc" is no 12).
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reports an overflow as an error and stops at the first character that is no
    // digit, so both tests are needed. "-7" gives -7, while "+7" and " 7" give nothing.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

int TestDriverNumber(const std::string& text) {
    const std::optional<int> number = WholeNumber(text);
    if (!number) throw std::runtime_error("not a number: " + text);
    return *number;
}

}  // namespace kt

#ifdef KT_WITH_TEST_DRIVER

#include "platform/Codepage.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <deque>
#include <map>
#include <mutex>

namespace kt {

namespace {

// Answers message boxes at once, without showing them, and keeps their texts. The lock covers both
// lists, so a box may come from another thread than the one running the commands.
class DriverBoxes : public MessageBoxSink {
public:
    int Show(const MessageBoxRequest& request) override {
        std::lock_guard lock(m_mutex);
        m_shown.push_back(Cp936ToUtf8(request.text));
        // Each box uses up one queued answer, oldest first, whatever buttons it has.
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        // The low four bits choose the buttons. Icon and default button lie above them and must be
        // masked off, or a yes/no box with an icon would not compare equal to MB_YESNO.
        const unsigned buttons = request.type & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    // Empties the list, so each text is reported once.
    std::string Take() {
        std::lock_guard lock(m_mutex);
        std::string all;
        for (const std::string& text : m_shown) all += (all.empty() ? "" : "\n") + text;
        m_shown.clear();
        return all;
    }
    void Queue(int answer) {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(answer);
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_shown;
    std::deque<int> m_answers;
};

// Null until StartTestDriver sets it. Run uses it without a test, which holds because commands
// arrive only through the server started after that.
DriverBoxes* g_boxes = nullptr;
// A static inside the function is made at first use, so a command can be added even while other
// globals are still being initialised.
std::map<std::string, TestDriverCommand>& Commands() {
    static std::map<std::string, TestDriverCommand> commands;
    return commands;
}

// The first property that is set wins, even with the value 0; a widget with neither counts as 0.
int IdOf(const QWidget* w) {
    for (const char* property : {"dlgCtrlID", "controlId"})
        if (const QVariant v = w->property(property); v.isValid()) return v.toInt();
    return 0;
}

// The widget a name gives, a shown one before a hidden one.
QWidget* Find(const std::string& selector) {
    std::string window, name = selector;
    // "main/#12" splits into window "main" and name "#12". Without a slash the window stays empty
    // and the widgets of all windows are searched.
    if (const size_t slash = selector.find('/'); slash != std::string::npos) {
        window = selector.substr(0, slash);
        name = selector.substr(slash + 1);
    }
    // A lone "#" is taken as an object name. "#12a" is an error and does not fall back to a search
    // by name.
    const bool byId = name.size() > 1 && name[0] == '#';
    const std::optional<int> id = byId ? WholeNumber(name.substr(1)) : std::nullopt;
    if (byId && !id) throw std::runtime_error("no control id in " + selector);
    QWidget* hidden = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!window.empty() && w->window()->objectName().toStdString() != window) continue;
        const bool match = byId ? IdOf(w) == *id : w->objectName().toStdString() == name;
        if (!match) continue;
        if (w->isVisible()) return w;
        if (!hidden) hidden = w;
    }
    if (!hidden) throw std::runtime_error("no widget " + selector);
    return hidden;
}

// A widget of no listed type gives its window title, which for a dialog is its caption.
std::string TextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return std::to_string(spin->value());
    return w->windowTitle().toStdString();
}

void SetValue(QWidget* w, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->setText(text);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->setPlainText(text);
    // The spin box itself limits the number to its range: 500 in a box that ends at 100 becomes
    // 100, without an error.
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return spin->setValue(TestDriverNumber(value));
    // Only "1" checks the button; any other text unchecks it.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->setChecked(value == "1");
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int index = combo->findText(text);
        // findText gives -1 for an unknown text. An editable box then takes it as typed text; a
        // fixed list reports an error.
        if (index >= 0) return combo->setCurrentIndex(index);
        if (combo->isEditable()) return combo->setEditText(text);
        throw std::runtime_error("no entry " + value);
    }
    throw std::runtime_error(std::string("cannot set ") + w->metaObject()->className());
}

// Later, on the program's own turn: what it runs may open a modal dialog of its own.
void Later(QObject* context, std::function<void()> work) { QTimer::singleShot(0, context, std::move(work)); }

std::string Run(const std::vector<std::string>& a) {
    auto need = [&a](size_t n) {
        // The command's own name is a[0], hence the one more: "set" needs 2 arguments, so 3
        // entries.
        if (a.size() < n + 1) throw std::runtime_error(a[0] + " needs " + std::to_string(n) + " arguments");
    };
    const std::string& c = a[0];
    if (c == "ping") return "pong";
    if (c == "boxes") return g_boxes->Take();
    if (c == "answer") {
        need(1);
        const std::map<std::string, int> answers = {{"IDOK", IDOK}, {"IDCANCEL", 2}, {"IDYES", IDYES}, {"IDNO", 7}};
        const auto answer = answers.find(a[1]);
        if (answer == answers.end()) throw std::runtime_error("no answer " + a[1]);
        g_boxes->Queue(answer->second);
        return {};
    }
    if (c == "click") {
        need(1);
        QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(Find(a[1]));
        if (!button) throw std::runtime_error(a[1] + " is no button");
        if (!button->isEnabled()) throw std::runtime_error(a[1] + " is disabled");
        // OK tells the test that the click is queued, not that its handlers have run. A disabled
        // button is refused above because click() would do nothing on it.
        Later(button, [button] {
            if (button) button->click();
        });
        return {};
    }
    if (c == "set") {
        need(2);
        SetValue(Find(a[1]), a[2]);
        return {};
    }
    if (c == "get") {
        need(1);
        return TextOf(Find(a[1]));
    }
    if (c == "state") {
        need(1);
        QWidget* w = Find(a[1]);
        auto* button = qobject_cast<QAbstractButton*>(w);
        // The third figure is also 0 for a widget that is no button.
        return std::string(w->isVisible() ? "1" : "0") + (w->isEnabled() ? " 1" : " 0") +
               (button && button->isChecked() ? " 1" : " 0");
    }
    if (c == "accept" || c == "reject") {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) throw std::runtime_error("no modal dialog");
        const bool accept = c == "accept";
        Later(dialog, [dialog, accept] {
            if (dialog) accept ? dialog->accept() : dialog->reject();
        });
        // The name tells the test which dialog is about to close; it is still open when the reply
        // is made.
        return dialog->objectName().toStdString();
    }
    if (c == "filedialog") {
        need(1);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                QPointer<QFileDialog> open = dialog;
                const QString path = QString::fromStdString(a[1]);
                Later(dialog, [open, path] {
                    if (!open) return;
                    // A file to be made is typed into the name field, as a user would.
                    const QFileInfo file(path);
                    // "/tmp/out/a.txt" is split into the directory "/tmp/out" and the name
                    // "a.txt".
                    open->setDirectory(file.absolutePath());
                    open->selectFile(file.fileName());
                    if (auto* name = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        if (name->text().isEmpty()) name->setText(file.fileName());
                    // accept() is protected in QFileDialog but public in QDialog. The call is
                    // virtual, so the file dialog's own version still runs.
                    static_cast<QDialog*>(open.data())->accept();
                });
                return {};
            }
        throw std::runtime_error("no file dialog");
    }
    if (c == "screenshot") {
        need(1);
        if (!QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(a[1])))
            throw std::runtime_error("not saved");
        return {};
    }
    // Looked up last, so an added command with a built-in name is never reached. It gets the whole
    // list, with its first argument at index 1.
    if (const auto own = Commands().find(c); own != Commands().end()) return own->second(a);
    throw std::runtime_error("no command " + c);
}

// A reply ends at its line break, so one inside the text would cut it in two for the reader.
std::string Escaped(std::string text) {
    for (char& ch : text)
        if (ch == '\n') ch = '\x1e';
    return text;
}

}  // namespace

void StartTestDriver() {
    const QByteArray path = qgetenv("KT_TEST_DRIVER");
    // The application object must exist before this call: it becomes the server's parent.
    if (path.isEmpty() || !QCoreApplication::instance()) return;
    g_boxes = new DriverBoxes;
    SetMessageBoxSink(g_boxes);
    auto* server = new QLocalServer(QCoreApplication::instance());
    // On Unix a socket file left behind by a run that crashed would make listen fail.
    QLocalServer::removeServer(QString::fromUtf8(path));
    if (!server->listen(QString::fromUtf8(path))) qFatal("test driver: cannot listen at %s", path.constData());
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                // Half a line stays in the socket's buffer until the rest arrives; several lines
                // that come together are answered in order.
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine().trimmed();
                    std::vector<std::string> arguments;
                    for (const QByteArray& part : line.split('\t')) arguments.push_back(part.toStdString());
                    std::string reply;
                    try {
                        reply = "OK\t" + Escaped(Run(arguments));
                    } catch (const std::exception& e) {
                        reply = std::string("ERR\t") + Escaped(e.what());
                    }
                    socket->write(QByteArray::fromStdString(reply + "\n"));
                    socket->flush();
                }
            });
        }
    });
}

// Adding a name again replaces the earlier command.
void AddTestDriverCommand(const std::string& name, TestDriverCommand command) { Commands()[name] = std::move(command); }

}  // namespace kt

#else

namespace kt {
// Empty versions let callers stay the same in builds without the driver.
void StartTestDriver() {}
void AddTestDriverCommand(const std::string&, TestDriverCommand) {}
}  // namespace kt

#endif
