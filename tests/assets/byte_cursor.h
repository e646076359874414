#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qorvane::assets {

// A read position over a byte range that never reads outside it. Every read
// checks the bounds first; the first one that would overrun clears ok() for
// good and yields zeros, so a parser can run a whole sequence of reads and
// test ok() once instead of after each one.
class ByteCursor {
public:
    ByteCursor(const std::uint8_t* data, std::size_t len) : data_(data), len_(data ? len : 0) {}

    bool ok() const { return ok_; }
    std::size_t offset() const { return off_; }
    std::size_t remaining() const { return ok_ ? len_ - off_ : 0; }
    const std::uint8_t* here() const { return data_ + off_; }

    // Marks the data as malformed for a reason the bounds cannot see.
    void fail() { ok_ = false; }

    std::uint8_t u8() {
        if (!require(1)) return 0;
        return data_[off_++];
    }

    std::uint16_t u16be() {
        if (!require(2)) return 0;
        std::uint16_t v = static_cast<std::uint16_t>((data_[off_] << 8) | data_[off_ + 1]);
        off_ += 2;
        return v;
    }

    std::uint16_t u16le() {
        if (!require(2)) return 0;
        std::uint16_t v = static_cast<std::uint16_t>(data_[off_] | (data_[off_ + 1] << 8));
        off_ += 2;
        return v;
    }

    std::uint32_t u32be() {
        if (!require(4)) return 0;
        std::uint32_t v = (std::uint32_t{data_[off_]} << 24) | (std::uint32_t{data_[off_ + 1]} << 16) |
                          (std::uint32_t{data_[off_ + 2]} << 8) | std::uint32_t{data_[off_ + 3]};
        off_ += 4;
        return v;
    }

    std::uint32_t u32le() {
        if (!require(4)) return 0;
        std::uint32_t v = std::uint32_t{data_[off_]} | (std::uint32_t{data_[off_ + 1]} << 8) |
                          (std::uint32_t{data_[off_ + 2]} << 16) | (std::uint32_t{data_[off_ + 3]} << 24);
        off_ += 4;
        return v;
    }

    void skip(std::size_t n) {
        if (require(n)) off_ += n;
    }

    // Moves to an absolute position; the end itself is a valid position.
    void seek(std::size_t pos) {
        if (!ok_ || pos > len_) {
            ok_ = false;
            return;
        }
        off_ = pos;
    }

    // The next n bytes as their own cursor, and steps over them here.
    ByteCursor sub(std::size_t n) {
        if (!require(n)) return ByteCursor(nullptr, 0).failed();
        ByteCursor inner(data_ + off_, n);
        off_ += n;
        return inner;
    }

    // Consumes the literal if the data starts with it; leaves the position alone if not.
    bool accept(std::string_view literal) {
        if (!ok_ || literal.size() > len_ - off_) return false;
        for (std::size_t i = 0; i < literal.size(); ++i) {
            if (data_[off_ + i] != static_cast<std::uint8_t>(literal[i])) return false;
        }
        off_ += literal.size();
        return true;
    }

private:
    // Written as "n > len - off" rather than "off + n > len": off never exceeds
    // len, so the subtraction cannot wrap, while the addition could for a huge n
    // taken from a corrupt length field.
    bool require(std::size_t n) {
        if (!ok_ || n > len_ - off_) {
            ok_ = false;
            return false;
        }
        return true;
    }

    ByteCursor failed() {
        ok_ = false;
        return *this;
    }

    const std::uint8_t* data_;
    std::size_t len_;
    std::size_t off_ = 0;
    bool ok_ = true;
};

}  // namespace qorvane::assets
