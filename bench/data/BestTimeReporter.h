#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace DataBench
{

// The console reporter that also keeps the CPU time per iteration of each benchmark, the best repetition of
// each (the least disturbed by other work on the machine), to print ratios at the end.
class BestTimeReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
            {
                const std::string name = run.run_name.function_name;
                const double time = run.GetAdjustedCPUTime();
                const auto found = m_Times.find(name);
                if (found == m_Times.end() || time < found->second)
                {
                    m_Times[name] = time;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The best time of `measured` over the best time of `reference`, when both ran.
    [[nodiscard]] std::optional<double> Ratio(const std::string& measured, const std::string& reference) const
    {
        const auto a = m_Times.find(measured);
        const auto b = m_Times.find(reference);
        if (a == m_Times.end() || b == m_Times.end() || b->second <= 0)
        {
            return std::nullopt;
        }
        return a->second / b->second;
    }

private:
    std::map<std::string, double> m_Times;
};

} // namespace DataBench
