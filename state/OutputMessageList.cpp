/*
 * Keeps the newest messages in a bounded queue and, while a journal runs, mirrors them to a log
 * file from a separate writer thread. One mutex guards the queue, the pending bytes and the
 * request flags. Callers change the queue, then add bytes or ask for a rewrite and wake the
 * writer, which does its file work with the lock released. New messages are appended to the file,
 * while removals have the whole list written again. StartJournal writes the first file before the
 * thread exists, and StopJournal joins the thread.
 */
#include "state/OutputMessageList.h"

#include "common/IniStore.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

COutputMessageList g_OutputMessages;

// The thread must be joined before its members go: destroying a joinable std::thread ends the
// program.
COutputMessageList::~COutputMessageList() { StopJournal(); }

void COutputMessageList::SetCapacity(std::size_t count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // At least one message is kept; with a capacity of 0 Append would drop each message at once.
    m_capacity = std::max<std::size_t>(count, 1);
    if (m_items.size() <= m_capacity) return;
    m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_items.size() - m_capacity));
    if (m_running) {
        m_rewriteAsked = true;
        m_wake.notify_one();
    }
}

std::size_t COutputMessageList::Capacity() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_capacity;
}

void COutputMessageList::Append(const CEkcncError& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.push_back(message);
    // Dropping the oldest message asks for no rewrite, so the file may hold more records than the
    // list until the writer's size bound is passed.
    if (m_items.size() > m_capacity) m_items.pop_front();
    if (!m_running) return;
    const auto record = message.ToRecord();
    m_pending.append(record.data(), record.size());
    m_wake.notify_one();
}

std::vector<CEkcncError> COutputMessageList::Snapshot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_items.begin(), m_items.end()};
}

size_t COutputMessageList::Size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.size();
}

void COutputMessageList::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    if (m_running) {
        m_rewriteAsked = true;
        m_wake.notify_one();
    }
}

void COutputMessageList::RemoveOldest(size_t count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(std::min(count, m_items.size())));
    if (m_running) {
        m_rewriteAsked = true;
        m_wake.notify_one();
    }
}

bool COutputMessageList::Newest(CEkcncError& message) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_items.empty()) return false;
    message = m_items.back();
    return true;
}

// Keeps the order of the remaining messages. The predicate runs with the mutex held, so it must
// not call back into this list: the mutex isn't recursive.
size_t COutputMessageList::RemoveIf(const std::function<bool(const CEkcncError&)>& remove) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::deque<CEkcncError> kept;
    for (const CEkcncError& item : m_items)
        if (!remove(item)) kept.push_back(item);
    const size_t removed = m_items.size() - kept.size();
    m_items.swap(kept);
    if (removed && m_running) {
        m_rewriteAsked = true;
        m_wake.notify_one();
    }
    return removed;
}

// A missing file leaves the list as it was, whereas a damaged one leaves it empty, because the
// list is cleared before the header is checked.
COutputMessageList::LoadResult COutputMessageList::Load(const std::string& path) {
    std::string data;
    if (!kt::ReadWholeFile(path, data)) return LoadResult::Missing;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    if (data.size() < 4) return LoadResult::Damaged;
    uint32_t magic = 0;
    for (int i = 0; i < 4; ++i) magic |= uint32_t(static_cast<unsigned char>(data[size_t(i)])) << (8 * i);
    if (static_cast<int32_t>(magic) != kLogMagic) return LoadResult::Damaged;
    // The division ignores an incomplete record at the end. With 130 records and a capacity of
    // 100, first is 30 and records 30 .. 129 are loaded, the newest ones.
    const size_t records = (data.size() - 4) / CEkcncError::kRecordSize;
    const size_t first = records > m_capacity ? records - m_capacity : 0;
    for (size_t i = first; i < records; ++i)
        m_items.push_back(CEkcncError::FromRecord(data.data() + 4 + i * CEkcncError::kRecordSize));
    return LoadResult::Loaded;
}

// The caller must hold m_mutex. The mark is written lowest byte first, as Load reads it, whatever
// the byte order of the machine.
std::string COutputMessageList::LogBytesLocked() const {
    std::string bytes;
    bytes.reserve(4 + m_items.size() * CEkcncError::kRecordSize);
    for (int i = 0; i < 4; ++i) bytes.push_back(char((uint32_t(kLogMagic) >> (8 * i)) & 0xFF));
    for (const CEkcncError& e : m_items) {
        auto record = e.ToRecord();
        bytes.append(record.data(), record.size());
    }
    return bytes;
}

bool COutputMessageList::Save(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return kt::WriteWholeFile(path, LogBytesLocked());
}

bool COutputMessageList::StartJournal(const std::string& path) {
    StopJournal();
    std::string bytes;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_journalPath = path;
        bytes = LogBytesLocked();
    }
    // On failure m_running stays false: the list goes on working in memory and Append queues no
    // bytes.
    if (!RewriteJournal(bytes, false)) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopAsked = m_rewriteAsked = m_rewriteAfterFailure = false;
    m_pending.clear();
    m_running = true;
    m_writer = std::thread([this] { WriteJournal(); });
    return true;
}

