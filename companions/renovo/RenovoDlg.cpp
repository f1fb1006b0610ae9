/*
 * Runs the online update window from the check for a new version to the start of its installer. A
 * separate program fetches update.ini into the common tmp folder, a worker thread later fetches
 * update.exe, and a timer notices each file by its existence and moves on to the next step.
 * m_waiting tells the timer to look, m_settled tells Exit that nothing is pending, and m_cancel
 * stops the worker and makes the next tick leave. Widgets are touched only in the window's thread;
 * the worker reports through queued signals.
 */
#include "companions/renovo/RenovoDlg.h"

#include "common/IniFile.h"
#include "companions/vantor/FileDownload.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/WindowTimers.h"
#include "ui/DialogTemplate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace renovo {

namespace {

using vantor::DownloadFile;
using vantor::DownloadResult;

// The agent name the update server sees, and how long it may stay silent.
constexpr const char* kAgent = "WebGrab demo";
constexpr long kStallSeconds = 60;

// Shared by the text control and by paintEvent, which draws the rounded frame around it, so moving
// the box moves both.
constexpr QRect kDescriptionBox{16, 276, 438, 86};

QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

// Icon 128: a green arrow down into a tray.
QIcon WindowIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 80, 80), 2));
    painter.setBrush(QColor(40, 170, 90));
    const QPoint arrow[] = {{12, 2}, {20, 2}, {20, 14}, {26, 14}, {16, 24}, {6, 14}, {12, 14}};
    painter.drawPolygon(arrow, 7);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygon({QPoint(3, 22), QPoint(3, 29), QPoint(29, 29), QPoint(29, 22)}));
    // The painter has to let go of the pixmap before it is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

// Builds the controls, starts the timer and then asks for the update information. StartInformation
// comes last because it needs m_common and the status label.
CRenovoDlg::CRenovoDlg(const Arguments& arguments, Setup setup, QWidget* parent)
    : QDialog(parent), m_arguments(arguments), m_setup(std::move(setup)) {
    setObjectName(QStringLiteral("renovo"));
    const bool en = m_arguments.english;
    setWindowTitle(en ? QStringLiteral("KorvelSoft CNC simulator update online") : QStringLiteral("Korvel数控仿真在线升级程序"));
    setWindowIcon(WindowIcon());

    m_status = MakeControl<QLabel>(this, IDC_STATUS, {12, 80, 446, 20});
    // The version labels and the download figures below occupy the same area from y = 104 on;
    // ShowFiguresPane shows one set at a time.
    MakeControl<QLabel>(this, IDC_CURRENT, {12, 104, 220, 20});
    MakeControl<QLabel>(this, IDC_UPDATE, {240, 104, 218, 20});
    MakeControl<QLabel>(this, IDC_THIRD, {12, 126, 446, 20});
    // The three labels stand beside the three lines of the figures.
    const int line = fontMetrics().lineSpacing();
    MakeControl<QLabel>(this, IDC_LEFTLABEL, {12, 104, 70, line})->setText(QStringLiteral("剩余时间:"));
    MakeControl<QLabel>(this, IDC_READLABEL, {12, 104 + line, 70, line})->setText(QStringLiteral("读取数据:"));
    MakeControl<QLabel>(this, IDC_SPEEDLABEL, {12, 104 + 2 * line, 70, line})->setText(QStringLiteral("传输速度:"));
    auto* figures = MakeControl<QLabel>(this, IDC_FIGURES, {84, 104, 374, 3 * line + 4});
    figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_list = MakeControl<QTreeWidget>(this, IDC_LIST, {12, 164, 446, 100});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({en ? QStringLiteral("Version") : QStringLiteral("版本号"),
                             en ? QStringLiteral("Size") : QStringLiteral("文件大小")});
    m_list->header()->resizeSection(0, 220);
    // A cleared list reports a null item, which gives row -1 and leaves the description as it is.
    // The size check matters while the list is being filled, since a row is added before its
    // description.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int row = item ? m_list->indexOfTopLevelItem(item) : -1;
        if (row >= 0 && size_t(row) < m_descriptions.size()) m_description->setPlainText(U(m_descriptions[size_t(row)]));
    });

    m_description = MakeControl<QTextEdit>(this, IDC_DESCRIPTION, kDescriptionBox);
    m_description->setReadOnly(true);
    m_description->setFrameShape(QFrame::NoFrame);

    m_progress = MakeControl<QProgressBar>(this, IDC_PROGRESS, {12, 370, 446, 18});
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setFormat(QStringLiteral("%p%"));
    m_force = MakeControl<QCheckBox>(this, IDC_FORCE, {12, 398, 240, 22});
    m_force->setText(en ? QStringLiteral("download again forcibly") : QStringLiteral("强制重新下载"));
    m_ok = MakeControl<QPushButton>(this, IDOK_, {270, 396, 90, 26});
    m_ok->setText(en ? QStringLiteral("Download") : QStringLiteral("开始下载"));
    // Stays off until ShowInformation has found an installer address.
    m_ok->setEnabled(false);
    auto* exit = MakeControl<QPushButton>(this, IDCANCEL_, {368, 396, 90, 26});
    exit->setText(en ? QStringLiteral("Exit") : QStringLiteral("退出"));
    connect(m_ok, &QPushButton::clicked, this, &CRenovoDlg::OnDownload);
    connect(exit, &QPushButton::clicked, this, &CRenovoDlg::OnExit);
    // Both signals are emitted in the worker thread. The queued connection runs the slots in the
    // window's thread, and since emitting does not wait for them, the window can join the worker
    // without a deadlock.
    connect(this, &CRenovoDlg::DownloadProgressed, this, &CRenovoDlg::OnProgress, Qt::QueuedConnection);
    connect(this, &CRenovoDlg::DownloadEnded, this, &CRenovoDlg::OnDownloadEnded, Qt::QueuedConnection);
    setFixedSize(kWidth, kHeight);

    m_progress->hide();
    ShowFiguresPane(false);
    m_timers = std::make_unique<kt::WindowTimers>(this, [this](int id) {
        if (id == kTimer) OnTimer();
    });
    m_timers->SetTimer(kTimer, kTimerMs);
    m_common = renovo::CommonFolder(m_setup.programFolder);
    Control(IDC_THIRD)->hide();
    StartInformation();
}

