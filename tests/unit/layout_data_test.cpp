// The runtime's reader of layout data: the program's own data as the build
// makes it, the rarer parts of the format, and damaged data, which must be
// refused without a read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "layout_data_size.h"
#include "runtime/layout_data.h"
#include "runtime/event_handler.h"

extern "C" const uint8_t CodeBase[];
extern "C" const uint8_t LayoutData[];

extern "C" {
EventResult MarkerA() { return EventResultOf(0xA); }
EventResult MarkerB() { return EventResultOf(0xB); }
EventResult MarkerC() { return EventResultOf(0xC); }
}

namespace {

std::vector<uint8_t> ProgramLayout() {
    std::ifstream in(QORVANE_PROGRAM_LAYOUT, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t WordAt(const std::vector<uint8_t>& d, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, d.data() + at, 4);
    return v;
}

void PutWord(std::vector<uint8_t>* d, size_t at, uint32_t v) { std::memcpy(d->data() + at, &v, 4); }

const uintptr_t kBase = reinterpret_cast<uintptr_t>(CodeBase);

//--- The program's own layout data

TEST(ProgramLayout, RecordOffsetsLandOnSizeWordsAndTheLastRecordEndsTheData) {
    const std::vector<uint8_t> d = ProgramLayout();
    EXPECT_EQ(d.size(), 2'175'519u);
    ASSERT_GT(d.size(), 92u + 2'174'461u + 4u) << "too short for the records below";
    EXPECT_EQ(WordAt(d, 0), 8u);
    EXPECT_EQ(WordAt(d, 4), 0x52010001u);
    EXPECT_EQ(WordAt(d, 12), 0u);
    EXPECT_EQ(WordAt(d, 16), 0x1901000du);
    EXPECT_EQ(WordAt(d, 20), 0u);
    EXPECT_EQ(WordAt(d, 24), 0u);
    EXPECT_EQ(WordAt(d, 28), 7u);
    EXPECT_EQ(WordAt(d, 32), 2'175'483u) << "the window's byte count covers all from offset 36 on";

    struct Record {
        uint32_t id;
        uint32_t offset;  // from the first record, at 92
        uint32_t size;    // after the size word
    };
    const Record records[7] = {
        {0x06010000, 0, 111},           {0x16016221, 115, 770},         {0x16016220, 889, 770},
        {0x16010005, 1'663, 1'328},     {0x16010006, 2'995, 2'380},     {0x16010003, 5'379, 2'169'078},
        {0x16010002, 2'174'461, 962},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WordAt(d, 36 + 4 * i), records[i].id);
        EXPECT_EQ(WordAt(d, 64 + 4 * i), records[i].offset);
        EXPECT_EQ(WordAt(d, 92 + records[i].offset), records[i].size) << "the offset lands on the size word";
    }
    // The table's records follow each other and the last one ends the data:
    // 92 + 2,174,461 + 4 + 962 = 2,175,519.
}

TEST(ProgramLayout, ReadsIntoTheStartWindowsSevenRecords) {
    const std::vector<uint8_t> d = ProgramLayout();
    qrt::LayoutData layout;
    ASSERT_TRUE(qrt::ReadLayoutData(d.data(), d.size(), 0x400000, &layout));
    ASSERT_EQ(layout.windows.size(), 1u);
    const qrt::LayoutWindow& w = layout.windows[0];
    ASSERT_EQ(w.records.size(), 7u);

    struct Expected {
        uint32_t type;
        int32_t left, top, width, height;
        uint32_t parent, flags;
    };
    const Expected expected[7] = {
        {0x00010001, 50, 50, 380, 250, 0, 1},          {0x00020007, 215, 97, 120, 55, 0x16010003, 0},
        {0x00020007, 45, 97, 120, 55, 0, 0},           {0x00020007, 329, 8, 18, 18, 0x16010003, 0},
        {0x00020007, 353, 8, 18, 18, 0x16010003, 0},   {0x00020005, 0, 0, 380, 250, 0, 0},
        {0x00020001, -4, 4, 24, 24, 0, 0},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const qrt::UnitRecord& r = w.records[i];
        EXPECT_EQ(r.typeId, expected[i].type);
        EXPECT_EQ(r.left, expected[i].left);
        EXPECT_EQ(r.top, expected[i].top);
        EXPECT_EQ(r.width, expected[i].width);
        EXPECT_EQ(r.height, expected[i].height);
        EXPECT_EQ(r.parent, expected[i].parent);
        EXPECT_EQ(r.flags, expected[i].flags);
        EXPECT_EQ(r.sharedBindingId, 0u);
        EXPECT_EQ(r.PointerCode(), 0u);
        EXPECT_EQ(r.mousePointer.size(), 4u);
        EXPECT_TRUE(r.tag.empty());
        EXPECT_TRUE(r.remark.empty());
    }
    EXPECT_EQ(w.records[0].unitDataLength, 0u) << "the window's record ends with its reserved bytes";
    EXPECT_EQ(w.records[5].children, (std::vector<uint32_t>{0x16016221, 0x16010005, 0x16010006}));
    EXPECT_EQ(w.records[1].name, "_\xb0\xb4\xc5\xa5" "2_\xb1\xbb\xb5\xa5\xbb\xf7");  // _按钮2_被单击 in GBK

    // Each of the five handlers is the only binding of its record, event 0,
    // eight bytes apart at the code base; the created event's lies at 0.
    EXPECT_EQ(w.records[0].HandlerFor(0), 0x400000u);
    std::vector<uintptr_t> handlers;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(w.records[i].bindings.size(), 1u);
        EXPECT_EQ(w.records[i].bindings[0].eventIndex, 0u);
        const uintptr_t h = w.records[i].HandlerFor(0);
        EXPECT_EQ((h - 0x400000) % 8, 0u);
        EXPECT_LT(h - 0x400000, 5u * 8);
        handlers.push_back(h);
    }
    std::sort(handlers.begin(), handlers.end());
    EXPECT_EQ(std::unique(handlers.begin(), handlers.end()), handlers.end());
    EXPECT_TRUE(w.records[5].bindings.empty());
    EXPECT_TRUE(w.records[6].bindings.empty());
}

//--- The rarer parts of the format

TEST(LayoutReader, ReadsEveryPartOfTheCaseLayout) {
    qrt::LayoutData layout;
    ASSERT_TRUE(qrt::ReadLayoutData(LayoutData, kLayoutDataSize, kBase, &layout));
    ASSERT_EQ(layout.windows.size(), 2u);
    const qrt::LayoutWindow& w = layout.windows[0];
    EXPECT_EQ(w.text1, "\xbc\xd7");  // 甲
    ASSERT_EQ(w.records.size(), 4u);

    // A handler is the code base plus its offset, and calling it reaches the
    // handler; -1 and a missing event index both give none.
    const qrt::UnitRecord& own = *w.OwnRecord();
    EXPECT_EQ(own.tag, "\xd6\xf7\xb4\xb0");  // 主窗
    EXPECT_EQ(own.HandlerFor(0), kBase);
    EXPECT_EQ(reinterpret_cast<EventHandler0>(own.HandlerFor(0))().value, 0xAu);
    EXPECT_EQ(own.HandlerFor(1), 0u);
    EXPECT_EQ(own.HandlerFor(2), 0u);

    const qrt::UnitRecord& a = *w.FindRecord(0x16010002);
    EXPECT_EQ(a.HandlerFor(0), kBase + 8);
    EXPECT_EQ(reinterpret_cast<EventHandler0>(a.HandlerFor(0))().value, 0xBu);
    EXPECT_EQ(a.PointerCode(), 7u);
    EXPECT_EQ(a.flags, 4u);
    ASSERT_EQ(a.unitDataLength, 9u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.UnitData(a)), 9), "UNIT-DATA");

    const qrt::UnitRecord& b = *w.FindRecord(0x16010003);
    EXPECT_EQ(b.sharedBindingId, 0x16010002u);
    EXPECT_TRUE(b.bindings.empty());
    EXPECT_EQ(b.children, (std::vector<uint32_t>{0x16010002, 0, 0x16010002}));
    EXPECT_EQ(b.unitDataLength, 0u);

    // A record of sub-kind 2: a text and one handler instead of the fields.
    const qrt::UnitRecord& item = *w.FindRecord(0x26010004);
    EXPECT_EQ(item.itemText, "\xb4\xf2\xbf\xaa");  // 打开
    EXPECT_EQ(item.itemHandler, kBase + 16);
    EXPECT_EQ(reinterpret_cast<EventHandler0>(item.itemHandler)().value, 0xCu);

    ASSERT_NE(layout.WindowById(0x52010002), nullptr);
    EXPECT_EQ(layout.WindowById(0x52010002)->word1, 1u);
    EXPECT_EQ(layout.WindowById(0x52010003), nullptr);
}

