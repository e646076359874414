/*
 * Fills a Description from the text of a layout description. ParseDescription keeps one Parser for
 * the whole text, and Line picks the target of a statement by its keyword. The current window and
 * unit are not stored separately: statements apply to the last window in the description and the
 * last unit in that window, so the order of lines carries the structure. A failed statement
 * returns false with its line number in the message, and what was already stored stays.
 */
#include "layout_description.h"

#include "text_lines.h"

namespace formgen {

namespace {

struct TypeName {
    const char* name;
    uint32_t id;
};
// Names are matched exactly, case included; a type that is not listed can still be given as a
// number.
const TypeName kTypes[] = {
    {"window", 0x00010001}, {"WindowEx", 0x00020001}, {"PictureBoxEx", 0x00020005}, {"ButtonEx", 0x00020007},
};

class Parser {
public:
    Parser(Description* out, std::string* error) : out_(out), error_(error) {}

    bool Line(int number, const std::vector<std::string>& w) {
        line_ = number;
        const std::string& key = w[0];
        if (key == "code") {
            // The position in this list fixes a handler's offset in the code base, kHandlerStride
            // bytes an entry, so the third name lies at 16. Further lines append, and they may
            // stand before the first window.
            for (size_t i = 1; i < w.size(); ++i) out_->handlers.push_back(w[i]);
            return true;
        }
        if (key == "window") {
            out_->windows.emplace_back();
            return Word(w, 1, &out_->windows.back().id);
        }
        // Keeps back() off an empty list. The window's own keywords are tested before the unit
        // check, so they still reach the window after its units have begun.
        if (out_->windows.empty()) return Fail("'" + key + "' before any window");
        Window& window = out_->windows.back();
        if (key == "slot") return Word(w, 1, &window.slot);
        if (key == "word1") return Word(w, 1, &window.word1);
        if (key == "word2") return Word(w, 1, &window.word2);
        if (key == "text1") return Text(w, 1, &window.text1);
        if (key == "text2") return Text(w, 1, &window.text2);
        if (key == "unit") {
            window.units.emplace_back();
            window.units.back().line = number;
            return Word(w, 1, &window.units.back().id);
        }
        if (window.units.empty()) return Fail("'" + key + "' before any unit");
        Unit& unit = window.units.back();
        if (key == "type") return Type(w, &unit.type);
        if (key == "name") return Text(w, 1, &unit.name);
        if (key == "remark") return Text(w, 1, &unit.remark);
        if (key == "tag") return Text(w, 1, &unit.tag);
        if (key == "shared") return Word(w, 1, &unit.shared);
        if (key == "parent") return Word(w, 1, &unit.parent);
        if (key == "pointer") return Word(w, 1, &unit.pointerCode);
        if (key == "data") return Plain(w, 1, &unit.dataFile);
        if (key == "kit") return Plain(w, 1, &unit.kitFile);
        if (key == "rect") {
            return Signed(w, 1, &unit.left) && Signed(w, 2, &unit.top) && Signed(w, 3, &unit.width) &&
                   Signed(w, 4, &unit.height);
        }
        if (key == "children") {
            // Repeated lines append here, whereas a repeated flags line starts over.
            for (size_t i = 1; i < w.size(); ++i) {
                uint32_t id = 0;
                if (!Word(w, i, &id)) return false;
                unit.children.push_back(id);
            }
            return true;
        }
        if (key == "flags") return Flags(w, &unit.flags);
        if (key == "event") {
            // Built aside and added once both values are read, so a bad line leaves no half-filled
            // binding. The word "none" means no handler and is stored as an empty name.
            Binding binding;
            if (!Word(w, 1, &binding.eventIndex) || !Plain(w, 2, &binding.handler)) return false;
            if (binding.handler == "none") binding.handler.clear();
            unit.bindings.push_back(binding);
            return true;
        }
        if (key == "item") {
            if (!Text(w, 1, &unit.itemText) || !Plain(w, 2, &unit.itemHandler)) return false;
            if (unit.itemHandler == "none") unit.itemHandler.clear();
            return true;
        }
        return Fail("unknown statement '" + key + "'");
    }

private:
    bool Fail(const std::string& message) {
        *error_ = "line " + std::to_string(line_) + ": " + message;
        return false;
    }
    bool Has(const std::vector<std::string>& w, size_t i) {
        return i < w.size() || Fail("'" + w[0] + "' lacks a value");
    }
    // Refuses negative values, unlike Signed. The check is made on the 64-bit value, so 4294967296
    // fails instead of being cut to 0.
    bool Word(const std::vector<std::string>& w, size_t i, uint32_t* out) {
        int64_t v = 0;
        if (!Has(w, i)) return false;
        if (!ParseNumber(w[i], &v) || v < 0 || v > 0xFFFFFFFFll) return Fail("'" + w[i] + "' is no 32-bit number");
        *out = static_cast<uint32_t>(v);
        return true;
    }
    bool Signed(const std::vector<std::string>& w, size_t i, int32_t* out) {
        int64_t v = 0;
        if (!Has(w, i)) return false;
        if (!ParseNumber(w[i], &v) || v < INT32_MIN || v > INT32_MAX) return Fail("'" + w[i] + "' is no signed 32-bit number");
        *out = static_cast<int32_t>(v);
        return true;
    }
    bool Text(const std::vector<std::string>& w, size_t i, std::string* out) {
        if (!Has(w, i)) return false;
        // The leading quote is what marks a word as text; it is dropped once it has been checked.
        if (w[i].empty() || w[i][0] != '"') return Fail("'" + w[i] + "' is no quoted text");
        *out = w[i].substr(1);
        return true;
    }
    bool Plain(const std::vector<std::string>& w, size_t i, std::string* out) {
        if (!Has(w, i)) return false;
        *out = w[i];
        return true;
    }
    // Tries the names first and falls back to a number, so "ButtonEx" and "131079" give the same
    // id.
    bool Type(const std::vector<std::string>& w, uint32_t* out) {
        if (!Has(w, 1)) return false;
        for (const TypeName& t : kTypes)
            if (w[1] == t.name) { *out = t.id; return true; }
        return Word(w, 1, out);
    }
    // Clears the value first, so a second line replaces the first and one without words gives 0.
    // For example, "flags visible tabstop" gives 1 | 4 = 5.
    bool Flags(const std::vector<std::string>& w, uint32_t* out) {
        *out = 0;
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "visible") *out |= 1;
            else if (w[i] == "disabled") *out |= 2;
            else if (w[i] == "tabstop") *out |= 4;
            else return Fail("unknown flag '" + w[i] + "'");
        }
        return true;
    }

    Description* out_;
    std::string* error_;
    int line_ = 0;
};

}  // namespace

// Adds to whatever the description already holds, so pass an empty one to get the content of this
// text alone.
bool ParseDescription(const std::string& text, Description* out, std::string* error) {
    Parser parser(out, error);
    return ForEachStatement(text, error, [&](const std::vector<std::string>& words, int number) {
        return parser.Line(number, words);
    });
}

}  // namespace formgen
