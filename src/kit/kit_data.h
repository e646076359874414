// A kit unit's data as the kit reads it at the unit's creation. Portable:
// no Win32 here. Byte views point into the data handed to the create
// operation and are valid only while the unit is being created.
//
// What this kit makes of the fields that the data leaves open:
//   - the head's flag bytes and words, the word after the cursor item, the
//     version-gated words and the two trailing items of every type, the
//     picture box's words after its image, and the window skin's items,
//     five words and packed structure are read past and not used;
//   - a cursor item naming the built-in cursor table (1099) leaves the
//     system's standard arrow; a font item naming built-in font 0 gives the
//     kit's default caption font;
//   - skin parameters: only the window skin's second one is used, as the
//     height of the band that moves the window (window_skin_unit.h); state
//     records: see skin_painter.h; which record serves which look: see
//     button_unit.h and picture_box_unit.h;
//   - a font record's size is in points; its four words are not used;
//   - digests are kept but not compared with the images.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace oxui {

struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool empty() const { return size == 0; }
};

// A variable-length field: absent, a reference to one of the kit's built-in
// resources, or bytes.
struct Item {
    bool present = false;
    bool builtin = false;
    uint32_t builtinId = 0;
    ByteView bytes;
};

struct StateRecord {
    bool hasImage = false;
    uint32_t image = 0;
    uint32_t mode = 0;
    int32_t source[4] = {};       // left, top, width, height (short records)
    std::vector<uint32_t> words;  // the drawing parameters that follow
};

struct Skin {
    uint32_t version = 0;
    uint32_t classCode = 0;
    std::u16string name;
    std::u16string style;
    std::vector<uint32_t> parameters;
    std::vector<StateRecord> states;
    std::vector<ByteView> images;
    std::vector<std::array<uint8_t, 16>> digests;  // not compared with the images
};

// What a skin item holds.
struct SkinItem {
    enum class Kind { kNone, kBuiltin, kBlock, kPacked } kind = Kind::kNone;
    uint32_t builtinId = 0;
    Skin skin;  // kBlock
};

struct Font {
    enum class Kind { kDefault, kBuiltin, kRecord } kind = Kind::kDefault;
    uint32_t builtinId = 0;
    std::u16string face;
    uint32_t size = 0;
    uint32_t words[4] = {};
};

struct KitHead {
    uint32_t version = 0;
    uint32_t pageId = 0;
    uint8_t flags[2] = {1, 0};
    uint32_t words[3] = {255, 0, 0};
    Item cursor;
    SkinItem skin;
};

struct ButtonData {
    KitHead head;
    std::u16string caption;
    Font font;
    uint32_t colour = 0xFE000000;  // the kit's default: no colour of its own
};

struct PictureBoxData {
    KitHead head;
    ByteView image;
};

struct WindowSkinData {
    KitHead head;
};

// Each reads a whole unit's data; false when any part cannot be read. Empty
// data gives the kit's defaults.
bool ReadButtonData(const uint8_t* data, size_t size, ButtonData* out);
bool ReadPictureBoxData(const uint8_t* data, size_t size, PictureBoxData* out);
bool ReadWindowSkinData(const uint8_t* data, size_t size, WindowSkinData* out);

// A skin block on its own (the bytes of a skin item).
bool ReadSkinBlock(const uint8_t* data, size_t size, Skin* out);

}  // namespace oxui
