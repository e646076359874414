#include "kit_data.h"

#include <cstring>

#include "platform/byte_reader.h"

namespace oxui {

// Layout of a unit's data, little-endian:
//
//   head: version, page id, two flag bytes, three words (22 bytes, so the
//         cursor item starts unaligned), cursor item, a word, skin item
//   item: stored count (ignored), length N, N bytes; N = 0 is no value.
//         N = 8 with 2019 as the second word names a built-in resource.
//   ButtonEx:     caption item (UTF-16LE), font item, colour; from version
//                 7 a word; from 10 two items
//   PictureBoxEx: image item, two words, a byte, two words; from 11 a word;
//                 from 10 two items
//   WindowEx:     item, text item, item, five words, packed-structure item;
//                 from 7 a word; from 10 two items
//   skin block:   FF D8 FF E1 00 "Ox_ui++", version, length, class, image
//                 count and offset, state count and offset, parameter count
//                 and offset, the byte lengths of the skin's and the style's
//                 names; the names (UTF-16LE, padded); the parameters; the
//                 state records (36 bytes before version 18, 60 at 18, 80
//                 at 19, 88 after); the image area: from version 16 an MD5
//                 digest per image (a word before), then sizes, offsets from
//                 the block's start, and the files.

using qrt::ByteReader;

namespace {

constexpr uint32_t kBuiltinMark = 2019;
constexpr uint8_t kSkinMagic[12] = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 'O', 'x', '_', 'u', 'i', '+', '+'};
constexpr uint32_t kPackedMarks[2] = {100000000, 999999999};

uint32_t WordAt(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

Item ReadItem(ByteReader& in) {
    Item item;
    in.u32();  // the designer's count: no meaning to a reader
    const uint32_t length = in.u32();
    const uint8_t* bytes = in.bytes(length);
    if (!bytes || length == 0) return item;
    item.present = true;
    item.bytes = {bytes, length};
    if (length == 8 && WordAt(bytes + 4) == kBuiltinMark) {
        item.builtin = true;
        item.builtinId = WordAt(bytes);
    }
    return item;
}

// UTF-16LE up to its terminating zero or the end of the bytes.
std::u16string Utf16(const uint8_t* p, size_t bytes) {
    std::u16string s;
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        const char16_t c = static_cast<char16_t>(p[i] | p[i + 1] << 8);
        if (c == 0) break;
        s += c;
    }
    return s;
}

uint32_t StateRecordSize(uint32_t version) {
    if (version < 18) return 36;
    if (version == 18) return 60;
    if (version == 19) return 80;
    return 88;
}

bool ReadStates(const uint8_t* block, size_t size, uint32_t version, uint32_t count, uint32_t offset,
                std::vector<StateRecord>* out) {
    const uint32_t recordSize = StateRecordSize(version);
    if (offset > size || count > (size - offset) / recordSize) return false;
    ByteReader in(block + offset, static_cast<size_t>(count) * recordSize);
    for (uint32_t i = 0; i < count; ++i) {
        StateRecord r;
        if (recordSize == 36) {
            // An older record: a negative image index means no image, its
            // magnitude the drawing mode.
            const int32_t index = in.i32();
            if (index >= 0) {
                r.hasImage = true;
                r.image = static_cast<uint32_t>(index);
            } else {
                r.mode = static_cast<uint32_t>(-static_cast<int64_t>(index));
            }
            for (int32_t& s : r.source) s = in.i32();
            for (int w = 0; w < 4; ++w) r.words.push_back(in.u32());
        } else {
            const int64_t index = static_cast<int64_t>(in.u64());
            r.hasImage = index >= 0;
            r.image = r.hasImage ? static_cast<uint32_t>(index) : 0;
            r.mode = in.u32();
            for (uint32_t w = 0; w < (recordSize - 12) / 4; ++w) r.words.push_back(in.u32());
        }
        out->push_back(std::move(r));
    }
    return in.ok();
}

bool ReadImages(const uint8_t* block, size_t size, uint32_t version, uint32_t count, uint32_t offset,
                Skin* out) {
    if (count == 0) return true;
    const size_t digestSize = version >= 16 ? 16 : 4;
    if (offset > size) return false;
    ByteReader in(block + offset, size - offset);
    if (count > in.remaining() / (digestSize + 8)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::array<uint8_t, 16> digest{};
        if (const uint8_t* d = in.bytes(digestSize)) std::memcpy(digest.data(), d, digestSize);
        out->digests.push_back(digest);
    }
    std::vector<uint32_t> sizes(count), offsets(count);
    for (uint32_t& s : sizes) s = in.u32();
    for (uint32_t& o : offsets) o = in.u32();
    if (!in.ok()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (offsets[i] > size || sizes[i] > size - offsets[i]) return false;
        out->images.push_back({block + offsets[i], sizes[i]});
    }
    return true;
}

bool ReadSkinItem(const Item& item, SkinItem* out) {
    if (!item.present) return true;
    if (item.builtin) {
        out->kind = SkinItem::Kind::kBuiltin;
        out->builtinId = item.builtinId;
        return true;
    }
    const ByteView b = item.bytes;
    if (b.size >= sizeof kSkinMagic && std::memcmp(b.data, kSkinMagic, sizeof kSkinMagic) == 0) {
        out->kind = SkinItem::Kind::kBlock;
        return ReadSkinBlock(b.data, b.size, &out->skin);
    }
    if (b.size >= 4 && (WordAt(b.data) == kPackedMarks[0] || WordAt(b.data) == kPackedMarks[1])) {
        out->kind = SkinItem::Kind::kPacked;
        return true;
    }
    return false;  // no skin this kit knows
}

bool ReadHead(ByteReader& in, KitHead* head) {
    head->version = in.u32();
    head->pageId = in.u32();
    head->flags[0] = in.u8();
    head->flags[1] = in.u8();
    for (uint32_t& w : head->words) w = in.u32();
    head->cursor = ReadItem(in);
    in.u32();
    const Item skin = ReadItem(in);
    return in.ok() && ReadSkinItem(skin, &head->skin);
}

void SkipTrailing(ByteReader& in, uint32_t version) {
    if (version >= 10) {
        ReadItem(in);
        ReadItem(in);
    }
}

bool ReadFont(const Item& item, Font* font) {
    if (!item.present) return true;
    if (item.builtin) {
        font->kind = Font::Kind::kBuiltin;
        font->builtinId = item.builtinId;
        return true;
    }
    ByteReader in(item.bytes.data, item.bytes.size);
    const uint8_t* face = in.bytes(64);
    font->size = in.u32();
    for (uint32_t& w : font->words) w = in.u32();
    if (!in.ok()) return false;
    font->kind = Font::Kind::kRecord;
    font->face = Utf16(face, 64);
    return true;
}

}  // namespace

