// Units made through the kit's DLL, as the program makes them: data that
// cannot be read makes the creation fail cleanly (no unit, no window left
// behind), which the runtime then reports as a start window that cannot be
// loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/oxui_abi.h"
#include "platform/handles.h"
#include "support/child_process.h"
#include "support/program_layout.h"

namespace {

int32_t __cdecl IgnoreEvent(uint32_t, uint32_t, int32_t, int32_t, const uint32_t*) { return 0; }
// The first field carries the structure's own size. The object is static, so the pointer handed to
// start() stays valid through every test.
const OxuiHostCalls kHost = {sizeof(OxuiHostCalls), IgnoreEvent};

// Each test loads the DLL, gets its call table through the one exported entry, starts the kit and
// makes an invisible parent window for the units. Everything is undone in reverse: window, kit,
// then the module.
class KitCreation : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = qtest::Widen(qtest::WindowsPath(QORVANE_KIT_DLL));
        kit_.reset(LoadLibraryW(path.c_str()));
        ASSERT_TRUE(kit_);
        auto entry = reinterpret_cast<OxuiGetKitCallsFunction>(
            reinterpret_cast<void*>(GetProcAddress(kit_.get(), OXUI_KIT_ENTRY_NAME)));
        ASSERT_TRUE(entry);
        calls_ = entry();
        ASSERT_TRUE(calls_->start(&kHost));
        window_.reset(CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 380, 250, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
        ASSERT_TRUE(window_);
    }
    // The parent window goes first, taking its child units with it while the kit is still running.
    // GoogleTest calls this even after a failed assertion in SetUp, so calls_ may still be null
    // here.
    void TearDown() override {
        window_.reset();
        if (calls_) calls_->end();
    }

    // Builds the parameters for one child unit at the parent's origin. The ids are the same for
    // every call; only class, data and size vary. Returns null when the kit refuses.
    HWND Create(uint32_t classCode, const std::vector<uint8_t>& data, int width, int height) {
        const OxuiUnitParams params = {sizeof(OxuiUnitParams), window_.get(), 0, 0, width, height, WS_CHILD,
                                       1, 0x52010001, 0x16010009, data.data(), static_cast<uint32_t>(data.size())};
        return calls_->createUnit(classCode, &params);
    }

    // Walks the parent's direct children in z-order; windows nested inside a unit are not counted.
    size_t ChildCount() const {
        size_t n = 0;
        for (HWND c = GetWindow(window_.get(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
        return n;
    }

    // Declared first and so destroyed last, after the code that calls into the DLL has finished.
    qrt::UniqueModule kit_;
    const OxuiKitCalls* calls_ = nullptr;
    qrt::UniqueWindow window_;
};

TEST_F(KitCreation, GoodDataMakesTheUnitAndDamagedDataMakesNothing) {
    struct Case {
        const char* name;
        uint32_t classCode;
        uint32_t unit;
        int width, height;
    };
    const Case cases[] = {
        {"button", kOxuiButtonEx, 0x16016220, 120, 55},
        {"image button", kOxuiButtonEx, 0x16010006, 18, 18},
        {"picture box", kOxuiPictureBoxEx, 0x16010003, 380, 250},
        {"window skin", kOxuiWindowEx, 0x16010002, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> good = qtest::ProgramUnitData(c.unit);
        ASSERT_FALSE(good.empty());
        HWND unit = Create(c.classCode, good, c.width, c.height);
        EXPECT_TRUE(unit && IsWindow(unit));
        // Units from earlier rows stay alive under the same parent, so the count is taken afresh
        // after each good creation and failures are measured against it.
        const size_t made = ChildCount();

        std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
        std::vector<uint8_t> badMagic = good;
        const uint32_t noise = 0x12345678;
        // Head of 22 bytes, empty cursor item of 8, one word, then the skin item's count and
        // length words: 42, or 50 for the window skin. The noise overwrites the first four bytes
        // of the block there.
        const size_t skinBlock = 22 + 8 + (c.unit == 0x16010002 ? 8 : 0) + 4 + 8;  // a BuiltinRef cursor is 8 longer
        std::memcpy(badMagic.data() + skinBlock, &noise, 4);
        for (const std::vector<uint8_t>* bad : {&truncated, &badMagic}) {
            EXPECT_EQ(Create(c.classCode, *bad, c.width, c.height), nullptr);
            EXPECT_EQ(ChildCount(), made) << "a failed creation leaves no window behind";
        }
    }
    // A class code the kit does not have.
    EXPECT_EQ(Create(1234, {}, 10, 10), nullptr);
}

TEST_F(KitCreation, ImageThatGdiplusCannotDecodeFailsTheCreation) {
    std::vector<uint8_t> data = qtest::ProgramUnitData(0x16010003);
    // Break the JPEG itself, inside the image item, past its markers.
    const size_t skinItem = 22 + 8 + 4;
    uint32_t skinLength = 0;
    std::memcpy(&skinLength, data.data() + skinItem + 4, 4);
    // Past the skin item's two header words, its block and the image item's own two header words.
    const size_t jpeg = skinItem + 8 + skinLength + 8;
    // Only image bytes change, the first 64 of them; every length stays right, so the refusal has
    // to come from decoding and not from the layout checks.
    std::memset(data.data() + jpeg, 0, 64);
    EXPECT_EQ(Create(kOxuiPictureBoxEx, data, 380, 250), nullptr);
}

}  // namespace
