// Keys and clicks: the Qt field against the widgets a Qt developer would otherwise use, in one
// process, like with like. Each side is a window of its own, made the active window with its
// field focused before its keys are timed (a row whose side has no focus fails), the same size
// and font on every side, keys the peer accepts, and a synchronous repaint of the window inside
// every timed key. Each row runs its sides in interleaved repetitions (ours, peer, frameless
// peer, then the other way round) and reports the median time per key of each side. The
// frameless peer is the same Qt widget without its frame (QLineEdit::setFrame(false), a
// QPlainTextEdit with no frame shape), so that no ratio rests on what Qt's frame costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "QtBench.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"

namespace tamlor::bench {
namespace {

using Clock = std::chrono::steady_clock;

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
    QWidget* field = nullptr;   // what must hold the focus
    QWidget* target = nullptr;  // what receives the input
    std::function<void()> reset;
    std::function<void(QWidget*)> input;
    std::function<QString()> text;  // to check that the input was taken
    int resetEvery = 1;             // keys between resets (long texts grow by a key unnoticed)
};

enum class Who { Ours, Peer, Frameless };

// A line as a form has it; a box of lines as large as a remark's on a form.
QSize sizeOf(bool lines) { return lines ? QSize(480, 380) : QSize(240, 24); }

std::unique_ptr<QWidget> windowFor(QWidget* field, bool lines) {
    auto window = std::make_unique<QWidget>();
    field->setParent(window.get());
    field->setFont(sharedFont());
    field->setGeometry(QRect(QPoint(4, 4), sizeOf(lines)));
    window->resize(sizeOf(lines) + QSize(8, 8));
    window->show();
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

// A left click in the middle of the target, far enough in time from the last that no two make a
// double click.
void click(QWidget* target) {
    static quint64 clock = 1'000'000;
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    clock += 10'000;
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.setTimestamp(clock);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(clock + 50);
    QApplication::sendEvent(target, &release);
}

// The control of a style with a text and a caret; the field receives the input.
Side ours(int style, const QString& mask, const QString& text, int caret, bool lines = false) {
    Side side;
    auto* field = new qt::Tolvek(host());
    field->setEditStyle(eumEditStyle(style));
    if (!mask.isEmpty()) field->setMask(mask);
    if (style == esMoney) field->setDecPlace(2);
    side.window = windowFor(field, lines);
    side.field = side.target = field;
    qt::QtTextBox* box = &field->textBox();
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
    side.field = side.target = line;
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
    side.field = side.target = edit;
    side.reset = [edit, text] {
        edit->setPlainText(text);
        edit->moveCursor(QTextCursor::End);
    };
    side.text = [edit] { return edit->toPlainText(); };
    return side;
}

// What a row is held to: at most `goal` times its peer, or its frameless peer.
struct Goal {
    double ratio = 1.0;
    bool frameless = false;
};

struct Row {
    std::string name;   // the benchmark's name
    std::string label;  // the table's
    std::function<Side(Who)> make;
    int keys;           // timed keys per repetition
    Goal goal{};
    // Whether the input changes the text (a click does not); checked before the timing.
    bool edits = true;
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
                        length >= 30000 ? 20 : 100, length <= 10 ? Goal{0.5, true} : Goal{}});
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
    // A click in the middle of a box of lines. Ours selects the whole text, as the control's
    // mouse-down handling does; QPlainTextEdit places its caret where the click falls.
    for (const int count : {50, 500, 1000}) {
        rows.push_back({"click/" + std::to_string(count),
                        "multi-line click, " + std::to_string(count) +
                            " lines of 30, vs QPlainTextEdit placing its caret (ours selects the whole text)",
                        [count](Who who) {
                            const QString text = linesOf(count, 30, QStringLiteral("\n"));
                            Side side = who == Who::Ours ? ours(esMultiLineText, {}, text, -1, true) : plainTextEdit(who, text);
                            // The text once; before each click the caret goes back to the end, so
                            // that every click changes what both sides show.
                            side.reset();
                            if (auto* edit = qobject_cast<QPlainTextEdit*>(side.field)) {
                                side.target = edit->viewport();
                                side.reset = [edit] { edit->moveCursor(QTextCursor::End); };
                            } else {
                                qt::QtTextBox* box = &static_cast<qt::Tolvek*>(side.field)->textBox();
                                side.reset = [box] { box->setSelStart(int32_t(box->Text().size())); };
                            }
                            side.input = click;
                            return side;
                        },
                        40, Goal{}, false});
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
                            side.field = side.target = edit;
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
                    200, Goal{0.5, true}});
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
                    200, Goal{0.5, true}});
    return rows;
}

// The mean time of `keys` inputs, each with the synchronous repaint of its window; the resets
// (and the paint after them) are not timed. NaN when the side's window could not be made active
// with its field focused.
double timeKeys(Side& side, int keys) {
    if (!activateAndFocus(*side.window, *side.field)) return NAN;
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
    // A key that moved the focus away would time the rest without it.
    return side.field->hasFocus() ? total / keys : NAN;
}

struct Result {
    double ours = 0, peer = 0, frameless = 0;
};

Result runRow(const Row& row) {
    Side sides[3] = {row.make(Who::Ours), row.make(Who::Peer), row.make(Who::Frameless)};
    for (Side& side : sides) {
        side.reset();
        const QString before = side.text();
        side.input(side.target);
        QApplication::processEvents();
        if (row.edits && side.text() == before) std::fprintf(stderr, "%s: a side did not take its input\n", row.name.c_str());
    }
    const std::vector<double> medians = interleaved(3, [&](int who) { return timeKeys(sides[who], row.keys); });
    return {medians[0], medians[1], medians[2]};
}

void addRow(const Row& row, const Result& result) {
    const bool failed = std::isnan(result.ours) || std::isnan(result.peer) || std::isnan(result.frameless);
    const double measured = row.goal.frameless ? result.ours / result.frameless : result.ours / result.peer;
    addLine({row.label, seconds(result.ours), seconds(result.peer), ratio(result.ours / result.peer),
             seconds(result.frameless), ratio(result.ours / result.frameless),
             "<= " + ratio(row.goal.ratio) + (row.goal.frameless ? " frameless" : ""),
             failed ? "failed: a window was not active with its field focused" : verdict(measured, row.goal.ratio)});
}

}  // namespace

void registerKeyRows() {
    for (const Row& row : keyRows()) {
        benchmark::RegisterBenchmark(("key/" + row.name).c_str(), [row](benchmark::State& state) {
            Result result;
            for (auto _ : state) result = runRow(row);
            state.counters["ours_us"] = result.ours * 1e6;
            state.counters["peer_us"] = result.peer * 1e6;
            state.counters["frameless_us"] = result.frameless * 1e6;
            addRow(row, result);
        })->Iterations(1)->Unit(benchmark::kMillisecond);
    }
}

}  // namespace tamlor::bench
