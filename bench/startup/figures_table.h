// The benchmark's report: medians of the runs side by side, their ratios,
// the goals and whether each is met.
#pragma once

#include <cstdio>
#include <vector>

#include "measured_run.h"

namespace bench {

struct Goals {
    double startupRatio = 1.25;  // at most, against the baseline
    double memoryRatio = 1.30;   // at most, for private bytes and working set
    double idleCpuMs = 20;       // under, for the utility
};

// Prints the table; true when every goal is met.
bool PrintFiguresTable(std::FILE* out, const std::vector<RunFigures>& program, const std::vector<RunFigures>& baseline,
                       const Goals& goals, DWORD idleMilliseconds);

}  // namespace bench
