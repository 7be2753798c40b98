// Runs every benchmark once and prints the table of figures: each measured time over its
// reference, against the bound it must reach.
#include "StartBench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {

// "fullRepaint/200/min_time:3.000/real_time" is kept as "fullRepaint/200".
std::string shortName(const std::string& name)
{
    // Parts that only carry run settings are dropped:
    // "renderAndReadBack/4/8/iterations:2/real_time" becomes "renderAndReadBack/4/8", the key the
    // table looks up.
    std::string kept;
    std::size_t start = 0;
    while (start <= name.size()) {
        // Without another slash, find gives npos and min turns it into the name's length; start
        // then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.find(':') == std::string::npos && part != "real_time" && part != "manual_time")
            kept += (kept.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return kept;
}

// Keeps each run's time in milliseconds and its counters, by benchmark name.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> milliseconds;
    std::map<std::string, double> counters;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A skipped run leaves neither time nor counters, so rows that need it print "not
            // run".
            if (run.error_occurred)
                continue;
            // The adjusted time is per iteration in the run's own unit. Dividing by that unit's
            // multiplier gives seconds, and the millisecond multiplier turns them into ms: 2500 us
            // is 2500 * 1000 / 1000000 = 2.5. A later run with the same short name replaces the
            // earlier one.
            milliseconds[shortName(run.benchmark_name())] =
                run.GetAdjustedRealTime() *
                benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Counters are stored under their bare names, without the benchmark's, so a name used
            // by two benchmarks keeps only the later value.
            for (const auto& [name, counter] : run.counters)
                counters[name] = counter.value;
        }
    }
};

// One line of the table. measured and reference are looked up as exact strings, so renaming a
// benchmark, its arguments or a counter has to be followed here, or the row turns to "not run".
struct Row
{
    const char* what;
    const char* measured;  // a benchmark or a counter
    const char* reference; // the same, or empty when measured is the figure itself
    double bound;          // 0: a figure to follow, without a bound
};

// clang-format off
const Row rows[] = {
    {"PNG sequence export / render and read back", "pngSequenceExport", "renderAndReadBack/1/48", 1.25},
    {"PNG sequence: main thread outside renderFrame, ms/frame", "png ms a frame outside renderFrame", "", 8},
    {"MJPG export / render and read back", "mjpgExport", "renderAndReadBack/1/48", 1.25},
    {"MJPG: main thread outside renderFrame, ms/frame", "mjpg ms a frame outside renderFrame", "", 8},
    {"sprite sheet, 8 frames / render and read back at 4x", "spriteSheetExport", "renderAndReadBack/4/8", 0},
    {"sprite sheet: main thread outside renderFrame, ms/frame", "sheet ms a frame outside renderFrame", "", 0},
    {"MJPG export peak memory above its start, 24 frames, MiB", "mjpg peak MiB/24", "", 0},
    {"MJPG export peak memory above its start, 96 frames, MiB", "mjpg peak MiB/96", "", 0},
    // Peak memory must not grow with the frame count: less than one 1920 x 1080 frame's pixels
    // (7.9 MiB) more for four times the frames means no frame is kept.
    {"MJPG export peak memory, 96 minus 24 frames, MiB", "mjpg peak growth MiB", "", 7.9},
    {"full repaint / one-call-per-piece baseline", "fullRepaint/200", "glBaseline/200", 0.7},
    {"full repaint of the empty page (the passes alone), ms", "fullRepaint/0", "", 0},
    {"full-repaint baseline: pixels off by over 1/8, %", "baseline pixels off %", "", 0},
    {"full-repaint baseline: mean difference, of 255", "baseline mean difference", "", 0},
    {"drag repaint / full repaint", "dragRepaint/200", "fullRepaint/200", 0.2},
    {"drag repaint, 2000 / 200 shapes", "dragRepaint/2000", "dragRepaint/200", 2},
    {"open, 2000 / 200 shapes", "open/2000", "open/200", 13},
    {"save, 2000 / 200 shapes", "save/2000", "save/200", 13},
    {"snapshot, 2000 / 200 shapes", "snapshot/2000", "snapshot/200", 13},
    {"undo, 2000 / 200 shapes", "undo/2000", "undo/200", 13},
    {"change of frame, 2000 / 200 shapes", "changeOfFrame/2000", "changeOfFrame/200", 13},
    {"select all, 2000 / 200 shapes", "selectAll/2000", "selectAll/200", 13},
    {"move, 2000 / 200 shapes", "move/2000", "move/200", 13},
    {"copy and paste, 2000 / 200 shapes", "copyAndPaste/2000", "copyAndPaste/200", 13},
    {"delete, 2000 / 200 shapes", "deleteAll/2000", "deleteAll/200", 13},
    {"group, 2000 / 200 shapes", "group/2000", "group/200", 13},
    {"interpolate, 2000 / 200 shapes", "interpolate/2000", "interpolate/200", 13},
    {"SVG import, 2000 / 200 shapes", "svgImport/2000", "svgImport/200", 13},
    {"undo history / document memory", "history/document", "", 4},
    {"start / bare Qt window with a GL widget", "programStart", "bareGLWindowStart", 2},
    {"idle memory after start, MiB", "idle MiB", "", 200},
};
// clang-format on

