#pragma once
// Allocation for small objects a program makes by the hundred thousand and frees all together
// (a translator's blocks and path points). Freed objects are kept, up to kKeep per thread, and
// handed out again, so the next translation calls no malloc per object and touches no fresh
// pages. A derived class of another size uses the global heap.
#include <cstddef>
#include <new>
#include <vector>

template <class T, size_t kKeep>
struct RecycledAllocation {
    static void* operator new(size_t size) {
        if (kRecycle && size == sizeof(T)) {
            std::vector<void*>* kept = Kept();
            if (kept && !kept->empty()) {
                void* p = kept->back();
                kept->pop_back();
                return p;
            }
        }
        return ::operator new(size);
    }
    static void operator delete(void* p, size_t size) noexcept {
        if (!p) return;
        if (kRecycle && size == sizeof(T)) {
            std::vector<void*>* kept = Kept();
            if (kept && kept->size() < kKeep) {
                try {
                    kept->push_back(p);
                    return;
                } catch (...) {
                }
            }
        }
        ::operator delete(p);
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kRecycle = false;
#else
    static constexpr bool kRecycle = true;
#endif
#else
    static constexpr bool kRecycle = true;
#endif
    // Objects freed after the thread's list is gone (at thread or program exit) go to the heap.
    struct List {
        std::vector<void*> items;
        bool& gone;
        ~List() {
            gone = true;
            for (void* p : items) ::operator delete(p);
            items.clear();
        }
    };
    static std::vector<void*>* Kept() {
        thread_local bool gone = false;
        if (gone) return nullptr;
        thread_local List list{{}, gone};
        return &list.items;
    }
};
