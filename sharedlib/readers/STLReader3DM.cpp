// The 3DM text model of CSTLReader: numbers with six decimals, one record a line.
#include "sharedlib/readers/STLReader.h"

#include "common/IniStore.h"
#include "platform/Numbers.h"

#include <climits>
#include <memory>
#include <string_view>

namespace {

// Next() hands out at most this many characters of a line; numbers beyond them are not parsed.
constexpr size_t kMaxLine = 1021;

// Ends the record with a line end because LineReader takes one line per call: n here must match
// the n of the Floats() call that reads the record back. Six decimals round small values away, so
// 0.0000004 is written as 0.000000.
void PutFloats(std::string& out, const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (i) out += ' ';
        out += kt::FormatFixed(double(v[i]), 6);
    }
    out += '\n';
}

void PutInt(std::string& out, long long v) {
    out += kt::FormatInt(v);
    out += '\n';
}

// Reads the lines of a 3DM file one by one, with numbers as the C library reads them.
class LineReader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit LineReader(std::string_view data) : m_data(data) {}

    // Uses up a whole line per call: missing numbers are not sought on the next line, and extra
    // ones are dropped. On failure out may be partly filled. The blank after a number stays at the
    // front of the rest, so ParseDoublePrefix has to pass over it.
    bool Floats(float* out, int n) {
        std::string_view line;
        if (!Next(line)) return false;
        for (int i = 0; i < n; ++i) {
            double v = 0;
            size_t used = kt::ParseDoublePrefix(line, v);
            if (used == 0) return false;
            out[i] = float(v);
            line.remove_prefix(used);
        }
        return true;
    }
    bool Ints(long long* out, int n) {
        std::string_view line;
        if (!Next(line)) return false;
        for (int i = 0; i < n; ++i) {
            size_t used = kt::ParseIntPrefix(line, out[i]);
            if (used == 0) return false;
            line.remove_prefix(used);
        }
        return true;
    }
    // Bytes left: a count of lines larger than this cannot be real.
    size_t BytesLeft() const { return m_pos < m_data.size() ? m_data.size() - m_pos : 0; }

private:
    bool Next(std::string_view& line) {
        if (m_pos >= m_data.size()) return false;
        size_t end = m_data.find('\n', m_pos);
        if (end == std::string_view::npos) end = m_data.size();
        line = m_data.substr(m_pos, std::min(end - m_pos, kMaxLine));
        // Steps past the whole line even when it was cut, so its tail is not taken for the next
        // record. With "ab\ncd" the position goes 0, 3, 5, and the next call returns false.
        m_pos = end < m_data.size() ? end + 1 : end;  // a last line without its line end
        return true;
    }
    std::string_view m_data;
    size_t m_pos = 0;
};

}  // namespace

// The order of records here is the format: Read3DMFile takes them in the same sequence, so a
// change in one needs the same change in the other.
int CSTLReader::Write3DMFile(const char* path, const CG3DModel& model) {
    std::string out;
    PutFloats(out, model.m_values, 16);
    PutInt(out, static_cast<long long>(model.m_patches.size()));
    for (const Graphic3dPrimitiveArray* p : model.m_patches) {
        PutFloats(out, p->m_color, 4);
        // The stored count is capped by the shorter array: a count of 10 with 27 coordinates and
        // 30 normal components writes 9 vertices.
        int vertices = std::min<int>(p->m_vertexCount, int(std::min(p->m_vertices.size(), p->m_normals.size()) / 3));
        PutInt(out, vertices);
        for (int i = 0; i < vertices; ++i) {
            float v[6] = {p->m_vertices[size_t(3 * i)], p->m_vertices[size_t(3 * i + 1)], p->m_vertices[size_t(3 * i + 2)],
                          p->m_normals[size_t(3 * i)], p->m_normals[size_t(3 * i + 1)], p->m_normals[size_t(3 * i + 2)]};
            PutFloats(out, v, 6);
        }
        // Cuts to whole triangles: 8 indices become 6, which Read3DMFile requires.
        int indices = std::min<int>(p->m_indexCount, int(p->m_indices.size())) / 3 * 3;
        PutInt(out, indices);
        for (int i = 0; i < indices; i += 3) {
            out += kt::FormatInt(p->m_indices[size_t(i)]) + ' ' + kt::FormatInt(p->m_indices[size_t(i + 1)]) + ' ' +
                   kt::FormatInt(p->m_indices[size_t(i + 2)]) + '\n';
        }
    }
    return path && kt::WriteWholeFile(path, out) ? 1 : 0;
}

int CSTLReader::Read3DMFile(const char* path, CG3DModel& model) {
    m_error.clear();
    std::string data;
    if (!path || !kt::ReadWholeFile(path, data)) {
        // Fail() also calls Clear(), so a failed 3DM read drops the facets and vertices of an
        // earlier STL read.
        Fail("NOFILE", "The model file cannot be opened.");
        return 0;
    }
    auto damaged = [&] {
        Fail("BAD3DM", "The 3DM model file is damaged.");
        return 0;
    };
    LineReader in(data);
    float values[16];
    long long patchCount = 0;
    if (!in.Floats(values, 16) || !in.Ints(&patchCount, 1) || patchCount < 0 || size_t(patchCount) > in.BytesLeft())
        return damaged();
    // Owns the patches until the whole file has been read, so an early return frees them.
    std::vector<std::unique_ptr<Graphic3dPrimitiveArray>> patches;
    for (long long n = 0; n < patchCount; ++n) {
        auto p = std::make_unique<Graphic3dPrimitiveArray>();
        long long vertices = 0, indices = 0;
        // A vertex line holds six numbers and an index line three, each of at least one character.
        if (!in.Floats(p->m_color, 4) || !in.Ints(&vertices, 1) || vertices < 0 || vertices > INT_MAX / 3 ||
            size_t(vertices) > in.BytesLeft() / 6)
            return damaged();
        // The limits above keep 3 * vertices within int and tie the allocation to the text left:
        // with 60 bytes left, at most 10 vertices pass.
        p->m_vertexCount = int(vertices);
        p->m_vertices.resize(size_t(3 * vertices));
        p->m_normals.resize(size_t(3 * vertices));
        for (long long i = 0; i < vertices; ++i) {
            float v[6];
            if (!in.Floats(v, 6)) return damaged();
            std::copy(v, v + 3, p->m_vertices.begin() + 3 * i);
            std::copy(v + 3, v + 6, p->m_normals.begin() + 3 * i);
        }
        // Counts indices, not lines: 6 means two triangle lines.
        if (!in.Ints(&indices, 1) || indices < 0 || indices % 3 != 0 || indices > INT_MAX ||
            size_t(indices) > in.BytesLeft())
            return damaged();
        p->m_indexCount = int(indices);
        p->m_indices.resize(size_t(indices));
        for (long long i = 0; i < indices; i += 3) {
            // Kept as long long so that the range check comes before the narrowing to int.
            long long t[3];
            if (!in.Ints(t, 3)) return damaged();
            for (int k = 0; k < 3; ++k) {
                if (t[k] < 0 || t[k] >= vertices) return damaged();  // a drawing would read outside the patch
                p->m_indices[size_t(i + k)] = int(t[k]);
            }
        }
        patches.push_back(std::move(p));
    }
    // Nothing after this reports damage, so the old patches go only once the new ones are
    // complete. Pointers to them kept elsewhere become invalid.
    ClearG3DPrimitiveArray(model.m_patches);
    std::copy(values, values + 16, model.m_values);
    for (auto& p : patches) model.m_patches.push_back(p.release());
    return 1;
}
