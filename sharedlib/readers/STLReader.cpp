#include "sharedlib/readers/STLReader.h"
#include "sharedlib/readers/STLReaderThreads.h"

#include "common/IniStore.h"
#include "platform/Numbers.h"
#include "sharedlib/core/LumoSetup.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBinaryHeader = 84;
constexpr size_t kBinaryFacet = 50;
constexpr size_t kTextPiece = 119;  // lines are read in pieces of this many characters

float GetF32(const unsigned char* p) {
    std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Tokens of a text line: separated by blanks only.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\r' || line[pos] == '\n')) ++pos;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\r' && line[end] != '\n') ++end;
        if (end > pos) out.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

// Three numbers from the tokens starting at first; false when one is missing or no number.
bool ThreeNumbers(const std::vector<std::string_view>& tokens, size_t first, float out[3]) {
    if (tokens.size() < first + 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        double v = 0;
        if (kt::ParseDoublePrefix(tokens[first + i], v) == 0) return false;
        out[i] = float(v);
        // Checked as a float: 1e39 is a finite double but no float.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Reads size bytes at offset; false when the file ends before.
bool ReadAt(int fd, unsigned char* to, size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, to, size, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        size -= size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

}  // namespace

using stlreader::RunTasks;
using stlreader::Threads;

CSTLReader::CSTLReader() = default;
CSTLReader::~CSTLReader() = default;

namespace {
std::atomic<int> g_threadCount {0};
}  // namespace

void CSTLReader::SetThreadCount(int count) { g_threadCount = count > 0 ? count : 0; }

int stlreader::Threads(size_t facets) {
    const int forced = g_threadCount.load(std::memory_order_relaxed);
    if (forced > 0) return forced;
    if (facets < kThreadedFacets) return 1;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

namespace {

// Workers shared by all jobs of the reader. A job is listed while its caller works on it; an idle
// worker joins the first listed job that has room for another helper and tasks left, else runs
// the oldest task left for later. Tasks left for later are all run before the workers end.
class Workers {
public:
    static constexpr int kMost = 63;

    struct Job {
        void (*run)(const void*, int);
        const void* context;
        int tasks;
        int room;    // helpers it may still take; under the lock
        int inside;  // helpers working on it; under the lock
        std::atomic<int> next {0};
        std::atomic<bool> failed {false};
        std::exception_ptr error;  // the first; under the lock

        void Work(std::mutex& lock) {
            try {
                for (int i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < tasks;) run(context, i);
            } catch (...) {
                std::lock_guard<std::mutex> hold(lock);
                if (!error) error = std::current_exception();
                failed = true;
            }
        }
    };

    ~Workers() {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
        for (const Later& later : m_later) later.run(later.context);
    }

    void Run(Job& job, int helpers) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            Start(helpers);
            job.room = helpers;
            job.inside = 0;
            m_jobs.push_back(&job);
        }
        m_wake.notify_all();
        job.Work(m_lock);
        std::unique_lock<std::mutex> hold(m_lock);
        m_jobs.erase(std::find(m_jobs.begin(), m_jobs.end(), &job));
        m_left.wait(hold, [&] { return job.inside == 0; });
        if (job.error) std::rethrow_exception(job.error);
    }

    void RunLater(void (*run)(void*), void* context) {
        bool queued = false;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            Start(1);
            try {
                if (!m_threads.empty() && !m_stop) {
                    m_later.push_back({run, context});
                    queued = true;
                }
            } catch (...) {
            }
        }
        if (queued) m_wake.notify_one();
        else run(context);
    }

private:
    struct Later {
        void (*run)(void*);
        void* context;
    };

    // Under the lock: started when first wanted; one that cannot be started leaves its share to
    // the others.
    void Start(int helpers) {
        while (int(m_threads.size()) < std::min(helpers, kMost)) {
            try {
                m_threads.emplace_back([this] { Serve(); });
            } catch (...) {
                break;
            }
        }
    }

    Job* Open() const {
        for (Job* job : m_jobs)
            if (job->room > 0 && job->next.load(std::memory_order_relaxed) < job->tasks) return job;
        return nullptr;
    }

    void Serve() {
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            Job* job = nullptr;
            m_wake.wait(hold, [&] { return m_stop || (job = Open()) != nullptr || !m_later.empty(); });
            if (!job) {
                if (m_later.empty()) return;  // stopped
                const Later later = m_later.front();
                m_later.pop_front();
                hold.unlock();
                later.run(later.context);
                hold.lock();
                continue;
            }
            --job->room;
            ++job->inside;
            hold.unlock();
            job->Work(m_lock);
            hold.lock();
            // The job's caller may leave once this is 0, so the job is not touched after.
            if (--job->inside == 0) m_left.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake, m_left;
    std::vector<Job*> m_jobs;
    std::deque<Later> m_later;
    std::vector<std::thread> m_threads;
    bool m_stop = false;
};

Workers& TheWorkers() {
    // Made at the first job and ended with the program: its workers are asleep then.
    static Workers workers;
    return workers;
}

}  // namespace

void stlreader::RunLater(void (*run)(void*), void* context) { TheWorkers().RunLater(run, context); }

void stlreader::RunJob(int threads, int tasks, void (*run)(const void*, int), const void* context) {
    Workers& workers = TheWorkers();
    Workers::Job job;
    job.run = run;
    job.context = context;
    job.tasks = tasks;
    workers.Run(job, std::min(threads, tasks) - 1);
}

std::uint32_t CSTLReader::NextPrime(std::uint32_t x) {
    if (x % 2 == 0) ++x;
    for (;;) {
        bool prime = true;
        for (std::uint32_t d = 3; std::uint64_t(d) * d <= x; d += 2) {
            if (x % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime) return x;
        x += 2;
    }
}

bool CSTLReader::Fail(const char* key, const char* fallback) {
    m_error = lumo::LangText("CSTLREADER", key);
    if (m_error.empty()) m_error = fallback;
    Clear();
    return false;
}

void CSTLReader::Clear() {
    m_facets = {};
    m_vertices = {};
    m_across.reset();
}

bool CSTLReader::ReadBinary(std::FILE* file, std::uint32_t count) {
    // The records are read in pieces, each with large reads of its own, and the box of each piece's
    // corners is found on the way; the boxes are merged in file order, as one pass would find them.
    m_facets.resize(count);
    const int fd = fileno(file);
    const int threads = Threads(count), pieces = threads * 4;
    struct Share {
        double min[3], max[3];
        bool ok = true;
    };
    std::vector<Share> shares(static_cast<size_t>(pieces));
    std::atomic<bool> failed {false};
    RunTasks(threads, pieces, [&](int t) {
        Share& share = shares[size_t(t)];
        for (int k = 0; k < 3; ++k) {
            share.min[k] = 9.9e11;
            share.max[k] = -9.9e11;
        }
        const size_t first = size_t(count) * size_t(t) / size_t(pieces);
        const size_t end = size_t(count) * size_t(t + 1) / size_t(pieces);
        unsigned char block[kBinaryFacet * 1024];
        for (size_t at = first; at < end; ) {
            const size_t n = std::min<size_t>(end - at, 1024);
            if (failed.load(std::memory_order_relaxed) ||
                !ReadAt(fd, block, n * kBinaryFacet, kBinaryHeader + std::uint64_t(at) * kBinaryFacet)) {
                share.ok = false;
                break;
            }
            for (size_t i = 0; i < n; ++i) {
                const unsigned char* p = block + i * kBinaryFacet;
                Facet& f = m_facets[at + i];
                for (int k = 0; k < 3; ++k) f.normal[k] = GetF32(p + 4 * k);
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 3; ++k) f.corner[c][k] = GetF32(p + 12 + 12 * c + 4 * k);
                f.id[0] = f.id[1] = f.id[2] = 0;
                f.used = false;
                // As in the text form: a value that is no number cannot be placed in the welding grid.
                bool finite = true;
                for (int k = 0; k < 3; ++k) finite &= std::isfinite(f.normal[k]);
                for (const auto& c : f.corner) {
                    for (int k = 0; k < 3; ++k) {
                        finite &= std::isfinite(c[k]);
                        share.min[k] = std::min(share.min[k], double(c[k]));
                        share.max[k] = std::max(share.max[k], double(c[k]));
                    }
                }
                if (!finite) share.ok = false;
            }
            if (!share.ok) {
                failed = true;
                break;
            }
            at += n;
        }
    });
    if (failed) return false;
    for (int k = 0; k < 3; ++k) {
        m_min[k] = 9.9e11;
        m_max[k] = -9.9e11;
    }
    for (const Share& share : shares) {
        for (int k = 0; k < 3; ++k) {
            m_min[k] = std::min(m_min[k], share.min[k]);
            m_max[k] = std::max(m_max[k], share.max[k]);
        }
    }
    m_boxRead = true;
    return true;
}

bool CSTLReader::ReadText(std::FILE* file, std::uint64_t fileSize) {
    // The facet estimate of the file's size only reserves room; a denser file still reads whole.
    m_facets.reserve(size_t(14 * (fileSize / 92) / 10));
    char buffer[kTextPiece + 1];
    // state: 0 looking for a facet, 1 skip the loop line, 2..4 corners, 5..6 skip the end lines
    int state = 0;
    Facet f = Facet::Zero();
    while (std::fgets(buffer, sizeof(buffer), file)) {
        std::string_view line(buffer);
        if (state == 0) {
            size_t at = line.find("facet normal");
            if (at == std::string_view::npos) continue;
            f = Facet::Zero();
            if (!ThreeNumbers(Tokens(line.substr(at + 12)), 0, f.normal)) return false;
            state = 1;
        } else if (state == 1) {
            state = 2;
        } else if (state <= 4) {
            if (!ThreeNumbers(Tokens(line), 1, f.corner[state - 2])) return false;
            if (++state == 5) m_facets.push_back(f);
        } else {
            state = state == 6 ? 0 : 6;
        }
    }
    // A facet cut off before its third corner is broken.
    return state == 0 || state >= 5;
}

bool CSTLReader::ReadFacets(const char* path, bool sizeRequired) {
    Clear();
    m_error.clear();
    m_boxRead = false;
    struct stat st;
    std::uint64_t size = 1048576;
    if (path && ::stat(path, &st) == 0) size = std::uint64_t(st.st_size);
    else if (sizeRequired) return Fail("NOFILE", "The model file cannot be opened.");
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return Fail("NOFILE", "The model file cannot be opened.");

    unsigned char header[kBinaryHeader];
    size_t got = std::fread(header, 1, kBinaryHeader, file);
    std::uint32_t count = got == kBinaryHeader ? std::uint32_t(header[80]) | std::uint32_t(header[81]) << 8 |
                                                     std::uint32_t(header[82]) << 16 | std::uint32_t(header[83]) << 24
                                               : 0;
    bool binary = got == kBinaryHeader && count > 0 && kBinaryHeader + std::uint64_t(count) * kBinaryFacet == size;
    bool looksBinary = std::memchr(header, 0, got) != nullptr;
    bool ok;
    if (binary) {
        ok = ReadBinary(file, count);
    } else if (looksBinary) {
        std::fclose(file);
        return Fail("BADCOUNT", "The facet count of the binary STL file does not match the file's length.");
    } else {
        std::rewind(file);
        ok = ReadText(file, size);
    }
    std::fclose(file);
    if (!ok) return Fail("BADLINE", "The model file holds a broken facet.");
    if (m_facets.empty()) return Fail("NOFACET", "The model file holds no facets.");
    return true;
}

void CSTLReader::ComputeBox() {
    if (!m_boxRead) {
        for (int k = 0; k < 3; ++k) {
            m_min[k] = 9.9e11;
            m_max[k] = -9.9e11;
        }
        for (const Facet& f : m_facets) {
            for (const auto& c : f.corner) {
                for (int k = 0; k < 3; ++k) {
                    m_min[k] = std::min(m_min[k], double(c[k]));
                    m_max[k] = std::max(m_max[k], double(c[k]));
                }
            }
        }
    }
    m_boxRead = false;
    for (int k = 0; k < 3; ++k) m_extent[k] = (m_max[k] - m_min[k]) * 1.001;
    m_largest = 0;
    if (m_extent[1] > m_extent[m_largest]) m_largest = 1;
    if (m_extent[2] > m_extent[m_largest]) m_largest = 2;
    int o1 = m_largest == 0 ? 1 : 0, o2 = m_largest == 2 ? 1 : 2;
    m_middle = m_extent[o2] > m_extent[o1] ? o2 : o1;
    m_smallest = m_middle == o1 ? o2 : o1;
    m_tolerance = m_extent[m_largest] * 0.00001;
    for (double& e : m_extent) {
        if (e < m_tolerance) e = m_extent[m_largest];
        if (!(e > 0)) e = 1.0;  // a mesh of one point: any cell size serves
    }
    for (int k = 0; k < 3; ++k) m_perExtent[k] = 1.0 / m_extent[k];
}

namespace {

// Open addressing with linear probing over a power-of-two table that holds, for each vertex, the
// number of its first corner (facet * 3 + corner, plus 1): the coordinates are read back from the
// facets, so the table costs 4 bytes a slot. Corners with the same cell key meet their candidates
// in the order the vertices were made, so a corner takes the earliest vertex of its cell within
// the tolerance.
class VertexTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // The bits a corner number leaves free in a slot carry a fingerprint of the key, so that most
    // slots of other cells are passed without reading their corner.
    VertexTable(size_t corners, size_t vertices, bool markShared) : m_markShared(markShared) {
        while (m_cornerBits < 32 && (std::uint64_t(1) << m_cornerBits) <= corners) ++m_cornerBits;
        m_cornerMask = m_cornerBits >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << m_cornerBits) - 1;
        int bits = 10;
        while ((size_t(1) << bits) < vertices && bits < 31) ++bits;
        Reset(bits);
    }

    std::uint32_t Print(std::uint32_t key) const {
        return m_cornerBits >= 32 ? 0u : ((key * 0x85EBCA6Bu) >> m_cornerBits) << m_cornerBits;
    }
    size_t Home(std::uint32_t key) const { return size_t((key * 2654435769u) >> (32 - m_bits)); }
    const std::uint32_t* Slot(std::uint32_t key) const { return &m_slots[Home(key)]; }

    // The first corner of the vertex that point v of this key welds to, or kNone; then slot is
    // the free slot for a new vertex and shared says whether a vertex of the same key was passed.
    template <class CornerOf, class KeyOf>
    std::uint32_t Find(const float* v, std::uint32_t key, double tolerance, const CornerOf& cornerOf,
                       const KeyOf& keyOf, size_t& slot, bool& shared) {
        const std::uint32_t mark = Print(key);
        slot = Home(key);
        shared = false;
        for (std::uint32_t e; (e = m_slots[slot]) != 0; slot = (slot + 1) & m_mask) {
            if ((e & ~m_cornerMask) != mark) continue;
            const std::uint32_t first = (e & m_cornerMask) - 1;
            const float* w = cornerOf(first);
            // The same point is in the same cell; a nearby one only when its key says so.
            const bool same = tolerance > 0 && w[0] == v[0] && w[1] == v[1] && w[2] == v[2];
            if (same || (std::fabs(double(w[0]) - v[0]) < tolerance && std::fabs(double(w[1]) - v[1]) < tolerance &&
                         std::fabs(double(w[2]) - v[2]) < tolerance && keyOf(w) == key))
                return first;
            if (m_markShared && keyOf(w) == key) {
                m_shared[slot] = 1;
                shared = true;
            }
        }
        return kNone;
    }

    // Enters a new vertex; true when the table wants to grow.
    bool Add(size_t slot, std::uint32_t corner, std::uint32_t key, bool shared) {
        m_slots[slot] = (corner + 1) | Print(key);
        if (m_markShared) m_shared[slot] = shared;
        return ++m_count > m_slots.size() / 10 * 7 && m_bits < 31;
    }

    // Grows to hold as many vertices as the corners so far let expect (at least twice the size),
    // so that a mesh of few shared corners is not entered again at every doubling; made(visit)
    // calls visit(corner, key) for the first corner of every vertex so far, in the order they were
    // made. Vertices marked shared are added to sharedCorners.
    template <class Made>
    void Grow(std::uint64_t expected, std::vector<std::uint32_t>& sharedCorners, const Made& made) {
        TakeShared(sharedCorners);
        int bits = m_bits + 1;
        while (bits < 31 && expected > (std::uint64_t(1) << bits) / 10 * 7) ++bits;
        Reset(bits);
        // Each slot fetched a few vertices before it is written.
        struct Queued {
            std::uint32_t corner, key;
        } queue[kAhead];
        std::uint32_t queued = 0, n = 0;
        auto place = [&](const Queued& q) {
            size_t at = Home(q.key);
            while (m_slots[at] != 0) at = (at + 1) & m_mask;
            m_slots[at] = (q.corner + 1) | Print(q.key);
        };
        made([&](std::uint32_t corner, std::uint32_t key) {
            __builtin_prefetch(&m_slots[Home(key)]);
            if (queued == kAhead) place(queue[n % kAhead]);
            else ++queued;
            queue[n++ % kAhead] = {corner, key};
        });
        for (std::uint32_t i = 0; i < queued; ++i) place(queue[(n - queued + i) % kAhead]);
    }

    std::uint32_t Count() const { return m_count; }

    // Adds the first corners of the vertices marked shared.
    void TakeShared(std::vector<std::uint32_t>& sharedCorners) const {
        if (!m_markShared) return;
        for (size_t s = 0; s < m_slots.size(); ++s)
            if (m_shared[s]) sharedCorners.push_back((m_slots[s] & m_cornerMask) - 1);
    }

    static constexpr std::uint32_t kAhead = 8;

private:
    void Reset(int bits) {
        m_bits = bits;
        m_slots = {};
        m_slots.assign(size_t(1) << bits, 0);
        m_mask = m_slots.size() - 1;
        if (m_markShared) {
            m_shared = {};
            m_shared.assign(m_slots.size(), 0);
        }
    }

    int m_cornerBits = 1, m_bits = 10;
    std::uint32_t m_cornerMask = 1;
    size_t m_mask = 0;
    std::uint32_t m_count = 0;
    bool m_markShared;
    std::vector<std::uint32_t> m_slots;
    std::vector<std::uint8_t> m_shared;
};

