// The program data of the backup seam program: the runtime's own library
// only, the utility's literal block (so that its routines' literals are told
// apart from heap blocks exactly as in the utility) and a system function
// table whose entries 1 to 3 name stand-ins of a test DLL.
#include "app/literals.h"
#include "backup_probe_table.h"
#include "layout_data_size.h"
#include "runtime/core_library.h"
#include "runtime/program_header.h"

extern "C" const uint8_t CodeBase[];
extern "C" const uint8_t LayoutData[];

namespace {

const LibraryInfo* const kLibraries[] = {&kRuntimeCoreLibrary};

const char* const kDllLibraries[] = {"advpack.dll", "qtest_sysfunc.dll", "qtest_sysfunc.dll", "qtest_sysfunc.dll"};
// Written once by the scenario, before application init; the runtime reads
// the names only when it binds an entry.
const char* gDllFunctions[] = {"IsNTAdmin", probe::kForwardingStandIns.userName,
                               probe::kForwardingStandIns.coInitialize, probe::kForwardingStandIns.coUninitialize};

}  // namespace

void probe::UseStandIns(const StandIns& standIns) {
    gDllFunctions[1] = standIns.userName;
    gDllFunctions[2] = standIns.coInitialize;
    gDllFunctions[3] = standIns.coUninitialize;
}

const ProgramHeader kProgramHeader = {
    3,
    0,
    0x202ab,
    CodeBase,
    kLiteralBlock,
    kLiteralBlockSize,
    LayoutData,
    kLayoutDataSize,
    sizeof kLibraries / sizeof kLibraries[0],
    kLibraries,
    sizeof kDllLibraries / sizeof kDllLibraries[0],
    kDllLibraries,
    gDllFunctions,
};