// A benchmark's time in milliseconds, else a counter's value.
std::optional<double> figure(const FigureReporter& reporter, const std::string& name)
{
    // Times come first: a counter named like a benchmark's short name would not be found.
    for (const auto* figures : {&reporter.milliseconds, &reporter.counters})
        if (const auto found = figures->find(name); found != figures->end())
            return found->second;
    return std::nullopt;
}

void printFigures(const FigureReporter& reporter)
{
    // The blank last heading stands over the share of the bound used and the verdict; the widths
    // here must match those of the rows below.
    std::printf("\n%-56s %10s %10s %7s %6s %s\n", "what", "measured", "reference", "ratio", "bound",
                "");
    for (const Row& row : rows) {
        const std::optional<double> measured = figure(reporter, row.measured);
        // An empty reference counts as 1, which makes the ratio the figure itself: 150 MiB idle
        // against the bound of 200 gives a share of 0.75.
        const std::optional<double> reference =
            *row.reference ? figure(reporter, row.reference) : std::optional<double>(1.0);
        if (!measured || !reference) {
            std::printf("%-56s %10s\n", row.what, "not run");
            continue;
        }
        const double ratio = *measured / *reference;
        if (row.bound <= 0 && *row.reference) {
            std::printf("%-56s %10.2f %10.2f %7.3f %6s %5s figure\n", row.what, *measured,
                        *reference, ratio, "", "");
            continue;
        }
        if (row.bound <= 0) {
            std::printf("%-56s %10.2f %10s %7s %6s %5s figure\n", row.what, *measured, "", "", "",
                        "");
            continue;
        }
        // With 21 ms measured, 40 ms as reference and a bound of 0.7, the ratio is 0.525 and the
        // share 0.75, so "ok". A reference time of zero gives infinity or NaN, and both print
        // "over".
        const double share = ratio / row.bound;
        std::printf("%-56s %10.2f %10.2f %7.3f %6.2f %5.2f %s\n", row.what, *measured, *reference,
                    ratio, row.bound, share, share <= 1 ? "ok" : "over");
    }
}

void quietDebug(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings and worse still reach stderr; debug and info messages would otherwise mix with the
    // benchmark output.
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication exists so that messages from its start-up pass the filter too.
    qInstallMessageHandler(quietDebug);
    QApplication app(argc, argv);
    // Decided before the benchmark library is initialised: this mode runs no benchmark and prints
    // no table, and its exit code is that of runBareWindow.
    if (argc > 1 && std::string(argv[1]) == "--bare-window")
        return runBareWindow();
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFigures(reporter);
    benchmark::Shutdown();
    // An "over" row does not change the exit code; it shows only in the table.
    return 0;
}
