#include "app/classroom/DownloadWorker.h"

CDownloadWorker::~CDownloadWorker() { Stop(); }

void CDownloadWorker::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_cancel = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CDownloadWorker::Post(std::function<void()> job) {
    std::lock_guard lock(m_mutex);
    if (m_cancel) return;
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    m_wake.notify_one();
}

void CDownloadWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_cancel || !m_jobs.empty(); });
            if (m_cancel) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}
