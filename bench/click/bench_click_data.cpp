// The click bench's program data: the utility's literals and its own table
// of system functions (advapi32, ole32), so that the handler runs exactly as
// it does in the utility; only the runtime's core library, no window kit.
#include "app/literals.h"
#include "layout_data_size.h"
#include "platform/system_functions.h"
#include "runtime/core_library.h"
#include "runtime/program_header.h"

extern "C" const uint8_t CodeBase[];
extern "C" const uint8_t LayoutData[];

namespace {
const LibraryInfo* const kLibraries[] = {&kRuntimeCoreLibrary};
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
    kDllCommandCount,
    kDllLibraryNames,
    kDllFunctionNames,
};
