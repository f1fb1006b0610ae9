#pragma once
// The program's output-message list, with its binary log "ktcncmsg.log": the int32 magic 1209 and
// then one 288-byte record per message in list order. While the journal is open every message is
// written to the log as it is appended, so a crash loses nothing already reported; the file is
// always replaced whole (written beside it and renamed) when the list changes in other ways.
// Safe to use from any thread.
#include "state/EkcncError.h"

#include <mutex>
#include <string>
#include <vector>

class COutputMessageList {
public:
    static constexpr int32_t kLogMagic = 1209;

    enum class LoadResult { Loaded, Missing, Damaged };

    COutputMessageList() = default;
    ~COutputMessageList();
    COutputMessageList(const COutputMessageList&) = delete;
    COutputMessageList& operator=(const COutputMessageList&) = delete;

    void Append(const CEkcncError& message);
    std::vector<CEkcncError> Snapshot() const;
    size_t Size() const;
    void Clear();
    // Removes the oldest count entries (all when count is larger).
    void RemoveOldest(size_t count);

    // Loads the log into the list. Missing: the list is left as it was. Damaged (short header or
    // wrong magic): the list is emptied and nothing is loaded. Otherwise the list holds the file's
    // complete records; a trailing partial record is dropped.
    LoadResult Load(const std::string& path);
    // Writes the whole list as the log, replacing the file; false when it could not be written.
    bool Save(const std::string& path) const;

    // Writes the list as the log and keeps the file open: each later Append adds its record at
    // once. False (and no journal) when the file cannot be written.
    bool StartJournal(const std::string& path);
    void StopJournal();
    bool IsJournalOpen() const;

private:
    std::string LogBytesLocked() const;
    bool OpenJournalLocked();
    void CloseJournalLocked();

    mutable std::mutex m_mutex;
    std::vector<CEkcncError> m_items;
    std::string m_journalPath;
    int m_journalFd = -1;
    long long m_journalSize = 0;
};

// The one list of the program.
extern COutputMessageList g_OutputMessages;
