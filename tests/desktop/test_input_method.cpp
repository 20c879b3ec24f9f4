// The sample form under a real input method: fcitx5 and its Hangul engine on the 2-set layout,
// keys sent through the X server as a keyboard sends them (xdotool's XTest), so that every key
// takes the way a user's key takes: X, the input method's Qt front end, the input method, back.
// run_in_session.py starts the display, the bus and fcitx5 for it.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include "DemoForm.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/value/Utf8.h"

using tamlor::demo::DemoForm;
using tamlor::qt::Tolvek;

namespace {

// Long enough for a loaded machine; a case that waits this long has failed.
constexpr int kPatienceMs = 20000;

std::string utf8(const QString& text) { return text.toStdString(); }

// Runs a program of the desktop session, waits for it and gives what it printed; the test fails
// when it does not succeed. posix_spawn rather than QProcess: the program is waited for at once,
// with no event loop of its own in between.
QString run(const char* program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "no pipe for " << program;
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    if (spawned == 0) {
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << program << " did not succeed (spawn " << spawned << ", status " << status << ")";
    }
    return QString::fromStdString(printed).trimmed();
}

// Waits, handling events, until `done` holds; false when the patience runs out.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPatienceMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

QWidget* calendarPopup() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->findChild<QCalendarWidget*>()) return window;
    }
    return nullptr;
}

// One thing the user does: keys (xdotool key names, blank-separated), or a click on a widget of
// the form named as DemoForm::field names it, or the calendar button "pickDate".
// A user looks before a click: a step may wait until the start field shows a text and a
// composition (an input method answers each key in its own time, and a click that overtakes
// the answers would be a click before the user saw the syllable).
struct Step {
    enum Kind { Keys, Click, Shows } kind;
    const char* what;
    const char* composing = "";
};
Step keys(const char* names) { return {Step::Keys, names}; }
Step click(const char* widget) { return {Step::Click, widget}; }
Step shows(const char* text, const char* composing) { return {Step::Shows, text, composing}; }

struct FieldText {
    const char* field;
    const char* text;  // line breaks as CR LF
};

struct ImeCase {
    const char* name;
    const char* start;       // the field that has the focus first
    const char* startText;   // written by code before the keys, the caret then at its end
    std::vector<Step> steps;
    std::vector<FieldText> after;
    const char* composing;   // what the start field shows of a composition at the end
    const char* focusAfter;  // the field with the focus at the end; "" for the calendar popup
    std::vector<int> heard;  // KeyPress codes of the start field; empty: not checked
    bool readOnly = false;   // the start field in its view mode
};

void PrintTo(const ImeCase& row, std::ostream* out) { *out << row.name; }

std::vector<int> codes(std::u16string_view text) {
    std::vector<int> result;
    for (char16_t c : text) result.push_back(int(int16_t(c)));
    return result;
}

// 19 syllables: 38 bytes of the name's 40-byte column.
const char* const k38Bytes = "가나다라마바사아자차카타파하가나다라마";
const char* const k39Bytes = "가나다라마바사아자차카타파하가나다라마a";

