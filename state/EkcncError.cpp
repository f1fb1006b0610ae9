#include "state/EkcncError.h"

#include "platform/TextFormat.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {
constexpr size_t kNumberAt = 4, kKindAt = 8, kTextAt = 12, kTextField = 256, kTimeAt = 268, kTimeField = 17;

void PutInt32(char* at, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) at[i] = char((u >> (8 * i)) & 0xFF);
}

int32_t GetInt32(const char* at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(static_cast<unsigned char>(at[i])) << (8 * i);
    return static_cast<int32_t>(u);
}

std::string FieldText(const char* at, size_t field) {
    const char* end = static_cast<const char*>(std::memchr(at, '\0', field));
    return std::string(at, end ? size_t(end - at) : field - 1);
}
}  // namespace

CEkcncError::CEkcncError() : m_time(CurrentTimeText()) {}

void CEkcncError::SetNumberAndText(int number, std::string_view text) {
    m_number = number;
    m_text.assign(text.substr(0, kMaxText));
    // A NUL would end the text in the log record anyway.
    if (size_t nul = m_text.find('\0'); nul != std::string::npos) m_text.resize(nul);
    std::replace(m_text.begin(), m_text.end(), '\n', ' ');
}

void CEkcncError::SetTime(std::string_view time) { m_time.assign(time.substr(0, kTimeField - 1)); }

std::array<char, CEkcncError::kRecordSize> CEkcncError::ToRecord() const {
    std::array<char, kRecordSize> record{};
    PutInt32(&record[kNumberAt], m_number);
    PutInt32(&record[kKindAt], m_kind);
    std::memcpy(&record[kTextAt], m_text.data(), std::min(m_text.size(), kTextField - 1));
    std::memcpy(&record[kTimeAt], m_time.data(), std::min(m_time.size(), kTimeField - 1));
    return record;
}

CEkcncError CEkcncError::FromRecord(const char* record) {
    CEkcncError e;
    e.m_number = GetInt32(record + kNumberAt);
    e.m_kind = GetInt32(record + kKindAt);
    e.m_text = FieldText(record + kTextAt, kTextField);
    e.m_time = FieldText(record + kTimeAt, kTimeField);
    return e;
}

std::string CEkcncError::CurrentTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return kt::FormatText("%04d-%02d-%02d %02d:%02d",
                          {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min});
}

int WarningKind(int level) {
    return level == 1 ? KIND_WARNING_PRGM : level == 2 ? KIND_WARNING_OPER : KIND_WARNING_COMM;
}

int ErrorKind(int level) { return level == 1 ? KIND_ERROR_PRGM : level == 2 ? KIND_ERROR_OPER : KIND_ERROR_COMM; }
