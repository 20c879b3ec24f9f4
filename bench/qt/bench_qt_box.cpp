// The Qt field against the widget a Qt developer would otherwise use, in one process: a key
// (press and release sent to the widget) alone and with the repaint that shows it, and forms of
// many fields built and destroyed. Each case runs for the control ("ours") and for its peer
// ("peer"); the table at the end gives the medians and their ratios.
//
// Run offscreen by `make bench`; not part of the tests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/savedform/MemoryPropertyBag.h"

namespace {

using namespace tamlor;
using Clock = std::chrono::steady_clock;

qt::QtHost& host() {
    static qt::QtHost shared;
    return shared;
}

// A money line edit as one would write it: a validator for the characters of an amount and a
// regrouping of the integer digits after every edit, the cursor kept behind the same digit.
class MoneyLineEdit final : public QLineEdit {
public:
    MoneyLineEdit() {
        setAlignment(Qt::AlignRight);
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]{0,2})?")), this));
        connect(this, &QLineEdit::textEdited, this, &MoneyLineEdit::regroup);
    }

    static QString grouped(const QString& text) {
        QString plain = text;
        plain.remove(QLatin1Char(','));
        const qsizetype point = plain.indexOf(QLatin1Char('.'));
        QString whole = point < 0 ? plain : plain.left(point);
        const QString rest = point < 0 ? QString() : plain.mid(point);
        const bool negative = whole.startsWith(QLatin1Char('-'));
        if (negative) whole.remove(0, 1);
        QString result;
        result.reserve(whole.size() + whole.size() / 3 + rest.size() + 1);
        for (qsizetype i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) result += QLatin1Char(',');
            result += whole[i];
        }
        return (negative ? QStringLiteral("-") : QString()) + result + rest;
    }

private:
    void regroup(const QString& text) {
        const int cursor = cursorPosition();
        int kept = 0;  // characters other than commas before the cursor
        for (int i = 0; i < cursor; ++i) kept += text[i] != QLatin1Char(',');
        const QString result = grouped(text);
        setText(result);
        int position = 0;
        for (int seen = 0; position < result.size() && seen < kept; ++position) {
            seen += result[position] != QLatin1Char(',');
        }
        setCursorPosition(position);
    }
};

