#pragma once
// The program's output-message list, with its binary log "ktcncmsg.log": the int32 magic 1209 and
// then one 288-byte record per message in list order. The list keeps the newest messages up to
// its capacity. While the journal is open every message appended goes to the log on a writer
// thread of its own, in batches, each on the disk before the next, so the caller never waits for
// the disk and a crash loses at most the batch being written. The file is replaced whole (written
// beside it and renamed) when the list changes in other ways, and when it holds twice the
// capacity: then the file as it was is kept beside it as "<log>.1". Safe to use from any thread.
#include "state/EkcncError.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class COutputMessageList {
public:
    static constexpr int32_t kLogMagic = 1209;
    static constexpr std::size_t kDefaultCapacity = 5000;

    enum class LoadResult { Loaded, Missing, Damaged };

    COutputMessageList() = default;
    ~COutputMessageList();
    COutputMessageList(const COutputMessageList&) = delete;
    COutputMessageList& operator=(const COutputMessageList&) = delete;

    // The newest count messages are kept (at least 1); older ones are dropped at once.
    void SetCapacity(std::size_t count);
    std::size_t Capacity() const;

    void Append(const CEkcncError& message);
    std::vector<CEkcncError> Snapshot() const;
    // The newest entry; false when the list is empty.
    bool Newest(CEkcncError& message) const;
    size_t Size() const;
    void Clear();
    // Removes the oldest count entries (all when count is larger).
    void RemoveOldest(size_t count);
    // Removes every entry the predicate picks, asked once per entry in list order under the lock
    // (it may count as it goes); the log is rewritten as for the other changes. How many went.
    size_t RemoveIf(const std::function<bool(const CEkcncError&)>& remove);

    // Loads the log into the list. Missing: the list is left as it was. Damaged (short header or
    // wrong magic): the list is emptied and nothing is loaded. Otherwise the list holds the file's
    // complete records, the newest up to the capacity; a trailing partial record is dropped.
    LoadResult Load(const std::string& path);
    // Writes the whole list as the log, replacing the file; false when it could not be written.
    bool Save(const std::string& path) const;

    // Writes the list as the log and keeps the file open: each later Append adds its record on
    // the writer thread. False (and no journal) when the file cannot be written.
    bool StartJournal(const std::string& path);
    // Writes what waits, then closes the file.
    void StopJournal();
    bool IsJournalOpen() const;
    // Waits until everything appended so far is in the file (or the journal failed).
    void FlushJournal();

private:
    std::string LogBytesLocked() const;
    // Writer thread.
    void WriteJournal();
    bool RewriteJournal(const std::string& bytes, bool keepOld);
    void CloseJournal();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake, m_written;
    std::deque<CEkcncError> m_items;
    std::size_t m_capacity = kDefaultCapacity;
    std::string m_journalPath;
    // Records not yet written, and the whole list to be written in place of the file.
    std::string m_pending;
    bool m_running = false, m_rewriteAsked = false, m_rewriteAfterFailure = false, m_stopAsked = false, m_writing = false;
    std::thread m_writer;
    std::atomic<bool> m_journalOpen{false};
    // The writer thread's own.
    int m_journalFd = -1;
    long long m_journalSize = 0;
};

// The one list of the program.
extern COutputMessageList g_OutputMessages;
