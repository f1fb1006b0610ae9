#include "app/recorder/gui/JournalDriver.h"

#include "common/x11/XJournalPlatform.h"

#include <QSocketNotifier>

CJournalDriver::CJournalDriver(CXJournalPlatform* platform, QObject* parent) : QObject(parent), m_platform(platform) {
    m_playTimer.setSingleShot(true);
    connect(&m_playTimer, &QTimer::timeout, this, &CJournalDriver::OnPlayTimer);
    // Hooks come and go from the procedures themselves (the Pause key, the end of a file).
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (m_platform->IsCapturing()) m_platform->ProcessCaptured();
        Update();
    });
    m_poll.start();
}

CJournalDriver::~CJournalDriver() = default;

void CJournalDriver::Update() {
    const int fd = m_platform->CaptureFd();
    if (fd != m_fd) {
        m_notifier.reset();
        m_fd = fd;
        if (fd >= 0) {
            m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            connect(m_notifier.get(), &QSocketNotifier::activated, this, &CJournalDriver::OnReadable);
        }
    }
    if (!m_playTimer.isActive()) m_playTimer.start(0);
}

void CJournalDriver::OnReadable() {
    m_platform->ProcessCaptured();
    Update();
}

void CJournalDriver::OnPlayTimer() {
    const long wait = m_platform->PlayStep();
    if (wait >= 0) m_playTimer.start(int(std::min<long>(wait, 1000)));
}
