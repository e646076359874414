/*
 * Builds the binary data of one unit from its kit file. KitWriter::Build makes a UnitDataBuild for
 * the call, and Unit parses the file, writes the common head, the cursor and the skin, then the
 * fields of the unit's type. The unit's variable-length fields pass through Item, which draws a
 * number from the KitWriter's counter, so the order of writing decides the numbers. Skin assembles
 * its block from separate buffers, because the header in front needs offsets and lengths of the
 * parts behind it. The output vector is assigned after the last check, so a failure leaves it as
 * it was.
 */
#include "kit_writer.h"

#include "byte_writer.h"

namespace formgen {

namespace {

// A bare file name gives ".", so its neighbours are found from the working directory. For "/a.kit"
// the result is empty, and Resolve then puts the slash back.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string Resolve(const std::string& folder, const std::string& file) { return folder + "/" + file; }

// Writes the low byte first whatever the host's byte order, and adds no terminator; callers append
// their own zeros.
void PutUtf16(ByteWriter* w, const std::u16string& s) {
    for (char16_t c : s) {
        w->u8(static_cast<uint8_t>(c & 0xFF));
        w->u8(static_cast<uint8_t>(c >> 8));
    }
}

// Bytes of a state record by the skin's version.
uint32_t StateRecordSize(uint32_t version) {
    // The short record is one image word and eight more: 4 + 32 = 36. The longest is an eight-byte
    // image number, a mode and nineteen words: 8 + 4 + 76 = 88. Skin's state loop must stay in
    // step with these sizes.
    if (version < 18) return 36;
    if (version == 18) return 60;
    if (version == 19) return 80;
    return 88;
}

class UnitDataBuild {
public:
    UnitDataBuild(const KitServices& s, std::function<int32_t()> nextCount, std::string* error)
        : s_(s), nextCount_(std::move(nextCount)), error_(error) {}

    bool Fail(const std::string& message) {
        *error_ = message;
        return false;
    }

    bool Read(const std::string& path, std::string* bytes) {
        return s_.readFile(path, bytes) || Fail("cannot read " + path);
    }

    bool Utf16(const std::string& utf8, std::u16string* out) {
        return s_.toUtf16(utf8, out) || Fail("text '" + utf8 + "' is no UTF-8");
    }

    // count, length, bytes; an empty item is eight zero bytes.
    void Item(ByteWriter* w, const std::vector<uint8_t>& value) {
        // A count is drawn only for a value with bytes, so empty items leave no gap in the
        // numbering. A file of no bytes also ends up here.
        if (value.empty()) {
            w->zeros(8);
            return;
        }
        w->i32(nextCount_());
        w->u32(static_cast<uint32_t>(value.size()));
        w->raw(value);
    }

    // The reference is itself a value of eight bytes, the id and then the mark, so it takes 16
    // bytes with its count and length.
    void BuiltinItem(ByteWriter* w, uint32_t id) {
        ByteWriter ref;
        ref.u32(id);
        ref.u32(kBuiltinMark);
        Item(w, ref.bytes);
    }

    bool ValueItem(ByteWriter* w, const ItemValue& v, const std::string& folder) {
        switch (v.kind) {
        case ItemValue::Kind::kEmpty:
            Item(w, {});
            return true;
        case ItemValue::Kind::kBuiltin:
            BuiltinItem(w, v.builtin);
            return true;
        case ItemValue::Kind::kText: {
            // UTF-16LE with its terminating zero; an empty text is still one.
            std::u16string text;
            if (!Utf16(v.text, &text)) return false;
            ByteWriter t;
            PutUtf16(&t, text);
            t.u8(0);
            t.u8(0);
            Item(w, t.bytes);
            return true;
        }
        case ItemValue::Kind::kFile: {
            std::string bytes;
            if (!Read(Resolve(folder, v.file), &bytes)) return false;
            Item(w, std::vector<uint8_t>(bytes.begin(), bytes.end()));
            return true;
        }
        case ItemValue::Kind::kZeros:
            break;
        }
        return Fail("unknown item");
    }

    // Writes the text, its terminator and padding up to the stated length, and reports that length
    // for the skin header. For "ab" the exact length is (2 + 1) * 2 = 6 bytes; a stated 10 gives 4
    // bytes of text and 10 - 6 + 2 = 6 zeros.
    bool PaddedName(ByteWriter* w, const std::string& utf8, uint32_t stated, uint32_t* written) {
        std::u16string text;
        if (!Utf16(utf8, &text)) return false;
        const uint32_t exact = static_cast<uint32_t>(text.size() + 1) * 2;
        const uint32_t length = stated ? stated : exact;
        // Must come before the subtraction below, which is unsigned and would wrap to a huge run
        // of zeros.
        if (length < exact) return Fail("stated length of '" + utf8 + "' is too short");
        PutUtf16(w, text);
        w->zeros(length - exact + 2);
        *written = length;
        return true;
    }