// The key press and release a window system delivers for a character.
void typeKey(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Digits that show as an amount of about `length` characters with ".00", and its middle.
QString amountOfLength(int length) {
    QString digits;
    while (digits.size() + (digits.size() - 1) / 3 + 3 < length) digits += QChar(char16_t(u'1' + digits.size() % 9));
    return MoneyLineEdit::grouped(digits + QStringLiteral(".00"));
}

int middleOf(const QString& amount) {
    int middle = int(amount.indexOf(QLatin1Char('.'))) / 2;
    if (middle > 0 && amount[middle - 1] == QLatin1Char(',')) --middle;
    return std::max(middle, 1);
}

QString lettersOfLength(int length) {
    QString text;
    while (text.size() < length) text += QChar(char16_t(u'a' + text.size() % 26));
    return text;
}

// One case: a widget to type into, how to put it back before each key, and the key.
struct Case {
    std::unique_ptr<QWidget> window;
    QWidget* target = nullptr;  // what receives the keys
    QWidget* painted = nullptr;  // what shows them
    std::function<void()> reset;
    Qt::Key key = Qt::Key_7;
    QString text = QStringLiteral("7");
};

// The control in a shown window, its box the target.
Case ours(int style, const QString& mask, const QString& text, int caret) {
    Case made;
    made.window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(made.window.get());
    auto* field = new qt::Tolvek(host(), made.window.get());
    layout->addWidget(field);
    field->setEditStyle(eumEditStyle(style));
    if (!mask.isEmpty()) field->setMask(mask);
    if (style == esMoney) field->setDecPlace(2);
    made.window->resize(260, 60);
    made.window->show();
    made.target = made.painted = &field->textBox();
    field->textBox().setFocus();
    const std::u16string shown = text.toStdU16String();
    made.reset = [field, shown, caret] {
        field->textBox().setText(shown);
        field->textBox().setSelStart(caret);
    };
    return made;
}

Case peer(std::unique_ptr<QLineEdit> edit, const QString& text, int caret) {
    Case made;
    made.window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(made.window.get());
    QLineEdit* line = edit.release();
    line->setParent(made.window.get());
    line->setFont(QFont(QStringLiteral("NanumGothicCoding"), 10));
    layout->addWidget(line);
    made.window->resize(260, 60);
    made.window->show();
    made.target = made.painted = line;
    line->setFocus();
    made.reset = [line, text, caret] {
        line->setText(text);
        line->setCursorPosition(caret);
    };
    return made;
}

enum class Kind { Numeric, Money, Single, Date };

Case makeCase(Kind kind, bool isOurs, int length) {
    switch (kind) {
    case Kind::Numeric: {
        if (isOurs) return ours(esNumeric, QStringLiteral("###-####"), QStringLiteral("123-4567"), 1);
        auto edit = std::make_unique<QLineEdit>();
        edit->setInputMask(QStringLiteral("999-9999"));
        return peer(std::move(edit), QStringLiteral("1234567"), 1);
    }
    case Kind::Money: {
        const QString amount = amountOfLength(length);
        if (isOurs) return ours(esMoney, {}, amount, middleOf(amount));
        return peer(std::make_unique<MoneyLineEdit>(), amount, middleOf(amount));
    }
    case Kind::Single: {
        const QString text = lettersOfLength(length);
        Case made = isOurs ? ours(esSingleLineText, {}, text, int(text.size() / 2))
                           : peer(std::make_unique<QLineEdit>(), text, int(text.size() / 2));
        made.key = Qt::Key_X;
        made.text = QStringLiteral("x");
        return made;
    }
    case Kind::Date: {
        if (isOurs) return ours(esDate, {}, QStringLiteral("2016/04/10"), 5);
        Case made;
        made.window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(made.window.get());
        auto* edit = new QDateEdit(QDate(2016, 4, 10), made.window.get());
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        layout->addWidget(edit);
        made.window->resize(260, 60);
        made.window->show();
        edit->setFocus();
        made.target = edit;
        made.painted = edit;
        made.reset = [edit] {
            edit->setDate(QDate(2016, 4, 10));
            edit->setCurrentSection(QDateTimeEdit::MonthSection);
        };
        made.key = Qt::Key_1;
        made.text = QStringLiteral("1");
        return made;
    }
    }
    return {};
}

void timeKey(benchmark::State& state, Kind kind, bool isOurs, bool paint) {
    const int length = int(state.range(0));
    Case typed = makeCase(kind, isOurs, length);
    QApplication::processEvents();
    for (auto _ : state) {
        typed.reset();
        if (paint) typed.painted->repaint();
        QApplication::processEvents();
        const Clock::time_point start = Clock::now();
        typeKey(typed.target, typed.key, typed.text);
        if (paint) typed.painted->repaint();
        const Clock::time_point stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

// --- Forms --------------------------------------------------------------------------------------

// A saved field as a form file holds it: a money field with an amount.
const MemoryPropertyBag& savedField() {
    static const MemoryPropertyBag bag = [] {
        qt::Tolvek field(host());
        field.setEditStyle(esMoney);
        field.setDecPlace(2);
        field.setText(QStringLiteral("1234567.5"));
        MemoryPropertyBag saved;
        field.WriteProperties(saved);
        return saved;
    }();
    return bag;
}

std::unique_ptr<QWidget> buildForm(int count, bool isOurs) {
    auto form = std::make_unique<QWidget>();
    for (int i = 0; i < count; ++i) {
        if (isOurs) {
            MemoryPropertyBag bag = savedField();
            new qt::Tolvek(bag, host(), form.get());
        } else {
            auto* edit = new QLineEdit(form.get());
            edit->setText(QStringLiteral("1,234,567.50"));
        }
    }
    return form;
}

// Built with what the widgets posted run, as a form is once the event loop has turned.
void timeFormBuild(benchmark::State& state, bool isOurs) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::unique_ptr<QWidget> form = buildForm(int(state.range(0)), isOurs);
        QCoreApplication::sendPostedEvents();
        const Clock::time_point stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        form.reset();
    }
}

// Destroyed once the event loop has turned, or before it did, with what the widgets posted still
// queued (Qt then looks through the queue for each widget destroyed).
void timeFormDestroy(benchmark::State& state, bool isOurs, bool queued) {
    for (auto _ : state) {
        std::unique_ptr<QWidget> form = buildForm(int(state.range(0)), isOurs);
        if (!queued) QCoreApplication::sendPostedEvents();
        const Clock::time_point start = Clock::now();
        form.reset();
        const Clock::time_point stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        QCoreApplication::sendPostedEvents();
    }
}

// --- The table ----------------------------------------------------------------------------------

// Keeps the median of every case, for the table of ratios after the run.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.str()] = run.GetAdjustedRealTime() * timeUnitSeconds(run.time_unit);
            }
        }
    }

    std::map<std::string, double> medians;