void COutputMessageList::StopJournal() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running) return;
        // From here on Append queues nothing more, so the writer's remaining work is finite; a
        // second StopJournal returns above.
        m_running = false;
        m_stopAsked = true;
    }
    m_wake.notify_one();
    // Joined without the lock, since the writer needs the mutex to finish its last round.
    m_writer.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journalPath.clear();
    m_pending.clear();
    m_written.notify_all();
}

bool COutputMessageList::IsJournalOpen() const { return m_journalOpen.load(); }

void COutputMessageList::FlushJournal() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_writing is part of the condition because the writer empties m_pending before the bytes
    // reach the file. A stopped journal ends the wait too.
    m_written.wait(lock, [this] {
        return !m_running || (m_pending.empty() && !m_rewriteAsked && !m_writing);
    });
}

// Runs before the writer thread starts or on that thread itself, so the descriptor and size need
// no lock.
bool COutputMessageList::RewriteJournal(const std::string& bytes, bool keepOld) {
    CloseJournal();
    if (keepOld) {
        // The file as it was stays beside the new one until the next time.
        const std::string old = m_journalPath + ".1";
        std::remove(old.c_str());
        // A hard link keeps the journal's own name in place while the new file is prepared; where
        // linking fails, the file is renamed instead.
        if (::link(m_journalPath.c_str(), old.c_str()) != 0) std::rename(m_journalPath.c_str(), old.c_str());
    }
    if (!kt::WriteWholeFile(m_journalPath, bytes)) return false;
    m_journalFd = ::open(m_journalPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    m_journalSize = m_journalFd >= 0 ? (long long)bytes.size() : 0;
    m_journalOpen = m_journalFd >= 0;
    return m_journalFd >= 0;
}

void COutputMessageList::CloseJournal() {
    if (m_journalFd >= 0) ::close(m_journalFd);
    m_journalFd = -1;
    m_journalSize = 0;
    m_journalOpen = false;
}

void COutputMessageList::WriteJournal() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_writing = false;
        m_written.notify_all();
        m_wake.wait(lock, [this] { return m_stopAsked || m_rewriteAsked || !m_pending.empty(); });
        // A stop request alone doesn't end the loop: bytes still pending are written first.
        if (!m_rewriteAsked && m_pending.empty()) break;
        m_writing = true;
        // A file that holds twice what the list keeps is written again with the list alone.
        const long long bound = 4 + 2 * (long long)m_capacity * (long long)CEkcncError::kRecordSize;
        // With a capacity of 100 the bound is the 4 header bytes plus 200 records; a batch that
        // would take the file past it triggers the rewrite.
        const bool grown = m_journalSize + (long long)m_pending.size() > bound;
        if (m_rewriteAsked || m_rewriteAfterFailure || grown || m_journalFd < 0) {
            const std::string bytes = LogBytesLocked();
            // The batch goes to the file that is kept beside the new one: messages that came
            // faster than they were written, more than the list keeps, still reach the disk.
            std::string batch;
            // Needed just for a rewrite caused by size. In the other cases the list taken above
            // replaces the pending bytes, which may include messages removed since.
            if (grown && !m_rewriteAsked && !m_rewriteAfterFailure) batch.swap(m_pending);
            m_pending.clear();
            // Cleared before unlocking, so that a request made during the file work stays set and
            // gets its own round.
            m_rewriteAsked = m_rewriteAfterFailure = false;
            lock.unlock();
            if (!batch.empty() && ::write(m_journalFd, batch.data(), batch.size()) == ssize_t(batch.size()))
                ::fdatasync(m_journalFd);
            const bool ok = RewriteJournal(bytes, grown);
            lock.lock();
            // Tried again with the next message.
            if (!ok) m_rewriteAfterFailure = true;
            continue;
        }
        std::string batch;
        batch.swap(m_pending);
        lock.unlock();
        const ssize_t n = ::write(m_journalFd, batch.data(), batch.size());
        bool ok = n == ssize_t(batch.size());
        if (ok) {
            // Counts complete batches alone, which makes it the length to cut back to after a
            // short write.
            m_journalSize += n;
            // Scored messages are the exam's record: on the disk before the next batch, so that
            // neither a crash nor a power cut loses more than the batch that was being written.
            ::fdatasync(m_journalFd);
        } else if (::ftruncate(m_journalFd, m_journalSize) != 0) {
            // A short write (full disk) would shift every later record: cut it off.
            CloseJournal();
        }
        lock.lock();
        // The records of a failed batch are in the list: the next write puts the whole list.
        if (!ok) m_rewriteAfterFailure = true;
    }
    lock.unlock();
    CloseJournal();
    lock.lock();
    m_writing = false;
    m_written.notify_all();
}
