#pragma once
// The wires of a terminal in the order they were added. Beside each wire the list keeps what an
// evaluation asks of it from this terminal: whether it is intact, whether it is a cable, and for
// a plain wire the terminal at its other end. A pass over a large lab then reads a terminal's
// wires without reading the wires themselves. The terminal keeps these tags up to date; the
// wire tells the terminals that list it when its ends or its state change.
//
// Two wires are kept in the list itself, so that a terminal with one or two wires reads them
// from the terminal's own cache line; more go to the heap. There the tags come first and the
// wires after them: a walk that only follows plain wires reads eight tags to a cache line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

class CEDevicePLine;
class CEDeviceLinkSocket;

class WireList {
public:
    struct Entry {
        static constexpr uintptr_t kIntact = 1;
        static constexpr uintptr_t kCable = 2;
        static constexpr uintptr_t kFlags = 3;
        // The far terminal of a plain wire (terminals lie on 64-byte lines) with the two flags.
        uintptr_t tag;
        // Where the wire lies: read only when asked for.
        CEDevicePLine* const* wireAt;
        CEDevicePLine* Wire() const { return *wireAt; }
        bool Intact() const { return (tag & kIntact) != 0; }
        bool Cable() const { return (tag & kCable) != 0; }
        CEDeviceLinkSocket* Far() const { return reinterpret_cast<CEDeviceLinkSocket*>(tag & ~kFlags); }
        static uintptr_t MakeTag(const CEDeviceLinkSocket* far, bool intact, bool cable) {
            return reinterpret_cast<uintptr_t>(far) | (intact ? kIntact : 0) | (cable ? kCable : 0);
        }
    };

    // Iterates the wires themselves.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = CEDevicePLine*;
        using difference_type = std::ptrdiff_t;
        using pointer = CEDevicePLine* const*;
        using reference = CEDevicePLine* const&;
        const_iterator() = default;
        explicit const_iterator(CEDevicePLine* const* at) : m_at(at) {}
        reference operator*() const { return *m_at; }
        reference operator[](difference_type n) const { return m_at[n]; }
        const_iterator& operator++() { ++m_at; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_at; return old; }
        const_iterator& operator--() { --m_at; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --m_at; return old; }
        const_iterator& operator+=(difference_type n) { m_at += n; return *this; }
        const_iterator& operator-=(difference_type n) { m_at -= n; return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) { return a.m_at - b.m_at; }
        friend bool operator==(const_iterator a, const_iterator b) { return a.m_at == b.m_at; }
        friend bool operator!=(const_iterator a, const_iterator b) { return a.m_at != b.m_at; }
        friend bool operator<(const_iterator a, const_iterator b) { return a.m_at < b.m_at; }
        friend bool operator>(const_iterator a, const_iterator b) { return a.m_at > b.m_at; }
        friend bool operator<=(const_iterator a, const_iterator b) { return a.m_at <= b.m_at; }
        friend bool operator>=(const_iterator a, const_iterator b) { return a.m_at >= b.m_at; }

