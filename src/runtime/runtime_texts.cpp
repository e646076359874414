// Compiled with -fexec-charset=CP936: every narrow literal below becomes the
// GBK bytes that the runtime hands to the ANSI functions of Windows.
#include "runtime_texts.h"

namespace qrt::texts {
const char* const kErrorCaption = "错误";
const char* const kErrorHeading = "运行时出错!";
const char* const kErrorCodeLabel = "错误代码：";
const char* const kErrorTextLabel = "错误信息：";
const char* const kWindowNotFound = "未找到所指定的窗口";
const char* const kUnitNotFound = "未找到所指定的窗口组件";
const char* const kStackImbalance = "调用DLL命令后发现堆栈错误";
const char* const kAllocationFailed = "分配 %d 字节内存失败!";
const char* const kDllCommandNotFound = "无法找到指定DLL库文件“%s”中的输出命令“%s”";
const char* const kLayoutDataUnreadable = "载入窗口模板数据段出错!";
const char* const kStartWindowNotLoaded = "载入启动窗口失败";
const char* const kEventWindowNotFound = "未找到引发事件的窗口";
const char* const kEventUnitNotFound = "未找到引发事件的窗口组件";
const char* const kEventUnitInvalid = "引发事件的窗口组件无效";
const char* const kDestroyTargetMissing = "指定窗口或窗口组件不存在或尚未载入";
const char* const kPropertyWindowNotLoaded = "未载入欲访问窗口组件所在的窗口";
const char* const kPropertyWindowGone = "修改组件属性时发现指定窗口尚未载入";
// For a C++ exception that reached a callback boundary; nothing of the
// program's own raises one.
const char* const kUnexpectedFailure = "运行时发生意外错误";

const char* ErrorCodeText(int code) {
    switch (code) {
    case 6: return kStackImbalance;
    default: return nullptr;
    }
}
}  // namespace qrt::texts
