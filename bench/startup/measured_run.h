// One start of a program under measurement: from the moment the driver
// starts it to its window shown and painted, what it holds then, what CPU
// it spends over an idle spell after that, and its close.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "photo_signal.h"

namespace bench {

struct Contender {
    std::string name;
    std::string program;      // Unix path from the build
    const char* windowClass;  // of its visible top-level window
};

struct RunFigures {
    double shownMs = 0;       // process start to its window visible
    double paintedMs = 0;     // process start to the photograph on the screen
    double startCpuMs = 0;    // kernel + user time spent until painted
    size_t privateBytes = 0;  // committed private memory once painted
    size_t workingSet = 0;
    double idleCpuMs = 0;     // kernel + user time over the idle spell
    int polls = 0;            // screen reads until the photograph was there
    bool closedCleanly = false;
};

struct RunSettings {
    DWORD idleMilliseconds = 5000;
    DWORD startTimeoutMilliseconds = 30000;
};

// False, with the reason, when the program did not start, show its window
// or paint the photograph in time.
bool MeasureRun(const Contender& contender, const PhotoSignal& signal, const RunSettings& settings,
                RunFigures* figures, std::string* why);

}  // namespace bench
