// The program's header: where application init finds the program's code
// base, literal block, layout data, libraries and system function table.
#include "app/literals.h"
#include "kit/oxui_library.h"
#include "layout_data_size.h"
#include "platform/system_functions.h"
#include "runtime/core_library.h"
#include "runtime/program_header.h"

extern "C" const uint8_t CodeBase[];
extern "C" const uint8_t LayoutData[];

namespace {
const LibraryInfo* const kLibraries[] = {&kRuntimeCoreLibrary, &kOxuiKitLibrary};
}

const ProgramHeader kProgramHeader = {
    3,        // build kind: a release build, which does not stop at a breakpoint
    0,
    0x202ab,  // first control id
    CodeBase,
    kLiteralBlock,
    kLiteralBlockSize,
    LayoutData,
    kLayoutDataSize,
    sizeof kLibraries / sizeof kLibraries[0],
    kLibraries,
    kDllCommandCount,
    kDllLibraryNames,
    kDllFunctionNames,
};
