// Allocation functions that count live heap bytes and their peak, for the STL benchmark.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Counts usable block sizes as malloc reports them, rounding included, not the sizes asked for;
// atomic because several threads allocate at once.
std::atomic<long long> g_live {0};
std::atomic<long long> g_peak {0};

// The block must still be allocated here, since its size is read from malloc; both delete forms
// therefore count before they free.
void Count(void* p, long long sign) {
    if (!p) return;
    long long size = sign * static_cast<long long>(malloc_usable_size(p));
    long long now = g_live.fetch_add(size) + size;
    long long peak = g_peak.load();
    // A failed exchange reloads peak: with now 150 and peak 100, another thread storing 180 ends
    // the loop.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

long long HeapLiveBytes() { return g_live.load(); }
long long HeapPeakBytes() { return g_peak.load(); }
// Restarts from the bytes still live, not from zero.
void ResetHeapPeak() { g_peak.store(g_live.load()); }

void* operator new(std::size_t size) {
    // malloc(0) may return null, which would be thrown as bad_alloc.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    Count(p, 1);
    return p;
}
void operator delete(void* p) noexcept {
    Count(p, -1);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// Over-aligned types (the reader's facet records) come through these.
void* operator new(std::size_t size, std::align_val_t align) {
    void* p = nullptr;
    // posix_memalign refuses alignments below a pointer's size.
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (posix_memalign(&p, a, size ? size : 1) != 0) throw std::bad_alloc();
    Count(p, 1);
    return p;
}
void operator delete(void* p, std::align_val_t) noexcept {
    Count(p, -1);
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { operator delete(p, align); }
