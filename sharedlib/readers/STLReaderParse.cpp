// Reading the facets of an STL file (binary or text form) and the box of their corners.
#include "sharedlib/readers/STLReader.h"

#include "platform/Numbers.h"
#include "sharedlib/core/LumoSetup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr size_t kBinaryHeader = 84;
constexpr size_t kBinaryFacet = 50;
constexpr size_t kBinaryBlock = 1024;  // records read at once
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
}

bool CSTLReader::ReadBinary(std::FILE* file, std::uint32_t count) {
    // The file stands after its header; its length was checked against the count.
    m_facets.resize(count);
    std::vector<unsigned char> block(kBinaryFacet * kBinaryBlock);
    for (size_t at = 0; at < count;) {
        const size_t n = std::min<size_t>(count - at, kBinaryBlock);
        if (std::fread(block.data(), kBinaryFacet, n, file) != n) return false;
        for (size_t i = 0; i < n; ++i) {
            const unsigned char* p = block.data() + i * kBinaryFacet;
            Facet& f = m_facets[at + i];
            for (int k = 0; k < 3; ++k) f.normal[k] = GetF32(p + 4 * k);
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) f.corner[c][k] = GetF32(p + 12 + 12 * c + 4 * k);
            f.id[0] = f.id[1] = f.id[2] = 0;
            f.used = false;
            // As in the text form: a value that is no number cannot be placed in the welding grid.
            for (int k = 0; k < 3; ++k)
                if (!std::isfinite(f.normal[k])) return false;
            for (const auto& c : f.corner)
                for (int k = 0; k < 3; ++k)
                    if (!std::isfinite(c[k])) return false;
        }
        at += n;
    }
    return true;
}

bool CSTLReader::ReadText(std::FILE* file, std::uint64_t fileSize) {
    // The facet estimate of the file's size only reserves room; a denser file still reads whole.
    m_facets.reserve(size_t(14 * (fileSize / 92) / 10));
    char buffer[kTextPiece + 1];
    // state: 0 looking for a facet, 1 skip the loop line, 2..4 corners, 5..6 skip the end lines
    int state = 0;
    Facet f = Facet::Zero();
    while (std::fgets(buffer, sizeof(buffer), file)) {
        std::string_view line(buffer);
        if (state == 0) {
            size_t at = line.find("facet normal");
            if (at == std::string_view::npos) continue;
            f = Facet::Zero();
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
    for (int k = 0; k < 3; ++k) m_perExtent[k] = 1.0 / m_extent[k];
}

void CSTLReader::ClearG3DPrimitiveArray(std::vector<Graphic3dPrimitiveArray*>& patches) {
    for (Graphic3dPrimitiveArray* p : patches) delete p;
    patches.clear();
}
