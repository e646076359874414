// A trace that test programs and test DLLs append lines to, named by the
// QORVANE_TRACE environment variable; the driving test reads it afterwards.
// Each line is written with its own open and close, so that several modules
// of one process, and a process that ends abruptly, all leave whole lines.
#pragma once

#include <string>
#include <vector>

namespace qtest {

// Appends `line` and a line feed; does nothing when QORVANE_TRACE is unset.
void AppendTrace(const std::string& line);

// Every line of the trace file at `path`, without line feeds; empty when the
// file does not exist.
std::vector<std::string> ReadTraceFile(const std::string& path);

}  // namespace qtest
