/*
 * Keeps the table of magazine places, looks up and swaps places in it, and converts it to and from
 * the fixed-size tool file. Lookups and swaps are limited to the places of g_nMagazineKind, while
 * filling, saving and reading cover all 25. g_selTool owns the current table, so a pointer from
 * GetCurrentSelTool dangles once the table is replaced or deleted.
 */
#include "models3d/SelTool.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

int g_nMagazineKind = 0;

namespace {

std::unique_ptr<SelTool> g_selTool;

std::int32_t Int32At(const std::string& bytes, size_t at) {
    std::uint32_t u = 0;
    // The bytes are combined by value, so the result does not depend on the host's byte order.
    // Without the cast to unsigned char a byte such as 0xFF could be sign-extended and overwrite
    // the higher bits.
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(bytes[at + size_t(i)])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void PutInt32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

}  // namespace

SelTool::SelTool() { InitSlots(); }

SelTool::~SelTool() = default;

void SelTool::InitSlots() {
    m_places.assign(kPlaces, tagSELTOOL{});
    for (int i = 0; i < kPlaces; ++i) {
        m_places[size_t(i)].tNumber = i + 1;
        m_places[size_t(i)].toolNumber = -1;
    }
}

int SelTool::PlaceCount() { return g_nMagazineKind == 1 ? kManipulatorPlaces : kPlaces; }

int SelTool::FindSlot(int tNumber) const {
    // m_places is public and may be shorter than the magazine, hence the smaller of the two
    // counts. With kind 1, a T number held in place 20 is not found. Among duplicates the lowest
    // place wins.
    const int count = std::min(PlaceCount(), int(m_places.size()));
    for (int i = 0; i < count; ++i)
        if (m_places[size_t(i)].tNumber == tNumber) return i + 1;
    return -1;
}

void SelTool::SwapSlots(int a, int b) {
    const int count = std::min(PlaceCount(), int(m_places.size()));
    if (a == b || a < 1 || b < 1 || a > count || b > count) return;
    // The T number moves along with the tool: in a fresh carousel table, after swapping 3 and 24,
    // FindSlot(3) returns 24.
    std::swap(m_places[size_t(a - 1)], m_places[size_t(b - 1)]);
}

bool SelTool::IsToolLoaded(int tNumber) const {
    const int place = FindSlot(tNumber);
    return place > 0 && m_places[size_t(place - 1)].toolNumber >= 0;
}

std::string SelTool::ToolFileBytes() const {
    std::string out;
    out.reserve(kFileSize);
    for (int i = 0; i < kPlaces; ++i) {
        tagSELTOOL place{};
        place.toolNumber = -1;
        if (size_t(i) < m_places.size()) place = m_places[size_t(i)];
        PutInt32(out, place.tNumber);
        PutInt32(out, place.toolNumber);
        // A name always ends within its field.
        place.name[sizeof place.name - 1] = 0;
        out.append(place.name, sizeof place.name);
    }
    return out;
}

int SelTool::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    const std::string bytes = ToolFileBytes();
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so the stream is tested afterwards to catch a write that
    // fails only then.
    out.close();
    return out ? 1 : 0;
}

int SelTool::ReadToolFileBytes(const std::string& bytes, std::vector<tagSELTOOL>& places) {
    // Int32At does not check its range, so the exact size must be settled before any record is
    // read. Record i starts at i * 72, the third one at 144.
    if (bytes.size() != size_t(kFileSize)) return 0;
    std::vector<tagSELTOOL> read(kPlaces);
    for (int i = 0; i < kPlaces; ++i) {
        const size_t at = size_t(i) * kRecordSize;
        tagSELTOOL& place = read[size_t(i)];
        place.tNumber = Int32At(bytes, at);
        place.toolNumber = Int32At(bytes, at + 4);
        if (place.tNumber < 1 || place.tNumber > kPlaces) return 0;
        const char* name = bytes.data() + at + 8;
        // Later code can then treat the name as a C string without running past the field.
        if (!std::memchr(name, 0, sizeof place.name)) return 0;
        std::memcpy(place.name, name, sizeof place.name);
    }
    places = std::move(read);
    return 1;
}

int SelTool::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    // One byte more than a tool file tells a longer file from one of the right length.
    std::string bytes(size_t(kFileSize) + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // Cut to what was really read: a longer file leaves 1801 bytes and a short one fewer than
    // 1800, and both fail the size check.
    bytes.resize(size_t(in.gcount()));
    return ReadToolFileBytes(bytes, m_places);
}

SelTool* GetCurrentSelTool() { return g_selTool.get(); }

SelTool* ReplaceSelTool() {
    g_selTool = std::make_unique<SelTool>();
    return g_selTool.get();
}

bool LoadSelTool(const std::string& path) {
    auto table = std::make_unique<SelTool>();
    if (!table->Load(path)) return false;
    g_selTool = std::move(table);
    return true;
}

void DeleteSelTool() { g_selTool.reset(); }
