// The readable description of one kit unit's data and of the skins it
// names. A kit file names its unit type and gives its fields by keyword;
// the writer puts them in the format's order, with the version-gated fields
// the unit's version calls for.
//
// Kit file:                          Skin file:
//   type ButtonEx|PictureBoxEx|WindowEx    version N   class N
//   version N                              name "..." [STATED_BYTES]
//   head PAGE FLAG FLAG WORD WORD WORD     style "..." [STATED_BYTES]
//   cursor none|builtin N                  parameters N...
//   skin FILE|builtin N                    state IMAGE|none [MODE] WORD...
//   ButtonEx:     caption "..."|none       image FILE
//                 font "FACE" SIZE W W W W | font builtin N
//                 colour N
//   PictureBoxEx: image FILE, then words N... and byte N in their order
//   WindowEx:     item none|builtin N, text none|"...", words N..., packed BYTES
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace formgen {

// A variable-length field: nothing, a reference to a built-in resource of
// the kit, a text, or bytes from a file.
struct ItemValue {
    enum class Kind { kEmpty, kBuiltin, kText, kFile, kZeros } kind = Kind::kEmpty;
    uint32_t builtin = 0;
    std::string text;   // UTF-8; kText
    std::string file;   // kFile, relative to the describing file's folder
    uint32_t zeros = 0; // kZeros: a packed structure of this many bytes
};

struct SkinState {
    bool hasImage = false;
    int64_t image = -1;
    uint32_t mode = 0;
    std::vector<uint32_t> words;
};

struct SkinDescription {
    uint32_t version = 0;
    uint32_t classCode = 0;
    std::string name, style;             // UTF-8
    uint32_t nameBytes = 0, styleBytes = 0;  // stated lengths; 0: exactly the text
    std::vector<uint32_t> parameters;
    std::vector<SkinState> states;
    std::vector<std::string> images;     // relative to the skin file's folder
};

// A field after the skin item that is a plain word or byte, in order.
struct PlainField {
    bool isByte = false;
    uint32_t value = 0;
};

struct FontDescription {
    bool builtin = false;
    uint32_t builtinId = 0;
    std::string face;  // UTF-8
    uint32_t size = 0;
    uint32_t words[4] = {};
};

struct KitDescription {
    std::string type;
    uint32_t version = 0;
    uint32_t head[6] = {};  // page id, two flag bytes, three words
    ItemValue cursor;
    bool skinBuiltin = false;
    uint32_t skinBuiltinId = 0;
    std::string skinFile;
    // ButtonEx
    ItemValue caption;
    FontDescription font;
    bool hasFont = false;
    uint32_t colour = 0;
    bool hasColour = false;
    // PictureBoxEx
    ItemValue image;
    // WindowEx
    std::vector<ItemValue> items;
    // PictureBoxEx and WindowEx: plain fields in their order
    std::vector<PlainField> plain;
    uint32_t packedBytes = 0;
};

bool ParseKitDescription(const std::string& text, KitDescription* out, std::string* error);
bool ParseSkinDescription(const std::string& text, SkinDescription* out, std::string* error);

}  // namespace formgen
