// The translator's data, its records, the block-to-point walk, densifying and point emission.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "machining/document/MachiningDocument.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Appends a count and then the records as raw bytes, leaving what out already holds in place.
// Three 16-byte records take 2 + 48 = 50 bytes.
template <class Record>
void WriteRecords(const std::vector<Record>& list, std::string& out) {
    const size_t count = list.size();
    auto put = [&out](const void* data, size_t size) { out.append(static_cast<const char*>(data), size); };
    // 0xFFFF itself marks the long form, so a list of exactly 65535 records already takes the
    // 6-byte head.
    if (count < 0xFFFF) {
        const uint16_t small = uint16_t(count);
        put(&small, 2);
    } else {
        const uint16_t mark = 0xFFFF;
        const uint32_t large = uint32_t(count);
        put(&mark, 2);
        put(&large, 4);
    }
    if (count) put(list.data(), count * sizeof(Record));
}

// Accepts the bytes only when their length fits the count exactly; on a refusal the caller's list
// keeps its old contents.
template <class Record>
bool ReadRecords(std::string_view bytes, std::vector<Record>& list) {
    if (bytes.size() < 2) return false;
    uint16_t small = 0;
    std::memcpy(&small, bytes.data(), 2);
    size_t at = 2, count = small;
    if (small == 0xFFFF) {
        if (bytes.size() < 6) return false;
        uint32_t large = 0;
        std::memcpy(&large, bytes.data() + 2, 4);
        at = 6;
        count = large;
    }
    // The division comes first so that a huge count is refused before it is multiplied or used to
    // allocate. The second test then rejects leftover bytes.
    if ((bytes.size() - at) / sizeof(Record) < count || bytes.size() - at != count * sizeof(Record)) return false;
    std::vector<Record> read(count);
    if (count) std::memcpy(read.data(), bytes.data() + at, count * sizeof(Record));
    list = std::move(read);
    return true;
}

// The records are copied as they lie in memory, so a changed size would make stored bytes
// unreadable.
static_assert(sizeof(bHNC21TPoint) == 16 && sizeof(WhileLabelId_HNC21) == 12 && sizeof(IfThenLabelId_HNC21T) == 16);

}  // namespace

void SerializeRecords(const std::vector<bHNC21TPoint>& list, std::string& out) { WriteRecords(list, out); }
void SerializeRecords(const std::vector<WhileLabelId_HNC21>& list, std::string& out) { WriteRecords(list, out); }
void SerializeRecords(const std::vector<IfThenLabelId_HNC21T>& list, std::string& out) { WriteRecords(list, out); }
bool DeserializeRecords(std::string_view bytes, std::vector<bHNC21TPoint>& list) { return ReadRecords(bytes, list); }
bool DeserializeRecords(std::string_view bytes, std::vector<WhileLabelId_HNC21>& list) {
    return ReadRecords(bytes, list);
}
bool DeserializeRecords(std::string_view bytes, std::vector<IfThenLabelId_HNC21T>& list) {
    return ReadRecords(bytes, list);
}

// ---- point --------------------------------------------------------------------------------------

void CLumoCLFCommand_HNC21T::point::SetModalState(const FanucCodeClass_HNC21T& b) {
    m_nReserved5 = b.m_nReserved;
    m_fDwell = float(b.m_dDwell);
    m_cNonModalG = uint8_t(b.m_nNonModalG);
    m_cMotionG = uint8_t(b.m_nMotionG);
    m_cFeedModeG = uint8_t(b.m_nFeedModeG);
    m_cCycleG = uint8_t(b.m_nCycleG);
    m_cCompG = uint8_t(b.m_nCompG);
    m_cUnitG = uint8_t(b.m_nUnitG);
    m_cDrillG = uint8_t(b.m_nDrillG);
    m_cDistG = uint8_t(b.m_nDistG);
    m_cWorkG = uint8_t(b.m_nWorkG);
    m_cDiamG = uint8_t(b.m_nDiamG);
    m_nM = b.m_nM;
    m_nM9x = b.m_nM9x;
    m_nGear = b.m_nGear;
    m_cXOffsetNo = b.m_cXOffsetNo;
    m_cZOffsetNo = b.m_cZOffsetNo;
    m_cCoolant = uint8_t(b.m_nCoolant);
    const int g = b.m_nMotionG;
    // The lead goes along with threading words only; any other point gets 0, even if the block
    // still holds a lead from before.
    m_fLead = (b.m_nCycleG == 76 || g == 32 || g == 33 || g == 34 || g == 82) ? b.m_fThreadLead : 0.0f;
}

