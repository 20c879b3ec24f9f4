// The Qt benchmarks (keys and clicks, forms, memory, the first form of a process), run offscreen
// by `make bench`; not part of the tests. With --child, one measurement in a process of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "QtBench.h"
#include "tamlor/runtime/qt/QtHost.h"

namespace tamlor::bench {
void registerKeyRows();
void registerFormRows();
int childMain(const QStringList& arguments);
}  // namespace tamlor::bench

namespace {

// The offscreen platform warns about window features it lacks; nothing measured here.
QtMessageHandler qtDefaultHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (message.contains(QLatin1String("does not support raise"))) return;
    qtDefaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tamlor::bench;
    qtDefaultHandler = qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    host().setMessageHandler([](const QString&, const QString&) {});
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && arguments[1] == QLatin1String("--child")) return childMain(arguments.mid(2));

    registerKeyRows();
    registerFormRows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    return 0;
}
