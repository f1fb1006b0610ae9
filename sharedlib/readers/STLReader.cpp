#include "sharedlib/readers/STLReader.h"

#include "common/IniStore.h"
#include "platform/Numbers.h"
#include "sharedlib/core/LumoSetup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr size_t kBinaryHeader = 84;
constexpr size_t kBinaryFacet = 50;
constexpr size_t kTextPiece = 119;  // lines are read in pieces of this many characters

float GetF32(const unsigned char* p) {
    std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Tokens of a text line: separated by blanks only.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\r' || line[pos] == '\n')) ++pos;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\r' && line[end] != '\n') ++end;
        if (end > pos) out.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

// Three numbers from the tokens starting at first; false when one is missing or no number.
bool ThreeNumbers(const std::vector<std::string_view>& tokens, size_t first, float out[3]) {
    if (tokens.size() < first + 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        double v = 0;
        if (kt::ParseDoublePrefix(tokens[first + i], v) == 0) return false;
        out[i] = float(v);
        // Checked as a float: 1e39 is a finite double but no float.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

}  // namespace

CSTLReader::CSTLReader() = default;
CSTLReader::~CSTLReader() = default;

std::uint32_t CSTLReader::NextPrime(std::uint32_t x) {
    if (x % 2 == 0) ++x;
    for (;;) {
        bool prime = true;
        for (std::uint32_t d = 3; std::uint64_t(d) * d <= x; d += 2) {
            if (x % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime) return x;
        x += 2;
    }
}

bool CSTLReader::Fail(const char* key, const char* fallback) {
    m_error = lumo::LangText("CSTLREADER", key);
    if (m_error.empty()) m_error = fallback;
    Clear();
    return false;
}

void CSTLReader::Clear() {
    m_facets = {};
    m_vertices = {};
    m_across.reset();
    m_acrossSize = 0;
}

bool CSTLReader::ReadBinary(std::FILE* file, std::uint32_t count) {
    m_facets.reserve(count);
    std::vector<unsigned char> block(kBinaryFacet * 1024);
    std::uint32_t left = count;
    while (left > 0) {
        std::uint32_t n = left < 1024 ? left : 1024;
        if (std::fread(block.data(), kBinaryFacet, n, file) != n) return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            const unsigned char* p = block.data() + size_t(i) * kBinaryFacet;
            Facet f {};
            for (int k = 0; k < 3; ++k) f.normal[k] = GetF32(p + 4 * k);
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) f.corner[c][k] = GetF32(p + 12 + 12 * c + 4 * k);
            // As in the text form: a value that is no number cannot be placed in the welding grid.
            for (int k = 0; k < 12; ++k)
                if (!std::isfinite(k < 3 ? f.normal[k] : f.corner[(k - 3) / 3][(k - 3) % 3])) return false;
            m_facets.push_back(f);
        }
        left -= n;
    }
    return true;
}

bool CSTLReader::ReadText(std::FILE* file, std::uint64_t fileSize) {
    // The facet estimate of the file's size only reserves room; a denser file still reads whole.
    m_facets.reserve(size_t(14 * (fileSize / 92) / 10));
    char buffer[kTextPiece + 1];
    // state: 0 looking for a facet, 1 skip the loop line, 2..4 corners, 5..6 skip the end lines
    int state = 0;
    Facet f {};
    while (std::fgets(buffer, sizeof(buffer), file)) {
        std::string_view line(buffer);
        if (state == 0) {
            size_t at = line.find("facet normal");
            if (at == std::string_view::npos) continue;
            f = Facet {};
            if (!ThreeNumbers(Tokens(line.substr(at + 12)), 0, f.normal)) return false;
            state = 1;
        } else if (state == 1) {
            state = 2;
        } else if (state <= 4) {
            if (!ThreeNumbers(Tokens(line), 1, f.corner[state - 2])) return false;
            if (++state == 5) m_facets.push_back(f);
        } else {
            state = state == 6 ? 0 : 6;
        }
    }
    // A facet cut off before its third corner is broken.
    return state == 0 || state >= 5;
}