// Brings F into 6 up to the rapid feed limit: F 0 becomes 6, and 8000 without the state becomes
// 6000. The limit is applied last, so it wins if it is below 6.
void CLumoCLFCommand_HNC21T::point::SetFeed(const FanucCodeClass_HNC21T& b) {
    const double limit = g_pStateParamsHNC21T ? double(g_pStateParamsHNC21T->m_rapidFeedLimit) : 6000.0;
    double f = b.m_dF;
    // Written as a negation so that a feed that is not a number also becomes 6.
    if (!(f >= 6.0)) f = 6.0;
    if (f > limit) f = limit;
    m_fFeed = float(f);
}

// ---- life cycle ---------------------------------------------------------------------------------

CLumoCLFCommand_HNC21T::CLumoCLFCommand_HNC21T() {
    // Making a translator writes these values into the shared state, replacing what was there.
    if (CStateParams_HNC21T* state = g_pStateParamsHNC21T) {
        state->m_referencePoint = {340.0, 0.0, 400.0};
        state->m_spareTriple = {0.0, 0.0, 0.0};
    }
}

CLumoCLFCommand_HNC21T::~CLumoCLFCommand_HNC21T() = default;

// Also empties the program records in the shared state, not just this object's own lists.
void CLumoCLFCommand_HNC21T::Reset() {
    m_arBlocks.clear();
    m_arPoints.clear();
    m_nPointCount = 0;
    if (g_pStateParamsHNC21T) g_pStateParamsHNC21T->m_prgRecords.clear();
}

// Splits long moves into even pieces. The first pass only counts, so a path that would grow past
// the bound returns 0 with its points untouched; the second builds the new list.
int CLumoCLFCommand_HNC21T::DensifyPath() {
    const int q = std::clamp(g_pStateParamsHNC21T ? g_pStateParamsHNC21T->m_config.toleranceStep : 1, 1, 5);
    if (m_arPoints.size() < 2) {
        m_nPointCount = int(m_arPoints.size());
        return 1;
    }
    // One pass into a new list: inserting in place would move the tail once per new point.
    size_t total = m_arPoints.size();
    std::vector<int> pieces(m_arPoints.size(), 0);
    for (size_t i = 1; i < m_arPoints.size(); ++i) {
        const point& s = *m_arPoints[i - 1];
        const point& p = *m_arPoints[i];
        const double d = std::sqrt((p.m_x - s.m_x) * (p.m_x - s.m_x) + (p.m_y - s.m_y) * (p.m_y - s.m_y) +
                                   (p.m_z - s.m_z) * (p.m_z - s.m_z));
        double n = 0.0;
        // Cuts are split into pieces of about 1/q mm, rapids into pieces ten times as long. With q
        // 2, a 3.7 mm cut gives floor(7.4) = 7 pieces, so six new points; a rapid of that length
        // is under 5 mm and stays whole.
        if (p.m_cMotionG != 0) {
            if (d >= 1.0 / q) n = std::floor(d * q);
        } else if (d >= 10.0 / q) {
            n = std::floor(d * q / 10.0);
        }
        if (n > 1.0) {
            // Held down before the conversion to int, which a very long move would overflow. The
            // capped value still pushes the total past the bound, so the path is refused below.
            if (n - 1.0 > double(kMaxPathPoints)) n = double(kMaxPathPoints) + 1.0;
            pieces[i] = int(n);
            total += size_t(n) - 1;
        }
        if (total > kMaxPathPoints) {
            ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
            return 0;
        }
    }
    PointList out;
    out.reserve(total);
    m_arPoints[0]->m_bInserted = 0;
    out.push_back(std::move(m_arPoints[0]));
    for (size_t i = 1; i < m_arPoints.size(); ++i) {
        // The previous original point is now the last of the new list; its old slot was emptied by
        // the move.
        const point& s = *out.back();
        std::unique_ptr<point>& p = m_arPoints[i];
        p->m_bInserted = 0;
        const double sx = s.m_x, sy = s.m_y, sz = s.m_z;
        const int n = pieces[i];
        // Stops before n because the original point itself closes the move, with its exact end.
        // From 0 to 10 in 5 pieces the copies stand at 2, 4, 6 and 8.
        for (int j = 1; j < n; ++j) {
            // A copy of the end point, so the new points carry the words of the move they lie on.
            auto copy = std::make_unique<point>(*p);
            copy->m_x = sx + j * (p->m_x - sx) / n;
            copy->m_y = sy + j * (p->m_y - sy) / n;
            copy->m_z = sz + j * (p->m_z - sz) / n;
            // A dwell is not repeated.
            if (copy->m_cNonModalG == 4) copy->m_cNonModalG = 0;
            copy->m_bInserted = 1;
            out.push_back(std::move(copy));
        }
        out.push_back(std::move(p));
    }
    m_arPoints = std::move(out);
    m_nPointCount = int(m_arPoints.size());
    return 1;
}

