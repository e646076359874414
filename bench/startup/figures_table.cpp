/*
 * Reduces the runs of both programs to one line per figure and decides whether the goals hold. A
 * Row tells how to read a figure from a run and how to scale it for print; Values sorts that
 * figure over the runs, and the median and the extremes are read from the sorted list.
 * PrintFiguresTable works out the verdicts from unrounded values and hands PrintRow finished
 * texts, so printing decides nothing.
 */
#include "figures_table.h"

#include <algorithm>
#include <functional>
#include <string>

namespace bench {

namespace {

using Field = std::function<double(const RunFigures&)>;

std::vector<double> Values(const std::vector<RunFigures>& runs, const Field& field) {
    std::vector<double> values;
    for (const RunFigures& run : runs) values.push_back(field(run));
    std::sort(values.begin(), values.end());
    return values;
}

// Relies on the ascending order from Values. An even count takes the mean of the middle two: 3, 5,
// 8, 20 gives (5 + 8) / 2 = 6.5.
double Median(const std::vector<double>& sorted) {
    if (sorted.empty()) return 0;
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

struct Row {
    const char* label;
    const char* unit;
    Field field;
    double scale;  // from the field's unit to the printed one
};

// Both lists need at least one run, because front() and back() on an empty vector are undefined;
// PrintFiguresTable returns early in that case. Without `goal` and `met` their columns stay blank.
void PrintRow(std::FILE* out, const Row& row, const std::vector<RunFigures>& program,
              const std::vector<RunFigures>& baseline, const std::string& goal = "", const std::string& met = "") {
    const std::vector<double> p = Values(program, row.field), b = Values(baseline, row.field);
    const double pm = Median(p) / row.scale, bm = Median(b) / row.scale;
    char ratioText[16] = "-";
    // A baseline median of 0, possible for idle CPU, keeps the dash instead of being divided by.
    if (bm > 0) std::snprintf(ratioText, sizeof ratioText, "%.2f", pm / bm);
    std::fprintf(out, "%-26s %9.1f %-2s %9.1f %-2s %6s   %-9s %-4s  [%.1f..%.1f | %.1f..%.1f]\n", row.label, pm,
                 row.unit, bm, row.unit, ratioText, goal.c_str(), met.c_str(), p.front() / row.scale,
                 p.back() / row.scale, b.front() / row.scale, b.back() / row.scale);
}

std::string AtMost(double ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "<= %.2f", ratio);
    return text;
}

}  // namespace

bool PrintFiguresTable(std::FILE* out, const std::vector<RunFigures>& program, const std::vector<RunFigures>& baseline,
                       const Goals& goals, DWORD idleMilliseconds) {
    if (program.empty() || baseline.empty()) return false;
    constexpr double kMiB = 1024.0 * 1024.0;
    const Row shown = {"window shown", "ms", [](const RunFigures& r) { return r.shownMs; }, 1};
    const Row painted = {"start-up: painted", "ms", [](const RunFigures& r) { return r.paintedMs; }, 1};
    const Row startCpu = {"CPU until painted", "ms", [](const RunFigures& r) { return r.startCpuMs; }, 1};
    const Row privateBytes = {"private bytes", "MB",
                              [](const RunFigures& r) { return static_cast<double>(r.privateBytes); }, kMiB};
    const Row workingSet = {"working set", "MB",
                            [](const RunFigures& r) { return static_cast<double>(r.workingSet); }, kMiB};
    // The row keeps only a pointer to this text, so the buffer has to live until the row is
    // printed.
    char idleLabel[40];
    std::snprintf(idleLabel, sizeof idleLabel, "idle CPU over %.0f s", idleMilliseconds / 1000.0);
    const Row idle = {idleLabel, "ms", [](const RunFigures& r) { return r.idleCpuMs; }, 1};

    std::fprintf(out, "%-26s %12s %12s %6s   %-9s %-4s  %s\n", "median of runs", "utility", "baseline", "ratio",
                 "goal", "met", "[utility min..max | baseline min..max]");
    bool all = true;
    // One miss stays: later goals that are met cannot turn `all` back to true.
    const auto judge = [&](bool met) {
        all = all && met;
        return std::string(met ? "yes" : "NO");
    };

    PrintRow(out, shown, program, baseline);
    // Compared before rounding: a ratio of 1.254 prints as 1.25 and still misses a goal of 1.25.
    const double startRatio = Median(Values(program, painted.field)) / Median(Values(baseline, painted.field));
    PrintRow(out, painted, program, baseline, AtMost(goals.startupRatio), judge(startRatio <= goals.startupRatio));
    PrintRow(out, startCpu, program, baseline);
    for (const Row* row : {&privateBytes, &workingSet}) {
        const double r = Median(Values(program, row->field)) / Median(Values(baseline, row->field));
        PrintRow(out, *row, program, baseline, AtMost(goals.memoryRatio), judge(r <= goals.memoryRatio));
    }
    char idleGoal[16];
    std::snprintf(idleGoal, sizeof idleGoal, "< %.0f ms", goals.idleCpuMs);
    // Every run, not only the median, has to stay under the idle goal.
    const double worstIdle = Values(program, idle.field).back();
    PrintRow(out, idle, program, baseline, idleGoal, judge(worstIdle < goals.idleCpuMs));
    return all;
}

}  // namespace bench
