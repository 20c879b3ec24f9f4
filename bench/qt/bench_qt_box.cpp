// The Qt field against the widgets a Qt developer would otherwise use, in one process, like with
// like: both sides in windows of their own, the same size and font, keys the peer accepts, and a
// synchronous repaint of the window inside every timed key. Each row runs its sides in
// interleaved repetitions (ours, peer, frameless peer, then the other way round), and reports
// the median time per key of each side and the ratios. A second peer column is the same Qt
// widget without its frame (QLineEdit::setFrame(false), a QPlainTextEdit with no frame shape),
// so that no ratio rests on what Qt's frame costs.
//
// Forms: a shown and painted form of many mixed fields built and destroyed, against as many
// QLineEdits; and the heap each field takes.
//
// Run offscreen by `make bench`; not part of the tests.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/savedform/MemoryPropertyBag.h"
#include "tamlor/value/Utf8.h"

namespace {

using namespace tamlor;
using Clock = std::chrono::steady_clock;

// At least 11 of each side, in pairs of ABBA.
constexpr int kRepetitions = 12;

qt::QtHost& host() {
    static qt::QtHost shared;
    return shared;
}

// The font of a new control, which every peer is given too.
const QFont& sharedFont() {
    static const QFont font = [] {
        qt::Tolvek field(host());
        return field.font();
    }();
    return font;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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

// --- Texts --------------------------------------------------------------------------------------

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

// Lines of some characters, every third in Hangul, with the line breaks of each side.
QString linesOf(int count, int length, const QString& lineBreak) {
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += lineBreak;
        for (int j = 0; j < length; ++j) text += QChar(i % 3 == 2 ? char16_t(u'가' + j % 40) : char16_t(u'a' + (i + j) % 26));
    }
    return text;
}

// --- Cases --------------------------------------------------------------------------------------

// One side of a row: a shown window holding one widget of a fixed size, how to put its text
// back, and the input that one timed key sends.
struct Side {
    std::unique_ptr<QWidget> window;
    QWidget* target = nullptr;  // what receives the input
    std::function<void()> reset;
    std::function<void(QWidget*)> input;
    std::function<QString()> text;  // to check that the input was taken
    int resetEvery = 1;             // keys between resets (long texts grow by a key unnoticed)
};

enum class Who { Ours, Peer, Frameless };

QSize sizeOf(bool lines) { return lines ? QSize(300, 200) : QSize(240, 24); }

std::unique_ptr<QWidget> windowFor(QWidget* field, bool lines) {
    auto window = std::make_unique<QWidget>();
    field->setParent(window.get());
    field->setFont(sharedFont());
    field->setGeometry(QRect(QPoint(4, 4), sizeOf(lines)));
    window->resize(sizeOf(lines) + QSize(8, 8));
    window->show();
    field->setFocus();
    return window;
}

void key(QWidget* target, Qt::Key code, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(target, &release);
}

std::function<void(QWidget*)> typing(Qt::Key code, QString text) {
    return [code, text](QWidget* target) { key(target, code, text); };
}

// The control of a style with a text and a caret; its box receives the input.
Side ours(int style, const QString& mask, const QString& text, int caret, bool lines = false) {
    Side side;
    auto* field = new qt::Tolvek(host());
    field->setEditStyle(eumEditStyle(style));
    if (!mask.isEmpty()) field->setMask(mask);
    if (style == esMoney) field->setDecPlace(2);
    side.window = windowFor(field, lines);
    qt::QtTextBox* box = &field->textBox();
    side.target = box;
    std::u16string shown = text.toStdU16String();
    if (lines) {
        for (size_t at = shown.find(u'\n'); at != std::u16string::npos; at = shown.find(u'\n', at + 2)) shown.insert(at, 1, u'\r');
    }
    side.reset = [box, shown, caret] {
        box->setText(shown);
        box->setSelStart(caret < 0 ? int32_t(shown.size()) : caret);
    };
    side.text = [field] { return field->Text(); };
    return side;
}

Side lineEdit(Who who, std::unique_ptr<QLineEdit> edit, const QString& text, int caret) {
    Side side;
    QLineEdit* line = edit.release();
    line->setFrame(who != Who::Frameless);
    side.window = windowFor(line, false);
    side.target = line;
    side.reset = [line, text, caret] {
        line->setText(text);
        line->setCursorPosition(caret);
    };
    side.text = [line] { return line->text(); };
    return side;
}

Side plainTextEdit(Who who, const QString& text) {
    Side side;
    auto* edit = new QPlainTextEdit;
    if (who == Who::Frameless) edit->setFrameShape(QFrame::NoFrame);
    side.window = windowFor(edit, true);
    side.target = edit;
    side.reset = [edit, text] {
        edit->setPlainText(text);
        edit->moveCursor(QTextCursor::End);
    };
    side.text = [edit] { return edit->toPlainText(); };
    return side;
}

struct Row {
    std::string name;   // the benchmark's name
    std::string label;  // the table's
    std::function<Side(Who)> make;
    int keys;           // timed keys per repetition
};

std::vector<Row> keyRows() {
    std::vector<Row> rows;
    rows.push_back({"numeric", "numeric ###-#### vs QLineEdit inputMask 999-9999",
                    [](Who who) {
                        Side side = who == Who::Ours ? ours(esNumeric, QStringLiteral("###-####"), QStringLiteral("123-4567"), 1)
                                                     : [&] {
                                                           auto edit = std::make_unique<QLineEdit>();
                                                           edit->setInputMask(QStringLiteral("999-9999"));
                                                           return lineEdit(who, std::move(edit), QStringLiteral("1234567"), 1);
                                                       }();
                        side.input = typing(Qt::Key_7, QStringLiteral("7"));
                        return side;
                    },
                    200});
    for (const int length : {13, 1000, 30000}) {
        rows.push_back({"money/" + std::to_string(length),
                        "money, " + std::to_string(length) + " chars, vs a money QLineEdit (validator + regroup)",
                        [length](Who who) {
                            const QString amount = amountOfLength(length);
                            Side side = who == Who::Ours ? ours(esMoney, {}, amount, middleOf(amount))
                                                         : lineEdit(who, std::make_unique<MoneyLineEdit>(), amount, middleOf(amount));
                            side.input = typing(Qt::Key_7, QStringLiteral("7"));
                            side.resetEvery = length > 100 ? 20 : 1;
                            return side;
                        },
                        length >= 30000 ? 20 : 100});
    }
    for (const int length : {10, 1000, 4000, 5000, 30000}) {
        rows.push_back({"single/" + std::to_string(length), "single line, " + std::to_string(length) + " chars, vs QLineEdit",
                        [length](Who who) {
                            const QString text = lettersOfLength(length);
                            Side side = who == Who::Ours ? ours(esSingleLineText, {}, text, length / 2)
                                                         : lineEdit(who, std::make_unique<QLineEdit>(), text, length / 2);
                            side.input = typing(Qt::Key_X, QStringLiteral("x"));
                            side.resetEvery = length > 100 ? 20 : 1;
                            return side;
                        },
                        length >= 30000 ? 20 : 100});
    }
    // The control's texts stop at 32,767 characters: 5,000 lines are short ones.
    for (const auto& [count, length] : {std::pair{50, 60}, std::pair{500, 60}, std::pair{5000, 4}}) {
        rows.push_back({"lines/" + std::to_string(count),
                        "multi-line, " + std::to_string(count) + " lines of " + std::to_string(length) +
                            ", type at the end, vs QPlainTextEdit",
                        [count, length](Who who) {
                            const QString text = linesOf(count, length, QStringLiteral("\n"));
                            Side side = who == Who::Ours ? ours(esMultiLineText, {}, text, -1, true) : plainTextEdit(who, text);
                            side.input = typing(Qt::Key_X, QStringLiteral("x"));
                            side.resetEvery = 20;
                            return side;
                        },
                        40});
    }
    // The day typed over in both: QDateEdit takes a digit into its selected day section.
    rows.push_back({"date", "date yyyy/mm/dd, a digit of the day, vs QDateEdit",
                    [](Who who) {
                        Side side;
                        if (who == Who::Ours) {
                            side = ours(esDate, {}, QStringLiteral("2016/04/10"), 8);
                        } else {
                            auto* edit = new QDateEdit(QDate(2016, 4, 10));
                            edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
                            if (who == Who::Frameless) edit->setFrame(false);
                            side.window = windowFor(edit, false);
                            side.target = edit;
                            side.reset = [edit] {
                                edit->setDate(QDate(2016, 4, 10));
                                edit->setSelectedSection(QDateTimeEdit::DaySection);
                            };
                            side.text = [edit] { return edit->text(); };
                        }
                        side.input = typing(Qt::Key_2, QStringLiteral("2"));
                        return side;
                    },
                    200});
    // A syllable committed by a Hangul input method into a short line.
    rows.push_back({"commit", "input-method commit of one syllable, 10 chars, vs QLineEdit",
                    [](Who who) {
                        const QString text = lettersOfLength(10);
                        Side side = who == Who::Ours ? ours(esSingleLineText, {}, text, 5)
                                                     : lineEdit(who, std::make_unique<QLineEdit>(), text, 5);
                        side.input = [](QWidget* target) {
                            QInputMethodEvent composing(QStringLiteral("한"), {});
                            QApplication::sendEvent(target, &composing);
                            QInputMethodEvent committed;
                            committed.setCommitString(QStringLiteral("한"));
                            QApplication::sendEvent(target, &committed);
                        };
                        return side;
                    },
                    200});
    // Ctrl+V of 20 characters into a short line.
    rows.push_back({"paste", "paste of 20 chars (Ctrl+V), 10 chars, vs QLineEdit",
                    [](Who who) {
                        const QString text = lettersOfLength(10);
                        Side side = who == Who::Ours ? ours(esSingleLineText, {}, text, 5)
                                                     : lineEdit(who, std::make_unique<QLineEdit>(), text, 5);
                        // The clipboard is filled with the reset, outside the timed key.
                        side.reset = [reset = side.reset] {
                            QGuiApplication::clipboard()->setText(QStringLiteral("0123456789abcdefghij"));
                            reset();
                        };
                        side.input = [](QWidget* target) { key(target, Qt::Key_V, QString(), Qt::ControlModifier); };
                        return side;
                    },
                    200});
    return rows;
}

// The mean time of `keys` inputs, each with the synchronous repaint of its window; the resets
// (and the paint after them) are not timed.
double timeKeys(Side& side, int keys) {
    double total = 0;
    for (int i = 0; i < keys; ++i) {
        if (i % side.resetEvery == 0) {
            side.reset();
            side.window->repaint();
            QApplication::processEvents();
        }
        const Clock::time_point start = Clock::now();
        side.input(side.target);
        side.window->repaint();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return total / keys;
}

struct Result {
    double ours = 0, peer = 0, frameless = 0;
};

// Repetitions in the order ours, peer, frameless, frameless, peer, ours, ...
Result runRow(const Row& row) {
    Side sides[3] = {row.make(Who::Ours), row.make(Who::Peer), row.make(Who::Frameless)};
    for (Side& side : sides) {
        side.reset();
        const QString before = side.text();
        side.input(side.target);
        QApplication::processEvents();
        if (side.text() == before) std::fprintf(stderr, "%s: a side did not take its input\n", row.name.c_str());
    }
    std::vector<double> times[3];
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        for (int i = 0; i < 3; ++i) {
            const int who = repetition % 2 == 0 ? i : 2 - i;
            times[who].push_back(timeKeys(sides[who], row.keys));
        }
    }
    return {median(times[0]), median(times[1]), median(times[2])};
}

// --- Forms --------------------------------------------------------------------------------------

// Saved fields as a form file holds them: a name, a remark, a phone number, an amount, a date.
const std::vector<MemoryPropertyBag>& savedFields() {
    static const std::vector<MemoryPropertyBag> bags = [] {
        struct Saved {
            eumEditStyle style;
            const char* mask;
            const char* text;
        };
        const Saved kinds[] = {{esSingleLineText, "", "(주)한빛무역"},
                               {esMultiLineText, "", "5월 정기 납품분"},
                               {esNumeric, "###-####-####", "010-1234-5678"},
                               {esMoney, "", "1234567.5"},
                               {esDate, "", "2024/05/17"}};
        std::vector<MemoryPropertyBag> made;
        for (const Saved& kind : kinds) {
            qt::Tolvek field(host());
            field.setEditStyle(kind.style);
            if (*kind.mask) field.setMask(QString::fromUtf8(kind.mask));
            if (kind.style == esMoney) field.setDecPlace(2);
            field.setText(QString::fromUtf8(kind.text));
            MemoryPropertyBag saved;
            field.WriteProperties(saved);
            made.push_back(std::move(saved));
        }
        return made;
    }();
    return bags;
}

const QString kLineEditTexts[] = {QStringLiteral("(주)한빛무역"), QStringLiteral("5월 정기 납품분"),
                                  QStringLiteral("010-1234-5678"), QStringLiteral("1,234,567.50"),
                                  QStringLiteral("2024/05/17")};

// The fields in columns of 40, each 133 x 23 as a new control is.
void addFields(QWidget& form, int count, bool isOurs) {
    for (int i = 0; i < count; ++i) {
        QWidget* field;
        if (isOurs) {
            MemoryPropertyBag bag = savedFields()[size_t(i) % savedFields().size()];
            field = new qt::Tolvek(bag, host(), &form);
        } else {
            auto* edit = new QLineEdit(&form);
            edit->setFont(sharedFont());
            edit->setText(kLineEditTexts[size_t(i) % 5]);
            field = edit;
        }
        field->setGeometry((i / 40) * 135, (i % 40) * 25, 133, 23);
    }
}

// Built, shown and painted; then destroyed. Seconds for each.
std::pair<double, double> timeForm(int count, bool isOurs) {
    const Clock::time_point start = Clock::now();
    auto form = std::make_unique<QWidget>();
    form->resize(1600, 1000);
    addFields(*form, count, isOurs);
    form->show();
    form->repaint();
    QApplication::processEvents();
    const Clock::time_point built = Clock::now();
    form.reset();
    QApplication::processEvents();
    const Clock::time_point destroyed = Clock::now();
    return {std::chrono::duration<double>(built - start).count(),
            std::chrono::duration<double>(destroyed - built).count()};
}

struct FormResult {
    Result build, destroy;
};

FormResult runForm(int count) {
    std::vector<double> build[2], destroy[2];
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        for (int i = 0; i < 2; ++i) {
            const int who = repetition % 2 == 0 ? i : 1 - i;
            const auto [built, destroyed] = timeForm(count, who == 0);
            build[who].push_back(built);
            destroy[who].push_back(destroyed);
        }
    }
    return {{median(build[0]), median(build[1]), 0}, {median(destroy[0]), median(destroy[1]), 0}};
}

