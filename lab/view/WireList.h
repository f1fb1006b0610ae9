#pragma once
// The wires of a terminal in the order they were added. Beside each wire the list keeps what an
// evaluation asks of it from this terminal: whether it is intact, whether it is a cable, and for
// a plain wire the terminal at its other end. A pass over a large lab then reads a terminal's
// wires without reading the wires themselves. The terminal keeps these tags up to date; the
// wire tells the terminals that list it when its ends or its state change.
//
// Two wires are kept in the list itself, so that a terminal with one or two wires reads them
// from the terminal's own cache line; more go to the heap, four to a cache line.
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
        CEDevicePLine* wire;
        // The far terminal of a plain wire (terminals lie on 64-byte lines) with the two flags.
        uintptr_t tag;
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
        explicit const_iterator(const Entry* at) : m_at(at) {}
        reference operator*() const { return m_at->wire; }
        reference operator[](difference_type n) const { return m_at[n].wire; }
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
        const Entry* entry() const { return m_at; }

    private:
        const Entry* m_at = nullptr;
    };
    using value_type = CEDevicePLine*;

    // The entries, for the evaluation's walks.
    class Entries {
    public:
        Entries(const Entry* b, const Entry* e) : m_begin(b), m_end(e) {}
        const Entry* begin() const { return m_begin; }
        const Entry* end() const { return m_end; }

    private:
        const Entry* m_begin;
        const Entry* m_end;
    };

    WireList() : m_store{} {}
    ~WireList() {
        if (OnHeap()) Free(m_store.heap.data);
    }
    WireList(const WireList&) = delete;
    WireList& operator=(const WireList&) = delete;

    const_iterator begin() const { return const_iterator(Data()); }
    const_iterator end() const { return const_iterator(Data() + size()); }
    Entries GetEntries() const { return Entries(Data(), Data() + size()); }
    size_t size() const {
        if (OnHeap()) return m_store.heap.size;
        return (m_store.inPlace[0].wire ? 1u : 0u) + (m_store.inPlace[1].wire ? 1u : 0u);
    }
    bool empty() const { return size() == 0; }
    CEDevicePLine* operator[](size_t index) const { return Data()[index].wire; }
    CEDevicePLine* front() const { return Data()[0].wire; }
    CEDevicePLine* back() const { return Data()[size() - 1].wire; }

    // Wires are never null (an empty place in the list itself is a null wire).
    void push_back(CEDevicePLine* wire, uintptr_t tag = 0) {
        if (!wire) return;
        if (!OnHeap()) {
            Entry* places = m_store.inPlace;
            if (!places[0].wire) {
                places[0] = Entry{wire, tag};
                return;
            }
            if (!places[1].wire) {
                places[1] = Entry{wire, tag};
                return;
            }
            MoveToHeap();
        }
        Heap& heap = m_store.heap;
        if (heap.size == heap.capacity) Grow();
        heap.data[heap.size++] = Entry{wire, tag};
    }
    // Removes one entry; the others keep their order.
    void erase(const_iterator at) {
        Entry* data = Data();
        const size_t n = size();
        const size_t index = static_cast<size_t>(at.entry() - data);
        std::copy(data + index + 1, data + n, data + index);
        if (OnHeap())
            --m_store.heap.size;
        else
            m_store.inPlace[n - 1] = Entry{nullptr, 0};
    }
    // Every entry of `wire` takes the tag.
    void SetTag(const CEDevicePLine* wire, uintptr_t tag) {
        Entry* data = Data();
        const size_t n = size();
        for (size_t i = 0; i < n; ++i)
            if (data[i].wire == wire) data[i].tag = tag;
    }

private:
    // Two entries in place fill 32 bytes. On the heap the same bytes hold the heap's address,
    // its size and capacity, and in the second entry's wire a mark that is never a wire.
    struct Heap {
        Entry* data;
        uint32_t size;
        uint32_t capacity;
        CEDevicePLine* mark;
        uintptr_t unused;
    };
    union Store {
        Entry inPlace[2];
        Heap heap;
    };
    static CEDevicePLine* HeapMark() { return reinterpret_cast<CEDevicePLine*>(uintptr_t{1}); }
    bool OnHeap() const { return m_store.inPlace[1].wire == HeapMark(); }
    Entry* Data() { return OnHeap() ? m_store.heap.data : m_store.inPlace; }
    const Entry* Data() const { return OnHeap() ? m_store.heap.data : m_store.inPlace; }
    // Heap entries start on a cache line.
    static constexpr std::align_val_t kLine{64};
    static Entry* Allocate(uint32_t capacity) {
        return static_cast<Entry*>(::operator new[](capacity * sizeof(Entry), kLine));
    }
    static void Free(Entry* p) { ::operator delete[](p, kLine); }
    void MoveToHeap() {
        Entry* data = Allocate(4);
        data[0] = m_store.inPlace[0];
        data[1] = m_store.inPlace[1];
        m_store.heap = Heap{data, 2, 4, HeapMark(), 0};
    }
    void Grow() {
        Heap& heap = m_store.heap;
        Entry* data = Allocate(heap.capacity * 2);
        std::copy(heap.data, heap.data + heap.size, data);
        Free(heap.data);
        heap.data = data;
        heap.capacity *= 2;
    }

    Store m_store;
};
