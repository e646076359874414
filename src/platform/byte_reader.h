// A cursor over bytes that cannot read past their end: every read checks the
// bounds first, and a failed read leaves the reader failed for good, so a
// parser can read a whole structure and test `ok()` once. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qrt {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    bool ok() const { return ok_; }
    size_t offset() const { return offset_; }
    size_t remaining() const { return ok_ ? size_ - offset_ : 0; }
    bool atEnd() const { return ok_ && offset_ == size_; }
    void fail() { ok_ = false; }

    // The next n bytes, or null (and failed) when fewer are left.
    const uint8_t* bytes(size_t n) {
        if (!ok_ || n > size_ - offset_) {
            ok_ = false;
            return nullptr;
        }
        const uint8_t* p = data_ + offset_;
        offset_ += n;
        return p;
    }

    void skip(size_t n) { bytes(n); }

    uint8_t u8() {
        const uint8_t* p = bytes(1);
        return p ? p[0] : 0;
    }

    uint32_t u32() {
        const uint8_t* p = bytes(4);
        if (!p) return 0;
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }

    int32_t i32() { return static_cast<int32_t>(u32()); }

    uint64_t u64() {
        const uint64_t low = u32();
        return low | static_cast<uint64_t>(u32()) << 32;
    }

    // A zero-terminated byte string; the zero is consumed, not returned.
    std::string zeroTerminated() {
        if (!ok_) return {};
        const void* zero = std::memchr(data_ + offset_, 0, size_ - offset_);
        if (!zero) {
            ok_ = false;
            return {};
        }
        const size_t n = static_cast<const uint8_t*>(zero) - (data_ + offset_);
        std::string s(reinterpret_cast<const char*>(data_ + offset_), n);
        offset_ += n + 1;
        return s;
    }

    // A reader over the next n bytes; this one moves past them.
    ByteReader sub(size_t n) {
        const uint8_t* p = bytes(n);
        ByteReader inner(p, p ? n : 0);
        if (!p) inner.ok_ = false;
        return inner;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
    bool ok_ = true;
};

}  // namespace qrt
