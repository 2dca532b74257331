// Console output of a benchmark run, followed by the ratios that matter: for
// each pair compared, the median time per item of both, measured side by side
// in this one run, and how many times the baseline's the subject takes; and
// for each pair whose difference matters, how much more the subject takes
// and that per item more it holds.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace typeglass::bench {

struct Comparison {
    std::string subject;  // a benchmark's name, with its argument: "ScanAndFill/1000"
    std::string baseline;
};

struct Growth {
    std::string subject;
    std::string baseline;
    double moreItems = 0; // how many more items the subject holds
};

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // `counter` is the user counter that holds the seconds per item.
    RatioReporter(std::string counter, std::vector<Comparison> comparisons, std::vector<Growth> growths = {});

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Measure {
        double seconds; // per item, the median of the repetitions
        std::int64_t repetitions;
    };
    Measure measure(const std::string &name) const;

    std::string m_counter;
    std::vector<Comparison> m_comparisons;
    std::vector<Growth> m_growths;
    std::map<std::string, std::vector<double>> m_seconds; // per item, one value a repetition
    std::map<std::string, Measure> m_medians;             // when only aggregates are reported
};

// A counter that reports seconds per item, for `items` items an iteration.
benchmark::Counter PerItem(double items);

// Runs the benchmarks named on the command line and prints the ratios.
int RunBenchmarks(int argc, char **argv, const std::string &counter, std::vector<Comparison> comparisons,
                  std::vector<Growth> growths = {});

} // namespace typeglass::bench