    private:
        CEDevicePLine* const* m_at = nullptr;
    };
    using value_type = CEDevicePLine*;

    // The entries, for the evaluation's walks: each a tag and where its wire lies. A walk that
    // looks only at the tags does not read the wires.
    class Entries {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Entry;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = Entry;
            iterator() = default;
            iterator(const uintptr_t* tag, CEDevicePLine* const* wire) : m_tag(tag), m_wire(wire) {}
            Entry operator*() const { return Entry{*m_tag, m_wire}; }
            iterator& operator++() {
                ++m_tag;
                ++m_wire;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++*this;
                return old;
            }
            friend iterator operator+(iterator i, difference_type n) { return iterator(i.m_tag + n, i.m_wire + n); }
            friend bool operator==(const iterator& a, const iterator& b) { return a.m_tag == b.m_tag; }
            friend bool operator!=(const iterator& a, const iterator& b) { return a.m_tag != b.m_tag; }

        private:
            const uintptr_t* m_tag = nullptr;
            CEDevicePLine* const* m_wire = nullptr;
        };
        Entries(const uintptr_t* tags, CEDevicePLine* const* wires, size_t n) : m_tags(tags), m_wires(wires), m_size(n) {}
        iterator begin() const { return iterator(m_tags, m_wires); }
        iterator end() const { return iterator(m_tags + m_size, m_wires + m_size); }

    private:
        const uintptr_t* m_tags;
        CEDevicePLine* const* m_wires;
        size_t m_size;
    };

    WireList() : m_store{} {}
    ~WireList() {
        if (OnHeap()) Free(m_store.heap.tags);
    }
    WireList(const WireList&) = delete;
    WireList& operator=(const WireList&) = delete;

    const_iterator begin() const { return const_iterator(Wires()); }
    const_iterator end() const { return const_iterator(Wires() + size()); }
    Entries GetEntries() const { return Entries(Tags(), Wires(), size()); }
    size_t size() const {
        if (OnHeap()) return m_store.heap.size;
        return (m_store.inPlace.wires[0] ? 1u : 0u) + (m_store.inPlace.wires[1] ? 1u : 0u);
    }
    bool empty() const { return size() == 0; }
    CEDevicePLine* operator[](size_t index) const { return Wires()[index]; }
    CEDevicePLine* front() const { return Wires()[0]; }
    CEDevicePLine* back() const { return Wires()[size() - 1]; }

    // Wires are never null (an empty place in the list itself is a null wire).
    void push_back(CEDevicePLine* wire, uintptr_t tag = 0) {
        if (!wire) return;
        if (!OnHeap()) {
            InPlace& places = m_store.inPlace;
            for (int i = 0; i < 2; ++i) {
                if (!places.wires[i]) {
                    places.wires[i] = wire;
                    places.tags[i] = tag;
                    return;
                }
            }
            MoveToHeap();
        }
        Heap& heap = m_store.heap;
        if (heap.size == heap.capacity) Grow();
        heap.tags[heap.size] = tag;
        Wires()[heap.size] = wire;
        ++heap.size;
    }
    // Removes one entry; the others keep their order.
    void erase(const_iterator at) {
        uintptr_t* tags = Tags();
        CEDevicePLine** wires = Wires();
        const size_t n = size();
        const size_t index = static_cast<size_t>(at - begin());
        std::copy(tags + index + 1, tags + n, tags + index);
        std::copy(wires + index + 1, wires + n, wires + index);
        if (OnHeap()) {
            --m_store.heap.size;
        } else {
            m_store.inPlace.wires[n - 1] = nullptr;
            m_store.inPlace.tags[n - 1] = 0;
        }
    }
    // Every entry of `wire` takes the tag.
    void SetTag(const CEDevicePLine* wire, uintptr_t tag) {
        uintptr_t* tags = Tags();
        CEDevicePLine* const* wires = Wires();
        const size_t n = size();
        for (size_t i = 0; i < n; ++i)
            if (wires[i] == wire) tags[i] = tag;
    }

private:
    // Two entries in place fill 32 bytes, the tags first. On the heap the same bytes hold the
    // block's address (the tags, then as many wire places), its size and capacity, and in the
    // second wire's place a mark that is never a wire.
    struct InPlace {
        uintptr_t tags[2];
        CEDevicePLine* wires[2];
    };
    struct Heap {
        uintptr_t* tags;
        uint32_t size;
        uint32_t capacity;
        uintptr_t unused;
        CEDevicePLine* mark;
    };
    union Store {
        InPlace inPlace;
        Heap heap;
    };
    static_assert(sizeof(InPlace) == sizeof(Heap), "the mark lies on the second wire's place");
    static CEDevicePLine* HeapMark() { return reinterpret_cast<CEDevicePLine*>(uintptr_t{1}); }
    bool OnHeap() const { return m_store.inPlace.wires[1] == HeapMark(); }
    uintptr_t* Tags() { return OnHeap() ? m_store.heap.tags : m_store.inPlace.tags; }
    const uintptr_t* Tags() const { return OnHeap() ? m_store.heap.tags : m_store.inPlace.tags; }
    CEDevicePLine** Wires() {
        return OnHeap() ? reinterpret_cast<CEDevicePLine**>(m_store.heap.tags + m_store.heap.capacity) : m_store.inPlace.wires;
    }
    CEDevicePLine* const* Wires() const {
        return OnHeap() ? reinterpret_cast<CEDevicePLine* const*>(m_store.heap.tags + m_store.heap.capacity)
                        : m_store.inPlace.wires;
    }
    // Heap blocks start on a cache line.
    static constexpr std::align_val_t kLine{64};
    static uintptr_t* Allocate(uint32_t capacity) {
        return static_cast<uintptr_t*>(::operator new[](2 * capacity * sizeof(uintptr_t), kLine));
    }
    static void Free(uintptr_t* p) { ::operator delete[](p, kLine); }
    void MoveToHeap() {
        const InPlace places = m_store.inPlace;
        constexpr uint32_t capacity = 8;
        uintptr_t* block = Allocate(capacity);
        m_store.heap = Heap{block, 2, capacity, 0, HeapMark()};
        std::copy(places.tags, places.tags + 2, block);
        std::copy(places.wires, places.wires + 2, Wires());
    }
    void Grow() {
        Heap& heap = m_store.heap;
        const uint32_t capacity = heap.capacity * 2;
        uintptr_t* block = Allocate(capacity);
        CEDevicePLine* const* wires = Wires();
        std::copy(heap.tags, heap.tags + heap.size, block);
        std::copy(wires, wires + heap.size, reinterpret_cast<CEDevicePLine**>(block + capacity));
        Free(heap.tags);
        heap.tags = block;
        heap.capacity = capacity;
    }

    Store m_store;
};
