#pragma once
// The update manager's window: it has the downloader fetch the update information, shows which
// versions exist, downloads the installer of the next version on Download, and once no simulator
// and no sign-in program runs starts it, only when its signature checks out.
#include "companions/renovo/RenovoLogic.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <thread>

class QCheckBox;
class QLabel;
class QProcess;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace kt {
class WindowTimers;
}

namespace renovo {

class CRenovoDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 102, IDC_DESCRIPTION = 1002, IDC_PROGRESS = 1003, IDC_SPEEDLABEL = 1004, IDC_FIGURES = 1005,
        IDC_FORCE = 1006, IDC_READLABEL = 1012, IDC_LEFTLABEL = 1013, IDC_CURRENT = 1014, IDC_UPDATE = 1015,
        IDC_THIRD = 1016, IDC_LIST = 1018, IDC_STATUS = 1019, IDOK_ = 1, IDCANCEL_ = 2,
    };
    static constexpr int kTimer = 1, kTimerMs = 500;
    static constexpr int kWidth = 470, kHeight = 430;

    // Where things are and how long the downloader may take; the program passes its own folder.
    struct Setup {
        std::string programFolder;        // holds Vantor
        std::string procRoot = "/proc";   // the running programs
        int informationTimeoutMs = 30000; // the downloader's time for the update information
        // Where the installer's private copy is made: the user's runtime folder unless set.
        std::string privateBase;
    };

    // Opening the window: captions, timer 1, the update information asked for.
    CRenovoDlg(const Arguments& arguments, Setup setup, QWidget* parent = nullptr);
    ~CRenovoDlg() override;

    QWidget* Control(int id) const;
    QString Text(int id) const;
    const std::string& CommonFolder() const { return m_common; }
    const std::string& InstallerUrl() const { return m_installerUrl; }
    bool Waiting() const { return m_waiting; }
    bool Settled() const { return m_settled; }
    bool CloseOnInstall() const { return m_closeOnInstall; }
    bool DownloadRunning() const { return m_worker.joinable() && !m_downloadEnded; }

    // Timer 1.
    void OnTimer();
    // Download (OK).
    void OnDownload();
    // Exit (Cancel or closing the window).
    void OnExit();
    void accept() override { OnDownload(); }
    void reject() override { OnExit(); }

signals:
    // The worker's figures and end, handed to the window's thread.
    void DownloadProgressed(qint64 received, qint64 total, double seconds);
    void DownloadEnded(int result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StartInformation();
    // The update information has been read, or the downloader has ended without it.
    bool InformationEnded() const;
    void ShowInformation();
    void Install();
    void Leave();
    void SetStatus(const std::string& utf8);
    void ShowFiguresPane(bool downloading);
    void OnProgress(qint64 received, qint64 total, double seconds);
    void OnDownloadEnded(int result);
    void DeleteInstaller();
    std::string TmpPath(const char* name) const;
    std::string PrivateBase() const;
    void JoinWorker();

    Arguments m_arguments;
    Setup m_setup;
    std::string m_common;
    std::string m_installerUrl;
    bool m_closeOnInstall = true;
    bool m_waiting = false;
    bool m_settled = false;
    bool m_informationRead = false;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_downloadEnded{false};
    std::unique_ptr<kt::WindowTimers> m_timers;
    QProcess* m_vantor = nullptr;
    qint64 m_started = 0;
    std::thread m_worker;
    std::vector<std::string> m_descriptions;

    QLabel* m_status = nullptr;
    QTreeWidget* m_list = nullptr;
    QTextEdit* m_description = nullptr;
    QProgressBar* m_progress = nullptr;
    QCheckBox* m_force = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace renovo
