#include "state/EkcncExeElem.h"

#include <cstring>

namespace {

bool ReadInt32(std::FILE* f, int32_t& value) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool WriteInt32(std::FILE* f, int32_t value) {
    const uint32_t v = uint32_t(value);
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return std::fwrite(b, 1, 4, f) == 4;
}

// A length outside 0..limit is a damaged record; the bytes are read in pieces, so that a large
// length on a short file costs no large allocation.
template <typename Buffer>
bool ReadBlock(std::FILE* f, int32_t limit, Buffer& out) {
    int32_t length = 0;
    if (!ReadInt32(f, length) || length < 0 || length > limit) return false;
    out.clear();
    char chunk[4096];
    for (int32_t left = length; left > 0;) {
        const size_t n = size_t(left < int32_t(sizeof chunk) ? left : int32_t(sizeof chunk));
        if (std::fread(chunk, 1, n, f) != n) return false;
        out.insert(out.end(), chunk, chunk + n);
        left -= int32_t(n);
    }
    return true;
}

template <typename Buffer>
bool WriteBlock(std::FILE* f, const Buffer& data) {
    return WriteInt32(f, int32_t(data.size())) && (data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size());
}

}  // namespace

void CEkcncExeElem::Clear() {
    m_text1.clear();
    m_text2.clear();
    m_text3.clear();
    m_picture.clear();
}

bool CEkcncExeElem::Read(std::FILE* file) {
    Clear();
    char id[16];
    double score = 0.0;
    bool ok = file && std::fread(id, 1, sizeof id, file) == sizeof id && ReadInt32(file, m_type) &&
              ReadBlock(file, kMaxTextBytes, m_text1) && ReadBlock(file, kMaxTextBytes, m_text2) &&
              ReadBlock(file, kMaxTextBytes, m_text3) && std::fread(&score, 1, sizeof score, file) == sizeof score &&
              ReadBlock(file, kMaxPictureBytes, m_picture);
    if (!ok) {
        Clear();
        return false;
    }
    m_id.assign(id, strnlen(id, sizeof id));
    m_score = score;
    return true;
}

bool CEkcncExeElem::Write(std::FILE* file) const {
    char id[16] = {};
    std::memcpy(id, m_id.data(), m_id.size() < 15 ? m_id.size() : 15);
    return file && std::fwrite(id, 1, sizeof id, file) == sizeof id && WriteInt32(file, m_type) &&
           WriteBlock(file, m_text1) && WriteBlock(file, m_text2) && WriteBlock(file, m_text3) &&
           std::fwrite(&m_score, 1, sizeof m_score, file) == sizeof m_score && WriteBlock(file, m_picture);
}

bool CEkcncExeElem::SetTexts(const std::string& text1, const std::string& text2, const std::string& text3, double score) {
    if (text2.empty() || text3.empty()) return false;
    if (!text1.empty()) m_text1 = text1;
    m_text2 = text2;
    m_text3 = text3;
    m_score = score;
    return true;
}

bool CEkcncExeElem::Set(const std::string& id, int32_t type, const std::string& text1, const std::string& text2,
                        const std::string& text3, double score) {
    if (id.size() != 14) return false;
    m_id = id;
    if (text2.empty() || text3.empty()) return false;
    m_type = type;
    return SetTexts(text1, text2, text3, score);
}

bool CEkcncExeElem::LoadPicture(const std::string& path) { return LoadPictureFile(path, m_picture); }
