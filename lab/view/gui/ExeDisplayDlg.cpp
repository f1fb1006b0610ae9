/*
 * Receives an exercise file, shows it in one shared window and passes the student's answer to a
 * sender supplied from outside. SetPendingFile notes the path and starts a timer; OnTimer then
 * loads the file, deletes it if that worked, runs the hook and brings the window up. Exercise,
 * program and answer are code page 936 bytes outside the widgets and QString inside them, so each
 * crossing converts. The window pointer, sender and hook are shared by the whole file, which lets
 * the sender and hook be set before a window exists.
 */
#include "lab/view/gui/ExeDisplayDlg.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/ProgramLink.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

// Not an owner: the constructor sets it and the destructor clears it.
CExeDisplayDlg* g_window = nullptr;
std::function<bool(int, const std::string&)> g_sender;
std::function<void()> g_beforeShowing;

// Gives the raw code page 936 bytes, as the message boxes take them; QText converts for widgets.
std::string Text(const char* key) { return g_LangMain.GetValueNoMark("CEXEDISPLAYDLG", key); }
QString QText(const char* key) { return kt::FromCp936(Text(key)); }

}  // namespace

void CExeDisplayDlg::SetAnswerSender(std::function<bool(int, const std::string&)> sender) { g_sender = std::move(sender); }

void CExeDisplayDlg::SetBeforeShowing(std::function<void()> hook) { g_beforeShowing = std::move(hook); }

// The parent counts only in the call that makes the window. The constructor stores g_window
// itself, so no assignment is needed here.
CExeDisplayDlg* CExeDisplayDlg::Get(QWidget* parent) {
    if (!g_window) {
        auto* window = new CExeDisplayDlg(parent);
        window->hide();
    }
    return g_window;
}

CExeDisplayDlg* CExeDisplayDlg::Existing() { return g_window; }

CExeDisplayDlg::CExeDisplayDlg(QWidget* parent) : kt::MessageWindow<QDialog>(parent) {
    if (!g_window) g_window = this;
    setObjectName(QStringLiteral("exeDisplay"));
    // The texts set here are fallbacks, which ApplyTexts replaces where the language file has an
    // entry.
    setWindowTitle(QStringLiteral("习题"));
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    m_title = new QLabel(QStringLiteral("数控习题集"), this);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_clock = new QLabel(this);
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setStyleSheet(QStringLiteral("font: bold 18px; color: #00a000; background: black;"));
    m_answer = new QPlainTextEdit(this);
    m_load = new QPushButton(QStringLiteral("调入当前NC文件"), this);
    m_send = new QPushButton(QStringLiteral("发送"), this);
    m_hide = new QPushButton(QStringLiteral("隐藏"), this);
    // Buttons in a QDialog are auto-default otherwise, and Enter could press Load, which
    // overwrites the answer.
    for (QPushButton* b : {m_load, m_send, m_hide}) b->setAutoDefault(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_title, 0, 0, 1, 3);
    layout->addWidget(m_clock, 0, 3);
    layout->addWidget(m_picture, 1, 0, 1, 4);
    layout->addWidget(m_answer, 2, 0, 1, 4);
    layout->addWidget(m_load, 3, 0);
    layout->addWidget(m_send, 3, 1);
    layout->addWidget(m_hide, 3, 3);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 1);
    resize(570, 590);
    connect(m_load, &QPushButton::clicked, this, &CExeDisplayDlg::OnLoadProgram);
    connect(m_send, &QPushButton::clicked, this, &CExeDisplayDlg::OnSend);
    connect(m_hide, &QPushButton::clicked, this, &QWidget::hide);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &CExeDisplayDlg::UpdateClock);
    clock->start(1000);
    // Without this call the clock would stay blank for its first second.
    UpdateClock();
}

CExeDisplayDlg::~CExeDisplayDlg() {
    if (g_window == this) g_window = nullptr;
}

