/*
 * Runs one QProcess at a time and turns its signals into Started, Finished and FailedToStart. A
 * non-null m_process means busy; Done clears it before the closing signal goes out, so a receiver
 * may call Start again at once.
 */
#include "app/welcome/TrainerLauncher.h"

CTrainerLauncher::CTrainerLauncher(QObject* parent) : QObject(parent) {}

CTrainerLauncher::~CTrainerLauncher() {
    // A trainer still running when the program ends keeps running on its own.
    if (m_process) {
        m_process->disconnect(this);
        // Without this the launcher, as parent, would delete the QProcess, whose destructor kills
        // a running program.
        m_process->setParent(nullptr);
        QObject::connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
    }
}

bool CTrainerLauncher::Start(const TrainerCommand& command) {
    if (m_process) return false;
    auto* process = new QProcess(this);
    m_process = process;
    m_started = false;
    process->setProgram(QString::fromStdString(command.program));
    QStringList arguments;
    for (const std::string& argument : command.arguments) arguments << QString::fromStdString(argument);
    process->setArguments(arguments);
    if (!command.workingFolder.empty()) process->setWorkingDirectory(QString::fromStdString(command.workingFolder));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    connect(process, &QProcess::started, this, [this] {
        m_started = true;
        emit Started();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Errors after a successful start are ignored here, since the end of the process is
        // reported through finished.
        if (error != QProcess::FailedToStart || m_started) return;
        const QString reason = process->errorString();
        Done();
        emit FailedToStart(reason);
    });
    connect(process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus) {
        Done();
        emit Finished(exitCode);
    });
    process->start();
    return true;
}

void CTrainerLauncher::Done() {
    if (!m_process) return;
    m_process->disconnect(this);
    // Deletion is deferred because Done runs inside a signal of this very process.
    m_process->deleteLater();
    m_process = nullptr;
}