    // The skin block: header, the two names, the parameters, the state
    // records and the image area.
    bool Skin(const std::string& path, std::vector<uint8_t>* out) {
        std::string text;
        SkinDescription d;
        if (!Read(path, &text)) return false;
        if (!ParseSkinDescription(text, &d, error_)) return Fail(path + ": " + *error_);
        const uint32_t recordSize = StateRecordSize(d.version);
        // Leaves two layouts for the state loop: 36 bytes for versions under 18 and 88 for
        // versions from 20 on.
        if (recordSize != 36 && recordSize != 88) return Fail(path + ": records of versions 18 and 19 are not written");
        if (!d.images.empty() && d.version < 16) return Fail(path + ": images need version 16 or later");

        ByteWriter names;
        uint32_t nameBytes = 0, styleBytes = 0;
        if (!PaddedName(&names, d.name, d.nameBytes, &nameBytes) ||
            !PaddedName(&names, d.style, d.styleBytes, &styleBytes))
            return false;

        ByteWriter states;
        for (const SkinState& s : d.states) {
            if (recordSize == 36) {
                if (s.words.size() != 8) return Fail(path + ": a short state record takes eight words after its image");
                // One signed word holds either the image number or the negated mode, so mode 2
                // without an image is stored as -2.
                states.i32(s.hasImage ? static_cast<int32_t>(s.image) : -static_cast<int32_t>(s.mode));
            } else {
                if (s.words.size() != 19) return Fail(path + ": a long state record takes nineteen words");
                states.i64(s.hasImage ? s.image : -1);
                states.u32(s.mode);
            }
            for (uint32_t word : s.words) states.u32(word);
        }

        std::vector<std::string> files;
        for (const std::string& image : d.images) {
            std::string bytes;
            if (!Read(Resolve(FolderOf(path), image), &bytes)) return false;
            files.push_back(bytes);
        }

        // The fixed header takes 56 bytes: 12 of magic and eleven 32-bit words. Offsets count from
        // the start of the block, and the parts must be appended below in this same order: names,
        // parameters, states, image area.
        const uint32_t paramOffset = 56 + static_cast<uint32_t>(names.size());
        const uint32_t stateOffset = paramOffset + static_cast<uint32_t>(d.parameters.size() * 4);
        const uint32_t imageOffset = stateOffset + static_cast<uint32_t>(states.size());
        ByteWriter area;
        // The tables ahead of the files take 24 bytes an image: 16 of digest, 4 of size and 4 of
        // offset. With imageOffset 1000 and files of 100 and 50 bytes, the files start at 1048 and
        // 1148.
        uint32_t fileOffset = imageOffset + static_cast<uint32_t>(files.size() * 24);
        for (const std::string& file : files) {
            uint8_t digest[16];
            if (!s_.md5(file, digest)) return Fail("cannot take the digest of an image of " + path);
            area.raw(digest, 16);
        }
        for (const std::string& file : files) area.u32(static_cast<uint32_t>(file.size()));
        for (const std::string& file : files) {
            area.u32(fileOffset);
            fileOffset += static_cast<uint32_t>(file.size());
        }
        for (const std::string& file : files) area.raw(file);

        ByteWriter b;
        b.raw(kSkinMagic, sizeof kSkinMagic);
        b.u32(d.version);
        b.u32(0);  // the block's length, once known
        b.u32(d.classCode);
        b.u32(static_cast<uint32_t>(files.size()));
        b.u32(imageOffset);
        b.u32(static_cast<uint32_t>(d.states.size()));
        b.u32(stateOffset);
        b.u32(static_cast<uint32_t>(d.parameters.size()));
        b.u32(paramOffset);
        b.u32(nameBytes);
        b.u32(styleBytes);
        b.append(names);
        for (uint32_t p : d.parameters) b.u32(p);
        b.append(states);
        b.append(area);
        // Replaces the zero written above. The length word follows 12 bytes of magic and the
        // 4-byte version, hence offset 16, and it counts the whole block with its header.
        b.putU32(16, static_cast<uint32_t>(b.size()));
        *out = std::move(b.bytes);
        return true;
    }

