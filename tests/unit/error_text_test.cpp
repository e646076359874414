// The error box text, byte for byte. The runtime's texts are GBK; each case
// is read back through code page 936 and compared with what the user must
// see, so a wrong byte anywhere shows.
#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/error_text.h"
#include "runtime/runtime_texts.h"

namespace {

// Converts in two passes: the first call only measures, the second fills. MB_ERR_INVALID_CHARS
// makes both fail on a byte sequence that is not valid in the code page, so damaged text comes
// back empty instead of with replacement characters and cannot match a non-empty expectation.
// Empty input also gives an empty string.
std::wstring ReadAsGbk(const std::string& bytes) {
    const int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return wide;
}

// The inverse of ReadAsGbk, for building inputs. With flags 0 an unmappable character is silently
// replaced, so case texts must stay within GBK.
std::string Gbk(const std::wstring& wide) {
    const int n = WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

struct BoxCase {
    const char* name;
    int32_t code;
    std::wstring text;  // empty: none
    // Both numbers are printed as signed decimals: 0x04019be9 appears as 67214313.
    int32_t first;
    int32_t second;
    qrt::ErrorWindowLines window;
    std::wstring expected;
};

TEST(ErrorBoxText, IsLaidOutLineByLine) {
    const std::wstring stack = L"调用DLL命令后发现堆栈错误";
    // The rows fix which lines appear. Code 0 drops the code line, a missing text drops the
    // message line, and the number pair is there in every row. Window lines follow only when
    // `first` is a window id such as 0x52010001; the last row fills `window` completely and still
    // expects none. An unknown window ends the text with one line and no unit line. The lowest
    // int32_t is written as a subtraction because 2147483648 does not fit an int.
    const BoxCase cases[] = {
        {"stack at IsNTAdmin", 6, stack, 0x04019be9, 18, {},
         L"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n67214313, 18\r\n"},
        {"stack at GetUserNameA", 6, stack, 0x040194eb, 115, {},
         L"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n67212523, 115\r\n"},
        {"stack at CoInitialize", 6, stack, 0x040194fd, 0, {},
         L"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n67212541, 0\r\n"},
        {"stack at CoUninitialize", 6, stack, 0x040194fd, 160, {},
         L"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n67212541, 160\r\n"},
        {"binding: no code line", 0, L"无法找到指定DLL库文件“advpack.dll”中的输出命令“IsNTAdmin”", 0, 0, {},
         L"运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“advpack.dll”中的输出命令“IsNTAdmin”\r\n\r\n0, 0\r\n"},
        {"code without text", 9, L"", -5, -2147483647 - 1, {},
         L"运行时出错!\r\n\r\n错误代码：9\r\n\r\n-5, -2147483648\r\n"},
        {"unknown window", 0, L"载入启动窗口失败", 0x52010002, 0, {},
         L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\n1375797250, 0\r\n未找到所指定的窗口\r\n"},
        {"known window, unknown unit", 0, L"x", 0x52010001, 0x16019999, {true, "", false, ""},
         L"运行时出错!\r\n\r\n错误信息：x\r\n\r\n1375797249, 369203609\r\n\"\"\r\n未找到所指定的窗口组件\r\n"},
        {"known window and unit", 0, L"载入启动窗口失败", 0x52010001, 0, {true, Gbk(L"主窗口"), true, Gbk(L"标记")},
         L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\n1375797249, 0\r\n\"主窗口\"\r\n\"标记\"\r\n"},
        {"routine id is no window id", 0, L"", 0x04019be9, 0, {true, "t", true, "u"},
         L"运行时出错!\r\n\r\n67214313, 0\r\n"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Gbk(c.text);
        // "No text" is passed as a null pointer, not as an empty string; `text` stays alive until
        // the call returns.
        const std::string box = qrt::BuildErrorBoxText(c.code, c.text.empty() ? nullptr : text.c_str(),
                                                       c.first, c.second, c.window);
        EXPECT_EQ(ReadAsGbk(box), c.expected);
    }
}

TEST(ErrorBoxText, RuntimeTextsAreGbkBytes) {
    // Fixed points that do not depend on any conversion of ours.
    EXPECT_EQ(std::string(qrt::texts::kErrorCaption), "\xB4\xED\xCE\xF3");
    EXPECT_EQ(std::string(qrt::texts::kErrorCodeLabel), "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA");
    EXPECT_EQ(ReadAsGbk(qrt::texts::kDllCommandNotFound), L"无法找到指定DLL库文件“%s”中的输出命令“%s”");
    EXPECT_EQ(ReadAsGbk(qrt::texts::kAllocationFailed), L"分配 %d 字节内存失败!");
    EXPECT_EQ(ReadAsGbk(qrt::texts::ErrorCodeText(6)), L"调用DLL命令后发现堆栈错误");
    EXPECT_EQ(qrt::texts::ErrorCodeText(5), nullptr);
}

// Each %s or %d takes the next value, already formatted as text. Other percent signs stay and use
// up no value, so "v" in the third line goes to %s and not to %x. When the values run out, the
// remaining placeholders stay as written.
TEST(ErrorBoxText, PlaceholdersAreFilledInOrderAndValuesAreNotReadAsPlaceholders) {
    EXPECT_EQ(qrt::FillPlaceholders("a %s b %s c", {"one", "%s"}), "a one b %s c");
    EXPECT_EQ(qrt::FillPlaceholders("%d bytes", {"-16"}), "-16 bytes");
    EXPECT_EQ(qrt::FillPlaceholders("100% %x %s", {"v"}), "100% %x v");
    EXPECT_EQ(qrt::FillPlaceholders("%s %s", {"only"}), "only %s");
}

}  // namespace