// The worker uses this object and m_cancel, so it is told to stop and joined before the members
// go; destroying a thread that is still joinable would end the program.
CRenovoDlg::~CRenovoDlg() {
    m_cancel = true;
    JoinWorker();
    if (m_vantor && m_vantor->state() != QProcess::NotRunning) {
        m_vantor->kill();
        m_vantor->waitForFinished(2000);
    }
}

// Searches the children on each call and gives null for an unknown id. Callers in this class use
// the result unchecked, so the ids they pass must have been created in the constructor.
QWidget* CRenovoDlg::Control(int id) const {
    for (QWidget* child : findChildren<QWidget*>())
        if (ControlId(child) == id) return child;
    return nullptr;
}

// Gives an empty text for an unknown id and for a control that is neither label, text box nor
// button.
QString CRenovoDlg::Text(int id) const {
    QWidget* control = Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QTextEdit*>(control)) return edit->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    return {};
}

std::string CRenovoDlg::TmpPath(const char* name) const { return m_common + "/tmp/" + name; }

std::string CRenovoDlg::PrivateBase() const {
    if (!m_setup.privateBase.empty()) return m_setup.privateBase;
    // The runtime folder is the user's alone (mode 0700).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.toStdString();
}

void CRenovoDlg::SetStatus(const std::string& utf8) { m_status->setText(U(utf8)); }

// Switches between the figures of a running download and the two version labels. The third label
// is hidden in both cases.
void CRenovoDlg::ShowFiguresPane(bool downloading) {
    for (int id : {IDC_LEFTLABEL, IDC_READLABEL, IDC_SPEEDLABEL, IDC_FIGURES}) Control(id)->setVisible(downloading);
    for (int id : {IDC_CURRENT, IDC_UPDATE}) Control(id)->setVisible(!downloading);
    Control(IDC_THIRD)->hide();
}

