// The program data of the runtime probe: a program built on the runtime like
// the utility, with a system function table of test entries and a library
// of its own that traces what the runtime tells the libraries.
#include "runtime/core_library.h"
#include "runtime/program_header.h"
#include "support/trace_file.h"

namespace {

void NotifyProbeLibrary(LibraryNotice notice) {
    qtest::AppendTrace(notice == LibraryNotice::kProgramStarts ? "library: starts" : "library: ends");
}

const LibraryInfo kProbeLibrary = {"probe", NotifyProbeLibrary, 0, nullptr};
const LibraryInfo* const kLibraries[] = {&kRuntimeCoreLibrary, &kProbeLibrary};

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
    nullptr,
    reinterpret_cast<const char*>(&kLiterals),
    sizeof kLiterals,
    nullptr,
    0,
    2,
    kLibraries,
    sizeof kDllLibraries / sizeof kDllLibraries[0],
    kDllLibraries,
    kDllFunctions,
};