private:
    static double timeUnitSeconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        default: return 1;
        }
    }
};

struct Row {
    std::string label;
    std::string name;  // the benchmark's name without its "ours" or "peer"
};

std::string format(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    }
    return text;
}

void registerAll(std::vector<Row>& rows) {
    struct KeyCase {
        const char* label;
        const char* name;
        Kind kind;
        std::vector<int> lengths;
    };
    const KeyCase cases[] = {
        {"numeric ###-#### vs QLineEdit inputMask 999-9999", "numeric", Kind::Numeric, {8}},
        {"money 2 decimals vs a money QLineEdit (validator + regroup)", "money", Kind::Money, {13, 1000, 30000}},
        {"single-line vs QLineEdit", "single", Kind::Single, {10, 1000, 30000}},
        {"date vs QDateEdit", "date", Kind::Date, {10}},
    };
    for (const KeyCase& keyCase : cases) {
        for (const bool paint : {false, true}) {
            for (const int length : keyCase.lengths) {
                const std::string name = std::string(paint ? "paint/" : "key/") + keyCase.name + "/" +
                                         std::to_string(length);
                for (const bool isOurs : {true, false}) {
                    auto* benchmark = benchmark::RegisterBenchmark(
                        (name + (isOurs ? "/ours" : "/peer")).c_str(),
                        [kind = keyCase.kind, isOurs, paint](benchmark::State& state) {
                            timeKey(state, kind, isOurs, paint);
                        });
                    benchmark->Arg(length)->UseManualTime()->Repetitions(7)->ReportAggregatesOnly(true);
                    benchmark->Unit(benchmark::kMicrosecond);
                    // Putting the text back costs more than a key: the iterations are fixed, not
                    // grown until the keys alone add up to the benchmark's minimum time.
                    benchmark->Iterations(length >= 30000 ? 15 : length >= 1000 ? 60 : 300);
                }
                rows.push_back({std::string(paint ? "paint: " : "key: ") + keyCase.label + ", " +
                                    std::to_string(length) + " chars",
                                name});
            }
        }
    }
    enum class FormStep { Build, Destroy, DestroyQueued };
    struct FormCase {
        FormStep step;
        const char* name;
        const char* label;
    };
    const FormCase formCases[] = {
        {FormStep::Build, "form-build", "form built from saved fields vs QLineEdits"},
        {FormStep::Destroy, "form-destroy", "form destroyed"},
        {FormStep::DestroyQueued, "form-destroy-queued", "form destroyed with its posted events queued"},
    };
    for (const FormCase& formCase : formCases) {
        for (const int count : {50, 500, 2000}) {
            const std::string name = std::string(formCase.name) + "/" + std::to_string(count);
            for (const bool isOurs : {true, false}) {
                auto* benchmark = benchmark::RegisterBenchmark(
                    (name + (isOurs ? "/ours" : "/peer")).c_str(), [isOurs, step = formCase.step](benchmark::State& state) {
                        if (step == FormStep::Build) {
                            timeFormBuild(state, isOurs);
                        } else {
                            timeFormDestroy(state, isOurs, step == FormStep::DestroyQueued);
                        }
                    });
                benchmark->Arg(count)->UseManualTime()->Repetitions(7)->ReportAggregatesOnly(true);
                benchmark->Iterations(count >= 2000 ? 2 : 10)->Unit(benchmark::kMillisecond);
            }
            rows.push_back({std::string(formCase.label) + ", " + std::to_string(count) + " controls", name});
        }
    }
}

}  // namespace

// The offscreen platform warns about window features it lacks; nothing measured here.
QtMessageHandler qtDefaultHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    qtDefaultHandler(type, context, message);
}

int main(int argc, char** argv) {
    qtDefaultHandler = qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    host().setMessageHandler([](const QString&, const QString&) {});
    std::vector<Row> rows;
    registerAll(rows);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n| case | ours | peer | ours / peer |\n|---|---|---|---|\n");
    for (const Row& row : rows) {
        double mine = 0, theirs = 0;
        for (const auto& [name, seconds] : reporter.medians) {
            if (name.rfind(row.name + "/ours", 0) == 0) mine = seconds;
            if (name.rfind(row.name + "/peer", 0) == 0) theirs = seconds;
        }
        if (mine == 0 || theirs == 0) continue;  // filtered out of this run
        std::printf("| %s | %s | %s | %.2fx |\n", row.label.c_str(), format(mine).c_str(), format(theirs).c_str(),
                    mine / theirs);
    }
    return 0;
}
