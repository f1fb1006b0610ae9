/*
 * Holds one message and moves it to or from an archive. Storing and loading share Serialize, whose
 * two halves must keep the same field order: word, type, text, data length, data, line count,
 * lines. SetData, Clear and FreeData keep m_nDataLength and m_pData in step.
 */
#include "server/core/Msg.h"

#include "server/core/Archive.h"

#include <cstring>

CMsg::CMsg() { Clear(); }

CMsg::~CMsg() { FreeData(); }

// m_nType is left as it was.
void CMsg::Clear() {
    m_wWord = 0;
    m_strText.clear();
    m_Lines.clear();
    m_nDataLength = 0;
    m_pData.reset();
}

void CMsg::FreeData() {
    if (m_nDataLength > 0 && m_pData) {
        m_pData.reset();
        m_nDataLength = 0;
    }
}

void CMsg::SetData(const void* data, int32_t size) {
    // The old block is released before the copy, so data must not point into it.
    m_pData.reset();
    m_nDataLength = 0;
    if (size <= 0) return;
    m_pData = std::make_unique<unsigned char[]>(size_t(size));
    std::memcpy(m_pData.get(), data, size_t(size));
    m_nDataLength = size;
}

bool CMsg::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteWord(m_wWord);
        archive.WriteInt(m_nType);
        archive.WriteString(m_strText);
        archive.WriteInt(m_nDataLength);
        if (m_nDataLength > 0) archive.WriteBytes(m_pData.get(), size_t(m_nDataLength));
        archive.WriteCount(uint32_t(m_Lines.size()));
        for (const std::string& line : m_Lines) archive.WriteString(line);
        return true;
    }
    // Read whole into a scratch record, then taken.
    uint16_t word = 0;
    int32_t type = 0, length = 0;
    std::string text;
    if (!archive.ReadWord(word) || !archive.ReadInt(type) || !archive.ReadString(text) || !archive.ReadInt(length))
        return false;
    // Tested before the allocation, so a damaged length cannot ask for more memory than the
    // archive has bytes left.
    if (length < 0 || size_t(length) > archive.Remaining()) return false;
    std::unique_ptr<unsigned char[]> data;
    if (length > 0) {
        data = std::make_unique<unsigned char[]>(size_t(length));
        if (!archive.ReadBytes(data.get(), size_t(length))) return false;
    }
    uint32_t count = 0;
    // Each text takes at least its length byte.
    if (!archive.ReadCount(count) || count > archive.Remaining()) return false;
    std::vector<std::string> lines(count);
    for (std::string& line : lines) {
        if (!archive.ReadString(line)) return false;
    }
    // Every read has succeeded by here; assigning any earlier would leave a half-loaded record on
    // failure.
    m_wWord = word;
    m_nType = type;
    m_strText = std::move(text);
    m_nDataLength = length;
    m_pData = std::move(data);
    m_Lines = std::move(lines);
    return true;
}
