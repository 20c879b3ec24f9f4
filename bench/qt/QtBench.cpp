/*
 * Turns timings into a Markdown table on standard output. A caller hands interleaved() a callback
 * that measures one side and gets back a median for each side, then formats the figures with
 * seconds(), ratio() and verdict() and queues a row with addLine(). printTable() prints the queued
 * rows in the order they were added. A side without samples has NaN as its median, which seconds()
 * shows as "n/a" and verdict() as "failed".
 */
#include "QtBench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTolvek.h"

namespace tamlor::bench {

int repetitions() {
    static const int count = [] {
        // Unset or not a number reads as 0, so that, like 1, gives 12.
        const int asked = qEnvironmentVariableIntValue("TAMLOR_BENCH_REPETITIONS");
        return asked >= 2 ? asked : 12;
    }();
    return count;
}

qt::QtHost& host() {
    static qt::QtHost shared;
    return shared;
}

// Needs a QApplication already running, since the first call builds a widget to read its font.
const QFont& sharedFont() {
    static const QFont font = [] {
        qt::Tolvek field(host());
        return field.font();
    }();
    return font;
}

// Sorts its own copy. An even count averages the middle two: 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> interleaved(int sides, const std::function<double(int side)>& measure) {
    // TAMLOR_BENCH_SIDE=n runs side n alone (0 is ours), for a profiler.
    const bool ok = !qEnvironmentVariableIsEmpty("TAMLOR_BENCH_SIDE");
    const int alone = ok ? qEnvironmentVariableIntValue("TAMLOR_BENCH_SIDE") : -1;
    std::vector<std::vector<double>> times(static_cast<size_t>(sides));
    for (int repetition = 0; repetition < repetitions(); ++repetition) {
        for (int i = 0; i < sides; ++i) {
            // With three sides the order is 0 1 2, then 2 1 0, so a steady drift of the machine
            // weighs on each side about equally.
            const int side = repetition % 2 == 0 ? i : sides - 1 - i;
            if (alone >= 0 && side != alone) continue;
            times[size_t(side)].push_back(measure(side));
        }
    }
    std::vector<double> medians;
    for (auto& side : times) medians.push_back(median(std::move(side)));
    return medians;
}

bool activateAndFocus(QWidget& window, QWidget& focus) {
    window.raise();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!window.isActiveWindow() && waited.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the sleep keeps the wait from
        // spinning.
        if (!window.isActiveWindow()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    focus.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return window.isActiveWindow() && focus.hasFocus();
}

std::vector<double> runChild(const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    // A child still running after two minutes counts as failed, and QProcess's destructor then
    // kills it.
    if (!child.waitForFinished(120'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        return {};
    }
    std::vector<double> numbers;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        bool ok = false;
        const double value = line.trimmed().toDouble(&ok);
        // Lines that don't parse are skipped, among them the empty piece after the last line
        // break.
        if (ok) numbers.push_back(value);
    }
    return numbers;
}

namespace {

std::vector<Line>& lines() {
    static std::vector<Line> all;
    return all;
}

}  // namespace

void addLine(Line line) { lines().push_back(std::move(line)); }

void printTable() {
    std::printf("\nMedians of %d interleaved repetitions (ABBA); every key and click is timed with a synchronous\n"
                "repaint of its window, active, with the field focused. Ratios are ours / peer.\n\n",
                repetitions());
    std::printf("| case | ours | peer | ours / peer | frameless peer | ours / frameless | goal | |\n"
                "|---|---|---|---|---|---|---|---|\n");
    for (const Line& line : lines()) {
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", line.label.c_str(), line.ours.c_str(), line.peer.c_str(),
                    line.ratio.c_str(), line.frameless.c_str(), line.framelessRatio.c_str(), line.goal.c_str(),
                    line.verdict.c_str());
    }
}

std::string seconds(double value) {
    char text[32];
    // Tested first because NaN fails every comparison and would fall through to the µs branch.
    // Otherwise 0.00234 gives "2.34 ms" and 0.00045 gives "450.0 µs".
    if (std::isnan(value)) return "n/a";
    if (value >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", value * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f µs", value * 1e6);
    }
    return text;
}

std::string bytes(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f B", value);
    return text;
}

std::string ratio(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", value);
    return text;
}

std::string verdict(double value, double goal) {
    // Without this test a failed measurement would read as "missed".
    if (std::isnan(value)) return "failed";
    return value <= goal ? "met" : "missed";
}

}  // namespace tamlor::bench
