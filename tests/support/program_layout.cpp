/*
 * Loads the program's layout file and copies the data of single unit records out of its first
 * window.
 */
#include "program_layout.h"

#include <fstream>
#include <iterator>

#include "runtime/layout_data.h"

namespace qtest {

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> ProgramUnitData(uint32_t unitId) {
    // These statics are set in order on the first call, so the file is read and parsed once; later
    // calls reuse that outcome, a failed parse included, which gives an empty result.
    static const std::vector<uint8_t> bytes = ReadWholeFile(QORVANE_PROGRAM_LAYOUT);
    static qrt::LayoutData layout;
    static const bool read = qrt::ReadLayoutData(bytes.data(), bytes.size(), 0, &layout);
    if (!read || layout.windows.empty()) return {};
    const qrt::LayoutWindow& window = layout.windows[0];
    const qrt::UnitRecord* record = window.FindRecord(unitId);
    if (!record) return {};
    const uint8_t* data = window.UnitData(*record);
    return std::vector<uint8_t>(data, data + record->unitDataLength);
}

}  // namespace qtest