// Starts the downloader for update.ini and returns without the answer; OnTimer picks the file up.
// It needs a common folder with a readable general.ini, a web address in it and an executable
// Vantor beside the program. If one of these is absent, the status says so and m_waiting stays
// false, which lets Exit leave at once.
void CRenovoDlg::StartInformation() {
    const bool en = m_arguments.english;
    CIniFile general(m_common.empty() ? std::string() : m_common + "/general.ini");
    bool started = false;
    if (!m_common.empty() && general.ReadFile()) {
        SetStatus(en ? "Download update information......." : "下载更新信息.......");
        const std::string url = general.GetValue("GENERAL", "UPDATEURL");
        const std::string vantor = m_setup.programFolder + "/Vantor";
        std::error_code error;
        fs::create_directories(m_common + "/tmp", error);
        // Information left by an earlier check is not this server's answer.
        fs::remove(TmpPath("update.ini"), error);
        if (vantor::IsWebAddress(url) && ::access(vantor.c_str(), X_OK) == 0) {
            m_vantor = new QProcess(this);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The size limit for the information file is handed to the downloader through its
            // environment.
            environment.insert(QStringLiteral("VANTOR_MAX_BYTES"), QString::number(kMaxUpdateInfoBytes));
            m_vantor->setProcessEnvironment(environment);
            m_vantor->setProgram(QString::fromStdString(vantor));
            // Destination and address travel as one argument with a '*' between them.
            m_vantor->setArguments({QString::fromStdString(TmpPath("update.ini") + "*" + url)});
            m_vantor->start();
            started = m_vantor->waitForStarted(5000);
        }
    }
    // The time limit in OnTimer counts from here, after the wait of up to five seconds for the
    // program to start.
    m_started = QDateTime::currentMSecsSinceEpoch();
    m_waiting = started;
    if (!started) SetStatus(en ? "unable to start the updates......" : "无法启动更新下载......");
}

// Fills the window from update.ini. An empty text in the file leaves the label it belongs to
// unchanged.
void CRenovoDlg::ShowInformation() {
    const UpdateInfo info = ReadUpdateInfo(TmpPath("update.ini"), m_arguments.version, m_arguments.english);
    m_installerUrl = info.installerUrl;
    m_closeOnInstall = info.closeOnInstall != 0;
    if (!info.status.empty()) SetStatus(info.status);
    if (!info.currentText.empty()) static_cast<QLabel*>(Control(IDC_CURRENT))->setText(U(info.currentText));
    if (!info.updateText.empty()) static_cast<QLabel*>(Control(IDC_UPDATE))->setText(U(info.updateText));
    m_description->setPlainText(U(info.latest));
    m_list->clear();
    m_descriptions.clear();
    for (const VersionRow& row : info.rows) {
        // The list owns the item. Row and description are added in step, because the selection
        // handler finds the description by the row's index.
        new QTreeWidgetItem(m_list, {U(row.version), U(row.size)});
        m_descriptions.push_back(row.description);
    }
    // Download is offered only with an installer to fetch.
    m_ok->setEnabled(info.found && IsInstallerAddress(m_installerUrl));
    // Without usable information the timer has nothing more to wait for. With it, the next ticks
    // look for a leftover installer.
    m_waiting = info.found;
}

// One tick takes one step at most, and the order matters: information first, then an installer,
// then a pending Exit, then the failure of the downloader. A tick that finds none of these just
// waits for the next.
void CRenovoDlg::OnTimer() {
    if (!m_waiting) return;
    std::error_code error;
    if (fs::exists(TmpPath("update.ini"), error)) {
        ShowInformation();
        m_informationRead = true;
        // Removed once read, or the next tick would read it again and never get as far as the
        // installer.
        fs::remove(TmpPath("update.ini"), error);
        if (m_cancel) return Leave();
        // The information is on screen, so Exit may now leave directly instead of through the
        // timer.
        m_settled = true;
    } else if (fs::exists(TmpPath("update.exe"), error) && (m_cancel || InformationEnded())) {
        // A leftover installer waits for the information: it holds the address a fresh download
        // needs should this one not install, and Download is offered only with that address.
        m_ok->setEnabled(IsInstallerAddress(m_installerUrl));
        m_force->setEnabled(true);
        ShowFiguresPane(false);
        if (m_cancel) {
            DeleteInstaller();
            return Leave();
        }
        Install();
    } else if (m_cancel) {
        Leave();
    } else if (!m_informationRead && m_vantor &&
               (m_vantor->state() == QProcess::NotRunning ||
                QDateTime::currentMSecsSinceEpoch() - m_started > m_setup.informationTimeoutMs)) {
        // The downloader ended without the information, or takes too long: say so and let Exit leave.
        if (m_vantor->state() != QProcess::NotRunning) m_vantor->kill();
        // From here on the ticks return at once and OnExit no longer defers to the timer.
        m_waiting = false;
        m_ok->setEnabled(false);
        SetStatus(m_arguments.english ? "unable to start the updates......" : "无法启动更新下载......");
    }
}

// True also when no downloader was ever created, so a leftover installer is not held back for
// information that cannot come.
bool CRenovoDlg::InformationEnded() const {
    return m_informationRead || !m_vantor || m_vantor->state() == QProcess::NotRunning;
}