bool CSTLReader::ReadFacets(const char* path, bool sizeRequired) {
    Clear();
    m_error.clear();
    struct stat st;
    std::uint64_t size = 1048576;
    if (path && ::stat(path, &st) == 0) size = std::uint64_t(st.st_size);
    else if (sizeRequired) return Fail("NOFILE", "The model file cannot be opened.");
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return Fail("NOFILE", "The model file cannot be opened.");

    unsigned char header[kBinaryHeader];
    size_t got = std::fread(header, 1, kBinaryHeader, file);
    std::uint32_t count = got == kBinaryHeader ? std::uint32_t(header[80]) | std::uint32_t(header[81]) << 8 |
                                                     std::uint32_t(header[82]) << 16 | std::uint32_t(header[83]) << 24
                                               : 0;
    bool binary = got == kBinaryHeader && count > 0 && kBinaryHeader + std::uint64_t(count) * kBinaryFacet == size;
    bool looksBinary = std::memchr(header, 0, got) != nullptr;
    bool ok;
    if (binary) {
        ok = ReadBinary(file, count);
    } else if (looksBinary) {
        std::fclose(file);
        return Fail("BADCOUNT", "The facet count of the binary STL file does not match the file's length.");
    } else {
        std::rewind(file);
        ok = ReadText(file, size);
    }
    std::fclose(file);
    if (!ok) return Fail("BADLINE", "The model file holds a broken facet.");
    if (m_facets.empty()) return Fail("NOFACET", "The model file holds no facets.");
    return true;
}

void CSTLReader::ComputeBox() {
    for (int k = 0; k < 3; ++k) {
        m_min[k] = 9.9e11;
        m_max[k] = -9.9e11;
    }
    for (const Facet& f : m_facets) {
        for (const auto& c : f.corner) {
            for (int k = 0; k < 3; ++k) {
                m_min[k] = std::min(m_min[k], double(c[k]));
                m_max[k] = std::max(m_max[k], double(c[k]));
            }
        }
    }
    for (int k = 0; k < 3; ++k) m_extent[k] = (m_max[k] - m_min[k]) * 1.001;
    m_largest = 0;
    if (m_extent[1] > m_extent[m_largest]) m_largest = 1;
    if (m_extent[2] > m_extent[m_largest]) m_largest = 2;
    int o1 = m_largest == 0 ? 1 : 0, o2 = m_largest == 2 ? 1 : 2;
    m_middle = m_extent[o2] > m_extent[o1] ? o2 : o1;
    m_smallest = m_middle == o1 ? o2 : o1;
    m_tolerance = m_extent[m_largest] * 0.00001;
    for (double& e : m_extent) {
        if (e < m_tolerance) e = m_extent[m_largest];
        if (!(e > 0)) e = 1.0;  // a mesh of one point: any cell size serves
    }
}

