// The committed images, read whole from the assets folder.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef QORVANE_ASSET_DIR
#error "QORVANE_ASSET_DIR must name the assets folder, as a string literal"
#endif

namespace qorvane::assets {

// The bytes of assets/`name`; empty when the file cannot be read.
inline std::vector<std::uint8_t> load_asset(const std::string& name) {
    std::ifstream file(std::string(QORVANE_ASSET_DIR) + "/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace qorvane::assets
