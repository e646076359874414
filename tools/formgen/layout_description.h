// The readable description of a program's windows, as the layout generator
// reads it. One statement a line; '#' starts a comment.
//
//   code NAME...            the program's event handlers, in code-base order
//   window ID               starts a window; then, for it:
//     slot N  word1 N  word2 N  text1 "..."  text2 "..."
//   unit ID                 starts a record of the current window; then:
//     type window|WindowEx|PictureBoxEx|ButtonEx|N
//     name "..."  remark "..."  tag "..."   (UTF-8; stored as GBK)
//     rect LEFT TOP WIDTH HEIGHT
//     parent ID  children ID...  shared ID  pointer CODE
//     flags visible|disabled|tabstop...
//     event INDEX HANDLER|none
//     data FILE             the unit's own data, a file in the data folder
//     kit FILE              the unit's kit data, described by FILE (see
//                           kit_description.h) in the data folder
//     item "..." HANDLER|none   (records of sub-kind 2: text and handler)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace formgen {

struct Binding {
    uint32_t eventIndex = 0;
    std::string handler;  // empty: none
};

struct Unit {
    uint32_t id = 0;
    uint32_t type = 0;
    uint32_t shared = 0;
    std::string name, remark, tag;  // UTF-8
    int32_t left = 0, top = 0, width = 0, height = 0;
    uint32_t parent = 0;
    std::vector<uint32_t> children;
    uint32_t pointerCode = 0;
    uint32_t flags = 0;
    std::vector<Binding> bindings;
    std::string dataFile;
    std::string kitFile;
    std::string itemText;
    std::string itemHandler;
    int line = 0;
};

struct Window {
    uint32_t id = 0;
    uint32_t slot = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    std::string text1, text2;
    std::vector<Unit> units;
};

struct Description {
    std::vector<std::string> handlers;
    std::vector<Window> windows;
};

// Parses `text`; on failure returns false with a message naming the line.
bool ParseDescription(const std::string& text, Description* out, std::string* error);

}  // namespace formgen
