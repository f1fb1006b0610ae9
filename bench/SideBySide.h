#pragma once
// A console reporter that keeps every run's time, so that a benchmark program can print its
// figure beside its peer's from the same run, with the ratio, after the usual table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string label, ours, peer, peerName;  // run names as Google Benchmark prints them
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // Repetitions are named ".../repeats:N": they count under the plain name.
                std::string name = run.benchmark_name();
                if (const size_t at = name.find("/repeats:"); at != std::string::npos) name.erase(at);
                m_times[name].push_back(run.GetAdjustedRealTime());
                m_unit[name] = benchmark::GetTimeUnitString(run.time_unit);
                for (const auto& [counter, value] : run.counters) m_counters[name][counter].push_back(value.value);
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // "label: ours X, peer Y, peer/ours Z" for each pair that ran; a ratio above 1 means we are faster.
    // With repetitions, each side's median repetition counts.
    void Print(const std::vector<Pair>& pairs) const {
        std::printf("\nSide by side (same run, medians of the repetitions; ratio = peer time / our time, above 1: "
                    "ours is faster)\n");
        for (const Pair& p : pairs) {
            const double a = Median(p.ours), b = Median(p.peer);
            if (a <= 0 || b <= 0) continue;
            const std::string& unit = m_unit.at(p.ours);
            std::printf("  %-40s ours %10.3f %s   %-8s %10.3f %s   ratio %6.2f\n", p.label.c_str(), a, unit.c_str(),
                        p.peerName.c_str(), b, m_unit.at(p.peer).c_str(), b / a);
        }
    }

    // The median repetition of a run by its printed name; -1 when it did not run.
    double Median(const std::string& name) const {
        auto it = m_times.find(name);
        return it == m_times.end() ? -1 : MedianOf(it->second);
    }

    // The median repetition of one of a run's counters; -1 when it did not run.
    double MedianCounter(const std::string& name, const std::string& counter) const {
        auto it = m_counters.find(name);
        if (it == m_counters.end()) return -1;
        auto c = it->second.find(counter);
        return c == it->second.end() ? -1 : MedianOf(c->second);
    }

    // The smallest and largest repetition of one of a run's counters; {-1, -1} when it did not run.
    std::pair<double, double> CounterRange(const std::string& name, const std::string& counter) const {
        auto it = m_counters.find(name);
        if (it == m_counters.end()) return {-1, -1};
        auto c = it->second.find(counter);
        if (c == it->second.end() || c->second.empty()) return {-1, -1};
        const auto [low, high] = std::minmax_element(c->second.begin(), c->second.end());
        return {*low, *high};
    }

private:
    static double MedianOf(std::vector<double> v) {
        if (v.empty()) return -1;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    std::map<std::string, std::map<std::string, std::vector<double>>> m_counters;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, std::string> m_unit;
};
