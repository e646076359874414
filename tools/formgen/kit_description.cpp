/*
 * Turns the text of a kit file or a skin file into a plain record for the kit writer. ForEachLine
 * wraps a statement in a LineReader, the keyword in word 0 picks a branch, and the reader's typed
 * getters check and store the values behind it. A repeated keyword overwrites a single value,
 * while items, plain fields, parameters, states and images append in file order, which the writer
 * keeps. A failing getter sets a message with the line number and returns false; what was stored
 * before it stays in the record.
 */
#include "kit_description.h"

#include "text_lines.h"

namespace formgen {

namespace {

// Holds references to the caller's words and error string, so it must not outlive the handling of
// its statement. The words must include at least the keyword, since Key() reads w_[0] directly.
class LineReader {
public:
    LineReader(const std::vector<std::string>& words, int line, std::string* error)
        : w_(words), line_(line), error_(error) {}

    const std::string& Key() const { return w_[0]; }
    size_t Count() const { return w_.size(); }
    const std::string& Word(size_t i) const { return w_[i]; }

    bool Fail(const std::string& message) {
        *error_ = "line " + std::to_string(line_) + ": " + message;
        return false;
    }
    // Takes signed and unsigned notation alike: -1 is stored as 0xFFFFFFFF, the same word as
    // 4294967295. The range check on the 64-bit value comes before the cast, so 4294967296 is
    // refused instead of wrapping to 0.
    bool U32(size_t i, uint32_t* out) {
        int64_t v = 0;
        if (i >= w_.size()) return Fail("'" + Key() + "' lacks a value");
        if (!ParseNumber(w_[i], &v) || v < INT32_MIN || v > 0xFFFFFFFFll) return Fail("'" + w_[i] + "' is no number");
        *out = static_cast<uint32_t>(v);
        return true;
    }
    bool Text(size_t i, std::string* out) {
        // A quoted word still carries its leading mark character, which substr(1) drops to leave
        // the text.
        if (i >= w_.size() || !IsQuoted(w_[i])) return Fail("'" + Key() + "' needs a quoted text");
        *out = w_[i].substr(1);
        return true;
    }
    bool Plain(size_t i, std::string* out) {
        if (i >= w_.size()) return Fail("'" + Key() + "' lacks a value");
        *out = w_[i];
        return true;
    }
    // none | builtin N | "text" | FILE
    bool Item(size_t i, ItemValue* out, bool textAllowed, bool fileAllowed) {
        if (i >= w_.size()) return Fail("'" + Key() + "' lacks a value");
        if (w_[i] == "none") { out->kind = ItemValue::Kind::kEmpty; return true; }
        if (w_[i] == "builtin") { out->kind = ItemValue::Kind::kBuiltin; return U32(i + 1, &out->builtin); }
        if (IsQuoted(w_[i])) {
            if (!textAllowed) return Fail("'" + Key() + "' takes no text");
            out->kind = ItemValue::Kind::kText;
            return Text(i, &out->text);
        }
        if (!fileAllowed) return Fail("'" + Key() + "' takes no file");
        out->kind = ItemValue::Kind::kFile;
        out->file = w_[i];
        return true;
    }

private:
    const std::vector<std::string>& w_;
    int line_;
    std::string* error_;
};

template <class Handle>
bool ForEachLine(const std::string& text, std::string* error, Handle handle) {
    return ForEachStatement(text, error, [&](const std::vector<std::string>& words, int number) {
        LineReader r(words, number, error);
        return handle(r);
    });
}

}  // namespace

bool ParseKitDescription(const std::string& text, KitDescription* out, std::string* error) {
    return ForEachLine(text, error, [&](LineReader& r) {
        const std::string& key = r.Key();
        if (key == "type") return r.Plain(1, &out->type);
        if (key == "version") return r.U32(1, &out->version);
        if (key == "head") {
            // head[i] comes from word i + 1, because word 0 is the keyword; fewer than six numbers
            // is an error.
            for (size_t i = 0; i < 6; ++i)
                if (!r.U32(i + 1, &out->head[i])) return false;
            return true;
        }
        if (key == "cursor") return r.Item(1, &out->cursor, false, false);
        // The writer tests skinBuiltin before skinFile, so a built-in skin wins if a kit file
        // states both kinds.
        if (key == "skin") {
            if (r.Count() > 1 && r.Word(1) == "builtin") {
                out->skinBuiltin = true;
                return r.U32(2, &out->skinBuiltinId);
            }
            return r.Plain(1, &out->skinFile);
        }
        if (key == "caption") return r.Item(1, &out->caption, true, false);
        if (key == "font") {
            out->hasFont = true;
            if (r.Count() > 1 && r.Word(1) == "builtin") {
                out->font.builtin = true;
                return r.U32(2, &out->font.builtinId);
            }
            if (!r.Text(1, &out->font.face) || !r.U32(2, &out->font.size)) return false;
            for (size_t i = 0; i < 4; ++i)
                if (!r.U32(3 + i, &out->font.words[i])) return false;
            return true;
        }
        if (key == "colour") {
            out->hasColour = true;
            return r.U32(1, &out->colour);
        }
        if (key == "image") return r.Item(1, &out->image, false, true);
        // Both keywords share one list because the writer emits the entries in the order they were
        // stated; the keyword just decides whether a quoted text is accepted.
        if (key == "item" || key == "text") {
            out->items.emplace_back();
            return r.Item(1, &out->items.back(), key == "text", false);
        }
        // Both keywords feed the same list so that their interleaving survives: "words 1 2"
        // followed by "byte 3" gives two 32-bit fields and then one byte.
        if (key == "words" || key == "byte") {
            for (size_t i = 1; i < r.Count(); ++i) {
                PlainField f;
                f.isByte = key == "byte";
                if (!r.U32(i, &f.value)) return false;
                out->plain.push_back(f);
            }
            return true;
        }
        if (key == "packed") return r.U32(1, &out->packedBytes);
        return r.Fail("unknown statement '" + key + "'");
    });
}

bool ParseSkinDescription(const std::string& text, SkinDescription* out, std::string* error) {
    return ForEachLine(text, error, [&](LineReader& r) {
        const std::string& key = r.Key();
        if (key == "version") return r.U32(1, &out->version);
        if (key == "class") return r.U32(1, &out->classCode);
        // The byte count after the text is optional; without it nameBytes stays 0 and the writer
        // uses the exact length.
        if (key == "name") return r.Text(1, &out->name) && (r.Count() < 3 || r.U32(2, &out->nameBytes));
        if (key == "style") return r.Text(1, &out->style) && (r.Count() < 3 || r.U32(2, &out->styleBytes));
        if (key == "parameters") {
            for (size_t i = 1; i < r.Count(); ++i) {
                uint32_t v = 0;
                if (!r.U32(i, &v)) return false;
                out->parameters.push_back(v);
            }
            return true;
        }
        // The version must be stated before the states, because the version read so far decides
        // whether word 2 is a mode or the first data word. With version 20, "state 3 1 7" gives
        // image 3, mode 1 and words {7}; with version 16 it gives image 3 and words {1, 7}. After
        // "none" the mode is read whatever the version.
        if (key == "state") {
            SkinState s;
            size_t next = 2;
            if (r.Count() > 1 && r.Word(1) == "none") {
                if (!r.U32(2, &s.mode)) return false;
                next = 3;
            } else {
                uint32_t image = 0;
                if (!r.U32(1, &image)) return false;
                s.hasImage = true;
                s.image = image;
                // Long records (version 18 on) carry a mode beside the image.
                if (out->version >= 18) {
                    if (!r.U32(2, &s.mode)) return false;
                    next = 3;
                }
            }
            for (size_t i = next; i < r.Count(); ++i) {
                uint32_t v = 0;
                if (!r.U32(i, &v)) return false;
                s.words.push_back(v);
            }
            out->states.push_back(s);
            return true;
        }
        if (key == "image") {
            std::string file;
            if (!r.Plain(1, &file)) return false;
            out->images.push_back(file);
            return true;
        }
        return r.Fail("unknown statement '" + key + "'");
    });
}

}  // namespace formgen
