// The FANUC-M executor's point list: the shared words of each point in the compact point store,
// the executor's own words (modal codes, mirror, offsets, data setting) once per change.
#include "nc/LumoCLFCommand_M.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

using PointList = CLumoCLFCommand_M::PointList;

static_assert(sizeof(CLumoCLFCommand_M::point) == 392, "a member was added to the point: keep it in PointList::Own");

// Goes through push_back, so equal words are shared here as well.
PointList::PointList(std::initializer_list<point> points) {
    for (const point& p : points) push_back(p);
}

PointList& PointList::operator=(PointList&& other) noexcept {
    // Without this test, assigning a list to itself would clear it. Otherwise the other list is
    // left empty but usable.
    if (this != &other) {
        clear();
        swap(other);
    }
    return *this;
}

void PointList::OwnOf(const point& p, Own& own) {
    // Padding is zeroed because Own records are hashed and compared as raw bytes; stray padding
    // would make equal words look different.
    std::memset(static_cast<void*>(&own), 0, sizeof own);
    std::memcpy(own.modal, p.m_anModal, sizeof own.modal);
    own.mirrorM = p.m_nMirrorM;
    own.offsetH = p.m_nOffsetH;
    own.radiusCompCode = p.m_nRadiusCompCode;
    for (int a = 0; a < 3; ++a) own.dataSetting[a] = p.m_adDataSetting[a];
    own.dataL = p.m_nDataL;
    own.dataP = p.m_nDataP;
}

// The mirror of OwnOf: a member added to one has to be added to the other, or it is lost when
// points are read back.
void PointList::Apply(const Own& own, point& p) {
    std::memcpy(p.m_anModal, own.modal, sizeof own.modal);
    p.m_nMirrorM = own.mirrorM;
    p.m_nOffsetH = own.offsetH;
    p.m_nRadiusCompCode = own.radiusCompCode;
    for (int a = 0; a < 3; ++a) p.m_adDataSetting[a] = own.dataSetting[a];
    p.m_nDataL = own.dataL;
    p.m_nDataP = own.dataP;
}

namespace {

// Whether two points differ in their position at most: then the store's run goes on. Bytes, not
// members: padding that differs only costs the longer way.
bool SameButPosition(const CLumoCLFCommand_M::point& a, const CLumoCLFCommand_M::point& b) {
    constexpr size_t x = offsetof(ToolPathPoint, m_dX), afterZ = offsetof(ToolPathPoint, m_dZ) + sizeof(double);
    static_assert(offsetof(ToolPathPoint, m_dY) == x + 8 && offsetof(ToolPathPoint, m_dZ) == x + 16);
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    // The bytes after Z run to the end of the whole point, so the executor's own words are
    // compared along with the shared ones.
    return std::memcmp(pa, pb, x) == 0 && std::memcmp(pa + afterZ, pb + afterZ, sizeof a - afterZ) == 0;
}

}  // namespace

// Adds a point whose other words equal the last one's. m_last has to follow, since push_back
// compares the next point with it.
void PointList::AppendPosition(double x, double y, double z) {
    m_base.AppendPosition(x, y, z);
    m_last.m_dX = x;
    m_last.m_dY = y;
    m_last.m_dZ = z;
}

