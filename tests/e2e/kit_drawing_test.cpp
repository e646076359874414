// The start window as the kit draws it, read off the screen: the photograph
// fills the window, the captions and state images are where they belong,
// the buttons answer hover and press, and hundreds of such cycles leave the
// program's memory and GDI objects where they were.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/counts_inside.h"
#include "support/process_memory.h"
#include "support/running_program.h"
#include "support/screen_capture.h"
#include "support/user_input.h"

namespace {

using qtest::Picture;
using qtest::Rgb;
using qtest::RunningProgram;

constexpr RECT kBackup = {45, 97, 165, 152};
constexpr RECT kRestore = {215, 97, 335, 152};
constexpr RECT kMinimize = {329, 8, 347, 26};
constexpr RECT kClose = {353, 8, 371, 26};
constexpr Rgb kCaption = {245, 245, 245};
constexpr Rgb kRestingImage = {175, 175, 175};

bool Overlaps(const RECT& a, const RECT& b) {
    RECT r{};
    return IntersectRect(&r, &a, &b) != FALSE;
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class KitDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        qtest::LaunchOptions options;
        options.program = QORVANE_PROGRAM_ROOT "/admin/QorvaneBackup.exe";
        program_ = std::make_unique<RunningProgram>(options);
        window_ = program_->WaitForStartWindow();
        ASSERT_TRUE(window_);
        qtest::BringToFront(window_);
        qtest::Settle(300);
    }
    void TearDown() override {
        if (window_ && IsWindow(window_)) PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        DWORD code = 0;
        EXPECT_TRUE(program_->WaitForExit(10000, &code));
    }

    std::unique_ptr<RunningProgram> program_;
    HWND window_ = nullptr;
};

TEST_F(KitDrawing, ThePhotographFillsTheWholeWindow) {
    const Picture shown = qtest::CaptureWindow(window_);
    ASSERT_EQ(shown.Width(), 380);
    ASSERT_EQ(shown.Height(), 250);
    const Picture photo = qtest::DecodeScaled(QORVANE_ASSET_DIR "/background.jpg", 380, 250);
    ASSERT_FALSE(photo.Empty());
    // Cells of 10 x 10 pixels away from the buttons, the whole window
    // through: each must show the photograph's colour there.
    int cells = 0, matching = 0;
    for (int y = 0; y + 10 <= 250; y += 10)
        for (int x = 0; x + 10 <= 380; x += 10) {
            const RECT cell = {x, y, x + 10, y + 10};
            if (Overlaps(cell, kBackup) || Overlaps(cell, kRestore) || Overlaps(cell, {325, 4, 376, 30})) continue;
            ++cells;
            const Rgb a = shown.Mean(cell), b = photo.Mean(cell);
            if (std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10) ++matching;
        }
    EXPECT_GT(cells, 700);
    EXPECT_GE(matching, cells * 98 / 100) << matching << " of " << cells << " cells show the photograph";
}

TEST_F(KitDrawing, CaptionsAndStateImagesAreDrawnWhereTheirUnitsAre) {
    const Picture shown = qtest::CaptureWindow(window_);
    for (const RECT& button : {kBackup, kRestore}) {
        // The caption, in its colour, inside the button; beside the button
        // the photograph has none of it.
        const RECT inside = {button.left + 10, button.top + 12, button.right - 10, button.bottom - 12};
        const RECT beside = {button.left, button.bottom + 10, button.right, button.bottom + 40};
        EXPECT_GT(shown.CountNear(inside, kCaption, 12), 80);
        EXPECT_LT(shown.CountNear(beside, kCaption, 12), 5);
    }
    // The minimize bar (rows 42 to 49 of 72, at a quarter of the size) and
    // the cross, in the resting image's grey.
    const RECT barRows = {kMinimize.left + 4, kMinimize.top + 11, kMinimize.right - 4, kMinimize.top + 12};
    const RECT aboveBar = {kMinimize.left + 4, kMinimize.top + 2, kMinimize.right - 4, kMinimize.top + 8};
    EXPECT_GE(shown.CountNear(barRows, kRestingImage, 12), 8);
    EXPECT_EQ(shown.CountNear(aboveBar, kRestingImage, 12), 0);
    const POINT centre = Centre(kClose);
    const RECT crossing = {centre.x - 1, centre.y - 1, centre.x + 1, centre.y + 1};
    const RECT corner = {kClose.left, kClose.top, kClose.left + 3, kClose.top + 2};
    EXPECT_GE(shown.CountNear(crossing, kRestingImage, 25), 2);
    EXPECT_EQ(shown.CountNear(corner, kRestingImage, 12), 0);
}

