// The utility's layout data as the build made it, and each kit unit's data
// within it, for tests that look at the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qtest {

std::vector<uint8_t> ReadWholeFile(const std::string& path);

// The unit data of the start window's record with this unit id, copied out
// of the program's layout data.
std::vector<uint8_t> ProgramUnitData(uint32_t unitId);

}  // namespace qtest
