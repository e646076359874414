// The scenario that the probe was started for: its first argument.
#pragma once

#include <string>

namespace probe {
const std::string& Scenario();
std::string Argument(int n);
}  // namespace probe
