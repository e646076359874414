// The seam program's table of system functions: the utility's four entries,
// with entries 1 to 3 naming stand-ins in qtest_sysfunc.dll. Which stand-in
// each of them names is chosen per scenario, before application init.
#pragma once

namespace probe {

struct StandIns {
    const char* userName;      // entry 1, in place of GetUserNameA
    const char* coInitialize;  // entry 2, in place of CoInitialize
    const char* coUninitialize;  // entry 3, in place of CoUninitialize
};

// The good ones: they answer or pass the call on as the real functions do.
inline constexpr StandIns kForwardingStandIns = {"GetUserNameAnswering", "CoInitializeForwarding",
                                                 "CoUninitializeForwarding"};

// Must run before application init, which binds nothing yet but takes the
// table as it stands.
void UseStandIns(const StandIns& standIns);

}  // namespace probe
