#pragma once
// The terminals of a lab element, in the order they were added. The first six pointers lie in
// the list itself, on the element's first cache lines beside its working flags: an evaluation
// walks every element's terminals on every pass, and a heap block of its own per element was a
// cache line more to fetch for each of them. More terminals move to the heap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

class CEDeviceLinkSocket;

class SocketList {
public:
    using value_type = CEDeviceLinkSocket*;
    using size_type = std::size_t;
    using const_iterator = CEDeviceLinkSocket* const*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    static constexpr uint32_t kInPlace = 6;

    SocketList() = default;
    ~SocketList() {
        if (m_data != m_inPlace) delete[] m_data;
    }
    // The list points into itself while it is small.
    SocketList(const SocketList&) = delete;
    SocketList& operator=(const SocketList&) = delete;

    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CEDeviceLinkSocket* operator[](size_type i) const { return m_data[i]; }
    CEDeviceLinkSocket* front() const { return m_data[0]; }
    CEDeviceLinkSocket* back() const { return m_data[m_size - 1]; }

    void push_back(CEDeviceLinkSocket* socket) {
        if (m_size == m_capacity) Grow();
        m_data[m_size++] = socket;
    }
    // The storage stays for the terminals that follow.
    void clear() { m_size = 0; }

private:
    void Grow() {
        const uint32_t capacity = m_capacity * 2;
        auto* data = new CEDeviceLinkSocket*[capacity];
        std::copy(m_data, m_data + m_size, data);
        if (m_data != m_inPlace) delete[] m_data;
        m_data = data;
        m_capacity = capacity;
    }

    CEDeviceLinkSocket** m_data = m_inPlace;
    uint32_t m_size = 0;
    uint32_t m_capacity = kInPlace;
    CEDeviceLinkSocket* m_inPlace[kInPlace] = {};
};
