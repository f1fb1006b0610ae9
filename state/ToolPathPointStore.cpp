#include "state/ToolPathPointStore.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace {

// Every member is copied by name below: a member added to the record must be added there too.
static_assert(sizeof(ToolPathPoint) == 312 && sizeof(ModalState) == 52, "a member was added: copy it in Canonical");

// The words of a point as a store keeps them: every member copied into zeroed bytes (the record
// has padding, whose bytes are otherwise undefined), the position, line and block number zero.
// Every point the translators make has the state word blockNumber equal to m_nBlockNo: the words
// keep the difference, so that blocks with different numbers share them.
void Canonical(const ToolPathPoint& p, ToolPathPoint& w) {
    std::memset(static_cast<void*>(&w), 0, sizeof w);
    for (int a = 0; a < 3; ++a) {
        w.workOffset[a] = p.workOffset[a];
        w.m_dZeroOffset[a] = p.m_dZeroOffset[a];
        w.m_dProgOffset[a] = p.m_dProgOffset[a];
    }
    w.feed = p.feed;
    w.speed = p.speed;
    w.toolWord = p.toolWord;
    w.mCode = p.mCode;
    w.programIndex = p.programIndex;
    w.mirror = p.mirror;
    w.blockNumber = int32_t(uint32_t(p.blockNumber) - uint32_t(p.m_nBlockNo));
    const ModalState& m = p.modal;
    ModalState& n = w.modal;
    n.group2 = m.group2;
    n.group3 = m.group3;
    n.group4 = m.group4;
    n.zeroOffset = m.zeroOffset;
    n.group9 = m.group9;
    n.group11 = m.group11;
    n.stopCriterion = m.stopCriterion;
    n.distance = m.distance;
    n.group16 = m.group16;
    n.cornerMode = m.cornerMode;
    n.group18 = m.group18;
    n.motion = m.motion;
    n.plane = m.plane;
    n.radiusComp = m.radiusComp;
    n.exactStop = m.exactStop;
    n.unit = m.unit;
    n.feedMode = m.feedMode;
    n.group19 = m.group19;
    w.tool = p.tool;
    w.group = p.group;
    w.m_dDwell = p.m_dDwell;
    w.m_dSpare = p.m_dSpare;
    w.m_fSpeed = p.m_fSpeed;
    w.m_fFeed = p.m_fFeed;
    w.m_nTool = p.m_nTool;
    w.m_nToolState = p.m_nToolState;
    w.m_nFanucWord1 = p.m_nFanucWord1;
    w.m_nFanucWord2 = p.m_nFanucWord2;
    w.m_fThreadLead = p.m_fThreadLead;
    w.m_nTapping = p.m_nTapping;
    w.m_nNonModal = p.m_nNonModal;
    w.m_nFrameCode = p.m_nFrameCode;
    w.m_nCoordSys = p.m_nCoordSys;
    w.m_nSuppressOffset = p.m_nSuppressOffset;
    w.m_nExactStopBlock = p.m_nExactStopBlock;
    w.m_nStopWindow = p.m_nStopWindow;
    w.m_nDistMode = p.m_nDistMode;
    w.m_nG900 = p.m_nG900;
    w.m_nCornerMode = p.m_nCornerMode;
    w.m_nMCode = p.m_nMCode;
    w.m_nSpindle = p.m_nSpindle;
    w.m_nProgram = p.m_nProgram;
    w.m_nArcDir = p.m_nArcDir;
    w.m_bInterpolated = p.m_bInterpolated;
    std::memcpy(w.m_abFanucCodes, p.m_abFanucCodes, sizeof w.m_abFanucCodes);
    std::memcpy(w.m_abFanucFlags, p.m_abFanucFlags, sizeof w.m_abFanucFlags);
    w.m_nMotion = p.m_nMotion;
    w.m_nPlane = p.m_nPlane;
    w.m_nCutComp = p.m_nCutComp;
    w.m_nPathMode = p.m_nPathMode;
    w.m_nUnits = p.m_nUnits;
    w.m_nFeedMode = p.m_nFeedMode;
    w.m_nEdge = p.m_nEdge;
    w.m_nCoolant = p.m_nCoolant;
    w.m_bFanucSpecial = p.m_bFanucSpecial;
}

bool SameBytes(const ToolPathPoint& a, const ToolPathPoint& b) {
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof a) == 0;
}

}  // namespace

uint64_t ToolPathPointStore::HashBytes(const void* bytes, size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint64_t v;
        std::memcpy(&v, b + i, 8);
        h = (h ^ v) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    return h;
}