// Open addressing with linear probing over a power-of-two table that holds, for each vertex, the
// number of its first corner (facet * 3 + corner, plus 1): the coordinates are read back from the
// facets, so the table costs 4 bytes a slot and the vertex table is made once, at its final size.
// Corners with the same cell key meet their candidates in the order the vertices were made, so a
// corner takes the earliest vertex of its cell within the tolerance.
void CSTLReader::WeldVertices(std::vector<std::uint8_t>* cellShared) {
    m_vertices = {};
    if (cellShared) cellShared->clear();
    const size_t corners = m_facets.size() * 3;
    if (corners == 0 || corners >= 0xFFFFFFFFu) return;
    auto keyOf = [&](const float* v) { return KeyOf(v); };
    auto cornerOf = [&](std::uint32_t c) -> const float* { return m_facets[c / 3].corner[c % 3]; };
    auto idOf = [&](std::uint32_t c) { return m_facets[c / 3].id[c % 3]; };

    // The bits a corner number leaves free in a slot carry a fingerprint of the key, so that most
    // slots of other cells are passed without reading their corner.
    int cornerBits = 1;
    while (cornerBits < 32 && (std::uint64_t(1) << cornerBits) <= corners) ++cornerBits;
    const int printBits = 32 - cornerBits;
    const std::uint32_t cornerMask = cornerBits >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << cornerBits) - 1;
    auto print = [&](std::uint32_t key) {
        return printBits == 0 ? 0u : ((key * 0x85EBCA6Bu) >> cornerBits) << cornerBits;
    };

    int bits = 10;
    while ((size_t(1) << bits) < m_facets.size() && bits < 31) ++bits;
    std::vector<std::uint32_t> table(size_t(1) << bits, 0);
    size_t mask = table.size() - 1;
    auto home = [&](std::uint32_t key) { return size_t((key * 2654435769u) >> (32 - bits)); };
    std::uint32_t count = 0;

    // Keys are made a few corners ahead and their slots fetched early: the table is larger than the
    // caches, and waiting for each slot would cost most of the time.
    constexpr std::uint32_t kAhead = 8;
    std::uint32_t ahead[16];
    auto prepare = [&](std::uint32_t c) {
        if (c >= corners) return;
        ahead[c & 15] = keyOf(cornerOf(c));
        __builtin_prefetch(&table[home(ahead[c & 15])]);
    };
    for (std::uint32_t c = 0; c < kAhead; ++c) prepare(c);
    for (std::uint32_t c = 0; c < corners; ++c) {
        prepare(c + kAhead);
        const float* v = cornerOf(c);
        const std::uint32_t key = ahead[c & 15];
        const std::uint32_t mark = print(key);
        size_t slot = home(key);
        int id = 0;
        bool shared = false;
        for (std::uint32_t e; (e = table[slot]) != 0; slot = (slot + 1) & mask) {
            if ((e & ~cornerMask) != mark) continue;
            const std::uint32_t first = (e & cornerMask) - 1;
            const float* w = cornerOf(first);
            // The same point is in the same cell; a nearby one only when its key says so.
            const bool same = m_tolerance > 0 && w[0] == v[0] && w[1] == v[1] && w[2] == v[2];
            if (same || (std::fabs(double(w[0]) - v[0]) < m_tolerance && std::fabs(double(w[1]) - v[1]) < m_tolerance &&
                         std::fabs(double(w[2]) - v[2]) < m_tolerance && keyOf(w) == key)) {
                id = idOf(first);
                break;
            }
            if (cellShared && keyOf(w) == key) {
                shared = true;
                (*cellShared)[size_t(idOf(first) - 1)] = 1;
            }
        }
        if (id != 0) {
            m_facets[c / 3].id[c % 3] = id;
            continue;
        }
        table[slot] = (c + 1) | mark;
        m_facets[c / 3].id[c % 3] = int(++count);
        if (cellShared) cellShared->push_back(shared ? 1 : 0);
        if (count > table.size() / 10 * 7 && bits < 31) {
            // Grown to hold as many vertices as the corners so far let expect (at least twice the
            // size), so that a mesh of few shared corners is not entered again at every doubling;
            // the vertices made so far enter again in their order.
            const std::uint64_t expected = std::min<std::uint64_t>(
                corners, std::uint64_t(count) * corners / (std::uint64_t(c) + 1));
            ++bits;
            while (bits < 31 && expected > (std::uint64_t(1) << bits) / 10 * 7) ++bits;
            table = {};
            table.assign(size_t(1) << bits, 0);
            mask = table.size() - 1;
            // In vertex order, each slot fetched a few vertices before it is written.
            struct Queued {
                std::uint32_t corner, key;
            } queue[kAhead];
            std::uint32_t queued = 0;
            auto place = [&](const Queued& q) {
                size_t at = home(q.key);
                while (table[at] != 0) at = (at + 1) & mask;
                table[at] = (q.corner + 1) | print(q.key);
            };
            int made = 0;
            for (std::uint32_t d = 0; d <= c; ++d) {
                if (idOf(d) <= made) continue;
                made = idOf(d);
                Queued q {d, keyOf(cornerOf(d))};
                __builtin_prefetch(&table[home(q.key)]);
                if (queued == kAhead) place(queue[made % kAhead]);
                else ++queued;
                queue[made % kAhead] = q;
            }
            for (std::uint32_t i = 0; i < queued; ++i) place(queue[(std::uint32_t(made) - queued + 1 + i) % kAhead]);
        }
    }
    table = {};
    m_vertices.reserve(count);
    for (std::uint32_t c = 0; c < corners; ++c) {
        if (size_t(idOf(c)) > m_vertices.size()) {
            const float* v = cornerOf(c);
            m_vertices.push_back({v[0], v[1], v[2]});
        }
    }
}

int CSTLReader::ReadSTLFileMesh(const char* path) {
    if (!ReadFacets(path, false)) return 0;
    ComputeBox();
    WeldVertices();
    return 1;
}

void CSTLReader::ClearG3DPrimitiveArray(std::vector<Graphic3dPrimitiveArray*>& patches) {
    for (Graphic3dPrimitiveArray* p : patches) delete p;
    patches.clear();
}
