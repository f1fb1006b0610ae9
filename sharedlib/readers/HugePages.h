#pragma once
// Large buffers of the STL reader are backed by 2 MB pages where the system allows: filling them
// takes far fewer page faults, hopping across them far fewer TLB misses, and unmapping them is
// quicker.
#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace stlreader {

inline void AdviseHugePages(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    if (bytes < 2 * kHuge) return;
    const std::uintptr_t from = (std::uintptr_t(data) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = (std::uintptr_t(data) + bytes) & ~(kHuge - 1);
    // Advice only: without it (or where it is refused) the pages are the usual ones.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Reserves room for count elements, advised as above before any of it is touched.
template <class Vector>
void ReserveHuge(Vector& v, size_t count) {
    v.reserve(count);
    AdviseHugePages(v.data(), v.capacity() * sizeof(typename Vector::value_type));
}

}  // namespace stlreader
