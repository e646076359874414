// Little-endian bytes, appended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace formgen {

class ByteWriter {
public:
    void u8(uint8_t v) { bytes.push_back(v); }
    void u32(uint32_t v) {
        // Shifting takes the low byte first whatever the host's byte order: 0x12345678 becomes 78
        // 56 34 12.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v) {
        // The low half goes first. For -2 that gives FE FF FF FF, then four bytes of FF.
        u32(static_cast<uint32_t>(static_cast<uint64_t>(v)));
        u32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
    }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    void raw(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    void raw(const std::vector<uint8_t>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
    void raw(const uint8_t* p, size_t n) { bytes.insert(bytes.end(), p, p + n); }
    void zeroTerminated(const std::string& s) {
        raw(s);
        bytes.push_back(0);
    }
    // The prefix counts the bytes of the text alone, and no closing zero follows.
    void lengthPrefixed(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        raw(s);
    }
    void append(const ByteWriter& other) { raw(other.bytes); }
    // Overwrites four bytes already written and never grows the buffer, so at + 4 must not exceed
    // size().
    void putU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    size_t size() const { return bytes.size(); }

    std::vector<uint8_t> bytes;
};

}  // namespace formgen
