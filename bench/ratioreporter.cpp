/*
 * Runs the registered benchmarks with the usual console table, then prints how the medians of one
 * chosen counter compare between pairs of them. ReportRuns gathers the counter's values by
 * benchmark name as results arrive, and Finalize reads them through measure once the runs are
 * over. The counter must hold seconds, as PerItem makes it do, because the closing lines scale it
 * to nanoseconds and milliseconds.
 */
#include "ratioreporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace typeglass::bench {

namespace {

// Leaves out the other parts of the run's name, such as the "/real_time" that UseRealTime adds, so
// the key equals the name given in a comparison: "Installed/warm" stays "Installed/warm".
std::string NameOf(const benchmark::BenchmarkReporter::Run &run)
{
    const auto &name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

// Needs at least one value. Sorts its own copy; an even count averages the middle two, so 4, 1, 3,
// 2 gives 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Nanoseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    return text;
}

std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

} // namespace

RatioReporter::RatioReporter(std::string counter, std::vector<Comparison> comparisons, std::vector<Growth> growths)
    : benchmark::ConsoleReporter(OO_Tabular), m_counter(std::move(counter)),
      m_comparisons(std::move(comparisons)), m_growths(std::move(growths))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        const auto counter = run.counters.find(m_counter);
        // A failed run is still in the printed table but adds no value here, so it cannot distort
        // a median.
        if (run.error_occurred || counter == run.counters.end())
            continue;
        // With only aggregates reported, the median of the repetitions stands
        // for them all.
        if (run.run_type == Run::RT_Iteration)
            m_seconds[NameOf(run)].push_back(counter->second.value);
        else if (run.aggregate_name == "median")
            m_medians[NameOf(run)] = {counter->second.value, run.repetitions};
    }
}

RatioReporter::Measure RatioReporter::measure(const std::string &name) const
{
    // Single repetitions win over the library's median when both were reported. NAN marks a name
    // with no value, for example one left out by a benchmark filter.
    if (const auto found = m_seconds.find(name); found != m_seconds.end())
        return {Median(found->second), std::int64_t(found->second.size())};
    if (const auto found = m_medians.find(name); found != m_medians.end())
        return found->second;
    return {NAN, 0};
}

void RatioReporter::Finalize()
{
    std::ostream &out = GetOutputStream();
    out << "\nMedian " << m_counter << ", side by side in this run:\n";
    for (const Comparison &comparison : m_comparisons) {
        const Measure subject = measure(comparison.subject);
        const Measure baseline = measure(comparison.baseline);
        if (std::isnan(subject.seconds) || std::isnan(baseline.seconds))
            continue;
        char ratio[32];
        // 3000 ns against 2000 ns prints as 1.50, so above 1 the subject is slower.
        std::snprintf(ratio, sizeof ratio, "%.2f", subject.seconds / baseline.seconds);
        out << "  " << comparison.subject << " " << Nanoseconds(subject.seconds) << " = " << ratio << " x "
            << comparison.baseline << " " << Nanoseconds(baseline.seconds) << " (" << subject.repetitions
            << " and " << baseline.repetitions << " repetitions)\n";
    }
    for (const Growth &growth : m_growths) {
        const Measure subject = measure(growth.subject);
        const Measure baseline = measure(growth.baseline);
        if (std::isnan(subject.seconds) || std::isnan(baseline.seconds) || growth.moreItems <= 0)
            continue;
        // For 5 ms against 2 ms with 1000 more items, this is 3 ms, or 3000 ns per added item.
        // Costs common to both runs cancel out.
        const double more = subject.seconds - baseline.seconds;
        out << "  " << growth.subject << " " << Milliseconds(subject.seconds) << " = " << growth.baseline << " "
            << Milliseconds(baseline.seconds) << " + " << Milliseconds(more) << ", " << Nanoseconds(more / growth.moreItems)
            << " per item more (" << growth.moreItems << " more)\n";
    }
    benchmark::ConsoleReporter::Finalize();
}

benchmark::Counter PerItem(double items)
{
    // The rate is items times iterations over seconds, and kInvert turns it into seconds per item:
    // 1000 items over 200 iterations in 0.5 s give 2.5e-6, or 2500 ns.
    return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int RunBenchmarks(int argc, char **argv, const std::string &counter, std::vector<Comparison> comparisons,
                  std::vector<Growth> growths)
{
    // Removes the flags it knows from argv, so whatever remains is unrecognized and ends the
    // program before any benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(counter, std::move(comparisons), std::move(growths));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace typeglass::bench