    bool Font(ByteWriter* w, const FontDescription& f) {
        if (f.builtin) {
            BuiltinItem(w, f.builtinId);
            return true;
        }
        std::u16string face;
        if (!Utf16(f.face, &face)) return false;
        // The face field is 32 UTF-16 units, so 31 leaves room for a closing zero and keeps the
        // padding size below from wrapping. With five words after it the record is 64 + 20 = 84
        // bytes.
        if (face.size() >= 32) return Fail("font face '" + f.face + "' is longer than 31 characters");
        ByteWriter record;
        PutUtf16(&record, face);
        record.zeros(64 - face.size() * 2);
        record.u32(f.size);
        for (uint32_t word : f.words) record.u32(word);
        Item(w, record.bytes);
        return true;
    }

    void Plain(ByteWriter* w, const std::vector<PlainField>& fields) {
        for (const PlainField& f : fields) {
            if (f.isByte)
                w->u8(static_cast<uint8_t>(f.value));
            else
                w->u32(f.value);
        }
    }

    // The fields that later versions added at the end of every type.
    void Trailing(ByteWriter* w, uint32_t version) {
        if (version >= 10) {
            Item(w, {});
            Item(w, {});
        }
    }

    bool Unit(const std::string& kitPath, std::vector<uint8_t>* out) {
        std::string text;
        KitDescription d;
        if (!Read(kitPath, &text)) return false;
        // The parser's message already names the line; the path goes in front of it.
        if (!ParseKitDescription(text, &d, error_)) return Fail(kitPath + ": " + *error_);
        const std::string folder = FolderOf(kitPath);

        ByteWriter w;
        w.u32(d.version);
        w.u32(d.head[0]);
        w.u8(static_cast<uint8_t>(d.head[1]));
        w.u8(static_cast<uint8_t>(d.head[2]));
        w.u32(d.head[3]);
        w.u32(d.head[4]);
        w.u32(d.head[5]);
        if (!ValueItem(&w, d.cursor, folder)) return false;
        w.u32(0);
        if (d.skinBuiltin) {
            BuiltinItem(&w, d.skinBuiltinId);
        } else {
            std::vector<uint8_t> skin;
            // Skin sets its own error, so a message is added here just for a kit file that names
            // no skin.
            if (d.skinFile.empty() || !Skin(Resolve(folder, d.skinFile), &skin)) return d.skinFile.empty() ? Fail(kitPath + ": no skin") : false;
            Item(&w, skin);
        }

        if (d.type == "ButtonEx") {
            if (!d.hasFont || !d.hasColour) return Fail(kitPath + ": a button needs a font and a colour");
            if (!ValueItem(&w, d.caption, folder) || !Font(&w, d.font)) return false;
            w.u32(d.colour);
            if (d.version >= 7) w.u32(0);
            Trailing(&w, d.version);
        } else if (d.type == "PictureBoxEx") {
            if (!ValueItem(&w, d.image, folder)) return false;
            Plain(&w, d.plain);
            if (d.version >= 11) w.u32(0);
            Trailing(&w, d.version);
        } else if (d.type == "WindowEx") {
            for (const ItemValue& item : d.items)
                if (!ValueItem(&w, item, folder)) return false;
            Plain(&w, d.plain);
            ByteWriter packed;
            // Also catches a kit file without a packed statement, which leaves packedBytes at 0,
            // and keeps the subtraction below from wrapping. With "packed 12" the item holds the
            // mark and 8 zero bytes.
            if (d.packedBytes < 4) return Fail(kitPath + ": the packed structure needs its marker word");
            packed.u32(kPackedStructureMark);
            packed.zeros(d.packedBytes - 4);
            Item(&w, packed.bytes);
            if (d.version >= 7) w.u32(0);
            Trailing(&w, d.version);
        } else {
            return Fail(kitPath + ": unknown unit type '" + d.type + "'");
        }
        *out = std::move(w.bytes);
        return true;
    }

private:
    const KitServices& s_;
    std::function<int32_t()> nextCount_;
    std::string* error_;
};

}  // namespace

// The counter lives in the KitWriter, so units built by one writer continue a single falling
// series: -1, -2, -3 and on. Capturing this is sound because the builder is gone when the call
// returns.
bool KitWriter::Build(const std::string& kitPath, std::vector<uint8_t>* out, std::string* error) {
    return UnitDataBuild(s_, [this] { return NextCount(); }, error).Unit(kitPath, out);
}

}  // namespace formgen
