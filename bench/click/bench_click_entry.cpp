// One backup click, timed inside the process: the utility's own handler,
// OnBackupClicked, called once on the runtime's main thread after the same
// application init as the utility's. The click's way from the mouse to the
// handler (input queue, kit, event dispatch) is left out: it costs
// microseconds, while a driver that clicked from outside and waited for the
// copies to end would add tens of milliseconds of its own, too much for a 5%
// budget on the smaller sets.
//   bench_backup_click RESULT-FILE
#include "app/handlers.h"
#include "bench_timing.h"
#include "runtime/application.h"
#include "runtime/program_header.h"

int32_t ProgramEntry() {
    RuntimeService(kServiceApplicationInit);
    const std::vector<std::wstring> arguments = bench::Arguments();
    if (arguments.empty()) EndProgram(2);

    const bench::Stopwatch watch;
    OnBackupClicked(0, 0, 0, 0);
    const double elapsed = watch.Microseconds();
    // The entry's own result is not the exit code; a failure must say so.
    if (!bench::WriteMicroseconds(arguments[0], elapsed)) EndProgram(3);
    return 0;
}
