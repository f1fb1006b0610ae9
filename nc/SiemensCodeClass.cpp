/*
 * Supplies memory for block records, fills a new record from the environment and resets it between
 * blocks. Dropped records form a linked list inside their own memory, guarded by one mutex;
 * operator new takes from its head and operator delete puts back there. StartBlock has to run
 * before the words of a block are stored, because it saves the modal state that those words then
 * change.
 */
#include "nc/SiemensCodeClass.h"

#include <sanitizer/asan_interface.h>

#include <mutex>
#include <new>

namespace {

struct SpareRecord {
    SpareRecord* next;
};

constexpr size_t kRecordsPerChunk = 256;
std::mutex g_spareMutex;
SpareRecord* g_spare = nullptr;  // dropped records, ready for reuse
// Every chunk of records ever taken; they live as long as the program.
std::vector<void*>& Chunks() {
    // Never deleted, so the chunks stay reachable through it to the end and a leak checker does
    // not report them.
    static auto* chunks = new std::vector<void*>;
    return *chunks;
}

}  // namespace

void* SiemensCodeClass::operator new(size_t size) {
    // A derived record is larger: it comes from the system.
    if (size != sizeof(SiemensCodeClass)) return ::operator new(size);
    std::lock_guard<std::mutex> lock(g_spareMutex);
    if (!g_spare) {
        auto* chunk = static_cast<unsigned char*>(::operator new(size * kRecordsPerChunk));
        Chunks().push_back(chunk);
        // Counting down leaves the chunk's first record at the head of the list, so a fresh chunk
        // is handed out in rising address order.
        for (size_t i = kRecordsPerChunk; i-- > 0;) g_spare = new (chunk + i * size) SpareRecord{g_spare};
    }
    SpareRecord* record = g_spare;
    g_spare = record->next;
    ASAN_UNPOISON_MEMORY_REGION(record, size);
    return record;
}

void SiemensCodeClass::operator delete(void* record, size_t size) {
    if (!record) return;
    // The virtual destructor makes size that of the object's real type, so this test mirrors the
    // one in operator new.
    if (size != sizeof(SiemensCodeClass)) {
        ::operator delete(record);
        return;
    }
    std::lock_guard<std::mutex> lock(g_spareMutex);
    g_spare = new (record) SpareRecord{g_spare};
    // Under the address sanitizer a dropped record stays out of bounds until it is used again.
    ASAN_POISON_MEMORY_REGION(static_cast<unsigned char*>(record) + sizeof(SpareRecord), size - sizeof(SpareRecord));
}

SiemensCodeClass::SiemensCodeClass() : SiemensCodeClass(ReadNcEnvironment()) {}

SiemensCodeClass::SiemensCodeClass(const NcEnvironment& env) {
    for (int i = 0; i < kRParams; ++i) m_dR[size_t(i)] = env.rParams[size_t(i)];
    // Previous and current values start equal, so the first block shows no change of modal state.
    m_nPrevTool = m_nTool = env.currentTool;
    m_dSpeed = env.programmedSpeed;
    m_nSpindle = env.spindle;
    m_dFeed = env.programmedFeed;
    m_nPrevMotion = m_nMotion = env.motion;
    m_nPrevPlane = m_nPlane = env.plane;
    m_nPrevCutComp = m_nCutComp = env.cutComp;
    m_nPrevCoordSys = m_nCoordSys = env.coordSys;
    m_nPrevPathMode = m_nPathMode = env.pathMode;
    m_nPrevStopWindow = m_nStopWindow = env.stopWindow;
    m_nPrevUnits = m_nUnits = env.units;
    m_nPrevDistMode = m_nDistMode = env.distMode;
    m_nFeedMode = env.feedMode;
    m_nPrevFeedMode = env.feedMode;
    m_nPrevCornerMode = m_nCornerMode = env.cornerMode;
    m_nCoolant = env.coolant;
    m_bSkipBlocks = env.skipBlocks;
    m_bM6StopsSpindle = env.m6StopsSpindle;
}

SiemensCodeClass::SiemensCodeClass(const SiemensCodeClass* other) : SiemensCodeClass(*other) {
    m_strMessage.clear();
}

SiemensCodeClass::~SiemensCodeClass() = default;

void SiemensCodeClass::StartBlock() {
    m_nTapping = m_nNonModal = m_nFrameCode = m_nSuppressOffset = m_nExactStopBlock = m_nMCode = -1;
    m_dRadius = m_dRotation = kNoRadius;
    m_dChamfer = m_dRounding = kNoChamfer;

    for (int i = 0; i < 3; ++i) {
        m_dCentre[i] = 0;
        m_dCipPoint[i] = 0;
        m_bAxisSet[i] = 0;
    }
    m_dOpenAngle = 0;
    m_dDwell = 0;
    m_bOpenAngleSet = m_bCoordSysSet = m_bCutCompSet = 0;
    m_cCycle = 0;
    m_nArcDir = 0;
    m_bReturn = 0;
    // Without this, a G70 or G71 in the new block would rescale lengths carried over from an
    // earlier one, such as m_dAxis and m_dFeed.
    m_nLengthWords = 0;

    m_nPrevMotion = m_nMotion;
    m_nPrevPlane = m_nPlane;
    m_nPrevCutComp = m_nCutComp;
    m_nPrevCoordSys = m_nCoordSys;
    m_nPrevPathMode = m_nPathMode;
    m_nPrevStopWindow = m_nStopWindow;
    m_nPrevUnits = m_nUnits;
    m_nPrevDistMode = m_nDistMode;
    m_nPrevFeedMode = m_nFeedMode;
    m_nPrevCornerMode = m_nCornerMode;
    m_nPrevTool = m_nTool;
    m_nPrevEdge = m_nEdge;
}
