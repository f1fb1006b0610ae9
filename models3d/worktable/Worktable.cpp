/*
 * Works out the table's slot spacing and the clamp positions, and turns the fixture fields into
 * file bytes and back. Loading and previewing share one path: the head of the file is read, the
 * bytes are parsed into a FixtureFields, and the outcome becomes an error key or a text. Saving
 * takes the reverse path through FixtureBytes. Reader and writer walk the same table of doubles,
 * which keeps their field order in step. Slot count and strip width are derived values, refreshed
 * only by SetTableType.
 */
#include "models3d/worktable/Worktable.h"

#include "common/GlobalIni.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

struct TableType {
    double length, width;
};
constexpr TableType kTableTypes[] = {{300, 200}, {450, 300}, {600, 350}, {800, 400}, {1000, 450}};
constexpr double kTableThickness = 20.0;
constexpr int kDefaultTableType = 3;
// The default blank of the machining document.
constexpr double kBlankWidth = 100.0, kBlankLength = 100.0, kBlankHeight = 40.0;

// Shifting an unsigned copy puts the lowest byte first whatever the byte order of the machine: 2
// becomes 02 00 00 00.
void PutInt32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutDouble(std::string& out, double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Does no bounds check, so callers make sure that at + count lies within the bytes. The cast to
// unsigned char matters: where char is signed, a byte of 0x80 or more would otherwise be
// sign-extended and set all the higher bits.
std::uint64_t Bits(const std::string& bytes, size_t at, int count) {
    std::uint64_t u = 0;
    for (int i = 0; i < count; ++i) u |= std::uint64_t(static_cast<unsigned char>(bytes[at + size_t(i)])) << (8 * i);
    return u;
}

std::int32_t Int32At(const std::string& bytes, size_t at) { return static_cast<std::int32_t>(Bits(bytes, at, 4)); }

double DoubleAt(const std::string& bytes, size_t at) {
    const std::uint64_t u = Bits(bytes, at, 8);
    double v = 0;
    std::memcpy(&v, &u, 8);
    return v;
}

// The doubles of the file in order; sizes must not be negative.
struct DoubleField {
    double FixtureFields::*field;
    bool size;
};
// The order here is the file layout. Eight doubles after three 4-byte integers give 12 + 64 = 76
// bytes, which must stay equal to kFixtureFileSize.
constexpr DoubleField kDoubles[] = {
    {&FixtureFields::viceJawLength, true}, {&FixtureFields::viceWidth, true},     {&FixtureFields::viceHeight, true},
    {&FixtureFields::viceAdjust1, false},  {&FixtureFields::viceAdjust2, false},  {&FixtureFields::boardLength, true},
    {&FixtureFields::boardWidth, true},    {&FixtureFields::boardThickness, true},
};

enum class FixtureRead { Ok, WrongVersion, Damaged };

FixtureRead ParseFixture(const std::string& bytes, FixtureFields& fields) {
    // The length is tested first because Int32At would read past the end of a shorter string; an
    // empty file therefore counts as a wrong version.
    if (bytes.size() < 4 || Int32At(bytes, 0) != CWorktable::kFixtureVersion) return FixtureRead::WrongVersion;
    // A short file keeps the fields past its end; a field cut off part-way is not read.
    FixtureFields read = fields;
    if (bytes.size() >= 8) read.kind = Int32At(bytes, 4);
    if (bytes.size() >= 12) read.layout = Int32At(bytes, 8);
    size_t at = 12;
    for (const DoubleField& d : kDoubles) {
        // A file of 24 bytes yields viceJawLength from bytes 12 to 19 and stops here, as only 4
        // bytes of viceWidth are left.
        if (bytes.size() < at + 8) break;
        const double v = DoubleAt(bytes, at);
        if (!std::isfinite(v) || (d.size && v < 0.0)) return FixtureRead::Damaged;
        read.*d.field = v;
        at += 8;
    }
    // The caller's fields are written only here, so a bad value halfway through leaves none of the
    // earlier ones behind.
    fields = read;
    return FixtureRead::Ok;
}

// The first bytes of a file, at most `limit`; false when it cannot be opened.
bool ReadHead(const std::string& path, size_t limit, std::string& bytes) {
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(limit);
    in.read(bytes.data(), std::streamsize(limit));
    // A file shorter than the limit ends the read early; cutting to the count really read drops
    // the zero padding that would otherwise parse as values.
    bytes.resize(size_t(in.gcount()));
    return true;
}

}  // namespace

CWorktable::CWorktable() { SetTableType(kDefaultTableType); }

CWorktable::~CWorktable() = default;

void CWorktable::GetWorkpieceSize(double& width, double& length, double& height) const {
    if (m_workpiece) {
        // The source is asked on each call, so a resized workpiece shows at once; it must outlive
        // its use here.
        m_workpiece->GetWorkpieceExtent(width, length, height);
        return;
    }
    width = kBlankWidth;
    length = kBlankLength;
    height = kBlankHeight;
}

