// The record through which application init finds the program's data. The
// program defines it (kProgramHeader); the runtime only reads it.
#pragma once

#include <cstdint>

struct LibraryInfo;

struct ProgramHeader {
    uint32_t buildKind;          // 2 stops at a breakpoint after a runtime error
    uint32_t word1;
    uint32_t idCounterStart;     // first control id that the runtime hands out
    const void* codeBase;        // stored handler offsets count from here
    const char* literalBlock;    // the program's GBK literals
    uint32_t literalBlockSize;
    const uint8_t* layoutData;
    uint32_t layoutDataSize;
    uint32_t libraryCount;
    const LibraryInfo* const* libraries;  // 1: the core library, 2: the UI kit
    uint32_t dllCommandCount;
    const char* const* dllLibraryNames;
    const char* const* dllFunctionNames;
};
static_assert(sizeof(void*) == 4, "the program header is a 32-bit record");
static_assert(sizeof(ProgramHeader) == 13 * 4, "thirteen 32-bit words");

// Provided by the program.
extern const ProgramHeader kProgramHeader;
int32_t ProgramEntry();