TEST_F(KitDrawing, HoveredAndPressedButtonsLookDifferentFromResting) {
    const Picture resting = qtest::CaptureWindow(window_);
    qtest::MoveMouseTo(window_, Centre(kBackup));
    qtest::Settle(200);
    const Picture hovered = qtest::CaptureWindow(window_);
    qtest::PressLeftButton();
    qtest::Settle(200);
    const Picture pressed = qtest::CaptureWindow(window_);
    // Away before letting go: no click.
    qtest::MoveMouseTo(window_, {190, 230});
    qtest::ReleaseLeftButton();
    qtest::Settle(200);
    const Picture after = qtest::CaptureWindow(window_);

    EXPECT_GT(hovered.CountDifferent(resting, kBackup, 40), 100);
    EXPECT_GT(pressed.CountDifferent(hovered, kBackup, 40), 100);
    EXPECT_EQ(after.CountDifferent(resting, kBackup, 8), 0) << "back to its resting look";
    EXPECT_EQ(hovered.CountDifferent(resting, kRestore, 8), 0) << "the other button stays as it was";
    // The image buttons show their hover image.
    qtest::MoveMouseTo(window_, Centre(kMinimize));
    qtest::Settle(200);
    EXPECT_GT(qtest::CaptureWindow(window_).CountDifferent(resting, kMinimize, 30), 8);
    qtest::MoveMouseTo(window_, {190, 230});
}

// Hover, press and repaint, hundreds of times: memory, GDI objects and heap
// blocks stay where they were. No system counts GDI+'s objects, but each
// lives in heap blocks of the process, so one kept per paint shows in the
// heap blocks. Wine gives neither count to another process: both are taken
// inside the program.
TEST_F(KitDrawing, RepeatedHoverPressAndRepaintLeaveTheProgramsResourcesWhereTheyWere) {
    HANDLE process = program_->Process().Handle();
    const qtest::CountsInside inside(process, QORVANE_COUNTS_DLL);
    ASSERT_TRUE(inside.Ready());
    const auto cycles = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const RECT& button = (i % 2) ? kBackup : kMinimize;
            qtest::SendMoveTo(window_, Centre(button));
            qtest::SendLeftButtonAt(window_, Centre(button), true);
            Sleep(5);
            qtest::SendLeftButtonAt(window_, {190, 230}, false);  // outside the button: no click
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            Sleep(10);
        }
        qtest::Settle(500);
    };
    cycles(20);  // whatever is made once, on first use, is made by now
    const size_t privateBefore = qtest::CommittedPrivateBytes(process);
    const std::optional<DWORD> gdiBefore = inside.GdiObjects();
    const std::optional<DWORD> heapBefore = inside.HeapBlocks();
    cycles(300);
    const size_t privateAfter = qtest::CommittedPrivateBytes(process);
    const std::optional<DWORD> gdiAfter = inside.GdiObjects();
    const std::optional<DWORD> heapAfter = inside.HeapBlocks();

    ASSERT_GT(privateBefore, 0u);
    EXPECT_LT(privateAfter, privateBefore + 512 * 1024)
        << "private bytes grew from " << privateBefore << " to " << privateAfter;
    ASSERT_TRUE(gdiBefore && gdiAfter && heapBefore && heapAfter) << "a count did not come back";
    // The kit's back buffer, a memory DC and its bitmap, at least: a count
    // that sees nothing proves nothing.
    EXPECT_GE(*gdiBefore, 2u);
    EXPECT_LE(*gdiAfter, *gdiBefore + 2) << "GDI objects grew from " << *gdiBefore << " to " << *gdiAfter;
    // A few blocks of slack for what a system may cache; the cycles paint
    // the window many hundred times.
    EXPECT_GT(*heapBefore, 0u);
    EXPECT_LE(*heapAfter, *heapBefore + 30) << "heap blocks grew from " << *heapBefore << " to " << *heapAfter;
    EXPECT_TRUE(IsWindowVisible(window_));
}

}  // namespace
