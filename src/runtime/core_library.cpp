#include "core_library.h"

namespace {
// The window is built by the runtime itself, so its type has no create
// operation of its own.
const UnitTypeInfo kCoreTypes[] = {
    {"window", kUnitTypeIsWindow, 13, nullptr},
};
}  // namespace

const LibraryInfo kRuntimeCoreLibrary = {
    "core",
    nullptr,
    sizeof kCoreTypes / sizeof kCoreTypes[0],
    kCoreTypes,
};
