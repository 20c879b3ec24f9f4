// TolvekField against the Qt Quick Controls TextField a QML developer would otherwise use, in one
// process, like with like: each side in a shown, focused window of its own, the same size and
// font, keys the peer accepts, and a synchronous render of the window (grabWindow, on the
// software renderer) inside every timed key. Each row runs its sides in interleaved repetitions
// (ours, peer, then peer, ours) and reports the median time per key and the ratio.
//
// The peers: a TextField with an inputMask for the numeric rows, and a TextField with a
// validator and a regrouping handler (textEdited, the cursor kept behind the same digit) for the
// money rows.
//
// Forms: a window of 2,000 fields built, shown and rendered once, against 2,000 TextFields; and
// the heap each field takes, each side measured in a fresh process of this program.
//
// Run offscreen by `make bench`; not part of the tests.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "tamlor/runtime/quick/QuickHost.h"
#include "tamlor/runtime/quick/TolvekField.h"

Q_IMPORT_QML_PLUGIN(TamlorPlugin)

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 12;  // at least 11 of each side, in pairs of ABBA
constexpr int kHeapRepetitions = 4;  // a process each; the heap varies little from one to the next

QQmlEngine& engine() {
    static QQmlEngine* const shared = new QQmlEngine;
    return *shared;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Every timed key is the digit 0, which the texts (digits 1 to 9) never hold: each key changes them.

// The regrouping a QML developer writes for an amount in a TextField.
constexpr const char* kMoneyPeer = R"(
TextField {
    horizontalAlignment: TextInput.AlignRight
    validator: RegularExpressionValidator { regularExpression: /-?[0-9,]*(\.[0-9]{0,2})?/ }
    function grouped(text) {
        let plain = text.replace(/,/g, "")
        const point = plain.indexOf(".")
        let whole = point < 0 ? plain : plain.substring(0, point)
        const rest = point < 0 ? "" : plain.substring(point)
        const negative = whole.startsWith("-")
        if (negative) whole = whole.substring(1)
        let result = ""
        for (let i = 0; i < whole.length; ++i) {
            if (i > 0 && (whole.length - i) % 3 === 0) result += ","
            result += whole[i]
        }
        return (negative ? "-" : "") + result + rest
    }
    onTextEdited: {
        const cursor = cursorPosition
        let kept = 0
        for (let i = 0; i < cursor; ++i) if (text[i] !== ",") ++kept
        const result = grouped(text)
        text = result
        let position = 0
        for (let seen = 0; position < result.length && seen < kept; ++position) if (result[position] !== ",") ++seen
        cursorPosition = position
    }
})";

// A shown, active window of one field of the given QML, its item focused.
struct Side {
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* field = nullptr;
    std::function<void()> reset;
    int resetEvery = 1;
};

Side windowWith(const QString& item, QSize size) {
    const QString qml = QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Tamlor 1.0\n"
                                       "Window { visible: true; width: %1; height: %2\n%3 }")
                            .arg(size.width() + 8)
                            .arg(size.height() + 8)
                            .arg(item);
    QQmlComponent component(&engine());
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/bench/Side.qml")));
    Side side;
    side.window.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!side.window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::abort();
    }
    side.field = side.window->contentItem()->childItems().value(0);
    side.field->setPosition(QPointF(4, 4));
    side.field->setSize(size);
    side.window->requestActivate();
    (void)QTest::qWaitForWindowActive(side.window.get());
    side.field->forceActiveFocus();
    return side;
}

const QFont& sharedFont() {
    static const QFont font = tamlor::quick::TolvekField().font();
    return font;
}

Side ours(const QString& settings, const QString& text, int caret) {
    Side side = windowWith(QStringLiteral("TolvekField { %1 }").arg(settings), QSize(240, 24));
    auto* field = static_cast<tamlor::quick::TolvekField*>(side.field);
    side.reset = [field, text, caret] {
        field->setText(text);
        field->setSelStart(caret);
    };
    return side;
}