const ImeCase kCases[] = {
    // g k s r m f on the 2-set layout: ㅎ ㅏ ㄴ ㄱ ㅡ ㄹ, 한 committed as 글 begins.
    {"HangulComposesInTheSingleLineField", "customerName", "", {keys("g k s r m f")},
     {{"customerName", "한"}}, "글", "customerName", codes(u"한")},
    {"HangulComposesInTheMultiLineFieldAndEnterStartsALine", "remark", "", {keys("g k s r m f Return")},
     {{"remark", "한글\r\n"}}, "", "remark", codes(u"한글\r")},
    {"EnterInTheSingleLineFieldCommitsWithoutALine", "customerName", "", {keys("g k s r m f Return")},
     {{"customerName", "한글"}}, "", "customerName", codes(u"한글\r")},
    {"TabCommitsTheSyllableOnceAndMovesOn", "customerName", "", {keys("g k s r m f Tab")},
     {{"customerName", "한글"}, {"remark", ""}}, "", "remark", codes(u"한글")},
    {"AClickIntoAnotherFieldCommitsTheSyllableOnce", "customerName", "",
     {keys("g k s r m f"), shows("한", "글"), click("remark")}, {{"customerName", "한글"}, {"remark", ""}}, "",
     "remark", codes(u"한글")},
    {"TheCalendarButtonCommitsTheSyllableOnce", "remark", "",
     {keys("g k s r m f"), shows("한", "글"), click("pickDate")}, {{"remark", "한글"}}, "", "", codes(u"한글")},
    // The styles of digits turn the input method off: the keys are the keyboard's own.
    {"TheNumericFieldTakesDigitsAndSwallowsLetters", "registrationNumber", "", {keys("1 2 3 g k s 4 5")},
     {{"registrationNumber", "123-45-     "}}, "", "registrationNumber", codes(u"123gks45")},
    {"TheMoneyFieldTakesDigits", "amount", "", {keys("1 2 3 4 g period 5")}, {{"amount", "1,234.50"}}, "",
     "amount", codes(u"1234g.5")},
    {"TheDateFieldRefusesAYearBeginningWithThree", "transactionDate", "", {keys("3 g 2 0 2 4 0 5 1 7")},
     {{"transactionDate", "2024-05-17"}}, "", "transactionDate", {0, 'g', '2', '0', '2', '4', '0', '5', '1', '7'}},
    // The column's last two bytes take one syllable; the next composition finds no room. How the
    // input method ends a composition the field cannot take is its own (it may commit it, refused),
    // so only the texts are checked.
    {"ASyllableTakesTheColumnsLastTwoBytes", "customerName", k38Bytes, {keys("g k s r m f Tab")},
     {{"customerName", "가나다라마바사아자차카타파하가나다라마한"}}, "", "remark", {}},
    {"NoCompositionWithOneByteLeft", "customerName", k39Bytes, {keys("g k s Tab")}, {{"customerName", k39Bytes}},
     "", "remark", {}},
    {"NoCompositionWithOneByteLeftALetterStillFits", "customerName", k39Bytes, {keys("g k s Hangul b Tab")},
     {{"customerName", "가나다라마바사아자차카타파하가나다라마ab"}}, "", "remark", {}},
    // A field in its view mode turns the input method off: nothing is composed, nothing typed.
    // Its letters reach the host as refused keys (0), not as a composition.
    {"AReadOnlyFieldComposesNothing", "customerName", "가", {keys("g k s")}, {{"customerName", "가"}}, "",
     "customerName", {0, 0, 0}, true},
    // Undo takes back the committed syllables one key at a time, the last first.
    {"UndoAfterTheWordTakesBackTheBlankAlone", "customerName", "", {keys("g k s r m f space ctrl+z")},
     {{"customerName", "한글"}}, "", "customerName", {}},
    {"UndoWhileComposingTakesBackTheLastSyllable", "customerName", "", {keys("g k s r m f ctrl+z")},
     {{"customerName", "한"}}, "", "customerName", {}},
    {"UndoTakesBackTheWholeWordSyllableBySyllable", "customerName", "",
     {keys("g k s r m f ctrl+z"), shows("한", ""), keys("ctrl+z")}, {{"customerName", ""}}, "", "customerName", {}},
};

