// The runtime's own texts, GBK bytes (runtime_texts.cpp is compiled with the
// GBK execution character set).
#pragma once

namespace qrt::texts {
extern const char* const kErrorCaption;          // 错误
extern const char* const kErrorHeading;          // 运行时出错!
extern const char* const kErrorCodeLabel;        // 错误代码：
extern const char* const kErrorTextLabel;        // 错误信息：
extern const char* const kWindowNotFound;        // 未找到所指定的窗口
extern const char* const kUnitNotFound;          // 未找到所指定的窗口组件
extern const char* const kStackImbalance;        // error code 6
extern const char* const kAllocationFailed;      // with %d
extern const char* const kDllCommandNotFound;    // with %s, %s
extern const char* const kLayoutDataUnreadable;
extern const char* const kStartWindowNotLoaded;
extern const char* const kEventWindowNotFound;
extern const char* const kEventUnitNotFound;
extern const char* const kEventUnitInvalid;
extern const char* const kDestroyTargetMissing;
extern const char* const kPropertyWindowNotLoaded;
extern const char* const kPropertyWindowGone;
extern const char* const kUnexpectedFailure;

// The text of an error code, or null for a code without one.
const char* ErrorCodeText(int code);
}  // namespace qrt::texts