// Turns the blocks into points and uses them up: the block list is empty afterwards on success and
// on failure alike. px and pz follow the programmed position without tool offsets, which are added
// as points are emitted; arcs are therefore computed on the programmed shape and shifted
// afterwards.
int CLumoCLFCommand_HNC21T::BuildPath() {
    double px = 0.0, pz = 0.0;
    for (size_t i = 0; i < m_arBlocks.size(); ++i) {
        const FanucCodeClass_HNC21T& b = *m_arBlocks[i];
        auto emitEnd = [&] {
            EmitPoint(b, std::make_unique<point>(b.m_nLineId, b.m_dX, 0.0, b.m_dZ), 0);
            px = b.m_dX;
            pz = b.m_dZ;
        };
        if (b.m_nKind == 1) {
            const int g = b.m_nMotionG;
            if (g == 0 || g == 1 || g == 32 || g == 33 || g == 34) {
                emitEnd();
            } else if (g == 2 || g == 3) {
                const point start(b.m_nLineId, px, 0.0, pz);
                if (b.m_dR > 0.0)
                    EmitArcByRadius(b.m_nLineId, b, start, b.m_dX, 0.0, b.m_dZ);
                else
                    EmitArcByCentre(b.m_nLineId, b, start, b.m_dX, 0.0, b.m_dZ, b.m_dI, b.m_dK);
                px = b.m_dX;
                pz = b.m_dZ;
            }
        } else if (b.m_nKind == 0 || b.m_nKind == 4) {
            emitEnd();
            // The M30 point is still emitted; blocks behind it give no points.
            if (b.m_nM == 30) break;
        } else if (b.m_nKind == 2 && b.m_nDrillG == 80) {
            // A cycle block without a drilling cycle is its end point.
            emitEnd();
        } else if (b.m_nKind == 2) {
            if (!ExpandDrillCycle(b.m_nLineId, b, px, pz)) {
                m_arBlocks.clear();
                return 0;
            }
            // The cycle leaves the tool where the block's current position says, which need not be
            // its X and Z words; a following arc starts from there.
            px = b.m_dCurX;
            pz = b.m_dCurZ;
        }
        // Tested after a block's points are in the list, since an arc or a cycle adds many at
        // once.
        if (m_arPoints.size() > kMaxPathPoints) {
            ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
            m_arBlocks.clear();
            return 0;
        }
    }
    m_nPointCount = int(m_arPoints.size());
    m_arBlocks.clear();
    return 1;
}

// ---- emission -----------------------------------------------------------------------------------

void CLumoCLFCommand_HNC21T::EmitPoint(const FanucCodeClass_HNC21T& block, std::unique_ptr<point> p, int8_t dir) {
    m_nPointCount = int(m_arPoints.size());
    EmitPointTo(block, std::move(p), m_arPoints, dir);
    m_nPointCount = int(m_arPoints.size());
}

// Places the point, gives it the block's words and appends it. The order of the tests matters: a
// block with a T word takes the T branch even when it is also a plain G00 or G01. Offsets must be
// added once per point, so a coordinate taken from the previous point gets none.
void CLumoCLFCommand_HNC21T::EmitPointTo(const FanucCodeClass_HNC21T& b, std::unique_ptr<point> p, PointList& list,
                                         int8_t dir) {
    const point* previous = list.empty() ? nullptr : list.back().get();
    if (b.m_nKind == 0) {
        // A block of kind 0 does not move the tool. The previous point already includes its
        // offsets, so its position is taken as it stands.
        if (previous) {
            p->m_x = previous->m_x;
            p->m_y = previous->m_y;
            p->m_z = previous->m_z;
        } else {
            p->m_x = b.m_dX;
            p->m_y = 0.0;
            p->m_z = b.m_dZ;
        }
    } else if (b.m_nNonModalG == 28 || b.m_nNonModalG == 29) {
        AddXOffset(b.m_cXOffsetNo, *p);
        AddZOffset(b.m_cZOffsetNo, *p);
    } else if (b.m_nHasT) {
        // A block with a T word is still placed with the previous offset numbers, not with its
        // own.
        AddXOffset(b.m_cPrevXOffsetNo, *p);
        AddZOffset(b.m_cPrevZOffsetNo, *p);
    } else if (b.m_nKind == 1 && b.m_nNonModalG == 0 && b.m_nCycleG == 0 && (b.m_nMotionG == 0 || b.m_nMotionG == 1)) {
        // A missing word keeps the previous point's coordinate, which carries its offset already;
        // the first point of a list keeps the position it was made with.
        if (b.m_bHasX || !previous)
            AddXOffset(b.m_cXOffsetNo, *p);
        else
            p->m_x = previous->m_x;
        // X and Z are decided separately. With a Z offset of 0.3 and the previous point at -19.7,
        // a block with only an X word stays at -19.7; adding the offset again would give -19.4.
        if (b.m_bHasZ || !previous)
            AddZOffset(b.m_cZOffsetNo, *p);
        else
            p->m_z = previous->m_z;
    } else {
        // Arc points come through here with both coordinates computed, so both need the offset
        // even if the block names one axis.
        AddXOffset(b.m_cXOffsetNo, *p);
        AddZOffset(b.m_cZOffsetNo, *p);
    }
    p->SetModalState(b);
    p->m_ox = b.m_dOriginX;
    p->m_oy = 0.0;
    p->m_oz = b.m_dOriginZ;
    p->SetFeed(b);
    // 1 for an arc of increasing angle, -1 for decreasing, 0 for a straight move.
    p->m_cArcDir = dir;
    p->m_nSpindle = b.m_nSpindle;
    // The state takes S and T from the point it plays: a point without them would zero both.
    p->m_fSpeed = float(b.m_dS);
    p->m_cTool = b.m_cToolNo;
    list.push_back(std::move(p));
}

