/*
 * Converts milling cutters to and from fixed-size records, keeps them in an ordered library, and
 * works out the geometry their display lists are built from. Saving and loading go through one
 * field visitor that pairs each member with its byte offset, so both directions stay in step. The
 * library strings records together without header or separator, which makes the record size the
 * only way to find the next cutter. The geometry functions only compute numbers from the cutter's
 * type and sizes and need no GL context.
 */
#include "models3d/machine/MillingCutter.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "platform/Paths.h"
#include "state/ControllerGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Little-endian field access of the record.
void PutU32(std::string& b, size_t at, std::uint32_t v) {
    // Shifting makes the stored order independent of the host: 0x01020304 is written as 04 03 02
    // 01.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}
void PutU64(std::string& b, size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}
std::uint32_t GetU32(const unsigned char* b) {
    // Each byte is widened to unsigned before the shift; a plain unsigned char would be promoted
    // to int, and a high top byte would reach its sign bit.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
std::uint64_t GetU64(const unsigned char* b) { return std::uint64_t(GetU32(b)) | std::uint64_t(GetU32(b + 4)) << 32; }

void PutInt(std::string& b, size_t at, int v) { PutU32(b, at, std::uint32_t(v)); }
void PutFloat(std::string& b, size_t at, float v) {
    std::uint32_t u;
    // memcpy carries over the bit pattern without breaking the aliasing rules, and the integer
    // then fixes the byte order.
    std::memcpy(&u, &v, 4);
    PutU32(b, at, u);
}
void PutDouble(std::string& b, size_t at, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    PutU64(b, at, u);
}
void PutColour(std::string& b, size_t at, const float c[4]) {
    for (int i = 0; i < 4; ++i) PutFloat(b, at + size_t(4 * i), c[i]);
}
int GetInt(const unsigned char* b) { return int(std::int32_t(GetU32(b))); }
float GetFloat(const unsigned char* b) {
    const std::uint32_t u = GetU32(b);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
double GetDouble(const unsigned char* b) {
    const std::uint64_t u = GetU64(b);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
void GetColour(const unsigned char* b, float c[4]) {
    for (int i = 0; i < 4; ++i) c[i] = GetFloat(b + 4 * i);
}

// Offsets of the record's fields.
enum : size_t {
    // These offsets are the file format and must not move. Gaps are deliberate parts of it: the
    // number at 56 ends at 60 while the feed starts at 64, and the last colour, 224 + 16, ends
    // exactly at 240.
    kFluteAt = 8, kCoreAt = 24, kInsertAt = 40, kNumberAt = 56, kFeedAt = 64, kSpeedAt = 72, kTeethAt = 76,
    kAngleAt = 80, kTypeAt = 88, kNameAt = 92, kCornerAt = 160, kDiameterAt = 168, kLengthAt = 176,
    kHolderLengthAt = 192, kHolderDiameterAt = 200, kHolderColourAt = 208, kLugColourAt = 224,
};

}  // namespace

CMillingCutter::CMillingCutter() = default;

CMillingCutter::CMillingCutter(const CMillingCutter& o)
    : m_toolNumber(o.m_toolNumber), m_feedRate(o.m_feedRate), m_spindleSpeed(o.m_spindleSpeed),
      m_toothCount(o.m_toothCount), m_spindleAngle(o.m_spindleAngle), m_direction(o.m_direction), m_type(o.m_type),
      m_cornerRadius(o.m_cornerRadius), m_diameter(o.m_diameter), m_length(o.m_length),
      m_holderLength(o.m_holderLength), m_holderDiameter(o.m_holderDiameter) {
    std::copy(o.m_fluteColor, o.m_fluteColor + 4, m_fluteColor);
    std::copy(o.m_coreColor, o.m_coreColor + 4, m_coreColor);
    std::copy(o.m_insertColor, o.m_insertColor + 4, m_insertColor);
    std::copy(o.m_holderColor, o.m_holderColor + 4, m_holderColor);
    std::copy(o.m_lugColor, o.m_lugColor + 4, m_lugColor);
    std::memcpy(m_name, o.m_name, kNameSize);
    // Guarantees a terminator in the copy even when all 64 bytes of the source name are in use.
    m_name[kNameSize - 1] = '\0';
}

const char* CMillingCutter::TypeKey(int type) {
    static const char* const keys[kTypeCount] = {"FLAT", "BALL", "BULL", "DRILL", "BORING", "TAPPING", "SHOULDER", "FACE"};
    return type >= 0 && type < kTypeCount ? keys[type] : nullptr;
}

// One step of 329 looks like 31 degrees backwards: 19 goes to 348, then 677 wraps to 317. Exactly
// 360 is not wrapped, and states other than 1 and 2 keep the angle.
double CMillingCutter::NextSpindleAngle(double angle, int spindleState) {
    if (spindleState == 1) {
        angle += 329.0;
        if (angle > 360.0) angle -= 360.0;
    } else if (spindleState == 2) {
        angle -= 329.0;
        if (angle < -360.0) angle += 360.0;
    }
    return angle;
}

void CMillingCutter::AdvanceSpindleAngle() { m_spindleAngle = NextSpindleAngle(m_spindleAngle, g_SpindleState.load()); }

// The bounded length also copes with a name array that has no terminator.
std::string CMillingCutter::Name() const { return std::string(m_name, strnlen(m_name, kNameSize)); }

void CMillingCutter::SetName(const std::string& name) {
    // Clearing the whole array first removes the rest of a longer old name and supplies the
    // terminator after at most 63 copied bytes.
    std::memset(m_name, 0, kNameSize);
    std::memcpy(m_name, name.data(), std::min(name.size(), size_t(kNameSize - 1)));
}

namespace {

// Every stored field but the name, in record order; `v` reads or writes each in place.
template <class Cutter, class Visitor>
void VisitRecordFields(Cutter& c, Visitor&& v) {
    // A new stored field needs an offset and one line here; writer and reader then both handle it.
    // The member's type picks the overload, so it also decides how many bytes are used.
    v(kFluteAt, c.m_fluteColor);
    v(kCoreAt, c.m_coreColor);
    v(kInsertAt, c.m_insertColor);
    v(kNumberAt, c.m_toolNumber);
    v(kFeedAt, c.m_feedRate);
    v(kSpeedAt, c.m_spindleSpeed);
    v(kTeethAt, c.m_toothCount);
    v(kAngleAt, c.m_spindleAngle);
    v(kTypeAt, c.m_type);
    v(kCornerAt, c.m_cornerRadius);
    v(kDiameterAt, c.m_diameter);
    v(kLengthAt, c.m_length);
    v(kHolderLengthAt, c.m_holderLength);
    v(kHolderDiameterAt, c.m_holderDiameter);
    v(kHolderColourAt, c.m_holderColor);
    v(kLugColourAt, c.m_lugColor);
}

struct FieldWriter {
    std::string& b;
    void operator()(size_t at, const float (&c)[4]) const { PutColour(b, at, c); }
    void operator()(size_t at, int v) const { PutInt(b, at, v); }
    void operator()(size_t at, double v) const { PutDouble(b, at, v); }
};

// The parameters are references so that the values land in the cutter's own members. Members the
// visitor doesn't list, such as m_direction, keep what they had.
struct FieldReader {
    const unsigned char* b;
    void operator()(size_t at, float (&c)[4]) const { GetColour(b + at, c); }
    void operator()(size_t at, int& v) const { v = GetInt(b + at); }
    void operator()(size_t at, double& v) const { v = GetDouble(b + at); }
};

}  // namespace

std::string CMillingCutter::RecordBytes() const {
    // Starting from zeros gives the gaps between fields a defined content, so equal cutters
    // produce equal bytes.
    std::string b(kRecordSize, '\0');
    VisitRecordFields(*this, FieldWriter{b});
    // At most 63 bytes are copied, so the last byte of the name field stays zero.
    std::memcpy(&b[kNameAt], m_name, strnlen(m_name, kNameSize - 1));
    return b;
}

// The caller must supply a full record, as no length is passed. Field values are taken over as
// stored.
void CMillingCutter::ReadRecord(const unsigned char* b) {
    VisitRecordFields(*this, FieldReader{b});
    std::memset(m_name, 0, kNameSize);
    const char* name = reinterpret_cast<const char*>(b + kNameAt);
    std::memcpy(m_name, name, strnlen(name, kNameSize - 1));
}

std::vector<CMillingCutter::FluteLayer> CMillingCutter::FluteLayers() const {
    std::vector<FluteLayer> layers;
    const double d = m_diameter, l = m_length, r = m_cornerRadius, half = d / 2.0;
    // Tip shapes below D/2 (or the corner radius); a layer count past any sane size is no flute.
    constexpr double kMaxLayers = 100000.0;
    // Each layer turns 3 degrees further than the one below, which makes the helix.
    auto add = [&](int k, double z, double scale, double coreScale, bool coreFlute) {
        layers.push_back({z, 3.0 * k, scale, coreScale, coreFlute});
    };
    switch (m_type) {
    case FLAT:
    case DRILL:
        for (int k = 1; k <= 61; ++k) {
            // The 61 layers reach 61/90 of the length; with a length of 90 they are 1 apart.
            const double z = k * l / 90.0;
            if (m_type == FLAT) {
                // A flat cutter keeps its full profile down to the tip and only its core tapers:
                // with diameter 10, the core at z = 2 has scale 0.4. A drill tapers both.
                const bool tip = z < half;
                add(k, z, 1.0, tip ? z / half : 1.0, tip);
            } else {
                const double s = z < half ? z / half : 1.0;
                add(k, z, s, s, false);
            }
        }
        break;
    case BALL:
    case BULL: {
        const double top = m_type == BALL ? half + l / 1.5 : l / 1.5 + r;
        // Written as a negated comparison so that a NaN height is rejected too; the result is then
        // an empty list.
        if (!(top >= 1.0) || top > kMaxLayers) break;
        const int n = int(std::floor(top));
        for (int k = 1; k <= n; ++k) {
            // The last layer sits at the exact top instead of a whole number: for 45.5 there are
            // 45 layers, the last at 45.5.
            const double z = k == n ? top : double(k);
            double s = 1.0;
            if (m_type == BALL) {
                // Follows a circle of radius D/2: with half = 5 and z = 1 the scale is sqrt(1 -
                // 0.64) = 0.6. The max guards the root against rounding below zero.
                if (z < half) s = std::sqrt(std::max(0.0, 1.0 - (1.0 - z / half) * (1.0 - z / half)));
            } else if (z < r && d != 0.0) {
                // Corner arc plus the flat middle: for D = 10, r = 3 and z = 1 this is about 0.447
                // + 0.4 = 0.847, and it reaches 1 at z = r, where the straight side begins.
                s = std::sqrt(std::max(0.0, r * r - (r - z) * (r - z))) * 2.0 / d + (1.0 - 2.0 * r / d);
            }
            add(k, z, s, s, false);
        }
        break;
    }
    default: break;
    }
    return layers;
}

CMillingCutter::Shank CMillingCutter::ShankSpan() const {
    const double l = m_length, half = m_diameter / 2.0;
    switch (m_type) {
    case TAPPING:
    case SHOULDER:
    case FACE: {
        // Shoulder and face cutters wider than 50 get a shank radius of 25; a tap keeps half its
        // diameter.
        const double radius = m_type == TAPPING || m_diameter <= 50.0 ? half : 25.0;
        // A length of 60 spans -10 to -30, while 120 spans 0 to -70.
        if (l < 100.0) return {-l / 6.0, -l / 2.0, radius, l / 2.0};
        return {0.0, -(l - 50.0), radius, l - 50.0};
    }
    default: return {0.0, -l / 3.0, half, l / 3.0};
    }
}

double CMillingCutter::ToothOutlineRadius(int i) const {
    double r = (m_diameter - 3.0) / 2.0;
    // The gullet deepens from nothing at step 10 to about 12.86 at step 40. Step 50 continues the
    // same curve, as 10 * 40 * 20 / 700 = 80 / 7, and from 51 on the full radius returns.
    if (i >= 10 && i < 50) r -= 10.0 * (i - 10) * (70 - i) / 700.0;
    if (i == 50) r -= 80.0 / 7.0;
    // A small diameter could make the gullet deeper than the radius, so the result stops at 0.
    return std::max(r, 0.0);
}

// ---- the library ------------------------------------------------------------------------------

int CMillingToolLibrary::ReadBytes(const std::string& bytes, std::vector<std::unique_ptr<CMillingCutter>>& out) {
    int added = 0;
    // Adding to `at` instead of subtracting from the unsigned size avoids wrap-around on short
    // input. 500 bytes give two cutters and the last 20 are ignored.
    for (size_t at = 0; at + size_t(CMillingCutter::kRecordSize) <= bytes.size(); at += size_t(CMillingCutter::kRecordSize)) {
        auto cutter = std::make_unique<CMillingCutter>();
        cutter->ReadRecord(reinterpret_cast<const unsigned char*>(bytes.data() + at));
        out.push_back(std::move(cutter));
        ++added;
    }
    return added;
}

// Appends to the cutters already there, so loading the same file twice doubles them unless Clear
// runs first.
int CMillingToolLibrary::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    int added = 0;
    unsigned char record[CMillingCutter::kRecordSize];
    // A read that comes up short fails the stream, which ends the loop before a partial record is
    // used.
    while (in.read(reinterpret_cast<char*>(record), sizeof record)) {
        auto cutter = std::make_unique<CMillingCutter>();
        cutter->ReadRecord(record);
        m_tools.push_back(std::move(cutter));
        ++added;
    }
    return added;
}

std::string CMillingToolLibrary::Bytes() const {
    std::string bytes;
    bytes.reserve(m_tools.size() * size_t(CMillingCutter::kRecordSize));
    for (const auto& tool : m_tools) bytes += tool->RecordBytes();
    return bytes;
}

int CMillingToolLibrary::Save(const std::string& path) const {
    // Replaced whole through the shared writer: a failed write, or a library made read-only,
    // keeps the library there was.
    return kt::WriteWholeFile(path, Bytes()) ? 1 : 0;
}

// The library keeps ownership; the pointer is good only while that cutter stays in m_tools.
CMillingCutter* CMillingToolLibrary::Find(int toolNumber) const {
    for (const auto& tool : m_tools)
        if (tool->m_toolNumber == toolNumber) return tool.get();
    return nullptr;
}

std::string ToolLibraryPath() { return kt::JoinPath(GetAppDirectory(), "tool.lib"); }