class InputMethod : public ::testing::TestWithParam<ImeCase> {
protected:
    void SetUp() override {
        form_.setWindowTitle(QStringLiteral("Tamlor input method test"));
        form_.move(0, 0);
        form_.show();
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_, kPatienceMs)) << "the form's window never became active";
    }

    Tolvek& field(const char* key) {
        Tolvek* found = form_.field(key);
        if (!found) throw std::runtime_error(std::string("no field ") + key);
        return *found;
    }

    // Focuses the field and waits until the input method has its input context (or, where the
    // field turns the input method off, until the field has the focus).
    void focus(Tolvek& target) {
        target.setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return target.textBox().hasFocus(); })) << "the field never got the focus";
        if (target.textBox().inputMethodQuery(Qt::ImEnabled).toBool()) {
            ASSERT_TRUE(waitFor([] { return run("fcitx5-remote", {}) == QLatin1String("2"); }))
                << "fcitx5 never saw the field's input context active (is fcitx5-frontend-qt6 installed, "
                   "QT_IM_MODULE=fcitx?)";
        }
    }

    void play(Tolvek& start, const Step& step) {
        if (step.kind == Step::Shows) {
            const QString text = QString::fromUtf8(step.what), composing = QString::fromUtf8(step.composing);
            ASSERT_TRUE(waitFor(
                [&] { return start.Text() == text && start.textBox().shownComposition() == composing; }))
                << "the field never showed " << step.what << " composing " << step.composing;
            return;
        }
        if (step.kind == Step::Keys) {
            std::vector<std::string> arguments{"key", "--delay", "40"};
            for (const QString& name : QString::fromUtf8(step.what).split(' ')) arguments.push_back(name.toStdString());
            run("xdotool", arguments);
            return;
        }
        QWidget* target = std::string_view(step.what) == "pickDate"
                              ? static_cast<QWidget*>(form_.findChild<QPushButton*>(QStringLiteral("pickDate")))
                              : static_cast<QWidget*>(&field(step.what));
        ASSERT_NE(target, nullptr) << step.what;
        const QPoint at = target->mapToGlobal(target->rect().center());
        run("xdotool", {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    }

    DemoForm form_;
};

TEST_P(InputMethod, GivesWhatTheUserTyped) {
    const ImeCase& row = GetParam();
    Tolvek& start = field(row.start);
    if (*row.startText) {
        start.setText(QString::fromUtf8(row.startText));
        start.setSelStart(int(start.Text().size()));
    }
    start.setReadOnly(row.readOnly);
    focus(start);
    if (HasFatalFailure()) return;
    std::vector<int> heard;
    // The form outlives the test's body, and the input method commits what is left as the form
    // goes: the listener goes first.
    QObject listener;
    QObject::connect(&start, &Tolvek::keyPressSeen, &listener, [&](qint16 code) { heard.push_back(code); });

    for (const Step& step : row.steps) {
        play(start, step);
        if (HasFatalFailure()) return;
    }

    const auto matches = [&] {
        for (const FieldText& expected : row.after) {
            if (field(expected.field).Text() != QString::fromUtf8(expected.text)) return false;
        }
        if (start.textBox().shownComposition() != QString::fromUtf8(row.composing)) return false;
        if (!row.heard.empty() && heard != row.heard) return false;
        if (std::string_view(row.focusAfter).empty()) return calendarPopup() != nullptr;
        return field(row.focusAfter).textBox().hasFocus();
    };
    const bool reached = waitFor(matches);
    // A commit sent twice would come after the first: a round trip through the input method and
    // the event queue lets it arrive before the texts are read again.
    run("fcitx5-remote", {});
    QCoreApplication::processEvents();
    QTest::qWait(100);

    for (const FieldText& expected : row.after) {
        EXPECT_EQ(utf8(field(expected.field).Text()), expected.text) << "field " << expected.field;
    }
    EXPECT_EQ(utf8(start.textBox().shownComposition()), row.composing);
    if (!row.heard.empty()) {
        EXPECT_EQ(heard, row.heard);
    }
    EXPECT_TRUE(reached) << "the form never showed the row's result";
    if (std::string_view(row.focusAfter).empty()) {
        EXPECT_NE(calendarPopup(), nullptr) << "the calendar did not open";
    }
    EXPECT_LE(field("customerName").GetLength(), DemoForm::kNameColumnBytes) << "the name went past its column";
}

INSTANTIATE_TEST_SUITE_P(Form, InputMethod, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariable("QT_IM_MODULE") != QLatin1String("fcitx") || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "This suite needs the desktop session of run_in_session.py --input-method.\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
