#pragma once
// What the 802D milling cycles share: the blocks one call appends, its parameters and the report
// of a refusal. Each family of cycles is a file of its own (facing, pockets, slots); every check
// comes before the first block, so a refused call leaves the list as it was.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace cycles802d {

inline constexpr const char* kSection = "COMMAND802DM";
inline constexpr double kDegree = 0.017453292519943295;
// The end radius the cycles write into their first blocks: no CR.
inline constexpr double kNoRadius = -1e99;

using Block = SiemensCodeClass_802DM;
using BlockList = CLumoCLFCommand_802DM::BlockList;

// A parameter the cycle treats as a whole number (a code or a count), truncated toward zero.
inline long long Whole(double v) {
    if (!(std::fabs(v) < 1e15)) return v > 0 ? (1LL << 50) : -(1LL << 50);
    return (long long)std::trunc(v);
}

inline double Sign(double v) { return v > 0 ? 1.0 : -1.0; }

// The depth over the largest infeed, rounded up: no infeed is deeper than the largest one.
inline int InfeedCount(double depth, double largest, int most) {
    const double n = std::ceil(depth / largest - 1e-9);
    if (!(n >= 1)) return 1;
    return n > most ? most : int(n);
}

// The parameters of a call; the places after the last one given count 0 (or the given value).
class Params {
public:
    explicit Params(const Block& call, bool keepUnread = false, double missing = 0)
        : m_call(call), m_keep(keepUnread), m_missing(missing) {}
    double operator[](int i) const {
        if (i < 0 || i >= Block::kMaxCycleParams) return m_missing;
        return m_keep || i < m_call.m_cycleParamCount ? m_call.m_cycleParams[i] : m_missing;
    }

private:
    const Block& m_call;
    bool m_keep;
    double m_missing;
};

// An empty parameter (two commas) holds 1e11.
inline bool Empty(double v) { return v >= 1e9; }

// No machine reaches a cycle point this far out: only an empty parameter puts one there.
inline bool Reachable(double v) { return std::fabs(v) < 1e9; }

// The blocks of one call: each a copy of the one before (the first of the call block), its end
// the call's origin plus the cycle point. Beyond the translator's block bound nothing more is
// appended and the call is refused at its end.
class CycleBlocks {
public:
    CycleBlocks(BlockList& list, const Block& call, int line)
        : m_list(list), m_call(call), m_first(list.size()), m_line(line) {
        m_origin[0] = call.GetOriginX(), m_origin[1] = call.GetOriginY(), m_origin[2] = call.GetOriginZ();
        m_at[0] = call.m_endX - m_origin[0], m_at[1] = call.m_endY - m_origin[1], m_at[2] = call.m_endZ - m_origin[2];
    }
    bool Full() const { return m_full; }
    void MarkFull() { m_full = true; }
    // A block went to a point that an empty parameter placed.
    bool FromEmpty() const { return m_fromEmpty; }
    // Cycle coordinates of the tool after the last block.
    double At(int axis) const { return m_at[axis]; }

    // The next block with its motion, at the cycle point (x, y, z).
    Block& To(int motion, double x, double y, double z) {
        if (!Reachable(x) || !Reachable(y) || !Reachable(z)) m_fromEmpty = true;
        if (m_list.size() >= CLumoCLFCommand_802DM::kMaxBlocks) {
            m_full = true;
            return m_spare;
        }
        const Block& before = m_list.size() > m_first ? *m_list.back() : m_call;
        m_list.push_back(std::make_unique<Block>(before));
        Block& b = *m_list.back();
        b.m_motion = uint8_t(motion);
        b.m_lineIndex = m_line;
        b.m_i = b.m_j = b.m_k = 0;
        // Every cycle block names its end on all three axes, so that the contour passes and the
        // tool lengths take it as the move it is.
        b.m_xProgrammed = b.m_yProgrammed = b.m_zProgrammed = 1;
        m_at[0] = x, m_at[1] = y, m_at[2] = z;
        b.m_endX = m_origin[0] + x;
        b.m_endY = m_origin[1] + y;
        b.m_endZ = m_origin[2] + z;
        return b;
    }
    // The next block at the machine point (x, y, z).
    Block& ToMachine(int motion, double x, double y, double z) {
        Block& b = To(motion, x - m_origin[0], y - m_origin[1], z - m_origin[2]);
        b.m_endX = x, b.m_endY = y, b.m_endZ = z;
        return b;
    }
    Block& XY(int motion, double x, double y) { return To(motion, x, y, m_at[2]); }
    Block& Z(int motion, double z) { return To(motion, m_at[0], m_at[1], z); }
    // An arc of the direction's G code to (x, y), its centre (i, j) from the point before.
    Block& Arc(int motion, double x, double y, double i, double j) {
        Block& b = XY(motion, x, y);
        if (!Reachable(i) || !Reachable(j)) m_fromEmpty = true;
        b.m_i = i;
        b.m_j = j;
        return b;
    }

    // The call's blocks moved by (dx, dy), then turned about the machine point (px, py) by the
    // angle: end points (and arc centres, when asked) keep their distance from the point.
    void Shift(double dx, double dy) {
        for (size_t k = m_first; k < m_list.size(); ++k) {
            m_list[k]->m_endX += dx;
            m_list[k]->m_endY += dy;
        }
    }
    void Turn(double px, double py, double degrees, bool arcCentres) {
        TurnBlocks(m_first, m_list.size(), px, py, degrees, arcCentres);
    }
    // Where the next block will stand in the list.
    size_t Mark() const { return m_list.size(); }
    // Blocks [from, to) turned as Turn does.
    void TurnBlocks(size_t from, size_t to, double px, double py, double degrees, bool arcCentres) {
        const double a = degrees * kDegree, c = std::cos(a), s = std::sin(a);
        to = std::min(to, m_list.size());
        for (size_t k = from; k < to; ++k) {
            Block& b = *m_list[k];
            const double ux = b.m_endX - px, uy = b.m_endY - py;
            if (std::hypot(ux, uy) < 1e-6) continue;
            const bool arc = arcCentres && b.m_motion > 1;
            if (arc && std::hypot(ux + b.m_i, uy + b.m_j) < 1e-6) continue;
            b.m_endX = px + ux * c - uy * s;
            b.m_endY = py + ux * s + uy * c;
            if (arc) {
                const double i = b.m_i, j = b.m_j;
                b.m_i = i * c - j * s;
                b.m_j = i * s + j * c;
            }
        }
    }
    // Drops the call's blocks (a call refused at the bound).
    void Drop() { m_list.resize(m_first); }

private:
    BlockList& m_list;
    const Block& m_call;
    size_t m_first;
    int m_line;
    double m_origin[3] = {0, 0, 0};
    double m_at[3] = {0, 0, 0};
    bool m_full = false;
    bool m_fromEmpty = false;
    Block m_spare;
};

// A cycle's refusal or warning: the output list (refresh 1, level 1) and a message box, the box
// first where the cycle shows it first.
void ReportCycle(const std::string& text, bool boxFirst = false, bool warning = false);

const char* CycleName(int code);

// 1, or 0 when the call's path went where only an empty parameter puts it, or passed the block
// bound: its blocks are dropped and the refusal reported.
int Finish(CycleBlocks& out, const Block& call);

}  // namespace cycles802d
