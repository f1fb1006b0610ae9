#pragma once
// Starts one trainer program at a time and tells when it has started, when it has ended and when
// it could not be started. Nothing waits: the program's event loop runs on meanwhile.
#include "app/welcome/TrainerLaunch.h"

#include <QObject>
#include <QPointer>
#include <QProcess>

class CTrainerLauncher : public QObject {
    Q_OBJECT
public:
    explicit CTrainerLauncher(QObject* parent = nullptr);
    ~CTrainerLauncher() override;

    // False while another trainer runs. Otherwise the start is under way: Started or
    // FailedToStart follows, and Finished after Started.
    bool Start(const TrainerCommand& command);
    bool IsRunning() const { return m_process != nullptr; }

signals:
    void Started();
    void Finished(int exitCode);
    void FailedToStart(QString reason);

private:
    void Done();

    QPointer<QProcess> m_process;
    bool m_started = false;
};
