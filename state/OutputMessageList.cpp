#include "state/OutputMessageList.h"

#include "common/IniStore.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

COutputMessageList g_OutputMessages;

COutputMessageList::~COutputMessageList() { StopJournal(); }

void COutputMessageList::Append(const CEkcncError& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.push_back(message);
    if (m_journalFd < 0) return;
    auto record = message.ToRecord();
    ssize_t n = ::write(m_journalFd, record.data(), record.size());
    if (n == ssize_t(record.size())) {
        m_journalSize += n;
        // Scored messages are the exam's record: on the disk before the next one, so that
        // neither a crash nor a power cut loses them.
        ::fdatasync(m_journalFd);
        return;
    }
    // A short write (full disk) would shift every later record: cut it off and try again on the
    // next message; the whole list is written again at the end in any case.
    if (::ftruncate(m_journalFd, m_journalSize) != 0 || ::lseek(m_journalFd, m_journalSize, SEEK_SET) < 0)
        CloseJournalLocked();
}

std::vector<CEkcncError> COutputMessageList::Snapshot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items;
}

size_t COutputMessageList::Size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.size();
}

void COutputMessageList::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    if (m_journalFd >= 0) OpenJournalLocked();
}

void COutputMessageList::RemoveOldest(size_t count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.erase(m_items.begin(), m_items.begin() + std::min(count, m_items.size()));
    if (m_journalFd >= 0) OpenJournalLocked();
}

COutputMessageList::LoadResult COutputMessageList::Load(const std::string& path) {
    std::string data;
    if (!kt::ReadWholeFile(path, data)) return LoadResult::Missing;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    if (data.size() < 4) return LoadResult::Damaged;
    uint32_t magic = 0;
    for (int i = 0; i < 4; ++i) magic |= uint32_t(static_cast<unsigned char>(data[size_t(i)])) << (8 * i);
    if (static_cast<int32_t>(magic) != kLogMagic) return LoadResult::Damaged;
    for (size_t at = 4; at + CEkcncError::kRecordSize <= data.size(); at += CEkcncError::kRecordSize)
        m_items.push_back(CEkcncError::FromRecord(data.data() + at));
    return LoadResult::Loaded;
}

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
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseJournalLocked();
    m_journalPath = path;
    return OpenJournalLocked();
}

void COutputMessageList::StopJournal() {
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseJournalLocked();
    m_journalPath.clear();
}

bool COutputMessageList::IsJournalOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_journalFd >= 0;
}

bool COutputMessageList::OpenJournalLocked() {
    CloseJournalLocked();
    std::string bytes = LogBytesLocked();
    if (!kt::WriteWholeFile(m_journalPath, bytes)) return false;
    m_journalFd = ::open(m_journalPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    m_journalSize = m_journalFd >= 0 ? (long long)bytes.size() : 0;
    return m_journalFd >= 0;
}

void COutputMessageList::CloseJournalLocked() {
    if (m_journalFd >= 0) ::close(m_journalFd);
    m_journalFd = -1;
    m_journalSize = 0;
}
