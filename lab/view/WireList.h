#pragma once
// The wires of a terminal in the order they were added. Most terminals have one or two: those
// are kept in the list itself, so that a pass over a large lab reads a terminal's wires from the
// terminal's own cache line; more go to the heap.
#include <algorithm>
#include <cstddef>
#include <cstdint>

class CEDevicePLine;

class WireList {
public:
    using value_type = CEDevicePLine*;
    using const_iterator = CEDevicePLine* const*;

    WireList() = default;
    ~WireList() {
        if (OnHeap()) delete[] m_heap;
    }
    WireList(const WireList&) = delete;
    WireList& operator=(const WireList&) = delete;

    const_iterator begin() const { return Data(); }
    const_iterator end() const { return Data() + m_size; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CEDevicePLine* operator[](size_t index) const { return Data()[index]; }
    CEDevicePLine* front() const { return Data()[0]; }
    CEDevicePLine* back() const { return Data()[m_size - 1]; }

    void push_back(CEDevicePLine* wire) {
        if (m_size == m_capacity) Grow();
        Data()[m_size++] = wire;
    }
    // Removes one entry; the others keep their order.
    void erase(const_iterator at) {
        CEDevicePLine** data = Data();
        const size_t index = static_cast<size_t>(at - data);
        std::copy(data + index + 1, data + m_size, data + index);
        --m_size;
    }

private:
    static constexpr uint32_t kInPlace = 2;
    bool OnHeap() const { return m_capacity > kInPlace; }
    CEDevicePLine** Data() { return OnHeap() ? m_heap : m_inPlace; }
    CEDevicePLine* const* Data() const { return OnHeap() ? m_heap : m_inPlace; }
    void Grow() {
        const uint32_t capacity = m_capacity * 2;
        CEDevicePLine** heap = new CEDevicePLine*[capacity];
        std::copy(begin(), end(), heap);
        if (OnHeap()) delete[] m_heap;
        m_heap = heap;
        m_capacity = capacity;
    }

    uint32_t m_size = 0;
    uint32_t m_capacity = kInPlace;
    union {
        CEDevicePLine* m_inPlace[kInPlace] = {nullptr, nullptr};
        CEDevicePLine** m_heap;
    };
};