Side textField(const QString& item, const QString& text, int caret) {
    Side side = windowWith(item, QSize(240, 24));
    QQuickItem* field = side.field;
    field->setProperty("font", sharedFont());
    side.reset = [field, text, caret] {
        field->setProperty("text", text);
        field->setProperty("cursorPosition", caret);
    };
    return side;
}

QString grouped(const QString& whole) {
    QString result;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) result += QLatin1Char(',');
        result += whole[i];
    }
    return result;
}

// An amount of about `length` characters with ".00".
QString amountOfLength(int length) {
    QString whole = QStringLiteral("1");
    while (grouped(whole).size() + 3 < length) whole += QChar(char16_t(u'1' + whole.size() % 9));
    return grouped(whole) + QStringLiteral(".00");
}

struct Row {
    std::string label;
    std::function<Side(bool isOurs)> make;
    int keys;
};

std::vector<Row> keyRows() {
    std::vector<Row> rows;
    for (const int length : {13, 1000}) {
        // A mask of `length` places with a literal every four.
        QString mask, peerMask, text;
        for (int i = 0; i < length; ++i) {
            const bool literal = i % 4 == 3;
            mask += literal ? QLatin1Char('-') : QLatin1Char('#');
            peerMask += literal ? QLatin1Char('-') : QLatin1Char('9');
            text += literal ? QLatin1Char('-') : QChar(char16_t(u'1' + i % 9));
        }
        QString plain = text;
        plain.remove(QLatin1Char('-'));
        rows.push_back({"numeric, " + std::to_string(length) + " chars, vs TextField inputMask",
                        [=](bool isOurs) {
                            Side side = isOurs ? ours(QStringLiteral("editStyle: TolvekField.EsNumeric; mask: \"%1\"").arg(mask),
                                                      plain, length / 2)
                                               : textField(QStringLiteral("TextField { inputMask: \"%1\" }").arg(peerMask), plain,
                                                           length / 2);
                            side.resetEvery = length > 100 ? 20 : 1;
                            return side;
                        },
                        length > 100 ? 40 : 100});
    }
    for (const int length : {13, 1000}) {
        const QString amount = amountOfLength(length);
        int middle = int(amount.indexOf(QLatin1Char('.'))) / 2;
        if (amount[middle - 1] == QLatin1Char(',')) --middle;
        rows.push_back({"money, " + std::to_string(length) + " chars, vs TextField validator + regroup",
                        [=](bool isOurs) {
                            Side side = isOurs ? ours(QStringLiteral("editStyle: TolvekField.EsMoney; decPlace: 2"), amount, middle)
                                               : textField(QString::fromLatin1(kMoneyPeer), amount, middle);
                            side.resetEvery = length > 100 ? 20 : 1;
                            return side;
                        },
                        length > 100 ? 40 : 100});
    }
    return rows;
}

// The mean time of `keys` digits, each with a synchronous render of its window; the resets (and
// the frame after them) are not timed.
double timeKeys(Side& side, int keys) {
    double total = 0;
    for (int i = 0; i < keys; ++i) {
        if (i % side.resetEvery == 0) {
            side.reset();
            (void)side.window->grabWindow();
        }
        const Clock::time_point start = Clock::now();
        QTest::keyClick(side.window.get(), Qt::Key_0);
        (void)side.window->grabWindow();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return total / keys;
}

struct Result {
    double ours = 0, peer = 0;
};

QString textOf(const Side& side) { return side.field->property("text").toString(); }

// The side's window the active one and its field focused, as a user types into it.
void activate(Side& side) {
    side.window->requestActivate();
    (void)QTest::qWaitForWindowActive(side.window.get());
    side.field->forceActiveFocus();
}

Result runRow(const Row& row) {
    Side sides[2] = {row.make(true), row.make(false)};
    for (Side& side : sides) {
        activate(side);
        side.reset();
        const QString before = textOf(side);
        QTest::keyClick(side.window.get(), Qt::Key_0);
        if (textOf(side) == before) std::fprintf(stderr, "%s: a side did not take its key\n", row.label.c_str());
    }
    std::vector<double> times[2];
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        for (int i = 0; i < 2; ++i) {
            const int who = repetition % 2 == 0 ? i : 1 - i;
            activate(sides[who]);
            times[who].push_back(timeKeys(sides[who], row.keys));
        }
    }
    return {median(times[0]), median(times[1])};
}