// Shard of a cell key: all candidates of a corner are in the corner's shard.
std::uint32_t ShardOf(std::uint32_t key, std::uint32_t shards) {
    key ^= key >> 16;
    key *= 0x7FEB352Du;
    key ^= key >> 15;
    key *= 0x846CA68Bu;
    key ^= key >> 16;
    return std::uint32_t((std::uint64_t(key) * shards) >> 32);
}

}  // namespace

void CSTLReader::WeldVertices(std::vector<std::uint8_t>* cellShared) {
    m_vertices = {};
    if (cellShared) cellShared->clear();
    const size_t corners = m_facets.size() * 3;
    if (corners == 0 || corners >= 0xFFFFFFFFu) return;
    if (!(m_tolerance > 0)) {
        // A box without extent: all corners are one point, all in one cell, and none is within a
        // tolerance of 0 of another, so each is a vertex of its own. Made here at once: the table
        // would compare every corner with all before it.
        m_vertices.resize(corners);
        for (std::uint32_t c = 0; c < corners; ++c) {
            const float* v = m_facets[c / 3].corner[c % 3];
            m_facets[c / 3].id[c % 3] = int(c + 1);
            m_vertices[c] = {v[0], v[1], v[2]};
        }
        if (cellShared) cellShared->assign(corners, corners > 1 ? 1 : 0);
        return;
    }
    const int threads = Threads(m_facets.size());
    if (threads <= 1) WeldOnOneThread(cellShared);
    else WeldByShards(threads, cellShared);
}