bool ReadSkinBlock(const uint8_t* data, size_t size, Skin* out) {
    ByteReader in(data, size);
    const uint8_t* magic = in.bytes(sizeof kSkinMagic);
    if (!magic || std::memcmp(magic, kSkinMagic, sizeof kSkinMagic) != 0) return false;
    Skin skin;
    skin.version = in.u32();
    if (skin.version < 4) skin.version = 4;
    const uint32_t length = in.u32();
    skin.classCode = in.u32();
    const uint32_t imageCount = in.u32();
    const uint32_t imageOffset = in.u32();
    const uint32_t stateCount = in.u32();
    const uint32_t stateOffset = in.u32();
    const uint32_t parameterCount = in.u32();
    const uint32_t parameterOffset = in.u32();
    const uint32_t nameBytes = in.u32();
    const uint32_t styleBytes = in.u32();
    if (!in.ok() || length != size) return false;
    const uint8_t* name = in.bytes(nameBytes);
    const uint8_t* style = in.bytes(styleBytes);
    if (!in.ok()) return false;
    skin.name = Utf16(name, nameBytes);
    skin.style = Utf16(style, styleBytes);

    if (parameterOffset > size || parameterCount > (size - parameterOffset) / 4) return false;
    ByteReader parameters(data + parameterOffset, static_cast<size_t>(parameterCount) * 4);
    for (uint32_t i = 0; i < parameterCount; ++i) skin.parameters.push_back(parameters.u32());

    if (!ReadStates(data, size, skin.version, stateCount, stateOffset, &skin.states)) return false;
    if (!ReadImages(data, size, skin.version, imageCount, imageOffset, &skin)) return false;
    *out = std::move(skin);
    return true;
}

bool ReadButtonData(const uint8_t* data, size_t size, ButtonData* out) {
    ButtonData d;
    if (size == 0) {
        *out = d;
        return true;
    }
    ByteReader in(data, size);
    if (!ReadHead(in, &d.head)) return false;
    const Item caption = ReadItem(in);
    const Item font = ReadItem(in);
    d.colour = in.u32();
    if (d.head.version >= 7) in.u32();
    SkipTrailing(in, d.head.version);
    if (!in.ok() || !ReadFont(font, &d.font)) return false;
    if (caption.present && !caption.builtin) d.caption = Utf16(caption.bytes.data, caption.bytes.size);
    *out = std::move(d);
    return true;
}

bool ReadPictureBoxData(const uint8_t* data, size_t size, PictureBoxData* out) {
    PictureBoxData d;
    if (size == 0) {
        *out = d;
        return true;
    }
    ByteReader in(data, size);
    if (!ReadHead(in, &d.head)) return false;
    const Item image = ReadItem(in);
    in.skip(4 + 4 + 1 + 4 + 4);
    if (d.head.version >= 11) in.u32();
    SkipTrailing(in, d.head.version);
    if (!in.ok()) return false;
    if (image.present && !image.builtin) d.image = image.bytes;
    *out = std::move(d);
    return true;
}

bool ReadWindowSkinData(const uint8_t* data, size_t size, WindowSkinData* out) {
    WindowSkinData d;
    if (size == 0) {
        *out = d;
        return true;
    }
    ByteReader in(data, size);
    if (!ReadHead(in, &d.head)) return false;
    ReadItem(in);
    ReadItem(in);
    ReadItem(in);
    in.skip(5 * 4);
    const Item packed = ReadItem(in);
    if (d.head.version >= 7) in.u32();
    SkipTrailing(in, d.head.version);
    if (!in.ok()) return false;
    if (packed.present && (packed.bytes.size < 4 || (WordAt(packed.bytes.data) != kPackedMarks[0] &&
                                                     WordAt(packed.bytes.data) != kPackedMarks[1])))
        return false;
    *out = std::move(d);
    return true;
}

}  // namespace oxui
