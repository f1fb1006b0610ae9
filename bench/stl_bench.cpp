// Reading and welding a 1,000,000-facet binary STL: facets per second and the peak of live heap
// bytes per facet while the reader works (targets: >= 2 million facets/s, < 200 bytes per facet).
#include "sharedlib/readers/STLReader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Live and peak heap bytes, counted by the allocation functions of stl_bench_heap.cpp.
long long HeapLiveBytes();
long long HeapPeakBytes();
void ResetHeapPeak();

namespace {

// A height field of 1000 x 500 squares, two facets each.
const std::string& StlFile() {
    // The file goes when the program ends.
    struct TempFile {
        std::string path;
        ~TempFile() { std::remove(path.c_str()); }
    };
    static TempFile temp {[] {
        std::string file = (std::filesystem::temp_directory_path() / "stl_bench_1m.stl").string();
        const int nx = 1000, ny = 500;
        std::FILE* f = std::fopen(file.c_str(), "wb");
        char header[80] = "stl bench";
        std::fwrite(header, 1, 80, f);
        std::uint32_t count = 2u * nx * ny;
        std::fwrite(&count, 4, 1, f);
        auto z = [](int i, int j) { return float(std::sin(i * 0.01) * std::cos(j * 0.013) * 5.0); };
        std::vector<char> rec(50, 0);
        auto put = [&](const float* v) {
            float n[3] = {0, 0, 1};
            std::memcpy(rec.data(), n, 12);
            std::memcpy(rec.data() + 12, v, 36);
            std::fwrite(rec.data(), 1, 50, f);
        };
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                float a[3] = {float(i), float(j), z(i, j)}, b[3] = {float(i + 1), float(j), z(i + 1, j)};
                float c[3] = {float(i + 1), float(j + 1), z(i + 1, j + 1)}, d[3] = {float(i), float(j + 1), z(i, j + 1)};
                float t1[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
                float t2[9] = {a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]};
                put(t1);
                put(t2);
            }
        }
        std::fclose(f);
        return file;
    }()};
    return temp.path;
}

void BM_ReadBinaryStlWithWelding(benchmark::State& state) {
    const std::string& path = StlFile();
    long long peakBytes = 0;
    int facets = 0, vertices = 0;
    for (auto _ : state) {
        long long base = HeapLiveBytes();
        ResetHeapPeak();
        {
            CSTLReader reader;
            if (!reader.ReadSTLFileMesh(path.c_str())) state.SkipWithError("read failed");
            facets = reader.GetFacetCount();
            vertices = reader.GetVertexCount();
            peakBytes = std::max(peakBytes, HeapPeakBytes() - base);
        }
    }
    state.counters["facets_per_s"] = benchmark::Counter(double(facets), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_facet"] = double(peakBytes) / facets;
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_ReadBinaryStlWithWelding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