void CSTLReader::WeldOnOneThread(std::vector<std::uint8_t>* cellShared) {
    const std::uint32_t corners = std::uint32_t(m_facets.size() * 3);
    auto cornerOf = [&](std::uint32_t c) -> const float* { return m_facets[c / 3].corner[c % 3]; };
    auto idOf = [&](std::uint32_t c) -> int& { return m_facets[c / 3].id[c % 3]; };
    auto keyOf = [&](const float* v) { return KeyOf(v); };
    VertexTable table(corners, m_facets.size(), cellShared != nullptr);
    std::vector<std::uint32_t> sharedCorners;

    // Keys are made a few corners ahead and their slots fetched early: the table is larger than the
    // caches, and waiting for each slot would cost most of the time.
    constexpr std::uint32_t kAhead = VertexTable::kAhead;
    std::uint32_t ahead[16];
    auto prepare = [&](std::uint32_t c) {
        if (c >= corners) return;
        ahead[c & 15] = KeyOf(cornerOf(c));
        __builtin_prefetch(table.Slot(ahead[c & 15]));
    };
    for (std::uint32_t c = 0; c < kAhead; ++c) prepare(c);
    for (std::uint32_t c = 0; c < corners; ++c) {
        prepare(c + kAhead);
        const float* v = cornerOf(c);
        const std::uint32_t key = ahead[c & 15];
        size_t slot;
        bool shared;
        const std::uint32_t first = table.Find(v, key, m_tolerance, cornerOf, keyOf, slot, shared);
        if (first != VertexTable::kNone) {
            idOf(c) = idOf(first);
            continue;
        }
        idOf(c) = int(table.Count() + 1);
        if (table.Add(slot, c, key, shared)) {
            const std::uint64_t expected =
                std::min<std::uint64_t>(corners, std::uint64_t(table.Count()) * corners / (std::uint64_t(c) + 1));
            table.Grow(expected, sharedCorners, [&](const auto& visit) {
                int made = 0;
                for (std::uint32_t d = 0; d <= c; ++d) {
                    if (idOf(d) <= made) continue;
                    made = idOf(d);
                    visit(d, KeyOf(cornerOf(d)));
                }
            });
        }
    }
    const std::uint32_t count = table.Count();
    table.TakeShared(sharedCorners);
    table = VertexTable(0, 0, false);
    m_vertices.reserve(count);
    for (std::uint32_t c = 0; c < corners; ++c) {
        if (size_t(idOf(c)) > m_vertices.size()) {
            const float* v = cornerOf(c);
            m_vertices.push_back({v[0], v[1], v[2]});
        }
    }
    if (cellShared) {
        cellShared->assign(count, 0);
        for (std::uint32_t c : sharedCorners) (*cellShared)[size_t(idOf(c) - 1)] = 1;
    }
}

