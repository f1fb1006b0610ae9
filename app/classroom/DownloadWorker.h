#pragma once
// The thread the classroom client downloads on, so that no download holds back the server's
// messages or the windows. Jobs run one after the other in the order posted; the destructor sets
// the cancel flag, which the downloads watch, and waits for the job that runs.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CDownloadWorker {
public:
    CDownloadWorker() = default;
    // Stop().
    ~CDownloadWorker();
    CDownloadWorker(const CDownloadWorker&) = delete;
    CDownloadWorker& operator=(const CDownloadWorker&) = delete;

    // Any thread; the thread starts with the first job.
    void Post(std::function<void()> job);
    const std::atomic<bool>& CancelFlag() const { return m_cancel; }
    // Sets the cancel flag, drops the jobs that wait and waits for the one that runs; later posts
    // are dropped.
    void Stop();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};
