// What the Qt benchmarks share: the host and font of every field, interleaved repetitions and
// their medians, windows made active with their field focused, runs in a new process of this
// program, and the table that a run prints at its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QFont>
#include <QStringList>

class QWidget;

namespace tamlor::qt {
class QtHost;
}

namespace tamlor::bench {

// At least 11 of each side, in pairs of ABBA; TAMLOR_BENCH_REPETITIONS asks for more (or, for a
// quick look, fewer).
int repetitions();

qt::QtHost& host();
// The font of a new control, which every peer is given too.
const QFont& sharedFont();

double median(std::vector<double> values);
// Runs measure(side) for each of `sides` sides in the order 0 1 2 .. 2 1 0 0 1 2 .., and returns
// each side's median. TAMLOR_BENCH_SIDE=n measures side n only, for a profiler.
std::vector<double> interleaved(int sides, const std::function<double(int side)>& measure);

// Makes the window the active one and gives the widget the focus, as a user's click would; false
// when the window did not become active or the widget has no focus.
bool activateAndFocus(QWidget& window, QWidget& focus);

// This program again, in a new process, with the arguments after --child; the numbers it printed,
// one a line. Empty when it failed.
std::vector<double> runChild(const QStringList& arguments);

// The table: a line per row, with the goal of the row and whether the measured figures meet it.
struct Line {
    std::string label;
    std::string ours;
    std::string peer;
    std::string ratio;           // ours / peer
    std::string frameless;       // the frameless peer, where there is one
    std::string framelessRatio;
    std::string goal;
    std::string verdict;         // "met", "missed", or why the row failed
};
void addLine(Line line);
void printTable();

// Seconds or bytes as the table shows them, and a ratio.
std::string seconds(double value);
std::string bytes(double value);
std::string ratio(double value);
// "met" when the value is at most the goal, else "missed".
std::string verdict(double value, double goal);

}  // namespace tamlor::bench
