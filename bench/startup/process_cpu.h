// The CPU time that a running process has used, read from outside.
#pragma once

#include <windows.h>

namespace bench {

// Kernel plus user time, in milliseconds, summed over the threads that
// the process has now. Wine 8 answers GetProcessTimes for another process
// with figures unrelated to its work (a child that had spun for 800 ms read
// as 40 to 60 ms), while GetThreadTimes of each of its threads reads true
// there and on Windows; the time of threads that have already ended is
// not in the sum. Negative when the process cannot be read.
double ThreadCpuMs(DWORD processId);

}  // namespace bench
