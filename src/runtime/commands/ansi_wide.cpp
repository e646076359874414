#include "runtime/commands/ansi_wide.h"

#include "runtime/heap_blocks.h"

namespace qrt {

bool WidenAnsi(const char* text, UniqueBstr* wide) {
    wide->reset();
    if (!text) return true;
    // The count includes the terminating zero, which the BSTR keeps on its
    // own; widening straight into the BSTR's buffer gives what
    // SysAllocString of the widened text would, without a second copy.
    const int withZero = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (withZero <= 0) return false;
    UniqueBstr made(SysAllocStringLen(nullptr, static_cast<UINT>(withZero - 1)));
    if (!made) return false;
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, made.get(), withZero) != withZero) return false;
    *wide = std::move(made);
    return true;
}

Text NarrowToAnsiText(BSTR wide) {
    const int length = wide ? static_cast<int>(SysStringLen(wide)) : 0;
    const int bytes =
        length ? WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr) : 0;
    Text text = static_cast<Text>(AllocBlock(static_cast<uint32_t>(bytes) + 1));
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide, length, text, bytes, nullptr, nullptr);
    text[bytes] = '\0';
    return text;
}

}  // namespace qrt