// Prepares the window and fetches the installer in a worker thread. A second click during a
// download, or a click without a usable address, does nothing.
void CRenovoDlg::OnDownload() {
    if (!IsInstallerAddress(m_installerUrl) || DownloadRunning()) return;
    const bool en = m_arguments.english;
    const bool force = m_force->isChecked();
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->show();
    m_ok->setEnabled(false);
    m_force->setEnabled(false);
    ShowFiguresPane(true);
    static_cast<QLabel*>(Control(IDC_FIGURES))->clear();
    // The timer must not look while update.exe is being written, or it might install a
    // half-finished file. OnDownloadEnded turns the looking on again.
    m_waiting = false;
    m_settled = false;
    // A successful installation stops the timer, so a download after it has to start it again.
    if (!m_timers->IsRunning(kTimer)) m_timers->SetTimer(kTimer, kTimerMs);
    SetStatus(en ? "Downloading......" : "正在下载......");

    // The thread before has to be joined even if it has ended: assigning to a joinable std::thread
    // terminates the program.
    JoinWorker();
    m_downloadEnded = false;
    // The worker gets its own copies, as ShowInformation may change m_installerUrl in the window's
    // thread.
    const std::string url = m_installerUrl, installer = TmpPath("update.exe");
    std::error_code error;
    fs::create_directories(m_common + "/tmp", error);
    m_worker = std::thread([this, url, installer, force] {
        const DownloadResult result = DownloadFile({url, installer, kMaxInstallerBytes, force, kAgent, kStallSeconds, vantor::kLeastBytesPerSecond}, m_cancel,
                                                   [this](int64_t received, int64_t total, double seconds) {
                                                       emit DownloadProgressed(received, total, seconds);
                                                   });
        // The publisher's signature travels beside the installer.
        if (result == DownloadResult::Done)
            DownloadFile({url + ".sig", installer + ".sig", kMaxSignatureBytes, force, kAgent, kStallSeconds, vantor::kLeastBytesPerSecond},
                         m_cancel);
        // Set before the signal, so the flag is already true when OnDownloadEnded runs. Only the
        // installer's own result is passed on; the signature is judged in Install.
        m_downloadEnded = true;
        emit DownloadEnded(int(result));
    });
}

void CRenovoDlg::OnProgress(qint64 received, qint64 total, double seconds) {
    // Without a known total the bar stays where it is. Multiplying first keeps the percentage:
    // 52428800 of 209715200 bytes gives 5242880000 / 209715200 = 25, and the product needs the 64
    // bits.
    if (total > 0) m_progress->setValue(int(received * 100 / total));
    static_cast<QLabel*>(Control(IDC_FIGURES))->setText(U(FormatFigures(received, total, seconds)));
}

// Does not install by itself. It turns m_waiting on again, and after a success the next tick finds
// update.exe and calls Install. After a failure the files are gone, so the ticks only serve a
// later Exit.
void CRenovoDlg::OnDownloadEnded(int result) {
    JoinWorker();
    const bool en = m_arguments.english;
    if (DownloadResult(result) == DownloadResult::Done) {
        m_progress->setValue(100);
        SetStatus(en ? "download successfully" : "下载成功");
    } else {
        m_progress->hide();
        SetStatus(en ? "download unsuccessfully" : "下载失败");
        DeleteInstaller();
        // The teacher may try again, forcing a fresh download if wished.
        m_ok->setEnabled(IsInstallerAddress(m_installerUrl));
        m_force->setEnabled(true);
        ShowFiguresPane(false);
    }
    m_waiting = true;
}

// Installer and signature go together, so that an old signature is never left beside a newer
// installer. A file that is not there is no error.
void CRenovoDlg::DeleteInstaller() {
    std::error_code error;
    fs::remove(TmpPath("update.exe"), error);
    fs::remove(TmpPath("update.exe.sig"), error);
}

