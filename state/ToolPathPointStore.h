#pragma once
// Tool-path points by the million in little memory. Of a point only its X, Y and Z change from
// point to point; its other words stay the same over a block and mostly over runs of blocks. So a
// point is kept as its position and one byte, the words once per run of consecutive points that
// share them (with the line and block number), and runs with equal words share one record.
// Reading gives whole ToolPathPoint records, bit for bit as they were appended: by value through
// operator[], or through the iterator, which fills one record per run and only the position per
// point.
//
// About 25 bytes a point and 12 a run, against the 312 of a ToolPathPoint. Not thread-safe for
// writing; readers may share a store that nobody writes.
#include "state/ToolPathPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

class ToolPathPointStore {
public:
    class const_iterator;

    ToolPathPointStore();
    ~ToolPathPointStore();
    ToolPathPointStore(ToolPathPointStore&& other) noexcept;
    ToolPathPointStore& operator=(ToolPathPointStore&& other) noexcept;
    ToolPathPointStore(const ToolPathPointStore&) = delete;
    ToolPathPointStore& operator=(const ToolPathPointStore&) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Point i < size().
    ToolPathPoint operator[](size_t i) const;
    ToolPathPoint front() const { return (*this)[0]; }
    ToolPathPoint back() const { return (*this)[m_size - 1]; }
    // X, Y, Z of point i < size().
    const double* Position(size_t i) const { return m_chunks[i / kChunkPoints]->xyz[i % kChunkPoints]; }
    // The run of point i < size(), and its words: the whole record but X, Y and Z.
    size_t RunAt(size_t i) const { return RunOf(i); }
    void WordsOfRun(size_t run, ToolPathPoint& out) const { Fill(run, out); }
    const_iterator begin() const;
    const_iterator end() const;

    void clear();
    void swap(ToolPathPointStore& other) noexcept;

    // Appending. StartRun takes the words of the points that follow (all but X, Y and Z);
    // AppendPosition appends one point with them. A run that gets no point leaves no trace.
    void StartRun(const ToolPathPoint& words);
    void AppendPosition(double x, double y, double z);
    // One whole point: the run goes on when its words equal those of the point before.
    void push_back(const ToolPathPoint& point);

    // Gives back the memory of the points before this index, which are not read again: a store
    // copied into a new one in order shrinks as the new one grows. Only clear() and swap() may
    // follow on this store once the copy is done.
    void ReleaseBefore(size_t point);

    // Every point's line through map; positions and the other words stay.
    void MapLines(int32_t (*map)(int32_t));

    // Changes with every change of the points (appended, cleared, swapped): two readings with
    // the same revision saw the same points.
    uint64_t Revision() const { return m_revision; }

    // The hash the store files its words by, over whole 8-byte words of the bytes.
    static uint64_t HashBytes(const void* bytes, size_t size);

    size_t Runs() const { return m_runs.size(); }
    size_t WordRecords() const { return m_words.size(); }
    // Bytes the store holds, and at most the bytes of a store of these counts.
    size_t Bytes() const;
    static size_t BytesFor(size_t points, size_t runs, size_t words);

private:
    static constexpr size_t kChunkPoints = 256;  // so that a point's run fits one byte
    struct Chunk {
        double xyz[kChunkPoints][3];
        uint8_t run[kChunkPoints];  // the point's run, counted from firstRun
        uint32_t firstRun;
    };
    struct Run {
        uint32_t words;
        int32_t line;
        int32_t blockNumber;
    };
    // Fixed-size pieces: growing never copies, and memory comes in as it is written.
    template <class T, size_t N>
    class Pieces {
    public:
        size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        T& operator[](size_t i) { return m_pieces[i / N][i % N]; }
        const T& operator[](size_t i) const { return m_pieces[i / N][i % N]; }
        T& back() { return (*this)[m_size - 1]; }
        T& push_back() {
            if (m_size == m_pieces.size() * N) m_pieces.push_back(std::make_unique_for_overwrite<T[]>(N));
            return (*this)[m_size++];
        }
        void clear() {
            m_pieces.clear();
            m_size = 0;
        }
        size_t Bytes() const { return m_pieces.size() * (N * sizeof(T) + sizeof(void*)); }
        static constexpr size_t kPieceBytes = N * sizeof(T) + sizeof(void*);

    private:
        std::vector<std::unique_ptr<T[]>> m_pieces;
        size_t m_size = 0;
    };

    size_t RunOf(size_t i) const {
        const Chunk& c = *m_chunks[i / kChunkPoints];
        return c.firstRun + c.run[i % kChunkPoints];
    }
    void Fill(size_t run, ToolPathPoint& out) const;
    void CommitRun();
    uint32_t FindOrAddWords(const ToolPathPoint& words);

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    size_t m_size = 0;
    size_t m_released = 0;  // chunks given back by ReleaseBefore
    Pieces<Run, 4096> m_runs;
    Pieces<ToolPathPoint, 256> m_words;  // held with zeroed padding, so that bytes compare
    std::unordered_multimap<uint64_t, uint32_t> m_wordIndex;  // hash of the words -> record
    static constexpr size_t kRecentWords = 4;
    std::array<uint32_t, kRecentWords> m_recentWords = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    size_t m_nextRecent = 0;
    bool m_pending = false;
    // A new epoch (high half) on clear and swap, from a count all stores share; the low half
    // counts the points appended since.
    uint64_t m_revision = NewEpoch();
    static uint64_t NewEpoch();
    Run m_pendingRun{};
    ToolPathPoint m_pendingWords;
};

// Sequential reading: each run's words are filled once; dereferencing gives a record that stays
// valid until the iterator moves.
class ToolPathPointStore::const_iterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ToolPathPoint;
    using difference_type = std::ptrdiff_t;
    using pointer = const ToolPathPoint*;
    using reference = const ToolPathPoint&;

    const_iterator() = default;
    const_iterator(const ToolPathPointStore* store, size_t index) : m_store(store), m_index(index) {}
    reference operator*() const;
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
        ++m_index;
        return *this;
    }
    void operator++(int) { ++m_index; }
    const_iterator operator+(difference_type n) const { return const_iterator(m_store, m_index + size_t(n)); }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
    size_t Index() const { return m_index; }
    // The run of the current point: points of one run have the same words.
    size_t Run() const { return m_store->RunOf(m_index); }

private:
    const ToolPathPointStore* m_store = nullptr;
    size_t m_index = 0;
    mutable size_t m_run = SIZE_MAX;
    mutable ToolPathPoint m_point;
};

inline ToolPathPointStore::const_iterator ToolPathPointStore::begin() const { return const_iterator(this, 0); }
inline ToolPathPointStore::const_iterator ToolPathPointStore::end() const { return const_iterator(this, m_size); }
