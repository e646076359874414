// The backup seam program's entry: runs the utility's own routines
// (GetCurrentUserName, CopyFolderViaFileSystem) and its backup and restore
// handlers on the runtime, with stand-ins in place of the system functions
// they call, and traces what it finds. Judging is left to the driving test;
// this only reports.
//   backup_probe imbalance user-name|co-initialize|co-uninitialize
//   backup_probe user-name          (the stand-in answers $QORVANE_STANDIN_USER_NAME)
//   backup_probe copies SOURCE DESTINATION
//   backup_probe backup|restore     (one click's handler; its copies traced, not made)
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/handlers.h"
#include "app/literals.h"
#include "backup/folder_copy.h"
#include "backup/user_name.h"
#include "backup_probe_table.h"
#include "runtime/application.h"
#include "runtime/heap_blocks.h"
#include "runtime/program_header.h"
#include "runtime/text.h"
#include "support/file_system_object_spy.h"
#include "support/trace_file.h"

namespace {

// The command line's words in the ANSI code page, as the program's texts are.
std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; words && i < count; ++i) {
        char ansi[1024] = {};
        WideCharToMultiByte(CP_ACP, 0, words[i], -1, ansi, sizeof ansi, nullptr, nullptr);
        arguments.push_back(ansi);
    }
    LocalFree(words);
    return arguments;
}

std::string ResultName(HRESULT hr) {
    if (hr == S_OK) return "S_OK";
    if (hr == S_FALSE) return "S_FALSE";
    return "failure " + std::to_string(static_cast<long>(hr));
}

//--- Stack balance

// The routine that makes the call at the chosen site; none of them may
// return once the stand-in has unbalanced the stack.
void RunUnbalancedSite(const std::string& site) {
    if (site == "user-name") {
        FreeBlock(GetCurrentUserName());
    } else {
        Text source = JoinTexts({"Z:\\qorvane-probe-nowhere"});
        Text destination = JoinTexts({"Z:\\qorvane-probe-nowhere-either"});
        CopyFolderViaFileSystem(&source, &destination);
        FreeBlock(source);
        FreeBlock(destination);
    }
    qtest::AppendTrace("returned after " + site);
}

probe::StandIns UnbalancedStandIns(const std::string& site) {
    probe::StandIns standIns = probe::kForwardingStandIns;
    if (site == "user-name") standIns.userName = "GetUserNameLeavingArguments";
    if (site == "co-initialize") standIns.coInitialize = "CoInitializeLeavingArgument";
    if (site == "co-uninitialize") standIns.coUninitialize = "CoUninitializeTakingOne";
    return standIns;
}

//--- The user name

std::string Describe(Text name) {
    const std::string shown = "name [" + std::string(name) + "] ";
    if (name == EmptyText) return shown + "is the empty literal";
    if (qrt::IsInLiteralBlock(name)) return shown + "is another literal";
    return shown + "in a block of " + std::to_string(HeapSize(GetProcessHeap(), 0, name)) + " bytes";
}

// Two lookups in a row, each freed as the backup handler frees it; then
// whether the literals came through the frees.
void LookUpUserNameTwice() {
    const std::string literals(kLiteralBlock, kLiteralBlockSize);
    for (int call = 0; call < 2; ++call) {
        Text name = GetCurrentUserName();
        qtest::AppendTrace(Describe(name));
        FreeBlock(name);
    }
    const bool intact = std::string(kLiteralBlock, kLiteralBlockSize) == literals && EmptyText[0] == '\0';
    qtest::AppendTrace(intact ? "literals intact" : "literals changed");
}

//--- Two copies

// A caller's text as it was: where, how big and what.
struct TextState {
    explicit TextState(Text text)
        : block(text), size(HeapSize(GetProcessHeap(), 0, text)), bytes(text) {}
    Text block;
    SIZE_T size;
    std::string bytes;
};

void TraceIfSame(const char* which, const TextState& before, Text now) {
    const bool sameBlock = now == before.block && HeapSize(GetProcessHeap(), 0, now) == before.size;
    const bool sameBytes = sameBlock && std::string(now) == before.bytes;
    qtest::AppendTrace(std::string(which) + (sameBlock ? ": same block" : ": another block") +
                       (sameBytes ? ", same bytes" : ", other bytes"));
}

// Where the thread's COM count stands after the copies: the first answer
// says it is at least 1, the second, after two steps down, that it was 1.
void TraceComCount() {
    qtest::AppendTrace("CoInitializeEx -> " + ResultName(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    CoUninitialize();
    CoUninitialize();
    qtest::AppendTrace("CoInitializeEx -> " + ResultName(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
}

void CopyTwice(const std::string& from, const std::string& to) {
    Text source = JoinTexts({from.c_str()});
    Text destination = JoinTexts({to.c_str()});
    const TextState sourceBefore(source), destinationBefore(destination);
    {
        qtest::FileSystemObjectSpy spy;
        if (!spy.Registered()) qtest::AppendTrace("spy not registered");
        for (int copy = 0; copy < 2; ++copy) {
            CopyFolderViaFileSystem(&source, &destination);
            TraceIfSame("source", sourceBefore, source);
            TraceIfSame("destination", destinationBefore, destination);
        }
    }
    FreeBlock(source);
    FreeBlock(destination);
    TraceComCount();
}

//--- One click

// The handler as a click runs it. Its paths name the prefix's own desktops
// and drive D:, which other tests fill, so the spy traces each copy's texts
// and makes none.
void ClickOnce(EventHandler4 handler) {
    qtest::FileSystemObjectSpy spy(qtest::SpyCalls::kTracedOnly);
    if (!spy.Registered()) qtest::AppendTrace("spy not registered");
    handler(0, 0, 0, 0);
}

}  // namespace

int32_t ProgramEntry() {
    const std::vector<std::string> arguments = Arguments();
    const std::string scenario = arguments.size() > 1 ? arguments[1] : "";
    const std::string first = arguments.size() > 2 ? arguments[2] : "";
    const std::string second = arguments.size() > 3 ? arguments[3] : "";

    if (scenario == "imbalance") probe::UseStandIns(UnbalancedStandIns(first));
    RuntimeService(kServiceApplicationInit);

    if (scenario == "imbalance") RunUnbalancedSite(first);
    if (scenario == "user-name") LookUpUserNameTwice();
    if (scenario == "copies") CopyTwice(first, second);
    if (scenario == "backup") ClickOnce(OnBackupClicked);
    if (scenario == "restore") ClickOnce(OnRestoreClicked);
    qtest::AppendTrace("scenario ran through");
    return 0;
}
