// Serializes a described program's windows into the runtime's layout data,
// and writes the code-base table of its event handlers. Every offset and
// size is computed here from what the records hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layout_description.h"

namespace formgen {

// Entries of the code base are this many bytes apart: a stored handler
// offset is the handler's index in the description's `code` list times it.
constexpr uint32_t kHandlerStride = 8;

struct WriterServices {
    // UTF-8 to the program's GBK bytes; false when a character has no GBK form.
    std::function<bool(const std::string& utf8, std::string* gbk)> toGbk;
    // The bytes of a unit's data file.
    std::function<bool(const std::string& file, std::vector<uint8_t>* bytes)> readDataFile;
    // A unit's kit data, built from the kit file that describes it.
    std::function<bool(const std::string& file, std::vector<uint8_t>* bytes, std::string* error)> buildKitData;
};

bool WriteLayoutData(const Description& description, const WriterServices& services,
                     std::vector<uint8_t>* out, std::string* error);

// Assembler source: the symbol _CodeBase, then one jump to each handler,
// kHandlerStride bytes apart, in `code` order.
std::string HandlerTableSource(const Description& description);

}  // namespace formgen