void PointList::push_back(const point& p) {
    // The empty test matters: a first point equal to the default m_last would otherwise be stored
    // without a change entry.
    if (!m_base.empty() && SameButPosition(p, m_last)) {
        AppendPosition(p.m_dX, p.m_dY, p.m_dZ);
        return;
    }
    Own own;
    OwnOf(p, own);
    // When just shared words differ, the latest change entry still holds and none is added.
    const bool same = !m_changes.empty() &&
                      std::memcmp(&m_own[m_changes.back().second], &own, sizeof own) == 0;
    if (!same) {
        // The hash narrows the search and the byte comparison decides, so a collision does no
        // harm. Words that go A, B, A store two records and three changes.
        const uint64_t hash = ToolPathPointStore::HashBytes(&own, sizeof own);
        uint32_t index = UINT32_MAX;
        auto [first, last] = m_ownIndex.equal_range(hash);
        for (auto it = first; it != last && index == UINT32_MAX; ++it)
            if (std::memcmp(&m_own[it->second], &own, sizeof own) == 0) index = it->second;
        if (index == UINT32_MAX) {
            index = uint32_t(m_own.size());
            // Bytes and all, so that the padding compares as well.
            std::memcpy(static_cast<void*>(&m_own.emplace_back()), &own, sizeof own);
            m_ownIndex.emplace(hash, index);
        }
        // Holds the index of the point about to be stored, so it has to come before
        // m_base.push_back.
        m_changes.emplace_back(uint32_t(m_base.size()), index);
    }
    m_base.push_back(p);
    m_last = p;
}

void PointList::clear() {
    m_base.clear();
    // Swapping with an empty container gives the memory back, which clear() on a vector would
    // keep.
    std::vector<Own>().swap(m_own);
    std::unordered_multimap<uint64_t, uint32_t>().swap(m_ownIndex);
    std::vector<std::pair<uint32_t, uint32_t>>().swap(m_changes);
    m_last = point(0, 0.0, 0.0, 0.0);
}

// Hands over the shared words and positions without copying; the executor's own words are dropped
// and the list is empty afterwards.
ToolPathPointStore PointList::TakeShared() {
    ToolPathPointStore shared;
    shared.swap(m_base);
    clear();
    return shared;
}

void PointList::swap(PointList& other) noexcept {
    m_base.swap(other.m_base);
    m_own.swap(other.m_own);
    m_ownIndex.swap(other.m_ownIndex);
    m_changes.swap(other.m_changes);
    std::swap(m_last, other.m_last);
}

// Finds the last change at or before point i: with changes at 0, 5 and 9, point 7 gives entry 1.
// The first push makes an entry at 0, so any stored point has one; an empty list must not be
// asked.
size_t PointList::ChangeAt(size_t i) const {
    auto it = std::upper_bound(m_changes.begin(), m_changes.end(), i,
                               [](size_t index, const std::pair<uint32_t, uint32_t>& c) { return index < c.first; });
    return size_t(it - m_changes.begin()) - 1;
}

// Builds a fresh point with a binary search per call; the iterator below keeps its place and suits
// walks through the list.
CLumoCLFCommand_M::point PointList::operator[](size_t i) const {
    point p(0, 0.0, 0.0, 0.0);
    static_cast<ToolPathPoint&>(p) = m_base[i];
    Apply(m_own[m_changes[ChangeAt(i)].second], p);
    return p;
}

size_t PointList::Bytes() const {
    return m_base.Bytes() + m_own.capacity() * sizeof(Own) + m_ownIndex.size() * 48 +
           m_changes.capacity() * sizeof(m_changes[0]);
}

PointList::const_iterator::reference PointList::const_iterator::operator*() const {
    const ToolPathPointStore& base = m_list->m_base;
    const size_t run = base.RunAt(m_index);
    // Shared words are loaded again just when the index enters another run; within a run the
    // position alone is replaced.
    if (run != m_run) {
        base.WordsOfRun(run, m_point);
        m_run = run;
    }
    const double* xyz = base.Position(m_index);
    m_point.m_dX = xyz[0];
    m_point.m_dY = xyz[1];
    m_point.m_dZ = xyz[2];
    const auto& changes = m_list->m_changes;
    size_t change = m_change;
    // An unset place or a step backwards needs the full search; going forward, the loop below
    // moves on from the cached entry.
    if (change == SIZE_MAX || change >= changes.size() || changes[change].first > m_index) {
        change = m_list->ChangeAt(m_index);
    } else {
        while (change + 1 < changes.size() && changes[change + 1].first <= m_index) ++change;
    }
    if (change != m_change) {
        Apply(m_list->m_own[changes[change].second], m_point);
        m_change = change;
    }
    return m_point;
}
