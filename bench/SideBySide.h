#pragma once
// A console reporter that keeps every run's time, so that a benchmark program can print its
// figure beside its peer's from the same run, with the ratio, after the usual table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string label, ours, peer, peerName;  // run names as Google Benchmark prints them
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                m_time[run.benchmark_name()] = run.GetAdjustedRealTime();
                m_unit[run.benchmark_name()] = benchmark::GetTimeUnitString(run.time_unit);
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // "label: ours X, peer Y, peer/ours Z" for each pair that ran; a ratio above 1 means we are faster.
    void Print(const std::vector<Pair>& pairs) const {
        std::printf("\nSide by side (same run; ratio = peer time / our time, above 1: ours is faster)\n");
        for (const Pair& p : pairs) {
            auto a = m_time.find(p.ours), b = m_time.find(p.peer);
            if (a == m_time.end() || b == m_time.end() || a->second <= 0) continue;
            const std::string& unit = m_unit.at(p.ours);
            std::printf("  %-40s ours %10.3f %s   %-8s %10.3f %s   ratio %6.2f\n", p.label.c_str(), a->second,
                        unit.c_str(), p.peerName.c_str(), b->second, m_unit.at(p.peer).c_str(), b->second / a->second);
        }
    }

private:
    std::map<std::string, double> m_time;
    std::map<std::string, std::string> m_unit;
};
