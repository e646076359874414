// The start-up benchmark's driver: starts the utility and the baseline in
// turn, measures each start (see measured_run.h), and prints the medians,
// their ratios and the goals.
//   startup_bench [--runs N] [--idle-ms N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "figures_table.h"
#include "measured_run.h"
#include "photo_signal.h"

namespace {

struct Options {
    int runs = 10;
    bench::RunSettings settings;
};

// Takes pairs of an option and its value, so an option standing last without one is refused just
// as an unknown word is. What is not named keeps its default from Options or RunSettings.
bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
            options->runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--idle-ms") == 0 && hasValue) {
            options->settings.idleMilliseconds = static_cast<DWORD>(std::atoi(argv[++i]));
        } else {
            return false;
        }
    }
    // atoi gives 0 for text that is not a number, so `--runs x` is refused here too. At least one
    // run also keeps the report's vectors from being empty.
    return options->runs > 0;
}

// A null `into` runs the program and drops its figures, which is how the warm-up starts are made.
// A bad exit only prints a warning and the figures still count; false means there are none to use.
bool Measure(const bench::Contender& contender, const bench::PhotoSignal& signal, const bench::RunSettings& settings,
             std::vector<bench::RunFigures>* into) {
    bench::RunFigures figures;
    std::string why;
    if (!bench::MeasureRun(contender, signal, settings, &figures, &why)) {
        std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
        return false;
    }
    if (!figures.closedCleanly)
        std::fprintf(stderr, "startup_bench: %s did not end on WM_CLOSE\n", contender.name.c_str());
    if (into) into->push_back(figures);
    return true;
}

// Milliseconds per screen read, over all runs together rather than as a mean of means: 3 reads in
// 30 ms and 1 read in 20 ms give 50 / 4 = 12.5. No reads give 0.
double MeanPolls(const std::vector<bench::RunFigures>& runs) {
    double polls = 0, ms = 0;
    for (const auto& run : runs) {
        polls += run.polls;
        ms += run.paintedMs - run.shownMs;
    }
    return polls > 0 ? ms / polls : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: startup_bench [--runs N] [--idle-ms N]\n");
        return 2;
    }
    // The size has to equal that of the captured window: a picture of any other size matches 0 per
    // cent, and the start would time out.
    const bench::PhotoSignal signal(QORVANE_PHOTO_FILE, 380, 250);
    std::string why;
    if (!signal.Usable(&why)) {
        std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
        return 2;
    }
    // The last field is how the window is found; the baseline's has to stay equal to kClassName in
    // baseline_main.cpp.
    const bench::Contender utility = {"the utility", QORVANE_PROGRAM_FILE, "WTWindow"};
    const bench::Contender baseline = {"the baseline", QORVANE_BASELINE_FILE, "QorvaneBaseline"};

    // One start of each first, not counted: the first start after a build
    // reads the files from disk and Wine fills its caches.
    if (!Measure(utility, signal, options.settings, nullptr) || !Measure(baseline, signal, options.settings, nullptr))
        return 1;
    // Interleaved, so that whatever else the machine does weighs on both.
    std::vector<bench::RunFigures> ofUtility, ofBaseline;
    for (int i = 0; i < options.runs; ++i) {
        if (!Measure(utility, signal, options.settings, &ofUtility) ||
            !Measure(baseline, signal, options.settings, &ofBaseline))
            return 1;
    }

    std::printf("Start-up, memory and idle CPU: %d runs of each, interleaved, after one warm-up run each.\n",
                options.runs);
    std::printf("Times from just before CreateProcess; painted: the photograph read back from the screen\n"
                "(one read every %.1f ms on average). Private bytes: committed private regions, and the\n"
                "working set, both once painted; MB = 2^20 bytes. CPU: kernel + user time of the\n"
                "program's threads.\n\n",
                (MeanPolls(ofUtility) + MeanPolls(ofBaseline)) / 2);
    const bool met = bench::PrintFiguresTable(stdout, ofUtility, ofBaseline, bench::Goals{},
                                              options.settings.idleMilliseconds);
    std::printf("\n%s\n", met ? "Every goal is met." : "Some goal is missed.");
    // Exit code 1 stands for a missed goal as well as for a failed start; 2 means that nothing was
    // measured.
    return met ? 0 : 1;
}
