/*
 * Turns a Description into the bytes of the layout data and, separately, into assembly source for
 * the handler table. Writer puts out a table of windows and then one part per window, built from
 * its units' records. Sizes and offsets stand ahead of the bytes they describe, so records and
 * parts are first built in buffers of their own and then appended. The first failure sets the
 * error text and ends the run through false returns. Both outputs derive a handler's place from
 * its index in the description's handler list, so they must come from the same list.
 */
#include "form_writer.h"

#include <set>

namespace formgen {

namespace {

class ByteWriter {
public:
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    void raw(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    void raw(const std::vector<uint8_t>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
    void zeroTerminated(const std::string& s) { raw(s); bytes.push_back(0); }
    void lengthPrefixed(const std::string& s) { u32(static_cast<uint32_t>(s.size())); raw(s); }
    void append(const ByteWriter& other) { raw(other.bytes); }
    size_t size() const { return bytes.size(); }

    std::vector<uint8_t> bytes;
};

// Zero cannot mean "none", because it is the offset of the first handler.
constexpr uint32_t kNoHandler = 0xFFFFFFFFu;

class Writer {
public:
    // Keeps references to the description and the services, so both must outlive the writer.
    Writer(const Description& d, const WriterServices& s, std::string* error) : d_(d), s_(s), error_(error) {}

    // The offset is the name's index times the stride: with a stride of 8, the third handler gives
    // 16. An empty name is valid and means no handler, while an unknown one fails.
    bool Handler(const std::string& name, uint32_t* offset) {
        if (name.empty()) { *offset = kNoHandler; return true; }
        for (size_t i = 0; i < d_.handlers.size(); ++i)
            if (d_.handlers[i] == name) { *offset = static_cast<uint32_t>(i) * kHandlerStride; return true; }
        return Fail("handler '" + name + "' is not in the code list");
    }

    bool Gbk(const std::string& utf8, std::string* gbk) {
        return s_.toGbk(utf8, gbk) || Fail("text '" + utf8 + "' has no GBK form");
    }

    bool Record(const Unit& u, ByteWriter* out) {
        std::string name, remark, tag;
        if (!Gbk(u.name, &name) || !Gbk(u.remark, &remark) || !Gbk(u.tag, &tag)) return false;
        ByteWriter r;
        r.u32(u.type);
        r.u32(u.shared);
        r.zeros(16);
        r.zeroTerminated(name);
        r.zeroTerminated(remark);
        // The top four bits of the id choose the record's form: 0x26010004 gives 2, a text and one
        // handler, while 0x16010002 gives 1 and takes the full set of fields.
        if ((u.id >> 28) == 2) {
            std::string text;
            uint32_t handler = 0;
            if (!Gbk(u.itemText, &text) || !Handler(u.itemHandler, &handler)) return false;
            r.zeros(12);
            r.zeroTerminated(text);
            r.u32(handler);
        } else {
            r.u32(0);  // unit slot
            r.i32(u.left);
            r.i32(u.top);
            r.i32(u.width);
            r.i32(u.height);
            r.u32(0);  // pointer slot
            r.u32(u.parent);
            r.u32(static_cast<uint32_t>(u.children.size()));
            for (uint32_t child : u.children) r.u32(child);
            // Byte length of the pointer code that follows.
            r.u32(4);
            r.u32(u.pointerCode);
            r.zeroTerminated(tag);
            r.u32(0);
            r.u32(u.flags);
            r.u32(0);
            r.u32(static_cast<uint32_t>(u.bindings.size()));
            for (const Binding& b : u.bindings) {
                uint32_t handler = 0;
                if (!Handler(b.handler, &handler)) return false;
                r.u32(b.eventIndex);
                r.u32(handler);
            }
            r.zeros(20);
            // Unit data has no length of its own: it runs to the end of the record, so it must
            // come last. Without a file the record ends with the zeros above.
            if (!u.dataFile.empty()) {
                std::vector<uint8_t> data;
                if (!s_.readDataFile(u.dataFile, &data)) return Fail("cannot read unit data '" + u.dataFile + "'");
                r.raw(data);
            }
        }
        // The size leaves out its own four bytes, so a record of size 111 takes up 115.
        out->u32(static_cast<uint32_t>(r.size()));
        out->append(r);
        return true;
    }

    bool WindowPart(const Window& w, ByteWriter* out) {
        std::string text1, text2;
        if (!Gbk(w.text1, &text1) || !Gbk(w.text2, &text2)) return false;
        if (w.units.empty()) return Fail("window has no records");
        // Ids must be unique within one window; the set starts empty for the next.
        std::set<uint32_t> ids;
        ByteWriter records;
        std::vector<uint32_t> offsets;
        for (const Unit& u : w.units) {
            if (!ids.insert(u.id).second) return Fail("unit id given twice");
            // Taken before the record is appended, so it points at the record's size word, counted
            // from the first record. After a first record of size 111, the second offset is 115.
            offsets.push_back(static_cast<uint32_t>(records.size()));
            if (!Record(u, &records)) return false;
        }
        ByteWriter part;
        for (const Unit& u : w.units) part.u32(u.id);
        for (uint32_t offset : offsets) part.u32(offset);
        part.append(records);

        out->u32(w.word1);
        out->u32(w.word2);
        out->lengthPrefixed(text1);
        out->lengthPrefixed(text2);
        out->u32(static_cast<uint32_t>(w.units.size()));
        // Covers the ids, the offsets and the records, but nothing before them.
        out->u32(static_cast<uint32_t>(part.size()));
        out->append(part);
        return true;
    }

    // The result is assigned only after the last window succeeds, so a failed run leaves the
    // caller's vector unchanged.
    bool All(std::vector<uint8_t>* result) {
        if (d_.windows.empty()) return Fail("no window");
        ByteWriter out;
        // The table's length is in bytes, not entries: two windows give 16.
        out.u32(static_cast<uint32_t>(d_.windows.size() * 8));
        for (const Window& w : d_.windows) {
            out.u32(w.id);
            out.u32(w.slot);
        }
        // A part does not carry its window's id, so the parts must keep the table's order.
        for (const Window& w : d_.windows)
            if (!WindowPart(w, &out)) return false;
        *result = std::move(out.bytes);
        return true;
    }

private:
    bool Fail(const std::string& message) {
        *error_ = message;
        return false;
    }

    const Description& d_;
    const WriterServices& s_;
    std::string* error_;
};

}  // namespace

bool WriteLayoutData(const Description& description, const WriterServices& services,
                     std::vector<uint8_t>* out, std::string* error) {
    return Writer(description, services, error).All(out);
}

std::string HandlerTableSource(const Description& description) {
    std::string s =
        "/* Generated by the layout generator: the program's event handlers,\n"
        "   " + std::to_string(kHandlerStride) + " bytes apart from CodeBase, as the layout data counts them. */\n"
        "    .text\n"
        "    .balign 16\n"
        "    .globl _CodeBase\n"
        "_CodeBase:\n";
    for (const std::string& handler : description.handlers) {
        // Padding each jump to the stride keeps handler i at CodeBase plus i times the stride,
        // which is the offset stored in the records. A jump longer than the stride would shift the
        // handlers after it.
        s += "    .balign " + std::to_string(kHandlerStride) + ", 0xcc\n";
        s += "    jmp _" + handler + "\n";
    }
    return s;
}

}  // namespace formgen
