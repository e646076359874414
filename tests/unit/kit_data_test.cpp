// The kit data of the start window's six units: their sizes, the values the
// kit reads, the digests of the images, and damaged data, which the reader
// refuses.
#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit_data.h"
#include "platform/byte_reader.h"
#include "support/program_layout.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Unit ids, used as keys to ProgramUnitData; the tests compare with them to pick the expected
// values.
constexpr uint32_t kWindow = 0x06010000, kRestore = 0x16016221, kBackup = 0x16016220, kMinimize = 0x16010005,
                   kClose = 0x16010006, kPicture = 0x16010003, kWindowSkin = 0x16010002;

Bytes Asset(const std::string& name) { return qtest::ReadWholeFile(QORVANE_ASSET_DIR "/" + name); }

// Copies the bytes because the words are often unaligned, as at offset 22. Nothing is
// bounds-checked: four bytes must exist from `at` on.
uint32_t WordAt(const Bytes& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Where the items of a unit's data start: the cursor at 22, the skin after
// the word that follows it, then the type's own items.
struct ItemAt {
    size_t offset;  // of the count word
    // Payload bytes only; the count and length words before the payload add 8 more.
    uint32_t length;
};

// Reads the length from the second word, so the offset must be that of an item's count word; any
// other offset yields a meaningless length.
ItemAt ItemFrom(const Bytes& b, size_t offset) { return {offset, WordAt(b, offset + 4)}; }
// Gives the first byte behind an item: an empty one at 22 ends at 30. Words standing between items
// must be added by the caller.
size_t After(const ItemAt& i) { return i.offset + 8 + i.length; }

// Computes the digest with the system's CryptoAPI. If the provider or the hash cannot be made, the
// digest stays all zero and the comparison in the test fails. CRYPT_VERIFYCONTEXT avoids the need
// for a stored key container.
std::array<uint8_t, 16> Md5(const uint8_t* data, size_t size) {
    std::array<uint8_t, 16> digest{};
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    // Size of the buffer on the way in, bytes written on the way out.
    DWORD length = 16;
    if (CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
        if (CryptCreateHash(provider, CALG_MD5, 0, 0, &hash)) {
            CryptHashData(hash, data, static_cast<DWORD>(size), 0);
            CryptGetHashParam(hash, HP_HASHVAL, digest.data(), &length, 0);
            // The hash belongs to the provider, so it is destroyed before the provider is
            // released.
            CryptDestroyHash(hash);
        }
        CryptReleaseContext(provider, 0);
    }
    return digest;
}

//--- Sizes

// Each record's kit data and skin block, in list order. The window's own
// record carries no kit data; the small buttons' skins and the picture box
// hold the images, so these lengths hold only with images of their sizes.
TEST(KitDataSizes, AreTheLengthsTheLayoutDataIsBuiltOn) {
    struct Case {
        const char* name;
        uint32_t unit;
        // Length of the unit's whole data; `skin` is that of the skin block alone, without its
        // item header.
        size_t data;
        size_t skin;
    };
    const Case cases[] = {
        {"window", kWindow, 0, 0},
        {"restore", kRestore, 646, 468},
        {"backup", kBackup, 646, 468},
        {"minimize", kMinimize, 1'206, 1'116},
        {"close", kClose, 2'260, 2'170},
        {"picture box", kPicture, 2'168'954, 462},
        {"window skin", kWindowSkin, 852, 546},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes data = qtest::ProgramUnitData(c.unit);
        EXPECT_EQ(data.size(), c.data);
        // The window's data is empty, and reading an item at 22 would run past its end.
        if (c.data == 0) continue;
        const ItemAt cursor = ItemFrom(data, 22);
        // The 4 skips the single word between cursor and skin. For a button the skin item is thus
        // at 22 + 8 + 4 = 34 and its block at 42.
        const ItemAt skin = ItemFrom(data, After(cursor) + 4);
        EXPECT_EQ(skin.length, c.skin);
        // The length is stored twice, in the item header and 16 bytes into the block; the reader
        // refuses data in which the two disagree.
        EXPECT_EQ(WordAt(data, skin.offset + 8 + 16), c.skin) << "the block states its own length";
    }
}

TEST(KitDataSizes, EmptyItemsAreEightZeroBytesAndBuiltinReferencesSixteen) {
    const Bytes button = qtest::ProgramUnitData(kBackup);
    EXPECT_EQ(Bytes(button.begin() + 22, button.begin() + 30), Bytes(8, 0)) << "the button's cursor item";
    const Bytes window = qtest::ProgramUnitData(kWindowSkin);
    // A builtin reference has a payload of 8 bytes: header at 22, payload at 30 and 34, next word
    // at 38. The word at 30 is the id that the reader later returns as builtinId.
    EXPECT_EQ(WordAt(window, 26), 8u);
    EXPECT_EQ(WordAt(window, 30), 1099u);
    EXPECT_EQ(WordAt(window, 34), 2019u);
    EXPECT_EQ(WordAt(window, 38), 0u) << "the word after the cursor item, 16 bytes on";
}

// The two large buttons must look alike but for the caption: once their
// items' count words and captions are blanked, their bytes are the same.
TEST(KitDataSizes, TheTwoLargeButtonsDifferOnlyInCaptionAndCountWords) {
    Bytes restore = qtest::ProgramUnitData(kRestore), backup = qtest::ProgramUnitData(kBackup);
    ASSERT_EQ(restore.size(), backup.size());
    // Makes sure that the blanking below has something to remove, so the final equality is not
    // trivially true.
    EXPECT_NE(restore, backup);
    for (Bytes* b : {&restore, &backup}) {
        // The items have no directory; each is found from the end of the one before, plus the
        // loose words between them (4 before the skin, 8 after the font). Adding or reordering an
        // item shifts all that follow.
        std::vector<ItemAt> items = {ItemFrom(*b, 22)};
        items.push_back(ItemFrom(*b, After(items[0]) + 4));  // skin
        items.push_back(ItemFrom(*b, After(items[1])));      // caption
        items.push_back(ItemFrom(*b, After(items[2])));      // font
        items.push_back(ItemFrom(*b, After(items[3]) + 8));  // colour and the version-7 word
        items.push_back(ItemFrom(*b, After(items[4])));
        // Ending exactly at the last byte shows that the walk missed no item and misread no
        // length.
        EXPECT_EQ(After(items.back()), b->size());
        EXPECT_EQ(items[2].length, 12u) << "five characters and the terminating zero, UTF-16";
        // Blanks the count word but leaves the length word at offset + 4, so lengths are still
        // compared.
        for (const ItemAt& item : items) std::memset(b->data() + item.offset, 0, 4);
        std::memset(b->data() + items[2].offset + 8, 0, items[2].length);
    }
    EXPECT_EQ(restore, backup);
    // The data is fetched again because the local copies have been blanked. 34 is the skin item's
    // count word, behind the empty cursor item and one more word.
    EXPECT_NE(WordAt(qtest::ProgramUnitData(kRestore), 34), WordAt(qtest::ProgramUnitData(kBackup), 34))
        << "even the skins' count words differ";
}

TEST(KitDataSizes, OnlyThePictureBoxHasOneInTheHeadWordAtFourteen) {
    for (uint32_t unit : {kRestore, kBackup, kMinimize, kClose, kPicture, kWindowSkin}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(WordAt(qtest::ProgramUnitData(unit), 14), unit == kPicture ? 1u : 0u);
    }
}

//--- What the kit reads

TEST(KitDataReader, ReadsTheButtonsCaptionsFontsColoursAndSkins) {
    struct Case {
        uint32_t unit;
        std::u16string caption;
        uint32_t colour;
        uint32_t version;
    };
    // Version 19 is the large buttons' form and 11 the small ones'; the checks below branch on it
    // for the font and the skin.
    const Case cases[] = {
        {kBackup, u"点击备份！", 0xFFF5F5F5, 19},
        {kRestore, u"点击恢复！", 0xFFF5F5F5, 19},
        {kMinimize, u"", 0x00000000, 11},
        {kClose, u"", 0xFE000000, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const Bytes data = qtest::ProgramUnitData(c.unit);
        oxui::ButtonData d;
        ASSERT_TRUE(oxui::ReadButtonData(data.data(), data.size(), &d));
        EXPECT_EQ(d.head.version, c.version);
        EXPECT_EQ(d.head.flags[0], 1);
        EXPECT_EQ(d.head.words[0], 255u);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.colour, c.colour);
        ASSERT_EQ(d.head.skin.kind, oxui::SkinItem::Kind::kBlock);
        const oxui::Skin& skin = d.head.skin.skin;
        // Fatal, because the checks below index four states without looking at the size again.
        ASSERT_EQ(skin.states.size(), 4u);
        if (c.version == 19) {
            EXPECT_EQ(d.font.kind, oxui::Font::Kind::kRecord);
            EXPECT_EQ(d.font.face, u"微软雅黑");
            EXPECT_EQ(d.font.size, 14u);
            EXPECT_EQ(std::vector<uint32_t>(d.font.words, d.font.words + 4), (std::vector<uint32_t>{1, 6, 0, 0xFF000000}));
            EXPECT_EQ(skin.version, 21u);
            EXPECT_EQ(skin.classCode, 1800u);
            EXPECT_EQ(skin.name, u"OX_UI默认皮肤_超级按钮");
            EXPECT_EQ(skin.style, u"Lumo");
            EXPECT_EQ(skin.parameters, (std::vector<uint32_t>{4, 4, 4, 4}));
            // One colour per state, in state order, held in the first word of the state's record.
            const uint32_t colours[4] = {0xFFFFFFFF, 0xFFFFFF00, 0xFFFF0000, 0xFF000000};
            for (int i = 0; i < 4; ++i) {
                EXPECT_FALSE(skin.states[i].hasImage);
                EXPECT_EQ(skin.states[i].mode, 3u);
                // Fatal too: the comparison below steps over the first word and runs to the end,
                // so an empty record would give an invalid range.
                ASSERT_EQ(skin.states[i].words.size(), 19u);
                EXPECT_EQ(skin.states[i].words[0], colours[i]);
                // Compares words 1 to 18 with those of state 0; for i = 0 this is the record
                // against itself.
                EXPECT_TRUE(std::equal(skin.states[i].words.begin() + 1, skin.states[i].words.end(),
                                       skin.states[0].words.begin() + 1))
                    << "the records differ only in their colour";
            }
        } else {
            EXPECT_EQ(d.font.kind, oxui::Font::Kind::kBuiltin);
            EXPECT_EQ(d.font.builtinId, 0u);
            EXPECT_EQ(skin.version, 17u);
            EXPECT_EQ(skin.classCode, 1600u);
            EXPECT_EQ(skin.name, u"默认皮肤按钮");
            EXPECT_EQ(skin.parameters, (std::vector<uint32_t>{3, 3, 3, 3}));
            // Three images, yet the fourth record draws without one.
            ASSERT_EQ(skin.images.size(), 3u);
            // States 0 to 2 use the image of the same index; the fourth has none and is checked
            // separately.
            for (uint32_t i = 0; i < 3; ++i) {
                EXPECT_TRUE(skin.states[i].hasImage);
                EXPECT_EQ(skin.states[i].image, i);
                EXPECT_EQ(std::vector<int32_t>(skin.states[i].source, skin.states[i].source + 4),
                          (std::vector<int32_t>{0, 0, 72, 72}));
            }
            EXPECT_FALSE(skin.states[3].hasImage);
            // Without an image the mode differs by button: 2 for minimize, whose first two words
            // are checked as well, and 1 for close.
            EXPECT_EQ(skin.states[3].mode, c.unit == kMinimize ? 2u : 1u);
            if (c.unit == kMinimize) {
                EXPECT_EQ(std::vector<uint32_t>(skin.states[3].words.begin(), skin.states[3].words.begin() + 2),
                          (std::vector<uint32_t>{0x99BEBEBE, 0xFFA0A0A0}));
            }
        }
    }
}

TEST(KitDataReader, EachDigestIsTheMd5OfItsImageFile) {
    const char* const files[2][3] = {{"minimize_0.png", "minimize_1.png", "minimize_2.png"},
                                     {"close_0.png", "close_1.png", "close_2.png"}};
    const uint32_t units[2] = {kMinimize, kClose};
    for (int u = 0; u < 2; ++u) {
        const Bytes data = qtest::ProgramUnitData(units[u]);
        oxui::ButtonData d;
        ASSERT_TRUE(oxui::ReadButtonData(data.data(), data.size(), &d));
        const oxui::Skin& skin = d.head.skin.skin;
        ASSERT_EQ(skin.images.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(files[u][i]);
            const Bytes file = Asset(files[u][i]);
            // The embedded image must be the asset file byte for byte. The digest stored in the
            // skin is then compared with one computed from the file, so replacing an image means
            // renewing its digest as well.
            EXPECT_EQ(Bytes(skin.images[i].data, skin.images[i].data + skin.images[i].size), file);
            EXPECT_EQ(skin.digests[i], Md5(file.data(), file.size()));
        }
    }
}

TEST(KitDataReader, ReadsThePictureBoxAndTheWindowSkin) {
    const Bytes picture = qtest::ProgramUnitData(kPicture);
    oxui::PictureBoxData p;
    ASSERT_TRUE(oxui::ReadPictureBoxData(picture.data(), picture.size(), &p));
    const Bytes jpeg = Asset("background.jpg");
    EXPECT_EQ(Bytes(p.image.data, p.image.data + p.image.size), jpeg);
    EXPECT_EQ(p.head.words[1], 1u);
    const oxui::Skin& box = p.head.skin.skin;
    EXPECT_EQ(box.classCode, 1400u);
    EXPECT_EQ(box.name, u"Oxui默认皮肤_图片框");
    EXPECT_EQ(box.style, u"Clean");
    ASSERT_EQ(box.states.size(), 4u);
    // Only the second state differs in mode, so a reader that mixed up the order of the states
    // would be noticed.
    const uint32_t modes[4] = {1, 2, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(box.states[i].mode, modes[i]);

    const Bytes window = qtest::ProgramUnitData(kWindowSkin);
    oxui::WindowSkinData w;
    ASSERT_TRUE(oxui::ReadWindowSkinData(window.data(), window.size(), &w));
    EXPECT_TRUE(w.head.cursor.builtin);
    // The same id as the raw word at offset 30, now read through the kit's own reader.
    EXPECT_EQ(w.head.cursor.builtinId, 1099u);
    const oxui::Skin& skin = w.head.skin.skin;
    EXPECT_EQ(skin.classCode, 1000u);
    EXPECT_EQ(skin.name, u"oxui默认窗口皮肤");
    // Vector equality checks the count as well: all 26 parameters must be there, trailing zeros
    // included.
    EXPECT_EQ(skin.parameters, (std::vector<uint32_t>{2, 32, 2, 2, 2, 32, 2, 2, 0, 0, 0, 0, 5, 32, 24, 4, 4, 30,
                                                      0, 0, 0, 0, 0, 0, 0, 0}));
}

//--- Damaged data

TEST(KitDataReader, RefusesDamagedData) {
    // The backup button gives the offsets: skin item at 34, block at 42, and with a block of 468
    // bytes the caption item at 510.
    const Bytes good = qtest::ProgramUnitData(kBackup);
    const ItemAt cursor = ItemFrom(good, 22);
    const ItemAt skin = ItemFrom(good, After(cursor) + 4);
    const ItemAt caption = ItemFrom(good, After(skin));
    const size_t block = skin.offset + 8;
    // A row either cuts the data or overwrites one word; the field it does not use is 0.
    struct Case {
        const char* name;
        size_t cutAt;   // 0: no cut
        size_t at;      // where `value` goes, when not 0
        uint32_t value;
    };
    // The values aim at different checks. Cutting at caption + 12 leaves 4 of the caption's 12
    // bytes. A caption length of 0xFFFFFFFF makes a 32-bit "start plus length" wrap from 518 to
    // 517, so a reader adding that way would accept it. State records starting at block length
    // minus 8 begin inside the block but do not fit.
    const Case cases[] = {
        {"cut inside the head", 12, 0, 0},
        {"cut inside the skin item", block + 100, 0, 0},
        {"cut inside the caption", caption.offset + 12, 0, 0},
        {"cut before the colour", After(caption) + 20, 0, 0},
        {"skin length past the end", 0, skin.offset + 4, 0x7FFFFFF0},
        {"caption length past the end", 0, caption.offset + 4, 0xFFFFFFFF},
        {"bad skin magic", 0, block + 4, 0x55555555},
        {"skin block's own length is wrong", 0, block + 16, skin.length - 4},
        {"more state records than the block holds", 0, block + 32, 1000},
        {"state records past the block", 0, block + 36, skin.length - 8},
        {"name longer than the block", 0, block + 48, 0x10000},
        {"parameters past the block", 0, block + 40, 0x40000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row, so every refusal is due to one single damage.
        Bytes bad = good;
        if (c.cutAt) bad.resize(c.cutAt);
        if (c.at) std::memcpy(bad.data() + c.at, &c.value, 4);
        oxui::ButtonData d;
        EXPECT_FALSE(oxui::ReadButtonData(bad.data(), bad.size(), &d));
    }
    // Every cut of the minimize button's data, images included, is refused.
    const Bytes minimize = qtest::ProgramUnitData(kMinimize);
    // Runs from one byte to one short of the full length; the complete data is the good case.
    // ASSERT stops at the first accepted cut and prints its length.
    for (size_t n = 1; n < minimize.size(); ++n) {
        // The copy holds exactly n bytes, so what lay behind the cut is not there for the reader
        // to find.
        const Bytes cut(minimize.begin(), minimize.begin() + n);
        oxui::ButtonData d;
        ASSERT_FALSE(oxui::ReadButtonData(cut.data(), cut.size(), &d)) << n;
    }
}

TEST(KitDataReader, RefusesImagesOutsideTheirSkinBlock) {
    const Bytes good = qtest::ProgramUnitData(kClose);
    const ItemAt skin = ItemFrom(good, After(ItemFrom(good, 22)) + 4);
    const size_t block = skin.offset + 8;
    // Offset of the image area, counted from the start of the block. With three images it holds
    // three 16-byte digests, then three sizes at +48, then the offsets at +60.
    const uint32_t area = WordAt(good, block + 28);
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    };
    // The size row claims the whole block for one image, which cannot fit behind the headers. The
    // count 0x10000000 times 16 bytes of digest is 2^32, which wraps to 0 in 32 bits, so the
    // reader must refuse it without relying on such a product.
    const Case cases[] = {
        {"image area past the block", block + 28, skin.length + 1},
        {"image size past the block", block + area + 3 * 16, skin.length},
        {"image offset past the block", block + area + 3 * 16 + 12, skin.length + 10},
        {"image count too large", block + 24, 0x10000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        oxui::ButtonData d;
        EXPECT_FALSE(oxui::ReadButtonData(bad.data(), bad.size(), &d));
    }
}

}  // namespace