TEST(LayoutReader, EveryTruncationIsRefused) {
    for (size_t n = 0; n < kLayoutDataSize; ++n) {
        qrt::LayoutData layout;
        // A copy of exactly n bytes, so a read past it would leave the buffer.
        std::vector<uint8_t> cut(LayoutData, LayoutData + n);
        EXPECT_FALSE(qrt::ReadLayoutData(cut.data(), cut.size(), kBase, &layout)) << n;
    }
    std::vector<uint8_t> longer(LayoutData, LayoutData + kLayoutDataSize);
    longer.push_back(0);
    qrt::LayoutData layout;
    EXPECT_FALSE(qrt::ReadLayoutData(longer.data(), longer.size(), kBase, &layout)) << "a byte left over";
}

// The first window's part starts at 20 (one table entry); its four records'
// ids, offsets and records follow at 36, 52 and 68 (text 1 is 2 bytes long).
TEST(LayoutReader, LengthsAndCountsThatDoNotFitAreRefused) {
    const std::vector<uint8_t> good(LayoutData, LayoutData + kLayoutDataSize);
    constexpr size_t kText1 = 28, kCount = 38, kBytes = 42, kOffsets = 62, kRecords = 78;
    ASSERT_EQ(WordAt(good, kText1), 2u);
    ASSERT_EQ(WordAt(good, kCount), 4u);
    const uint32_t firstRecordSize = WordAt(good, kRecords);
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"window table length past the end", 0, 0xFFFFFFF8},
        {"window table length not whole entries", 0, 12},
        {"no window at all", 0, 0},
        {"two windows in a table of one", 0, 8},  // the table says one, the data holds two
        {"text length past the end", kText1, 0x7FFFFFFF},
        {"text length that wraps", kText1, 0xFFFFFFFF},
        {"record count past the offsets", kCount, 0x10000000},
        {"no records", kCount, 0},
        {"byte count past the end", kBytes, 0xFFFFFF00},
        {"record offset past the records", kOffsets + 4, 0x00FFFFFF},
        {"record size past the end", kRecords, 0xFFFFFFF0},
        {"record size too small for its fields", kRecords, 20},
        {"record size one short", kRecords, firstRecordSize - 1},
        {"child count past the record", kRecords + 4 + 24 + 2 + 4 + 16 + 4 + 4, 0x40000000},
        {"binding count past the record", kRecords + 4 + 24 + 2 + 4 + 16 + 4 + 4 + 4 + 8 + 5 + 12, 0x20000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = good;
        if (std::string(c.name) == "two windows in a table of one") {
            // Declares one window: the second window's part is then left over.
            PutWord(&bad, 0, 8);
            bad.erase(bad.begin() + 12, bad.begin() + 20);
        } else {
            PutWord(&bad, c.at, c.value);
        }
        qrt::LayoutData layout;
        EXPECT_FALSE(qrt::ReadLayoutData(bad.data(), bad.size(), kBase, &layout));
    }
}

}  // namespace