void CExeDisplayDlg::UpdateClock() { m_clock->setText(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"))); }

void CExeDisplayDlg::showEvent(QShowEvent* event) {
    kt::MessageWindow<QDialog>::showEvent(event);
    ApplyTexts();
}

void CExeDisplayDlg::ApplyTexts() {
    auto set = [](auto* widget, const char* key) {
        const QString text = QText(key);
        if (!text.isEmpty()) widget->setText(text);
    };
    if (const QString title = QText("TITLE"); !title.isEmpty()) setWindowTitle(title);
    // Once an exercise with a title is loaded, the label belongs to it and must not be overwritten
    // at the next show.
    if (m_element.GetTitle().empty()) set(m_title, "IDC_EXE_TXT");
    set(m_load, "IDC_LOAD_CLFBUFFER");
    set(m_send, "IDC_SUBMIT");
    set(m_hide, "IDC_EXE_HIDE");
}

QString CExeDisplayDlg::AnswerText() const { return m_answer->toPlainText(); }

void CExeDisplayDlg::SetAnswerText(const QString& text) { m_answer->setPlainText(text); }

void CExeDisplayDlg::SetPendingFile(const std::string& path, int fill) {
    m_pendingPath = path;
    m_fill = fill;
    // The wait starts again with each file: with one at 0 ms and another at 600 ms, only the
    // second is loaded, at about 1600 ms.
    if (m_timerRunning) KillTimer(kPendingTimer);
    SetTimer(kPendingTimer, kPendingMs);
    m_timerRunning = true;
}

bool CExeDisplayDlg::LoadExerciseFile(const std::string& path) {
    std::FILE* file = std::fopen(kt::ResolvePath(path).c_str(), "rb");
    if (!file) return false;
    CEkcncExeElem element;
    const bool read = element.Read(file);
    std::fclose(file);
    if (!read) return false;
    QPixmap picture;
    if (!element.GetPicture().empty() &&
        !picture.loadFromData(element.GetPicture().data(), uint(element.GetPicture().size())))
        return false;  // a picture that cannot be shown leaves the window as it was
    // All checks are passed, so the window changes only from here on.
    m_element = std::move(element);
    m_picture->setVisible(!picture.isNull());
    // Proportions are kept: a 1040 by 240 picture becomes 520 by 120.
    if (!picture.isNull())
        m_picture->setPixmap(picture.scaled(QSize(520, 240), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_answer->clear();
    m_title->setText(kt::FromCp936(m_element.GetTitle()));
    return true;
}

void CExeDisplayDlg::ShowElementText() { m_answer->setPlainText(kt::FromCp936(m_element.GetText())); }

void CExeDisplayDlg::OnTimer(int id) {
    if (id != kPendingTimer) return;
    KillTimer(kPendingTimer);
    m_timerRunning = false;
    // Copied and cleared first, so that a path set while the message box is open is not wiped
    // afterwards.
    const std::string path = m_pendingPath;
    m_pendingPath.clear();
    if (!path.empty()) {
        if (LoadExerciseFile(path)) {
            // With fill set but no text in the exercise, the box is still empty, since
            // LoadExerciseFile cleared it.
            if (m_fill && !m_element.GetText().empty())
                ShowElementText();
            else if (!m_fill)
                m_answer->clear();
            // With an error code given, a failed deletion is ignored instead of throwing.
            std::error_code ec;
            std::filesystem::remove(kt::ResolvePath(path), ec);
        } else {
            // The file stays for the teacher or the student to look at.
            kt::MessageBox(kt::FormatText(Text("CANNOTREAD"), {path}), {}, kt::MB_OK | kt::MB_ICONWARNING);
        }
    }
    // Under the welcome page the exercise would arrive unseen.
    if (g_beforeShowing) g_beforeShowing();
    // The window comes up even when the file could not be read.
    show();
    raise();
}

void CExeDisplayDlg::OnLoadProgram() {
    const IProgramBuffer* buffer = GetProgramBuffer();
    const std::string program = buffer ? buffer->GetText() : std::string();
    if (program.empty()) {
        kt::MessageBox(Text("EMPTY"), {}, kt::MB_OK);
        return;
    }
    // Every line of the program with its line end.
    QString text;
    // Line ends become a single LF: "A\r\nB" turns into "A\nB\n".
    for (const QString& line : kt::FromCp936(program).split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        text += l + QLatin1Char('\n');
    }
    m_answer->setPlainText(text);
}

void CExeDisplayDlg::OnSend() {
    // The teacher's side reads the lines ended by CR LF, as the box held them there.
    QString text = m_answer->toPlainText();
    // toPlainText separates lines by LF alone, so no CR is doubled.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const std::string answer = kt::ToCp936(text);
    // A sender that was never set counts as a failed send. The answer stays in the box for another
    // try.
    if (!g_sender || !g_sender(2, answer)) kt::MessageBox(Text("SENDFAILED"), {}, kt::MB_OK | kt::MB_ICONWARNING);
}
