#pragma once
// One classroom message inside the server: its type, text and data bytes, and the word and list
// of texts its archive form carries.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;

class CMsg {
public:
    CMsg();
    ~CMsg();
    CMsg(const CMsg&) = delete;
    CMsg& operator=(const CMsg&) = delete;

    static std::unique_ptr<CMsg> CreateObject() { return std::make_unique<CMsg>(); }

    // Word 0, empty text and list, no data. The record owns its data block, so a block it still
    // holds is released here rather than lost.
    void Clear();
    // Releases the data block when one is held; otherwise nothing.
    void FreeData();
    // Replaces the data by a copy of the bytes (none for a size of 0 or less).
    void SetData(const void* data, int32_t size);

    // Stores into a storing archive; loads from a loading one. Loading takes the record only when
    // the archive held all of it: false, and the record unchanged, for a short or damaged archive.
    bool Serialize(CArchive& archive);

    std::string m_strText;
    uint16_t m_wWord = 0;
    int32_t m_nType = 0;
    std::vector<std::string> m_Lines;
    // Invariant: m_pData holds m_nDataLength bytes when the length is positive, and is none otherwise.
    int32_t m_nDataLength = 0;
    std::unique_ptr<unsigned char[]> m_pData;
};
