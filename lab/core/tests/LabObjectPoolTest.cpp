// Devices, terminals and wires live in the lab's own storage: packed, aligned, reused and given
// back, with freed blocks still caught by the address checker.
#include "lab/core/LabObjectPool.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KT_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KT_TEST_ASAN 1
#endif
#ifdef KT_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A device class larger than the base, as every real one is.
class BigElem : public CLibElem {
public:
    char payload[3000] = {};
};

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 64 == 0; }

TEST(LabObjectPool, ObjectsArePackedAlignedApartAndTheirBlocksReused) {
    const std::size_t live = LabObjectPool::LiveCount();
    std::vector<std::unique_ptr<CLibElem>> elems;
    std::vector<std::pair<const char*, std::size_t>> blocks;
    for (int i = 0; i < 40; ++i) {
        elems.push_back(i % 2 ? std::make_unique<CLibElem>() : std::make_unique<BigElem>());
        CLibElem* e = elems.back().get();
        auto* socket = new CEDeviceLinkSocket(e);
        e->AddSocket(socket);
        blocks.push_back({reinterpret_cast<const char*>(e), i % 2 ? sizeof(CLibElem) : sizeof(BigElem)});
        blocks.push_back({reinterpret_cast<const char*>(socket), sizeof(CEDeviceLinkSocket)});
    }
    auto wire = std::make_unique<CEDevicePLine>();
    blocks.push_back({reinterpret_cast<const char*>(wire.get()), sizeof(CEDevicePLine)});
    EXPECT_EQ(LabObjectPool::LiveCount(), live + 81);
    EXPECT_GT(LabObjectPool::ReservedBytes(), 0u);

    // No two objects share a byte, whatever their class's size.
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(Aligned(blocks[i].first));
        if (i + 1 < blocks.size()) {
            EXPECT_LE(blocks[i].first + blocks[i].second, blocks[i + 1].first);
        }
    }

    // A freed device's block goes to the next one of its size, not to a larger one.
    const void* freedBig = elems[0].get();
    const void* freedSmall = elems[1].get();
    elems[0].reset();
    elems[1].reset();
    auto big = std::make_unique<BigElem>();
    auto small = std::make_unique<CLibElem>();
    EXPECT_EQ(static_cast<const void*>(big.get()), freedBig);
    EXPECT_EQ(static_cast<const void*>(small.get()), freedSmall);
    EXPECT_EQ(LabObjectPool::LiveCount(), live + 79);
}

TEST(LabObjectPool, TheMemoryGoesBackWithTheLastObject) {
    if (LabObjectPool::LiveCount() != 0) GTEST_SKIP() << "objects of other tests are alive";
    {
        std::vector<std::unique_ptr<CLibElem>> lab;
        for (int i = 0; i < 2000; ++i) lab.push_back(std::make_unique<BigElem>());
        EXPECT_GE(LabObjectPool::ReservedBytes(), 2000 * sizeof(BigElem));
    }
    EXPECT_EQ(LabObjectPool::LiveCount(), 0u);
    EXPECT_EQ(LabObjectPool::ReservedBytes(), 0u);
}

#ifdef KT_TEST_ASAN
TEST(LabObjectPool, AFreedBlockIsCaughtByTheAddressChecker) {
    auto keep = std::make_unique<CLibElem>();  // the pool stays mapped
    auto* elem = new BigElem;
    char* p = elem->payload;
    EXPECT_FALSE(__asan_address_is_poisoned(p));
    delete elem;
    EXPECT_TRUE(__asan_address_is_poisoned(p));
    EXPECT_TRUE(__asan_address_is_poisoned(p + 2999));
}
#endif

}  // namespace
