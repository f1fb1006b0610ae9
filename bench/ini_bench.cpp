// Reading and looking up a language file: CIniFile against inih (storing into hash maps, the
// ordinary way to use it), on the same generated file in the same run. Prints both sides' times
// and their ratios (reading; reading plus one lookup of every entry with the value copied out on
// both sides); the lookup pass over every entry runs at several sizes to show it grows linearly.
// Last, the heap bytes each side holds for 200,000 entries (counted by the allocation functions
// of stl_bench_heap.cpp), and their ratio.
#include "SideBySide.h"
#include "common/IniFile.h"

#include <benchmark/benchmark.h>
#include <ini.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Live heap bytes, counted by the allocation functions of stl_bench_heap.cpp.
long long HeapLiveBytes();

namespace {

constexpr int kEntriesPerSection = 100;
constexpr int kMemoryEntries = 200000;
constexpr int kReadEntries = 20000;  // 200 sections

// A language-like file: sections of dialog and message texts, Chinese (CP936) and ASCII mixed,
// some with line-break marks, a comment before each section. Lines stay short of inih's 200 bytes.
struct LanguageFile {
    std::string path;
    std::vector<std::pair<std::string, std::string>> keys;  // section, name: every entry
};

std::string TempFolder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kt-ini-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

const LanguageFile& Generated(int entries) {
    static std::map<int, LanguageFile> files;
    auto [it, added] = files.try_emplace(entries);
    if (!added) return it->second;
    LanguageFile& file = it->second;
    file.path = TempFolder() + "/lang_" + std::to_string(entries) + ".ini";
    static const char* const words[] = {"\xc8\xb7\xb6\xa8", "\xc8\xa1\xcf\xfb", "\xb3\xcc\xd0\xf2", "\xb5\xb6\xbe\xdf",
                                        "\xd7\xf8\xb1\xea", "Spindle", "Feed", "Alarm", "Program", "Reset"};
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::string text;
    for (int s = 0; s < entries / kEntriesPerSection; ++s) {
        std::string section = (s % 3 == 0 ? "DLG_" : s % 3 == 1 ? "MSG_" : "PAGE_") + std::to_string(1000 + s);
        text += "; texts of " + section + "\r\n[" + section + "]\r\n";
        for (int e = 0; e < kEntriesPerSection; ++e) {
            std::string name = (e % 2 ? "IDC_STATIC_" : "STR_") + std::to_string(e);
            std::string value;
            for (unsigned w = 0, n = 2 + next() % 8; w < n; ++w) {
                if (w) value += next() % 5 == 0 ? "\\n" : " ";
                value += words[next() % 10];
            }
            text += name + "=" + value + "\r\n";
            file.keys.emplace_back(section, name);
        }
        text += "\r\n";
    }
    std::ofstream(file.path, std::ios::binary) << text;
    return file;
}

using InihMap = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

int InihHandler(void* user, const char* section, const char* name, const char* value) {
    (*static_cast<InihMap*>(user))[section][name] = value;
    return 1;
}

void BM_ReadCIniFile(benchmark::State& state) {
    const LanguageFile& file = Generated(int(state.range(0)));
    for (auto _ : state) {
        CIniFile ini(file.path);
        if (!ini.ReadFile()) state.SkipWithError("CIniFile could not read the file");
        benchmark::DoNotOptimize(ini.GetNumKeys());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadInih(benchmark::State& state) {
    const LanguageFile& file = Generated(int(state.range(0)));
    for (auto _ : state) {
        InihMap map;
        if (ini_parse(file.path.c_str(), InihHandler, &map) != 0) state.SkipWithError("inih could not read the file");
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// GetValueNoMark is what every language text goes through.
void BM_LookupEveryEntryCIniFile(benchmark::State& state) {
    const LanguageFile& file = Generated(int(state.range(0)));
    CIniFile ini(file.path);
    ini.ReadFile();
    for (auto _ : state) {
        for (const auto& [section, name] : file.keys) benchmark::DoNotOptimize(ini.GetValueNoMark(section, name));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The value copied out of the map, as GetValueNoMark hands out its own copy.
std::string InihValue(const InihMap& map, const std::string& section, const std::string& name) {
    auto s = map.find(section);
    if (s == map.end()) return {};
    auto v = s->second.find(name);
    return v == s->second.end() ? std::string() : v->second;
}

void BM_LookupEveryEntryInih(benchmark::State& state) {
    const LanguageFile& file = Generated(int(state.range(0)));
    InihMap map;
    ini_parse(file.path.c_str(), InihHandler, &map);
    for (auto _ : state) {
        for (const auto& [section, name] : file.keys) benchmark::DoNotOptimize(InihValue(map, section, name));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What a program does with a language file: read it, then fetch every text once.
void BM_ReadAndLookupCIniFile(benchmark::State& state) {
    const LanguageFile& file = Generated(int(state.range(0)));
    for (auto _ : state) {
        CIniFile ini(file.path);
        if (!ini.ReadFile()) state.SkipWithError("CIniFile could not read the file");
        for (const auto& [section, name] : file.keys) benchmark::DoNotOptimize(ini.GetValueNoMark(section, name));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadAndLookupInih(benchmark::State& state) {
    const LanguageFile& file = Generated(int(state.range(0)));
    for (auto _ : state) {
        InihMap map;
        if (ini_parse(file.path.c_str(), InihHandler, &map) != 0) state.SkipWithError("inih could not read the file");
        for (const auto& [section, name] : file.keys) benchmark::DoNotOptimize(InihValue(map, section, name));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Five repetitions of each compared case, each set up afresh (the maps' heap layout varies from
// one set-up to the next): the medians are compared.
constexpr int kRepetitions = 5;
BENCHMARK(BM_ReadCIniFile)->Arg(kReadEntries)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInih)->Arg(kReadEntries)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupEveryEntryCIniFile)
    ->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(kMemoryEntries)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupEveryEntryInih)->Arg(kReadEntries)->Arg(kMemoryEntries)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndLookupCIniFile)->Arg(kReadEntries)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndLookupInih)->Arg(kReadEntries)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

// Both readers must see the same texts, or the comparison means nothing.
bool SameContent(const LanguageFile& file) {
    CIniFile ini(file.path);
    InihMap map;
    if (!ini.ReadFile() || ini_parse(file.path.c_str(), InihHandler, &map) != 0) return false;
    for (const auto& [section, name] : file.keys)
        if (ini.GetValue(section, name) != map[section][name]) return false;
    return true;
}

// The heap bytes that the content of the file takes on each side, the read done.
void PrintMemory() {
    const LanguageFile& file = Generated(kMemoryEntries);
    long long base = HeapLiveBytes();
    auto ini = std::make_unique<CIniFile>(file.path);
    ini->ReadFile();
    const long long ours = HeapLiveBytes() - base;
    ini.reset();
    base = HeapLiveBytes();
    auto map = std::make_unique<InihMap>();
    ini_parse(file.path.c_str(), InihHandler, map.get());
    const long long theirs = HeapLiveBytes() - base;
    std::printf("  %-40s ours %10.1f MB   %-8s %10.1f MB   ratio %6.2f (peer bytes / our bytes)\n",
                ("memory of " + std::to_string(kMemoryEntries) + " entries").c_str(), ours / 1e6, "inih", theirs / 1e6,
                double(theirs) / double(ours));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SameContent(Generated(kReadEntries))) {
        std::fprintf(stderr, "CIniFile and inih read the generated file differently\n");
        return 1;
    }
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string n = std::to_string(kReadEntries);
    reporter.Print({
        {"read " + n + " entries", "BM_ReadCIniFile/" + n, "BM_ReadInih/" + n, "inih"},
        {"look up every entry, value copied", "BM_LookupEveryEntryCIniFile/" + n, "BM_LookupEveryEntryInih/" + n, "inih"},
        {"read, then look up every entry", "BM_ReadAndLookupCIniFile/" + n, "BM_ReadAndLookupInih/" + n, "inih"},
        {"look up every entry of " + std::to_string(kMemoryEntries), "BM_LookupEveryEntryCIniFile/" + std::to_string(kMemoryEntries),
         "BM_LookupEveryEntryInih/" + std::to_string(kMemoryEntries), "inih"},
    });
    PrintMemory();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(TempFolder(), ec);
    return 0;
}