// Heap bytes a field takes in a form (built, not shown: what the widget itself holds).
double bytesPerField(int count, bool isOurs) {
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto form = std::make_unique<QWidget>();
    addFields(*form, count, isOurs);
    QApplication::processEvents();
    const size_t after = mallinfo2().uordblks;
    form.reset();
    QApplication::processEvents();
    return double(after - before) / count;
}

// --- The table ----------------------------------------------------------------------------------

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
    Result result;
    bool frameless = true;
};

std::vector<Line>& lines() {
    static std::vector<Line> all;
    return all;
}

void registerAll() {
    for (const Row& row : keyRows()) {
        benchmark::RegisterBenchmark(("key/" + row.name).c_str(), [row](benchmark::State& state) {
            Result result;
            for (auto _ : state) result = runRow(row);
            state.counters["ours_us"] = result.ours * 1e6;
            state.counters["peer_us"] = result.peer * 1e6;
            state.counters["frameless_us"] = result.frameless * 1e6;
            lines().push_back({row.label, result});
        })->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    for (const int count : {2000, 10000}) {
        benchmark::RegisterBenchmark(("form/" + std::to_string(count)).c_str(), [count](benchmark::State& state) {
            FormResult result;
            for (auto _ : state) result = runForm(count);
            state.counters["build_ratio"] = result.build.ours / result.build.peer;
            state.counters["destroy_ratio"] = result.destroy.ours / result.destroy.peer;
            lines().push_back({"form of " + std::to_string(count) + " mixed fields shown and painted, built, vs QLineEdits",
                               result.build, false});
            lines().push_back({"form of " + std::to_string(count) + " fields destroyed", result.destroy, false});
            const Result perField{result.build.ours / count, result.build.peer / count, 0};
            lines().push_back({"build, per field at " + std::to_string(count), perField, false});
        })->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("memory", [](benchmark::State& state) {
        double mine = 0, theirs = 0;
        for (auto _ : state) {
            mine = bytesPerField(2000, true);
            theirs = bytesPerField(2000, false);
        }
        state.counters["ours_bytes"] = mine;
        state.counters["peer_bytes"] = theirs;
        std::printf("memory per field (heap, 2,000 fields): ours %.0f bytes, QLineEdit %.0f bytes, %.2fx\n", mine, theirs,
                    mine / theirs);
    })->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

// The offscreen platform warns about window features it lacks; nothing measured here.
QtMessageHandler qtDefaultHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (message.contains(QLatin1String("does not support raise"))) return;
    qtDefaultHandler(type, context, message);
}

int main(int argc, char** argv) {
    qtDefaultHandler = qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    host().setMessageHandler([](const QString&, const QString&) {});
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nMedians of %d interleaved repetitions (ABBA), a synchronous repaint in every key.\n\n", kRepetitions);
    std::printf("| case | ours | peer | ours / peer | frameless peer | ours / frameless |\n|---|---|---|---|---|---|\n");
    for (const Line& line : lines()) {
        const Result& r = line.result;
        if (line.frameless) {
            std::printf("| %s | %s | %s | %.2fx | %s | %.2fx |\n", line.label.c_str(), format(r.ours).c_str(),
                        format(r.peer).c_str(), r.ours / r.peer, format(r.frameless).c_str(), r.ours / r.frameless);
        } else {
            std::printf("| %s | %s | %s | %.2fx | | |\n", line.label.c_str(), format(r.ours).c_str(), format(r.peer).c_str(),
                        r.ours / r.peer);
        }
    }
    return 0;
}
