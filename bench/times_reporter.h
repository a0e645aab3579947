#pragma once

// A console reporter that also keeps every run's time per iteration, so that a program can set each run
// beside its baseline once the runs are over.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace vendora::bench {

class TimesReporter : public benchmark::ConsoleReporter
{
public:
    TimesReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            // Single runs, or the means when repetitions report only their aggregates.
            const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            if ((r.run_type != Run::RT_Iteration && !mean) || r.error_occurred)
                continue;
            // Seconds per iteration, whatever unit the run prints in.
            m_seconds[r.run_name.function_name].push_back(r.GetAdjustedRealTime()
                                                          / benchmark::GetTimeUnitMultiplier(r.time_unit));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The mean seconds per iteration of the run of that name ("BM_Read/page50"); 0 when it did not run.
    double seconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        if (it == m_seconds.end() || it->second.empty())
            return 0;
        double s = 0;
        for (double x : it->second)
            s += x;
        return s / double(it->second.size());
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto &entry : m_seconds)
            out.push_back(entry.first);
        return out;
    }

private:
    std::map<std::string, std::vector<double>> m_seconds;
};

// Runs the program's benchmarks with the reporter, then hands it to after (which prints the ratios).
template<typename After>
int runWithTimes(int argc, char **argv, After after)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    after(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace vendora::bench