uint64_t ToolPathPointStore::NewEpoch() {
    static std::atomic<uint64_t> epochs{0};
    return (epochs.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}

ToolPathPointStore::ToolPathPointStore() = default;
ToolPathPointStore::~ToolPathPointStore() = default;
ToolPathPointStore::ToolPathPointStore(ToolPathPointStore&& other) noexcept { swap(other); }

ToolPathPointStore& ToolPathPointStore::operator=(ToolPathPointStore&& other) noexcept {
    if (this != &other) {
        clear();
        swap(other);
    }
    return *this;
}

void ToolPathPointStore::swap(ToolPathPointStore& other) noexcept {
    std::swap(m_chunks, other.m_chunks);
    std::swap(m_size, other.m_size);
    std::swap(m_released, other.m_released);
    std::swap(m_runs, other.m_runs);
    std::swap(m_words, other.m_words);
    std::swap(m_wordIndex, other.m_wordIndex);
    std::swap(m_recentWords, other.m_recentWords);
    std::swap(m_nextRecent, other.m_nextRecent);
    std::swap(m_pending, other.m_pending);
    std::swap(m_pendingRun, other.m_pendingRun);
    std::swap(m_pendingWords, other.m_pendingWords);
    m_revision = NewEpoch();
    other.m_revision = NewEpoch();
}

void ToolPathPointStore::clear() {
    // Swapped out, so that the memory goes back at once and not at the next growth.
    std::vector<std::unique_ptr<Chunk>>().swap(m_chunks);
    m_size = m_released = 0;
    m_runs.clear();
    m_words.clear();
    std::unordered_multimap<uint64_t, uint32_t>().swap(m_wordIndex);
    m_recentWords.fill(UINT32_MAX);
    m_pending = false;
    m_revision = NewEpoch();
}

void ToolPathPointStore::Fill(size_t run, ToolPathPoint& out) const {
    const Run& r = m_runs[run];
    std::memcpy(static_cast<void*>(&out), static_cast<const void*>(&m_words[r.words]), sizeof out);
    out.m_nLine = r.line;
    out.m_nBlockNo = r.blockNumber;
    out.blockNumber = int32_t(uint32_t(out.blockNumber) + uint32_t(r.blockNumber));
}

ToolPathPoint ToolPathPointStore::operator[](size_t i) const {
    ToolPathPoint p;
    Fill(RunOf(i), p);
    const double* xyz = Position(i);
    p.m_dX = xyz[0];
    p.m_dY = xyz[1];
    p.m_dZ = xyz[2];
    return p;
}

ToolPathPointStore::const_iterator::reference ToolPathPointStore::const_iterator::operator*() const {
    const size_t run = m_store->RunOf(m_index);
    if (run != m_run) {
        m_store->Fill(run, m_point);
        m_run = run;
    }
    const double* xyz = m_store->Position(m_index);
    m_point.m_dX = xyz[0];
    m_point.m_dY = xyz[1];
    m_point.m_dZ = xyz[2];
    return m_point;
}

void ToolPathPointStore::StartRun(const ToolPathPoint& words) {
    Canonical(words, m_pendingWords);
    m_pendingRun.line = words.m_nLine;
    m_pendingRun.blockNumber = words.m_nBlockNo;
    m_pending = true;
}

uint32_t ToolPathPointStore::FindOrAddWords(const ToolPathPoint& words) {
    // Programs mostly go back and forth between a few words (G0 and G1, M8 and M9).
    for (uint32_t recent : m_recentWords)
        if (recent < m_words.size() && SameBytes(m_words[recent], words)) return recent;
    const uint64_t hash = HashBytes(&words, sizeof words);
    auto [first, last] = m_wordIndex.equal_range(hash);
    uint32_t index = UINT32_MAX;
    for (auto it = first; it != last && index == UINT32_MAX; ++it)
        if (SameBytes(m_words[it->second], words)) index = it->second;
    if (index == UINT32_MAX) {
        index = uint32_t(m_words.size());
        std::memcpy(static_cast<void*>(&m_words.push_back()), static_cast<const void*>(&words), sizeof words);
        m_wordIndex.emplace(hash, index);
    }
    m_recentWords[m_nextRecent++ % kRecentWords] = index;
    return index;
}

void ToolPathPointStore::CommitRun() {
    m_pending = false;
    m_pendingRun.words = FindOrAddWords(m_pendingWords);
    if (!m_runs.empty()) {
        const Run& last = m_runs.back();
        // The same words again (the next block of a run of alike blocks): the run goes on.
        if (last.words == m_pendingRun.words && last.line == m_pendingRun.line &&
            last.blockNumber == m_pendingRun.blockNumber)
            return;
    }
    m_runs.push_back() = m_pendingRun;
}

void ToolPathPointStore::AppendPosition(double x, double y, double z) {
    // A position before any run takes the words of a default point, so every point has its run.
    if (!m_pending && m_runs.empty()) StartRun(ToolPathPoint{});
    if (m_pending) CommitRun();
    const size_t at = m_size % kChunkPoints;
    if (at == 0) {
        m_chunks.push_back(std::make_unique_for_overwrite<Chunk>());
        m_chunks.back()->firstRun = uint32_t(m_runs.size() - 1);
    }
    Chunk& c = *m_chunks.back();
    c.xyz[at][0] = x;
    c.xyz[at][1] = y;
    c.xyz[at][2] = z;
    c.run[at] = uint8_t(m_runs.size() - 1 - c.firstRun);
    ++m_size;
    ++m_revision;
}

void ToolPathPointStore::push_back(const ToolPathPoint& point) {
    StartRun(point);
    AppendPosition(point.m_dX, point.m_dY, point.m_dZ);
}

void ToolPathPointStore::ReleaseBefore(size_t point) {
    const size_t chunks = std::min(point / kChunkPoints, m_chunks.size());
    for (; m_released < chunks; ++m_released) m_chunks[m_released].reset();
}

void ToolPathPointStore::MapLines(int32_t (*map)(int32_t)) {
    // The line is a word of the run, not of the point.
    for (size_t r = 0; r < m_runs.size(); ++r) m_runs[r].line = map(m_runs[r].line);
    m_revision = NewEpoch();
}

size_t ToolPathPointStore::Bytes() const {
    return (m_chunks.size() - m_released) * sizeof(Chunk) + m_chunks.capacity() * sizeof(void*) + m_runs.Bytes() +
           m_words.Bytes() + m_wordIndex.size() * 48;
}

size_t ToolPathPointStore::BytesFor(size_t points, size_t runs, size_t words) {
    const size_t chunks = (points + kChunkPoints - 1) / kChunkPoints;
    return chunks * (sizeof(Chunk) + 2 * sizeof(void*)) + (runs / 4096 + 1) * Pieces<Run, 4096>::kPieceBytes +
           (words / 256 + 1) * Pieces<ToolPathPoint, 256>::kPieceBytes + words * 48;
}
