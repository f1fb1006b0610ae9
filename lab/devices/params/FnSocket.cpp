#include "lab/devices/params/FnSocket.h"

#include "common/IniFile.h"
#include "platform/TextFormat.h"

namespace {

const char* const kSection = "FN_PARAM";
constexpr int kMissing = -999999;         // what the INI file's integer getter gives for a missing key
constexpr int kNoSelectionSearchId = 100;  // where a backward search starts without a terminal
constexpr int kFirstOutput = 18, kLastId = 25;

bool IsBrowsed(int id) { return id != 8 && (id < 14 || id > 17); }

std::string Key(const char* stem, size_t i) { return stem + std::to_string(i); }

}  // namespace

CFnSocket::CFnSocket() {
    for (int id = 1; id <= kLastId; ++id) m_entries.push_back({id, IsBrowsed(id) ? 1 : 0, id >= kFirstOutput ? 1 : 0, 0});
}

const tag_FNSOCKET* CFnSocket::Next(int kind, int currentId) const {
    const tag_FNSOCKET* first = nullptr;  // the wrap-around result
    for (const tag_FNSOCKET& e : m_entries) {
        if (e.type != kind || !e.used) continue;
        if (e.id > currentId) return &e;
        if (!first) first = &e;
    }
    return first;
}

const tag_FNSOCKET* CFnSocket::Prev(int kind, int currentId) const {
    const tag_FNSOCKET* last = nullptr;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->type != kind || !it->used) continue;
        if (it->id < currentId) return &*it;
        if (!last) last = &*it;
    }
    return last;
}

int CFnSocket::FindNext(int kind, int& currentId, int& state) const {
    const tag_FNSOCKET* e = Next(kind, currentId);
    if (!e) return 0;
    currentId = e->id;
    state = e->conn;
    return 1;
}

int CFnSocket::FindPrev(int kind, int& currentId, int& state) const {
    const tag_FNSOCKET* e = Prev(kind, currentId);
    if (!e) return 0;
    currentId = e->id;
    state = e->conn;
    return 1;
}

std::string CFnSocket::Text(int kind, const tag_FNSOCKET* found) const {
    if (!found) return kind == 0 ? "i00-0" : kind == 1 ? "o00-0" : "000-0";
    if (kind == 0) return kt::FormatText("i%02d-%d", {found->id, found->conn});
    if (kind == 1) return kt::FormatText("o%02d-%d", {found->id, found->conn});
    return std::string();
}

std::string CFnSocket::GetNextText(int kind, int currentId) const { return Text(kind, Next(kind, currentId)); }

std::string CFnSocket::GetPrevText(int kind, int currentId) const {
    return Text(kind, Prev(kind, currentId < 0 ? kNoSelectionSearchId : currentId));
}

void CFnSocket::Save(CIniFile& ini) const {
    ini.SetValueI(kSection, "FN_SOCKET_NUM", int(m_entries.size()), true);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const tag_FNSOCKET& e = m_entries[i];
        ini.SetValueI(kSection, Key("FN_SOCKET_ID", i), e.id, true);
        ini.SetValueI(kSection, Key("FN_SOCKET_USED", i), e.used, true);
        ini.SetValueI(kSection, Key("FN_SOCKET_TYPE", i), e.type, true);
        ini.SetValueI(kSection, Key("FN_SOCKET_CONN", i), e.conn, true);
    }
}

bool CFnSocket::Load(CIniFile& ini) {
    const int count = ini.GetValueI(kSection, "FN_SOCKET_NUM");
    if (count == kMissing || count < 0 || count > kMaxEntries) return false;
    std::vector<tag_FNSOCKET> entries;
    entries.reserve(size_t(count));
    for (size_t i = 0; i < size_t(count); ++i)
        entries.push_back({ini.GetValueI(kSection, Key("FN_SOCKET_ID", i)), ini.GetValueI(kSection, Key("FN_SOCKET_USED", i)),
                           ini.GetValueI(kSection, Key("FN_SOCKET_TYPE", i)),
                           ini.GetValueI(kSection, Key("FN_SOCKET_CONN", i))});
    m_entries = std::move(entries);
    return true;
}
