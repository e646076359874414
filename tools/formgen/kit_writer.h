// Serializes a kit unit's data from its description: the common head, the
// cursor and skin items, the fields of the unit's type with the version
// gates its version reaches, skin blocks with their state records and image
// area (digests, sizes, offsets, files), and font records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit_description.h"

namespace formgen {

struct KitServices {
    std::function<bool(const std::string& path, std::string* bytes)> readFile;
    std::function<bool(const std::string& utf8, std::u16string* utf16)> toUtf16;
    std::function<bool(const std::string& bytes, uint8_t digest[16])> md5;
};

// The marks of a skin block and of an item that names a built-in resource.
constexpr uint8_t kSkinMagic[12] = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 'O', 'x', '_', 'u', 'i', '+', '+'};
constexpr uint32_t kBuiltinMark = 2019;
constexpr uint32_t kPackedStructureMark = 100000000;

class KitWriter {
public:
    explicit KitWriter(const KitServices& services) : s_(services) {}

    // The unit data described by the kit file at `kitPath`; files that it
    // names are relative to its folder.
    bool Build(const std::string& kitPath, std::vector<uint8_t>* out, std::string* error);

private:
    int32_t NextCount() { return --storedCount_; }

    const KitServices& s_;
    // Each item that holds a value gets a count word of its own, as the
    // designer leaves them; the kit ignores them.
    int32_t storedCount_ = 0;
};

}  // namespace formgen
