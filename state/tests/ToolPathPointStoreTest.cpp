// The compact point store gives back every point bit for bit as it was appended.
#include "state/ToolPathPointStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

namespace {

ToolPathPoint RandomPoint(std::mt19937_64& random) {
    unsigned char bytes[sizeof(ToolPathPoint)];
    for (unsigned char& b : bytes) b = uint8_t(random());
    ToolPathPoint p;
    std::memcpy(static_cast<void*>(&p), bytes, sizeof p);
    return p;
}

unsigned char ByteOf(const ToolPathPoint& p, size_t at) {
    unsigned char bytes[sizeof p];
    std::memcpy(bytes, static_cast<const void*>(&p), sizeof p);
    return bytes[at];
}

// Every byte of every member is random (NaN and negative zero among the doubles and floats): a
// point that differs in one byte is a run of its own unless the byte is of its position or
// padding, and every byte but the padding comes back. The record has 8 bytes of padding.
TEST(ToolPathPointStoreTest, EveryMemberComesBackAsAppended) {
    std::mt19937_64 random(43);
    const ToolPathPoint base = RandomPoint(random);
    const size_t position = offsetof(ToolPathPoint, m_dX), positionEnd = position + 3 * sizeof(double);
    std::vector<bool> padding(sizeof(ToolPathPoint));
    for (size_t at = 0; at < sizeof(ToolPathPoint); ++at) {
        unsigned char bytes[sizeof(ToolPathPoint)];
        std::memcpy(bytes, static_cast<const void*>(&base), sizeof bytes);
        bytes[at] ^= 0x5a;
        ToolPathPoint changed;
        std::memcpy(static_cast<void*>(&changed), bytes, sizeof bytes);
        ToolPathPointStore store;
        store.push_back(base);
        store.push_back(changed);
        ASSERT_EQ(store.size(), 2u);
        padding[at] = store.Runs() == 1 && (at < position || at >= positionEnd);
        if (padding[at]) continue;
        EXPECT_EQ(ByteOf(store[1], at), ByteOf(changed, at)) << at;
    }
    EXPECT_EQ(std::count(padding.begin(), padding.end(), true), 8);
    ToolPathPointStore store;
    store.push_back(base);
    for (const ToolPathPoint& p : {store[0], *store.begin()})
        for (size_t at = 0; at < sizeof(ToolPathPoint); ++at)
            if (!padding[at]) {
                EXPECT_EQ(ByteOf(p, at), ByteOf(base, at)) << at;
            }
}

// Runs of every length across the 256-point chunks, a chunk in which every point starts a run,
// words shared by runs far apart; read by index, by iterator and after the front was released.
TEST(ToolPathPointStoreTest, RunsAcrossChunksReadBackByIndexAndInOrder) {
    const struct {
        const char* what;
        std::vector<int> runLengths;
        size_t words;  // distinct words among the runs (they alternate between this many)
    } cases[] = {
        {"one point a run", std::vector<int>(700, 1), 3},
        {"long runs", {1000, 255, 256, 257, 1, 513}, 2},
        {"one run", {2000}, 1},
        {"runs ending at chunk ends", {255, 1, 255, 1, 256, 256}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolPathPointStore store;
        std::vector<ToolPathPoint> expected;
        for (size_t r = 0; r < c.runLengths.size(); ++r) {
            ToolPathPoint words;
            words.m_nLine = int32_t(r);  // a run of its own, whatever its words
            words.m_fFeed = float(r % c.words);
            words.m_nBlockNo = words.blockNumber = int32_t(r * 10);
            store.StartRun(words);
            store.StartRun(words);  // a run with no points leaves no trace
            for (int k = 0; k < c.runLengths[r]; ++k) {
                words.m_dX = double(expected.size());
                words.m_dY = -0.0;
                words.m_dZ = double(k) / 3;
                store.AppendPosition(words.m_dX, words.m_dY, words.m_dZ);
                expected.push_back(words);
            }
        }
        ASSERT_EQ(store.size(), expected.size());
        EXPECT_EQ(store.Runs(), c.runLengths.size());
        EXPECT_EQ(store.WordRecords(), std::min(c.words, c.runLengths.size()));
        EXPECT_LE(store.Bytes(), ToolPathPointStore::BytesFor(store.size(), store.Runs(), store.WordRecords()));
        auto same = [](const ToolPathPoint& a, const ToolPathPoint& b) {
            return a.m_nLine == b.m_nLine && a.m_fFeed == b.m_fFeed && a.m_nBlockNo == b.m_nBlockNo &&
                   a.blockNumber == b.blockNumber && a.m_dX == b.m_dX && std::signbit(a.m_dY) &&
                   a.m_dZ == b.m_dZ;
        };
        size_t i = 0;
        for (const ToolPathPoint& p : store) {
            ASSERT_TRUE(same(p, expected[i])) << i;
            ASSERT_TRUE(same(store[i], expected[i])) << i;
            ++i;
        }
        EXPECT_EQ(i, expected.size());
        EXPECT_TRUE(same(store.back(), expected.back()));
        // Released points are not read again; those after them still are.
        const size_t from = expected.size() / 2;
        store.ReleaseBefore(from);
        EXPECT_LT(store.Bytes(), ToolPathPointStore::BytesFor(expected.size(), store.Runs(), store.WordRecords()));
        for (size_t k = from; k < expected.size(); ++k) ASSERT_TRUE(same(store[k], expected[k])) << k;
        ToolPathPointStore other;
        other.swap(store);
        EXPECT_TRUE(store.empty());
        EXPECT_EQ(other.size(), expected.size());
        other.clear();
        EXPECT_EQ(other.size(), 0u);
        EXPECT_EQ(other.Runs(), 0u);
    }
}

// A reader that keeps something made of the points (a drawing) makes it again when the revision
// moves: every change of the points moves it, and no two contents of one store share one, even
// a store cleared and filled again to the same count, or given another store's points.
TEST(ToolPathPointStoreTest, EveryChangeOfThePointsGivesANewRevision) {
    ToolPathPointStore store, other;
    std::vector<uint64_t> seen{store.Revision(), other.Revision()};
    auto changed = [&](const char* what, const ToolPathPointStore& s) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), s.Revision()), 0) << what;
        seen.push_back(s.Revision());
    };
    ToolPathPoint words;
    store.StartRun(words);
    EXPECT_EQ(store.Revision(), seen[0]) << "a run without points";
    for (int k = 0; k < 300; ++k) {
        store.AppendPosition(k, 0, 0);
        changed("appended", store);
    }
    store.clear();
    changed("cleared", store);
    for (int k = 0; k < 300; ++k) store.AppendPosition(k, 1, 0);
    changed("filled again to the same count", store);
    other.StartRun(words);
    other.AppendPosition(1, 2, 3);
    changed("the other appended", other);
    store.swap(other);
    changed("swapped", store);
    changed("swapped", other);
    ToolPathPointStore moved(std::move(store));
    changed("moved into", moved);
    const uint64_t still = moved.Revision();
    (void)moved[0];
    for (const ToolPathPoint& p : moved) (void)p;
    EXPECT_EQ(moved.Revision(), still) << "reading";
}

}  // namespace

// A position appended before any run (a caller that skipped StartRun) reads back with the words
// of a default point instead of reading outside the run table.
TEST(ToolPathPointStoreTest, APositionBeforeAnyRunTakesDefaultWords) {
    ToolPathPointStore store;
    store.AppendPosition(1.0, 2.0, 3.0);
    store.AppendPosition(4.0, 5.0, 6.0);
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store.Runs(), 1u);
    EXPECT_EQ(store[1].m_dZ, 6.0);
    EXPECT_EQ(store[0].m_nLine, ToolPathPoint{}.m_nLine);
}
