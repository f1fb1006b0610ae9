#pragma once
// Storage of the lab's devices, terminals and wires. An evaluation walks all of them several
// times; from the default heap a large lab lies scattered over thousands of pages, and the
// walk spends its time on address translation and cache misses. Here they lie packed in the
// order they were made (a device, then its terminals), in large pages where the system allows.
#include <cstddef>
#include <new>

namespace LabObjectPool {
void* Allocate(std::size_t size);
void Release(void* p, std::size_t size) noexcept;
// Live blocks and the bytes reserved (tests).
std::size_t LiveCount();
std::size_t ReservedBytes();
}  // namespace LabObjectPool

// Class-level allocation through the pool, for classes aligned to 64 bytes.
#define KT_LAB_POOLED                                                                          \
    static void* operator new(std::size_t size, std::align_val_t) {                            \
        return LabObjectPool::Allocate(size);                                                  \
    }                                                                                          \
    static void operator delete(void* p, std::size_t size, std::align_val_t) noexcept {        \
        LabObjectPool::Release(p, size);                                                       \
    }