// --- Forms ----------------------------------------------------------------------------------------

QString formQml(int count, bool isOurs) {
    const QString field = isOurs ? QStringLiteral("TolvekField { width: 133; height: 23; text: \"(주)한빛무역\" }")
                                 : QStringLiteral("TextField { width: 133; height: 23; text: \"(주)한빛무역\"; font: window.fieldFont }");
    return QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Tamlor 1.0\n"
                          "Window { id: window; visible: true; width: 1600; height: 1000; property font fieldFont\n"
                          "  Grid { flow: Grid.TopToBottom; rows: 40; Repeater { model: %1; %2 } } }")
        .arg(count)
        .arg(field);
}

std::unique_ptr<QQuickWindow> buildForm(int count, bool isOurs) {
    QQmlComponent component(&engine());
    component.setData(formQml(count, isOurs).toUtf8(), QUrl(QStringLiteral("qrc:/bench/Form.qml")));
    QObject* made = component.beginCreate(engine().rootContext());
    made->setProperty("fieldFont", sharedFont());
    component.completeCreate();
    return std::unique_ptr<QQuickWindow>(qobject_cast<QQuickWindow*>(made));
}

// Built, shown and rendered once; then destroyed. Seconds for each.
std::pair<double, double> timeForm(int count, bool isOurs) {
    const Clock::time_point start = Clock::now();
    std::unique_ptr<QQuickWindow> form = buildForm(count, isOurs);
    (void)form->grabWindow();
    const Clock::time_point built = Clock::now();
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const Clock::time_point destroyed = Clock::now();
    return {std::chrono::duration<double>(built - start).count(),
            std::chrono::duration<double>(destroyed - built).count()};
}

// Heap bytes a field takes in a window: once built, and what its first frame adds (a painted
// item keeps the pixels it painted; a TextField keeps its glyph nodes). Each side is measured in a
// process of its own (this program again, with --heap-of), so that nothing an earlier row left in
// the heap or in malloc's thresholds counts; there, a window of the fields less the same window
// without them, so that what the window itself takes (its backing store) is no field's.
struct Heap {
    double built = 0, rendered = 0;
};

constexpr const char* kHeapOption = "--heap-of=";

size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // the arenas' chunks in use and the mapped ones
}

// Bytes of the window of `count` fields: built, and added by its first frame.
std::pair<double, double> formHeap(int count, bool isOurs) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    const size_t before = heapInUse();
    std::unique_ptr<QQuickWindow> form = buildForm(count, isOurs);
    const size_t built = heapInUse();
    (void)form->grabWindow();
    const size_t after = heapInUse();
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {double(built) - double(before), double(after) - double(built)};
}

// In the child process: the types and the component compiled and a frame of each drawn once,
// outside the count; then the bare window, then the window of fields.
Heap measureHeapHere(int count, bool isOurs) {
    (void)formHeap(count, isOurs);
    const auto [bareBuilt, bareRendered] = formHeap(0, isOurs);
    const auto [built, rendered] = formHeap(count, isOurs);
    return {(built - bareBuilt) / count, (rendered - bareRendered) / count};
}

Heap heapInChild(bool isOurs) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kHeapOption) + (isOurs ? QStringLiteral("ours") : QStringLiteral("peer"))});
    Heap heap;
    if (!child.waitForFinished(120000) || child.exitCode() != 0 ||
        std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &heap.built, &heap.rendered) != 2) {
        std::fprintf(stderr, "the heap of a side could not be measured\n");
        std::abort();
    }
    return heap;
}

// --- The table ------------------------------------------------------------------------------------

