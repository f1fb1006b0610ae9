#pragma once
// Runs the X11 input journal inside the event loop: captured input is handed to the record
// procedure when its connection is readable, and the playback procedure is stepped by a timer
// at the delays it asks for.
#include <QObject>
#include <QTimer>

#include <memory>

class CXJournalPlatform;
class QSocketNotifier;

class CJournalDriver : public QObject {
    Q_OBJECT
public:
    explicit CJournalDriver(CXJournalPlatform* platform, QObject* parent = nullptr);
    ~CJournalDriver() override;
    // Call after a hook was installed or removed.
    void Update();

private:
    void OnReadable();
    void OnPlayTimer();

    CXJournalPlatform* m_platform;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_fd = -1;
    QTimer m_playTimer;
    QTimer m_poll;
};