void CWorktable::SetTableType(int type) {
    if (type >= 0 && type < int(std::size(kTableTypes))) {
        m_tableLength = kTableTypes[type].length;
        m_tableWidth = kTableTypes[type].width;
        m_tableThickness = kTableThickness;
    }
    // For the default type, 400 wide with a unit of 10, this gives 16, made odd as 15. The 15
    // slots leave 16 strips of (400 - 150) / 16 = 15.625.
    int n = int(m_tableWidth / (2.5 * m_clampUnit));
    if (n % 2 == 0) --n;  // a slot on the centre line
    m_slotCount = n;
    m_stripWidth = (m_tableWidth - n * m_clampUnit) / (n + 1);
}

void CWorktable::FitBoardToWorkpiece(double width, double length, double) {
    m_fixture.boardLength = width + 50.0;
    m_fixture.boardWidth = length + 50.0;
    m_fixture.boardThickness = 15.0;
}

// Anchors are relative to the part's centre. In the paired layouts each clamp sits two units in
// from a corner: for a length of 100 and s = 10, layout 1 puts them at y = 30 and -30.
std::vector<CWorktable::ClampAnchor> CWorktable::ClampAnchors(int layout, double x, double y, double s) {
    const double hx = x / 2, hy = y / 2;
    switch (layout) {
    case 0: return {{-hx, 0, Side::MinusX}, {hx, 0, Side::PlusX}};
    case 1:
        return {{-hx, hy - 2 * s, Side::MinusX},
                {-hx, 2 * s - hy, Side::MinusX},
                {hx, hy - 2 * s, Side::PlusX},
                {hx, 2 * s - hy, Side::PlusX}};
    case 2: return {{-hx, 0, Side::MinusX}, {hx, 0, Side::PlusX}, {0, -hy, Side::MinusY}, {0, hy, Side::PlusY}};
    case 3:
        return {{2 * s - hx, -hy, Side::MinusY},
                {hx - 2 * s, -hy, Side::MinusY},
                {2 * s - hx, hy, Side::PlusY},
                {hx - 2 * s, hy, Side::PlusY}};
    case 4: return {{0, -hy, Side::MinusY}, {0, hy, Side::PlusY}};
    default: return {};
    }
}

int CWorktable::ReadFixtureBytes(const std::string& bytes, FixtureFields& fields) {
    return ParseFixture(bytes, fields) == FixtureRead::Ok ? 1 : 0;
}

std::string CWorktable::FixtureBytes(const FixtureFields& fields) {
    std::string out;
    PutInt32(out, kFixtureVersion);
    PutInt32(out, fields.kind);
    PutInt32(out, fields.layout);
    for (const DoubleField& d : kDoubles) PutDouble(out, fields.*d.field);
    return out;
}

int CWorktable::LoadFixture(const std::string& path, const char** errorKey) {
    std::string bytes;
    if (!ReadHead(path, kFixtureFileSize, bytes)) {
        if (errorKey) *errorKey = "FIXFILENOFD";
        return 0;
    }
    switch (ParseFixture(bytes, m_fixture)) {
    case FixtureRead::Ok: return 1;
    case FixtureRead::WrongVersion:
        if (errorKey) *errorKey = "CLAMPFILEVERSIONERR";
        break;
    case FixtureRead::Damaged:
        if (errorKey) *errorKey = "CLAMPFILEER";
        break;
    }
    return 0;
}

int CWorktable::SaveFixture(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    const std::string bytes = FixtureBytes(m_fixture);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
    return out ? 1 : 0;
}

int DescribeFixtureFile(const std::string& path, std::string& text) {
    std::string bytes;
    if (!ReadHead(path, CWorktable::kFixtureFileSize, bytes)) return 0;
    text.clear();
    FixtureFields fields;
    fields.kind = -1;  // a file that ends before its kind tells none
    switch (ParseFixture(bytes, fields)) {
    case FixtureRead::WrongVersion: text = g_LangMain.GetValueNoMark("FILE", "CLAMPFILEVERSIONERR"); return 0;
    // This break, like the one for an unknown kind, leaves the switch for the shared damaged-file
    // text at the end, which returns 1.
    case FixtureRead::Damaged: break;
    case FixtureRead::Ok: {
        static const char* const kKinds[] = {"BLOCK", "BOARD", "VISE"};
        if (fields.kind < 0 || fields.kind > 2) break;
        text = g_LangMain.GetValueNoMark("WORKTABLE", "CLAMPTYPE") + ":\n" +
               g_LangMain.GetValueNoMark("WORKTABLE", kKinds[fields.kind]);
        return 1;
    }
    }
    text = g_LangMain.GetValueNoMark("FILE", "CLAMPFILEER");
    return 1;
}
