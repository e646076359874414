// The program data of the runtime probe: a program built on the runtime like
// the utility, with the utility's window and units, a system function table
// of test entries and a library of its own that traces what the runtime
// tells the libraries.
#include "kit/oxui_library.h"
#include "layout_data_size.h"
#include "runtime/core_library.h"
#include "runtime/program_header.h"
#include "support/trace_file.h"

extern "C" const uint8_t CodeBase[];
extern "C" const uint8_t LayoutData[];

namespace {

void NotifyProbeLibrary(LibraryNotice notice) {
    qtest::AppendTrace(notice == LibraryNotice::kProgramStarts ? "library: starts" : "library: ends");
}

const LibraryInfo kProbeLibrary = {"probe", NotifyProbeLibrary, 0, nullptr};
const LibraryInfo* const kLibraries[] = {&kRuntimeCoreLibrary, &kOxuiKitLibrary, &kProbeLibrary};

const char* const kDllLibraries[] = {
    "qtest_calls.dll", "qtest_calls.dll", "qtest_calls.dll", "qtest_absent.dll", "advpack.dll",
};
const char* const kDllFunctions[] = {
    "BalancedTwo", "CdeclTwo", "NotExported", "Anything", "IsNTAdmin",
};

struct ProbeLiterals {
    char empty[1];
    char name[6];
};
const ProbeLiterals kLiterals = {"", "probe"};

}  // namespace

const ProgramHeader kProgramHeader = {
    3,
    0,
    0x202ab,
    CodeBase,
    reinterpret_cast<const char*>(&kLiterals),
    sizeof kLiterals,
    LayoutData,
    kLayoutDataSize,
    sizeof kLibraries / sizeof kLibraries[0],
    kLibraries,
    sizeof kDllLibraries / sizeof kDllLibraries[0],
    kDllLibraries,
    kDllFunctions,
};