std::string format(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    }
    return text;
}

struct Line {
    std::string label;
    std::string ours, peer;
    double ratio;
};

std::vector<Line>& lines() {
    static std::vector<Line> all;
    return all;
}

void registerAll() {
    for (const Row& row : keyRows()) {
        benchmark::RegisterBenchmark(("quick/key/" + row.label).c_str(), [row](benchmark::State& state) {
            Result result;
            for (auto _ : state) result = runRow(row);
            state.counters["ours_us"] = result.ours * 1e6;
            state.counters["peer_us"] = result.peer * 1e6;
            lines().push_back({row.label, format(result.ours), format(result.peer), result.ours / result.peer});
        })->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("quick/form/2000", [](benchmark::State& state) {
        std::vector<double> build[2], destroy[2];
        for (auto _ : state) {
            (void)timeForm(2000, true);  // compiled once on each side before timing
            (void)timeForm(2000, false);
            for (int repetition = 0; repetition < kRepetitions; ++repetition) {
                for (int i = 0; i < 2; ++i) {
                    const int who = repetition % 2 == 0 ? i : 1 - i;
                    const auto [built, destroyed] = timeForm(2000, who == 0);
                    build[who].push_back(built);
                    destroy[who].push_back(destroyed);
                }
            }
        }
        const double ours = median(build[0]), peer = median(build[1]);
        lines().push_back({"window of 2,000 fields built, shown and rendered, vs 2,000 TextFields", format(ours),
                           format(peer), ours / peer});
        const double oursGone = median(destroy[0]), peerGone = median(destroy[1]);
        lines().push_back({"that window destroyed", format(oursGone), format(peerGone), oursGone / peerGone});
    })->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("quick/memory", [](benchmark::State& state) {
        std::vector<double> built[2], rendered[2];
        for (auto _ : state) {
            for (int repetition = 0; repetition < kHeapRepetitions; ++repetition) {
                for (int i = 0; i < 2; ++i) {
                    const int who = repetition % 2 == 0 ? i : 1 - i;
                    const Heap heap = heapInChild(who == 0);
                    built[who].push_back(heap.built);
                    rendered[who].push_back(heap.rendered);
                }
            }
        }
        const Heap mine{median(built[0]), median(rendered[0])}, theirs{median(built[1]), median(rendered[1])};
        const auto bytes = [](double value) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f bytes", value);
            return std::string(text);
        };
        const double mineAll = mine.built + mine.rendered, theirsAll = theirs.built + theirs.rendered;
        lines().push_back({"heap per field in a rendered window of 2,000", bytes(mineAll), bytes(theirsAll),
                           mineAll / theirsAll});
        lines().push_back({"  of it, the field built", bytes(mine.built), bytes(theirs.built), mine.built / theirs.built});
        lines().push_back({"  of it, what its first frame adds", bytes(mine.rendered), bytes(theirs.rendered),
                           mine.rendered / theirs.rendered});
    })->Iterations(1)->Unit(benchmark::kMillisecond);
}

QtMessageHandler qtDefaultHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support"))) return;
    qtDefaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    qtDefaultHandler = qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication application(argc, argv);
    tamlor::quick::QuickHost::shared().setMessageHandler([](const QString&, const QString&) {});
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(kHeapOption, 0) == 0) {
            const Heap heap = measureHeapHere(2000, argument.substr(std::strlen(kHeapOption)) == "ours");
            std::printf("%.1f %.1f\n", heap.built, heap.rendered);
            return 0;
        }
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nMedians of %d interleaved repetitions (ABBA), a synchronous render (grabWindow) in every key;"
                " Qt Quick on the software renderer, Basic style.\n\n",
                kRepetitions);
    std::printf("| case | ours | peer | ours / peer |\n|---|---|---|---|\n");
    for (const Line& line : lines()) {
        std::printf("| %s | %s | %s | %.2fx |\n", line.label.c_str(), line.ours.c_str(), line.peer.c_str(), line.ratio);
    }
    return 0;
}
