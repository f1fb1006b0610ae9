/*
 * Reads the leading bytes of a workpiece file and turns them into checked values. Each of the
 * three header readers fetches a fixed number of bytes through ReadFileStart and hands them to its
 * Parse function, which works on bytes alone. A Parse function fills a local struct and copies it
 * to out only at the end, so out is unchanged on any result but Ok.
 */
#include "sharedlib/dialogs/WorkpieceFiles.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace lumo {

namespace {

// These sizes, 36, 32 and 24 bytes, must cover all the fields their Parse function reads; a
// smaller count would make valid files come out as Damaged.
constexpr size_t kMillingHeader = 4 + 4 + 3 * 8 + 4;
constexpr size_t kLatheHeader = 4 * 8;
constexpr size_t kBarHeader = 4 + 4 + 2 * 8;

// Reads little-endian fields one after another; false once the bytes run out.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}
    bool Int(std::int32_t& v) {
        unsigned char b[4];
        if (!Take(b, 4)) return false;
        // Building the number from unsigned bytes by shifts gives the same result on any host byte
        // order: 02 00 00 00 is 2.
        v = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                                      std::uint32_t(b[3]) << 24);
        return true;
    }
    bool Double(double& v) {
        unsigned char b[8];
        if (!Take(b, 8)) return false;
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
        // memcpy keeps the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }

private:
    bool Take(unsigned char* out, size_t n) {
        // m_pos never exceeds the size, so the subtraction cannot wrap around.
        if (m_bytes.size() - m_pos < n) return false;
        std::memcpy(out, m_bytes.data() + m_pos, n);
        m_pos += n;
        return true;
    }
    std::string_view m_bytes;
    size_t m_pos = 0;
};

bool Length(double v) { return std::isfinite(v) && v >= 0; }

template <typename Values, typename Parse>
WpRead ReadWith(const std::string& path, size_t count, Values& out, Parse parse) {
    std::string bytes;
    if (WpRead r = ReadFileStart(path, count, bytes); r != WpRead::Ok) return r;
    return parse(bytes, out);
}

}  // namespace

WpRead ReadFileStart(const std::string& path, size_t count, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return WpRead::CannotOpen;
    bytes.assign(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // A file shorter than count is still Ok here: with 10 bytes of 24 the string shrinks to 10,
    // and the parser reports Damaged.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return WpRead::Ok;
}

WpRead ParseMillingWpHeader(std::string_view bytes, MillingWpHeader& out) {
    FieldReader r(bytes);
    MillingWpHeader h;
    if (!r.Int(h.density) || !r.Int(h.shape) || !r.Double(h.length) || !r.Double(h.width) || !r.Double(h.height) ||
        !r.Int(h.material))
        return WpRead::Damaged;
    // Shape 2 is sorted out before the length checks, so a bar is reported as WrongKind even if
    // the numbers read as box sizes would not pass.
    if (h.shape == 2) return WpRead::WrongKind;
    if (h.shape != 0 && h.shape != 1) return WpRead::Damaged;
    if (!Length(h.length) || !Length(h.width) || !Length(h.height)) return WpRead::Damaged;
    if (h.material < 0 || h.material >= kMaterialCount) return WpRead::Damaged;
    out = h;
    return WpRead::Ok;
}

WpRead ReadMillingWpHeader(const std::string& path, MillingWpHeader& out) {
    return ReadWith(path, kMillingHeader, out, ParseMillingWpHeader);
}

WpRead ParseLatheWpValues(std::string_view bytes, LatheWpValues& out) {
    FieldReader r(bytes);
    LatheWpValues v;
    if (!r.Double(v.length) || !r.Double(v.diameter) || !r.Double(v.inner) || !r.Double(v.boreDepth))
        return WpRead::Damaged;
    if (!Length(v.length) || !Length(v.diameter) || !Length(v.inner) || !Length(v.boreDepth)) return WpRead::Damaged;
    out = v;
    return WpRead::Ok;
}

WpRead ReadLatheWpValues(const std::string& path, LatheWpValues& out) {
    return ReadWith(path, kLatheHeader, out, ParseLatheWpValues);
}

WpRead ParseBarWpValues(std::string_view bytes, BarWpValues& out) {
    FieldReader r(bytes);
    std::int32_t ignored = 0, kind = 0;
    if (!r.Int(ignored) || !r.Int(kind)) return WpRead::Damaged;
    // The kind is tested before the lengths are read, so eight bytes are enough to return
    // WrongKind.
    if (kind != 2) return WpRead::WrongKind;
    BarWpValues v;
    if (!r.Double(v.length) || !r.Double(v.diameter)) return WpRead::Damaged;
    if (!Length(v.length) || !Length(v.diameter)) return WpRead::Damaged;
    out = v;
    return WpRead::Ok;
}

WpRead ReadBarWpValues(const std::string& path, BarWpValues& out) {
    return ReadWith(path, kBarHeader, out, ParseBarWpValues);
}

}  // namespace lumo