// Offset and wear are diameters while the point's X is a radius, hence the half: 2.0 and 0.1 move
// the point by 1.05. Numbers outside 1 to 99, 0 among them, add nothing.
void CLumoCLFCommand_HNC21T::AddXOffset(uint8_t n, point& p) const {
    const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
    if (!s || n < 1 || n > 99) return;
    p.m_x += (s->m_xOffset[n] + s->m_xWear[n]) / 2.0;
}

// Z values are lengths and are added whole, unlike those of X.
void CLumoCLFCommand_HNC21T::AddZOffset(uint8_t n, point& p) const {
    const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
    if (!s || n < 1 || n > 99) return;
    p.m_z += s->m_zOffset[n] + s->m_zWear[n];
}

// Numbers 0 and 255 succeed with radius 0. Others outside 1 to 99 return 0 and leave *out as it
// was, so the caller must look at the result first.
int CLumoCLFCommand_HNC21T::GetNoseRadius(int /*comp*/, int n, double* out) const {
    if (n == 0 || n == 255) {
        *out = 0.0;
        return 1;
    }
    if (n < 1 || n > 99) return 0;
    *out = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->m_noseRadius[size_t(n)] : 0.0;
    return 1;
}

// Sets the origin just for a block that gives one of G54 to G59 itself; others keep the origin
// they have.
void CLumoCLFCommand_HNC21T::SetBlockWorkOrigin(FanucCodeClass_HNC21T& b) const {
    const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
    if (!s || !b.m_nWorkGiven || b.m_nWorkG < 54 || b.m_nWorkG > 59) return;
    // Entry 0 is added to whichever system is chosen, and G54 to G59 are entries 1 to 6.
    const auto& e = s->m_workCoord.m_systems[0];
    const auto& w = s->m_workCoord.m_systems[size_t(b.m_nWorkG - 53)];
    double shift[3];
    // The shift is the last three doubles of a byte array, copied out because the bytes need not
    // be aligned for a double.
    std::memcpy(shift, s->m_paramExtension.data() + CStateParams_HNC21T::kParamExtension - sizeof shift, sizeof shift);
    double dx = 0.0, dz = 0.0;
    // Added without halving, so its X counts as a radius. With table values 10 and 40, a shift of
    // 2 and no document, X becomes 5 + 20 + 0 + 1 = 26.
    if (const CMachiningDocument* doc = CMachiningDocument::Current()) {
        dx = doc->m_vToolOffset[0];
        dz = doc->m_vToolOffset[2];
    }
    // Table and shift X values are diameters, the origin is a radius.
    b.m_dOriginX = e[0] * 0.5 + w[0] * 0.5 + dx + shift[0] * 0.5;
    b.m_dOriginZ = e[2] + w[2] + dz + shift[2];
}

// The index of the next block whose kind is neither 0 nor 2, thus passing over cycle blocks; -1
// when there is none or i is out of range.
int CLumoCLFCommand_HNC21T::NextMotionBlock(int i) const {
    if (i < 0 || size_t(i) >= m_arBlocks.size()) return -1;
    for (size_t j = size_t(i) + 1; j < m_arBlocks.size(); ++j)
        if (m_arBlocks[j]->m_nKind != 0 && m_arBlocks[j]->m_nKind != 2) return int(j);
    return -1;
}

// Finds where the run of blocks of the same kind as block i ends; -1 if it reaches the end of the
// list or i is out of range.
int CLumoCLFCommand_HNC21T::NextKindChange(int i) const {
    if (i < 0 || size_t(i) >= m_arBlocks.size()) return -1;
    const int kind = m_arBlocks[size_t(i)]->m_nKind;
    for (size_t j = size_t(i) + 1; j < m_arBlocks.size(); ++j)
        if (m_arBlocks[j]->m_nKind != kind) return int(j);
    return -1;
}
