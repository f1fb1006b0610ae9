#include "app/classroom/LumoMsg.h"

#include <cstring>

namespace {

void PutLE(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text) {
    const std::size_t n = text.size();
    if (n < 0xFF) {
        PutLE(out, n, 1);
    } else if (n < 0xFFFE) {
        PutLE(out, 0xFF, 1);
        PutLE(out, n, 2);
    } else {
        PutLE(out, 0xFF, 1);
        PutLE(out, 0xFFFF, 2);
        PutLE(out, n, 4);
    }
    out += text;
}

class Reader {
public:
    Reader(std::string_view bytes, std::size_t at) : m_bytes(bytes), m_at(at) {}
    bool Take(int bytes, uint32_t& v) {
        if (m_at > m_bytes.size() || m_bytes.size() - m_at < std::size_t(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint32_t(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += std::size_t(bytes);
        return true;
    }
    bool Bytes(uint32_t n, std::string& out) {
        if (m_bytes.size() - m_at < n) return false;
        out.assign(m_bytes.substr(m_at, n));
        m_at += n;
        return true;
    }
    bool Text(std::string& out) {
        uint32_t n = 0;
        if (!Take(1, n)) return false;
        if (n == 0xFF) {
            if (!Take(2, n)) return false;
            if (n == 0xFFFE) return false;  // a wide text: never written by this system
            if (n == 0xFFFF && !Take(4, n)) return false;
        }
        return n <= CLumoMsg::kMaxText && Bytes(n, out);
    }
    std::size_t At() const { return m_at; }

private:
    std::string_view m_bytes;
    std::size_t m_at;
};

}  // namespace

void CLumoMsg::Store(std::string& archive) const {
    PutLE(archive, m_flag, 2);
    PutLE(archive, uint32_t(m_type), 4);
    PutText(archive, m_text);
    PutLE(archive, uint32_t(m_data.size()), 4);
    archive += m_data;
    const std::size_t count = m_list.size();
    if (count < 0xFFFF) {
        PutLE(archive, count, 2);
    } else {
        PutLE(archive, 0xFFFF, 2);
        PutLE(archive, count, 4);
    }
    for (const std::string& s : m_list) PutText(archive, s);
}

bool CLumoMsg::Load(std::string_view bytes, std::size_t& offset) {
    Reader in(bytes, offset);
    CLumoMsg m;
    uint32_t flag = 0, type = 0, n = 0, count = 0;
    if (!in.Take(2, flag) || !in.Take(4, type) || !in.Text(m.m_text) || !in.Take(4, n)) return false;
    if (int32_t(n) > kMaxData) return false;
    if (int32_t(n) > 0 && !in.Bytes(n, m.m_data)) return false;
    if (!in.Take(2, count)) return false;
    if (count == 0xFFFF && !in.Take(4, count)) return false;
    if (count > kMaxList) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string s;
        if (!in.Text(s)) return false;
        m.m_list.push_back(std::move(s));
    }
    m.m_flag = uint16_t(flag);
    m.m_type = int32_t(type);
    *this = std::move(m);
    offset = in.At();
    return true;
}

void WriteLumoMsg(const void* data, int n, const std::string& text, int type, std::string& archive) {
    if (n <= 0 || !data) return;
    CLumoMsg m;
    m.m_type = type;
    m.m_text = text;
    m.m_data.assign(static_cast<const char*>(data), std::size_t(n));
    m.Store(archive);
}
