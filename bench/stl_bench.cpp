// Reading STL files: welding (the mesh read) and smooth patches (the viewer's read), on height
// fields of 100k, 1M and 3M facets and on a triangle soup (no shared corners). Reports facets per
// second and the peak of live heap bytes per facet while the reader works (goals: at least 4M
// facets/s at every size; under 100 bytes per facet welded, under 150 for a soup), and prints
// admesh reading and welding the same files beside ours.
#include "SideBySide.h"
#include "sharedlib/readers/STLReader.h"

extern "C" {
#include <admesh/stl.h>
}

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Live and peak heap bytes, counted by the allocation functions of stl_bench_heap.cpp.
long long HeapLiveBytes();
long long HeapPeakBytes();
void ResetHeapPeak();

namespace {

// The files go when the program ends.
struct TempFiles {
    std::map<std::string, std::string> paths;
    ~TempFiles() {
        for (auto& [key, path] : paths) std::remove(path.c_str());
    }
};
TempFiles g_files;

// A height field of nx x ny squares, two facets each (soup: every facet moved apart from the others).
const std::string& StlFile(long long facets, bool soup) {
    const std::string key = std::to_string(facets) + (soup ? "s" : "h");
    auto it = g_files.paths.find(key);
    if (it != g_files.paths.end()) return it->second;
    std::string file = (std::filesystem::temp_directory_path() / ("kt_stl_bench_" + key + ".stl")).string();
    const int ny = 500, nx = int(facets / 2 / ny);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    char header[80] = "stl bench";
    std::fwrite(header, 1, 80, f);
    std::uint32_t count = 2u * std::uint32_t(nx) * ny;
    std::fwrite(&count, 4, 1, f);
    auto z = [](int i, int j) { return float(std::sin(i * 0.01) * std::cos(j * 0.013) * 5.0); };
    std::vector<char> rec(50, 0);
    std::uint32_t n = 0;
    auto put = [&](const float* v) {
        float normal[3] = {0, 0, 1};
        float moved[9];
        std::memcpy(moved, v, 36);
        if (soup) {
            const float dz = float(n % 7) * 100.0f + float(n / 7 % 3) * 0.37f;
            for (int k = 0; k < 3; ++k) moved[3 * k + 2] += dz;
        }
        ++n;
        std::memcpy(rec.data(), normal, 12);
        std::memcpy(rec.data() + 12, moved, 36);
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
    return g_files.paths[key] = file;
}

void Weld(benchmark::State& state, bool soup) {
    const std::string& path = StlFile(state.range(0), soup);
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
void BM_Weld_Ours(benchmark::State& state) { Weld(state, false); }
void BM_WeldSoup_Ours(benchmark::State& state) { Weld(state, true); }

void BM_Patches_Ours(benchmark::State& state) {
    const std::string& path = StlFile(state.range(0), false);
    size_t patches = 0;
    for (auto _ : state) {
        CSTLReader reader;
        std::vector<Graphic3dPrimitiveArray*> list;
        if (!reader.ReadSTLFile(path.c_str(), list)) state.SkipWithError("read failed");
        patches = list.size();
        reader.ClearG3DPrimitiveArray(list);
    }
    state.counters["facets_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["patches"] = double(patches);
}

// admesh: read, find the neighbours by exact matching and make the shared vertex table.
void AdmeshWeld(benchmark::State& state, bool soup) {
    std::string path = StlFile(state.range(0), soup);
    int vertices = 0;
    for (auto _ : state) {
        stl_file stl;
        std::memset(&stl, 0, sizeof stl);
        stl_open(&stl, path.data());
        if (stl_get_error(&stl)) state.SkipWithError("admesh could not read the file");
        stl_check_facets_exact(&stl);
        stl_generate_shared_vertices(&stl);
        vertices = stl.stats.shared_vertices;
        stl_close(&stl);
    }
    state.counters["facets_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["vertices"] = vertices;
}
void BM_Weld_Admesh(benchmark::State& state) { AdmeshWeld(state, false); }
void BM_WeldSoup_Admesh(benchmark::State& state) { AdmeshWeld(state, true); }

constexpr long long kSizes[] = {100000, 1000000, 3000000};

}  // namespace

// Wall time: the reader works on several threads, and the rates would otherwise count only the
// calling thread's processor time.
BENCHMARK(BM_Weld_Ours)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Weld_Admesh)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WeldSoup_Ours)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond)->UseRealTime();
// admesh's exact check grows about n^2 on a soup (16 s at 1M facets, 200 s at 3M): only the smallest size.
BENCHMARK(BM_WeldSoup_Admesh)->Arg(kSizes[0])->Unit(benchmark::kMillisecond)->UseRealTime();
// At least two seconds a size, so that the 3M case is the mean of several reads, not one.
BENCHMARK(BM_Patches_Ours)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<SideBySideReporter::Pair> pairs;
    for (long long n : kSizes) {
        const std::string a = std::to_string(n), r = a + "/real_time";
        pairs.push_back({"read and weld, height field, " + a + " facets", "BM_Weld_Ours/" + r, "BM_Weld_Admesh/" + r, "admesh"});
        pairs.push_back({"read and weld, soup, " + a + " facets", "BM_WeldSoup_Ours/" + r, "BM_WeldSoup_Admesh/" + r, "admesh"});
    }
    reporter.Print(pairs);
    benchmark::Shutdown();
    return 0;
}
