// The binding state, with the system's loader wrapped so the test sees every
// load, look-up and release that the binder asks for.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dll_binder.h"
#include "support/child_process.h"

namespace {

class CountingLoader final : public qrt::SystemLoader {
public:
    HMODULE Load(const char* path) override {
        loads.push_back(path);
        return qrt::WindowsLoader().Load(path);
    }
    FARPROC Find(HMODULE library, const char* function) override {
        finds.push_back(function);
        return qrt::WindowsLoader().Find(library, function);
    }
    void Release(HMODULE library) override {
        ++releases;
        qrt::WindowsLoader().Release(library);
    }
    std::vector<std::string> loads;
    std::vector<std::string> finds;
    int releases = 0;
};

const std::string kFolder = qtest::WindowsPath(QORVANE_PROBE_ROOT "/plain");

const char* const kLibraries[] = {"qtest_calls.dll", "qtest_calls.dll", "qtest_absent.dll", "qtest_calls.dll"};
const char* const kFunctions[] = {"BalancedTwo", "CdeclTwo", "Anything", "NotExported"};

TEST(DllBinder, BindsOnceFromTheProgramFolderAndLaterCallsAskForNothing) {
    CountingLoader loader;
    qrt::DllBinder binder(4, kLibraries, kFunctions, kFolder, loader);
    void* first = binder.Bind(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loader.loads, std::vector<std::string>{kFolder + "\\qtest_calls.dll"});
    EXPECT_EQ(loader.finds, std::vector<std::string>{"BalancedTwo"});

    EXPECT_EQ(binder.Bind(0), first);
    EXPECT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.finds.size(), 1u);
    binder.ReleaseAll();
    EXPECT_EQ(loader.releases, 1);
}

TEST(DllBinder, EntriesOfOneFileEachHoldTheirOwnLoad) {
    CountingLoader loader;
    qrt::DllBinder binder(4, kLibraries, kFunctions, kFolder, loader);
    ASSERT_NE(binder.Bind(0), nullptr);
    ASSERT_NE(binder.Bind(1), nullptr);
    EXPECT_EQ(loader.loads.size(), 2u);
    binder.ReleaseAll();
    EXPECT_EQ(loader.releases, 2);
    binder.ReleaseAll();  // nothing is released twice
    EXPECT_EQ(loader.releases, 2);
}

TEST(DllBinder, FailureKeepsNothingAndReleasesWhatLoaded) {
    CountingLoader loader;
    qrt::DllBinder binder(4, kLibraries, kFunctions, kFolder, loader);
    // No file: the program folder, then the bare name for the system search.
    EXPECT_EQ(binder.Bind(2), nullptr);
    EXPECT_EQ(loader.loads, (std::vector<std::string>{kFolder + "\\qtest_absent.dll", "qtest_absent.dll"}));
    EXPECT_TRUE(loader.finds.empty());
    // A file without the function: released at once, no other file tried.
    loader.loads.clear();
    EXPECT_EQ(binder.Bind(3), nullptr);
    EXPECT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.releases, 1);
    // Nothing was recorded, so the clean-up releases nothing more, and the
    // next call tries again.
    binder.ReleaseAll();
    EXPECT_EQ(loader.releases, 1);
    EXPECT_EQ(binder.Bind(3), nullptr);
    EXPECT_EQ(loader.loads.size(), 2u);
    EXPECT_EQ(binder.Bind(99), nullptr);
}

}  // namespace