// Has the simulator programs closed, verifies a private copy of the installer and runs it.
// m_waiting goes off first: a tick arriving while the message box is open would otherwise find
// update.exe again and begin a second installation.
void CRenovoDlg::Install() {
    m_waiting = false;
    m_settled = false;
    // Both texts are Chinese in either language. Cancel ends this step without installing; the
    // downloaded installer stays for the next check.
    const struct {
        std::vector<std::string> programs;
        const char* text;
    } closing[] = {{{"ktcnc", "KTMAC"}, "在安装之前请关闭所有Korvel数控仿真程序!"}, {{"korcnc"}, "在安装之前请关闭Korvel数控仿真登录程序!"}};
    // The running programs are listed anew after each OK, so the question returns until they are
    // closed or Cancel is pressed; only then is the login program looked for.
    for (const auto& programs : closing)
        while (AnyRunning(RunningPrograms(m_setup.procRoot), programs.programs))
            if (kt::MessageBox(kt::Utf8ToCp936(programs.text), {}, kt::MB_OKCANCEL) != kt::IDOK) {
                SetStatus("执行更新失败");
                m_settled = true;
                return;
            }

    const std::string installer = TmpPath("update.exe");
    CIniFile general(m_common + "/general.ini");
    const std::string key = general.ReadFile() ? general.GetValue("GENERAL", "UPDATEKEY") : std::string();
    bool started = false;
    QProcess process;
    // What runs is a private copy, verified as it lies there: the shared tmp folder's file could
    // be swapped by anyone who writes there between a check and a start by its path.
    const std::string base = PrivateBase();
    // Copies left by an earlier run go before the new one is made.
    RemovePrivateCopies(base);
    const std::string running = PrivateInstallerCopy(installer, base);
    if (!running.empty() && VerifyInstaller(running, installer + ".sig", key) == Signature::Valid) {
        // Once started, the installer is no longer a download waiting to be installed, so that a
        // later check does not start the same version again.
        DeleteInstaller();
        // The installer runs by itself: no shell, no arguments.
        if (m_closeOnInstall) {
            // The local QProcess kills a child that is still running when it is destroyed, so an
            // installer that has to outlive this window is started detached.
            started = QProcess::startDetached(QString::fromStdString(running), {});
        } else {
            process.start(QString::fromStdString(running), {});
            started = process.waitForStarted(10000);
        }
    }
    if (started && !m_closeOnInstall) {
        // The installer works on the files of this installation: nothing else happens until it ends.
        process.waitForFinished(-1);
        // An installer that fails or is killed has not done the update.
        started = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    // Reached without a private copy, without a valid signature, when the start fails and when a
    // waited-for installer ends badly. Deleting the download here keeps a later check from trying
    // the same file again.
    if (!started) {
        SetStatus("执行更新失败");
        DeleteInstaller();
        RemovePrivateCopies(base);
        m_settled = true;
        return;
    }
    // The private copy is not removed here, as the detached installer is running from it.
    if (m_closeOnInstall) return Leave();
    SetStatus("执行更新成功");
    // m_settled lets Exit leave at once although m_waiting is on, which is needed because the
    // timer that would otherwise do it is stopped.
    m_waiting = true;
    m_settled = true;
    m_timers->KillTimer(kTimer);
}

// Only records the wish to leave while information or an installer is pending: the next tick then
// tidies up and calls Leave. During a download m_waiting is off, so it leaves directly and Leave
// stops the worker.
void CRenovoDlg::OnExit() {
    m_cancel = true;
    // Pending information or a finished download is dealt with first; the timer then leaves.
    if (m_waiting && !m_settled) return;
    Leave();
}

// Stops the ticks first and sets m_cancel before joining, since the join would otherwise last as
// long as the download. The dialog's result is Rejected on every way out, even after an update
// that worked.
void CRenovoDlg::Leave() {
    m_timers->KillTimer(kTimer);
    m_cancel = true;
    JoinWorker();
    QDialog::done(QDialog::Rejected);
}

// Does nothing when no thread was started or it is already joined; a thread cannot join itself, so
// that case is left out too.
void CRenovoDlg::JoinWorker() {
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id()) m_worker.join();
}

// The event is ignored so that Qt does not close the window by itself: closing takes the same path
// as the Exit button.
void CRenovoDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnExit();
}

void CRenovoDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPen pen(QColor(20, 80, 80), 1);
    const int band = height() / 6;
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the given width, hence the
    // minus one.
    painter.drawRect(0, 0, width() - 1, band);
    painter.setFont(kt::MappedFont("宋体", 12));
    painter.setPen(Qt::black);
    painter.drawText(QRect(30, int(band * 0.4), width() - 40, band - int(band * 0.4)), Qt::AlignLeft | Qt::AlignTop,
                     m_arguments.english ? QStringLiteral("Update online") : QStringLiteral("在线升级"));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Four pixels out on each side turn the box at x = 16 with width 438 into a frame at x = 12
    // with width 446, in line with the list above.
    painter.drawRoundedRect(kDescriptionBox.adjusted(-4, -4, 4, 4), 8, 8);
}

}  // namespace renovo
