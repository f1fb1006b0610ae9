#include "lab/core/LabObjectPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KT_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KT_POOL_ASAN 1
#endif
#ifdef KT_POOL_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kChunk = std::size_t(2) << 20;  // one large page

struct Chunk {
    char* start;
    std::size_t length;
};

// Freed blocks stay unusable to the program until they are handed out again, and the pool's
// objects keep their strings and vectors reachable for the leak checker.
void SetPoisoned(void* p, std::size_t n, bool poisoned) {
#ifdef KT_POOL_ASAN
    if (poisoned)
        ASAN_POISON_MEMORY_REGION(p, n);
    else
        ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
    (void)p, (void)n, (void)poisoned;
#endif
}
void Poison(void* p, std::size_t n) { SetPoisoned(p, n, true); }
void Unpoison(void* p, std::size_t n) { SetPoisoned(p, n, false); }

struct Pool {
    std::mutex mutex;
    std::vector<Chunk> chunks;
    char* next = nullptr;
    char* end = nullptr;
    std::unordered_map<std::size_t, std::vector<void*>> freeBySize;
    std::size_t live = 0;
    std::size_t reserved = 0;

    char* Map(std::size_t size) {
        const std::size_t length = (size + kPage - 1) & ~(kPage - 1);
        // Mapped with a large page's slack, so that the chunk can start on a large-page boundary.
        const std::size_t mapped = length + kChunk;
        void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        const auto raw = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t start = (raw + kChunk - 1) & ~(std::uintptr_t(kChunk) - 1);
        if (start > raw) munmap(p, start - raw);
        const std::uintptr_t tail = start + length;
        if (raw + mapped > tail) munmap(reinterpret_cast<void*>(tail), raw + mapped - tail);
        char* chunk = reinterpret_cast<char*>(start);
        madvise(chunk, length, MADV_HUGEPAGE);
        chunks.push_back({chunk, length});
        reserved += length;
#ifdef KT_POOL_ASAN
        __lsan_register_root_region(chunk, length);
#endif
        Poison(chunk, length);
        return chunk;
    }

    // Every block is free again: the memory goes back to the system.
    void Reset() {
        for (const Chunk& c : chunks) {
            Unpoison(c.start, c.length);
#ifdef KT_POOL_ASAN
            __lsan_unregister_root_region(c.start, c.length);
#endif
            munmap(c.start, c.length);
        }
        chunks.clear();
        freeBySize.clear();
        next = end = nullptr;
        reserved = 0;
    }
};

Pool& ThePool() {
    // Never destroyed: objects of static lifetime may be freed after it.
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t Rounded(std::size_t size) { return (std::max<std::size_t>(size, 1) + kLine - 1) & ~(kLine - 1); }

}  // namespace

namespace LabObjectPool {

void* Allocate(std::size_t size) {
    Pool& pool = ThePool();
    const std::size_t n = Rounded(size);
    std::lock_guard lock(pool.mutex);
    void* p = nullptr;
    auto it = pool.freeBySize.find(n);
    if (it != pool.freeBySize.end() && !it->second.empty()) {
        p = it->second.back();
        it->second.pop_back();
    } else if (n > kChunk / 4) {
        p = pool.Map(n);
    } else {
        if (std::size_t(pool.end - pool.next) < n) {
            pool.next = pool.Map(kChunk);
            pool.end = pool.next + kChunk;
        }
        p = pool.next;
        pool.next += n;
    }
    Unpoison(p, n);
    ++pool.live;
    return p;
}

void Release(void* p, std::size_t size) noexcept {
    if (!p) return;
    Pool& pool = ThePool();
    const std::size_t n = Rounded(size);
    std::lock_guard lock(pool.mutex);
    Poison(p, n);
    if (--pool.live == 0) {
        pool.Reset();
        return;
    }
    try {
        pool.freeBySize[n].push_back(p);
    } catch (...) {
        // No memory for the free list: the block is not handed out again.
    }
}

std::size_t LiveCount() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.live;
}

std::size_t ReservedBytes() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.reserved;
}

}  // namespace LabObjectPool