// The corners are split into shards by their cell key, so that all candidates of a corner are in
// its shard: a shard is welded in corner order with a table of its own, which makes the same
// vertices as one table over all corners would, and notes for each of its corners the first
// corner of its vertex. The vertices are then numbered in the order of their first corners over
// contiguous ranges of corners, so that no two threads write beside each other in the facets.
void CSTLReader::WeldByShards(int threads, std::vector<std::uint8_t>* cellShared) {
    const std::uint32_t corners = std::uint32_t(m_facets.size() * 3);
    // More shards and ranges than threads: a thread that is done takes the next.
    const int ranges = threads * 4;
    auto cornerOf = [&](std::uint32_t c) -> const float* { return m_facets[c / 3].corner[c % 3]; };
    auto idOf = [&](std::uint32_t c) -> int& { return m_facets[c / 3].id[c % 3]; };
    auto keyOf = [&](const float* v) { return KeyOf(v); };
    std::vector<std::uint32_t> rangeStart(size_t(ranges) + 1);
    for (int j = 0; j <= ranges; ++j) rangeStart[size_t(j)] = std::uint32_t(m_facets.size() * size_t(j) / size_t(ranges) * 3);

    // Shards are slabs of cells along the largest extent, cut where the corners of a sample of
    // facets fall evenly: in a file whose facets run along that axis, a shard's corners then lie
    // together. A cell holding more than a shard's share is spread over several shards by a hash
    // of the key. (Any split by key gives the same weld; this one only decides the speed.)
    constexpr int kCells = 4096;  // the key's low bits
    const size_t samples = std::min<size_t>(m_facets.size(), 16384);
    std::vector<std::uint32_t> sampled(kCells, 0);
    for (size_t k = 0; k < samples; ++k)
        for (const float* v : m_facets[k * m_facets.size() / samples].corner) ++sampled[CellOf(v[m_largest], m_largest, kCells)];
    std::uint8_t shardBase[kCells], shardSpread[kCells];
    std::uint32_t shards = 0;
    {
        const double share = 3.0 * double(samples) / std::min(threads * 2, 80);  // at most 241 shards
        double filled = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            const std::uint32_t weight = sampled[size_t(cell)];
            if (weight >= share) {
                if (filled > 0) ++shards;
                const std::uint32_t spread = std::uint32_t(std::ceil(weight / share));
                shardBase[cell] = std::uint8_t(shards);
                shardSpread[cell] = std::uint8_t(spread);
                shards += spread;
                filled = 0;
                continue;
            }
            shardBase[cell] = std::uint8_t(shards);
            shardSpread[cell] = 1;
            filled += weight;
            if (filled >= share) {
                ++shards;
                filled = 0;
            }
        }
        if (filled > 0 || shards == 0) ++shards;
        for (int cell = 0; cell < kCells; ++cell) shardBase[cell] = std::uint8_t(std::min<std::uint32_t>(shardBase[cell], shards - 1));
    }
    sampled = {};

    // The shard of every corner, and how many corners of each shard every range holds.
    std::unique_ptr<std::uint8_t[]> shardOf(new std::uint8_t[corners]);
    std::vector<std::uint32_t> inRange(size_t(ranges) * shards, 0);  // range * shards + shard
    RunTasks(threads, ranges, [&](int j) {
        std::uint32_t counts[256] = {};  // here, not beside the other threads' counts
        std::uint8_t* to = shardOf.get();
        for (std::uint32_t c = rangeStart[size_t(j)]; c < rangeStart[size_t(j) + 1]; ++c) {
            // The key's low bits are the cell along the largest extent; the whole key only for a
            // cell spread over several shards.
            const float* v = cornerOf(c);
            const std::uint32_t cell = QuickCellOf(v[m_largest], m_largest, kCells);
            const std::uint32_t s = shardBase[cell] + (shardSpread[cell] > 1 ? ShardOf(KeyOf(v), shardSpread[cell]) : 0);
            to[c] = std::uint8_t(s);
            ++counts[s];
        }
        std::copy(counts, counts + shards, &inRange[size_t(j) * shards]);
    });

    struct Shard {
        std::unique_ptr<std::uint32_t[]> firsts;  // by the shard's corners in order
        std::vector<std::uint32_t> madeIn;       // vertices made in each range
        std::vector<std::uint32_t> sharedCorners;
    };
    std::vector<Shard> shard(shards);
    RunTasks(threads, int(shards), [&](int t) {
        const std::uint32_t s = std::uint32_t(t);
        Shard& out = shard[s];
        std::uint32_t n = 0;
        for (int j = 0; j < ranges; ++j) n += inRange[size_t(j) * shards + s];
        out.madeIn.assign(size_t(ranges), 0);
        if (n == 0) return;
        out.firsts.reset(new std::uint32_t[n]);
        // The shard's corners from a corner on, passing the ranges that hold none or no more; each
        // scan is called with the corner after the one it gave last.
        auto scanner = [&] {
            return [&, j = size_t(0), left = inRange[s]](std::uint32_t c) mutable {
                for (;;) {
                    while (j < size_t(ranges) && c >= rangeStart[j + 1]) {
                        ++j;
                        left = j < size_t(ranges) ? inRange[j * shards + s] : 0;
                    }
                    if (j >= size_t(ranges)) return corners;
                    if (left > 0) {
                        const std::uint32_t hi = rangeStart[j + 1];
                        // Runs of other shards' corners are passed by the library's byte search.
                        for (int k = 0; k < 8 && c < hi && shardOf[c] != s; ++k) ++c;
                        if (c < hi && shardOf[c] != s) {
                            const void* at = std::memchr(&shardOf[c], int(s), hi - c);
                            c = at ? std::uint32_t(static_cast<const std::uint8_t*>(at) - shardOf.get()) : hi;
                        }
                        if (c < hi) {
                            --left;
                            return c;
                        }
                    }
                    c = rangeStart[j + 1];
                }
            };
        };
        VertexTable table(corners, n / 3, cellShared != nullptr);
        constexpr std::uint32_t kAhead = VertexTable::kAhead;
        std::uint32_t aheadCorner[16], aheadKey[16];
        // Their facets are fetched further ahead than their slots, whose place needs the corner.
        constexpr std::uint32_t kFacetsAhead = 48;
        auto next = scanner(), nextFar = scanner();
        std::uint32_t scan = next(0), far = nextFar(0);
        for (std::uint32_t i = 0; i < kFacetsAhead + kAhead && far < corners; ++i) {
            __builtin_prefetch(cornerOf(far));
            far = nextFar(far + 1);
        }
        auto prepare = [&](std::uint32_t i) {
            if (i >= n) return;
            if (far < corners) {
                __builtin_prefetch(cornerOf(far));
                far = nextFar(far + 1);
            }
            aheadCorner[i & 15] = scan;
            aheadKey[i & 15] = KeyOf(cornerOf(scan));
            __builtin_prefetch(table.Slot(aheadKey[i & 15]));
            scan = next(scan + 1);
        };
        for (std::uint32_t i = 0; i < kAhead; ++i) prepare(i);
        size_t range = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            prepare(i + kAhead);
            const std::uint32_t c = aheadCorner[i & 15], key = aheadKey[i & 15];
            size_t slot;
            bool shared;
            const std::uint32_t first = table.Find(cornerOf(c), key, m_tolerance, cornerOf, keyOf, slot, shared);
            if (first != VertexTable::kNone) {
                out.firsts[i] = first;
                continue;
            }
            out.firsts[i] = c;
            while (c >= rangeStart[range + 1]) ++range;
            ++out.madeIn[range];
            if (table.Add(slot, c, key, shared)) {
                const std::uint64_t expected = std::min<std::uint64_t>(n, std::uint64_t(table.Count()) * n / (i + 1));
                table.Grow(expected, out.sharedCorners, [&](const auto& visit) {
                    auto again = scanner();
                    std::uint32_t d = again(0);
                    for (std::uint32_t k = 0; k <= i; ++k, d = again(d + 1))
                        if (out.firsts[k] == d) visit(d, KeyOf(cornerOf(d)));
                });
            }
        }
        table.TakeShared(out.sharedCorners);
    });

    // Vertices are numbered by their first corners: a range's come after those of the ranges before.
    std::vector<std::uint32_t> madeBefore(size_t(ranges) + 1, 0);
    for (int j = 0; j < ranges; ++j) {
        std::uint32_t made = 0;
        for (const Shard& sh : shard) made += sh.madeIn[size_t(j)];
        madeBefore[size_t(j) + 1] = madeBefore[size_t(j)] + made;
    }
    m_vertices.resize(madeBefore[size_t(ranges)]);
    // Where each range starts in the lists of the shards.
    std::vector<std::uint32_t> cursorAt(size_t(ranges) * shards, 0);
    for (int j = 1; j < ranges; ++j)
        for (std::uint32_t s = 0; s < shards; ++s)
            cursorAt[size_t(j) * shards + s] = cursorAt[size_t(j - 1) * shards + s] + inRange[size_t(j - 1) * shards + s];
    // First the corners whose vertex begins in their own range; those that reach back into an
    // earlier range afterwards, when every range has numbered its vertices.
    std::vector<std::uint32_t> backUntil(size_t(ranges), 0);  // past the last corner reaching back
    for (int pass = 0; pass < 2; ++pass) {
        RunTasks(threads, ranges, [&](int j) {
            const std::uint32_t lo = rangeStart[size_t(j)];
            const std::uint32_t hi = pass == 0 ? rangeStart[size_t(j) + 1] : backUntil[size_t(j)];
            if (hi <= lo) return;
            std::uint32_t cursor[256];
            std::memcpy(cursor, &cursorAt[size_t(j) * shards], shards * sizeof(std::uint32_t));
            int id = int(madeBefore[size_t(j)]);
            std::uint32_t back = 0;
            for (std::uint32_t c = lo; c < hi; ++c) {
                const std::uint8_t s = shardOf[c];
                const std::uint32_t first = shard[s].firsts[cursor[s]++];
                if (pass == 1) {
                    if (first < lo) idOf(c) = idOf(first);
                } else if (first == c) {
                    idOf(c) = ++id;
                    const float* v = cornerOf(c);
                    m_vertices[size_t(id - 1)] = {v[0], v[1], v[2]};
                } else if (first >= lo) {
                    idOf(c) = idOf(first);
                } else {
                    back = c + 1;
                }
            }
            if (pass == 0) backUntil[size_t(j)] = back;
        });
    }
    if (cellShared) {
        cellShared->assign(m_vertices.size(), 0);
        for (const Shard& sh : shard)
            for (std::uint32_t c : sh.sharedCorners) (*cellShared)[size_t(idOf(c) - 1)] = 1;
    }
}

int CSTLReader::ReadSTLFileMesh(const char* path) {
    if (!ReadFacets(path, false)) return 0;
    ComputeBox();
    WeldVertices();
    return 1;
}

void CSTLReader::ClearG3DPrimitiveArray(std::vector<Graphic3dPrimitiveArray*>& patches) {
    for (Graphic3dPrimitiveArray* p : patches) delete p;
    patches.clear();
}
