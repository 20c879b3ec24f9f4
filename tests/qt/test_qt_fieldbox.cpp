// The field box as a person at a form meets it: one line that scrolls, Home and End at the ends
// of the text, one render per key, sizes of a line edit, a name for screen readers, two widgets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

const char* const kLongName = "새␣고객이름이␣아주␣긴␣경우를␣시험합니다␣ABCDEFG";  // "␣" is a blank

// The caret as the user sees it: inside the text area, or not at all.
bool caretInView(qt::QtTextBox& box) { return box.textArea().adjusted(-1, 0, 1, 0).contains(box.cursorRect()); }

TEST(QtFieldBox, ALongEntryStaysOnOneLineAndHomeAndEndReachItsEnds) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    form.keys(kLongName);
    qt::QtTextBox& box = form.box();
    EXPECT_EQ(form.screen(), std::string(kLongName) + "|");
    EXPECT_EQ(box.shownLines(), 1);
    EXPECT_TRUE(caretInView(box));

    form.keys("{Home}");
    EXPECT_EQ(form.screen(), "|" + std::string(kLongName));
    EXPECT_TRUE(caretInView(box));
    // The start of the text is where a line edit shows it: at the left of the text area.
    EXPECT_LE(std::abs(box.cursorRect().left() - box.textArea().left()), 1);

    form.keys("{S-End}");
    EXPECT_EQ(form.screen(), "[" + std::string(kLongName) + "]");
    EXPECT_TRUE(caretInView(box));
}

TEST(QtFieldBox, TheMultiLineStyleWrapsAtWordsAndKeepsTheCaretInView) {
    QtForm form;
    form.configure(esMultiLineText);
    form.focusField();
    form.show("|");
    for (int i = 0; i < 4; ++i) form.keys(kLongName);
    qt::QtTextBox& box = form.box();
    EXPECT_GT(box.shownLines(), 2);
    EXPECT_TRUE(caretInView(box));
    EXPECT_EQ(form.state(), form.screen());
}

struct LineTextRow {
    const char* name;
    int style;
    const char* text;
    int lines;
};

void PrintTo(const LineTextRow& row, std::ostream* out) { *out << row.name; }

// Code may write line breaks into any style; only the multi-line one shows them as lines.
const LineTextRow kLineTexts[] = {
    {"SingleLineShowsBreaksInline", esSingleLineText, "ab\r\ncd\ref\ngh", 1},
    {"MultiLineShowsEveryBreak", esMultiLineText, "ab\r\ncd\ref\ngh", 4},
    {"MultiLineEndingInABreakHasAnEmptyLastLine", esMultiLineText, "ab\r\n", 2},
};

class QtFieldBoxLines : public ::testing::TestWithParam<LineTextRow> {};

TEST_P(QtFieldBoxLines, LineBreaksAreLinesOnlyInTheMultiLineStyle) {
    QtForm form;
    form.configure(GetParam().style);
    form.box().setText(u16(GetParam().text));
    form.box().renderView();
    EXPECT_EQ(form.box().shownText(), u16(GetParam().text));
    EXPECT_EQ(form.box().shownLines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, QtFieldBoxLines, ::testing::ValuesIn(kLineTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// --- One render per operation -------------------------------------------------------------------

struct RenderRow {
    const char* name;
    int style;
    int decPlace;
    const char* before;
    const char* keys;
    const char* after;
    int renders;
};

void PrintTo(const RenderRow& row, std::ostream* out) { *out << row.name; }

// A money key writes the text twice (the edit, then the regrouped amount) and moves the caret.
const RenderRow kRenders[] = {
    {"MoneyDigitRegroupsInOneRender", esMoney, 2, "1,2|34.00", "7", "12,7|34.00", 1},
    {"MoneyBackspaceInOneRender", esMoney, 2, "1,234|.56", "{BS}", "123|.56", 1},
    {"TextCharacterInOneRender", esSingleLineText, 0, "ab|", "c", "abc|", 1},
    {"CaretKeyRendersNoText", esSingleLineText, 0, "ab|", "{Left}", "a|b", 0},
    {"SwallowedKeyRendersNothing", esMoney, 2, "1,2|34.00", "a", "1,2|34.00", 0},
};

class QtFieldBoxRenders : public ::testing::TestWithParam<RenderRow> {};

TEST_P(QtFieldBoxRenders, AKeyReachesTheViewOnce) {
    const RenderRow& row = GetParam();
    QtForm form;
    form.configure(row.style, "", row.decPlace);
    form.focusField();
    form.show(row.before);
    QApplication::processEvents();
    QSignalSpy renders(&form.box(), &qt::QtTextBox::textRendered);
    form.keys(row.keys);
    // Before the event loop turns: the key's own render is done.
    EXPECT_EQ(renders.count(), row.renders);
    const qt::QtTextBox& box = form.box();
    EXPECT_EQ(renderCaretText(box.shownText(), int32_t(std::min(box.shownAnchor(), box.shownCaret())),
                              int32_t(std::max(box.shownAnchor(), box.shownCaret()) -
                                      std::min(box.shownAnchor(), box.shownCaret()))),
              row.after);
    QApplication::processEvents();
    EXPECT_EQ(renders.count(), row.renders);
}

INSTANTIATE_TEST_SUITE_P(Keys, QtFieldBoxRenders, ::testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtFieldBox, AWriteByCodeRendersOnceWhenTheWindowIsNextPainted) {
    QtForm form;
    form.configure(esMoney, "", 2);
    QApplication::processEvents();
    QSignalSpy renders(&form.box(), &qt::QtTextBox::textRendered);
    form.field().setText(QStringLiteral("1234567.5"));
    form.field().setSelStart(3);
    EXPECT_EQ(renders.count(), 0);
    EXPECT_EQ(form.screen(), "1,2|34,567.50");
    EXPECT_EQ(renders.count(), 1);
}

// A handler that runs an event loop (here a message box) sees a view that shows the text.
TEST(QtFieldBox, TheViewIsCurrentBeforeTheHostRunsAMessageBox) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.focusField();
    form.show("1,2|34.00");
    QApplication::processEvents();
    std::u16string shownDuringTheBox;
    form.host().setMessageHandler([&](const QString&, const QString&) { shownDuringTheBox = form.box().shownText(); });
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [&](qint16&) { form.host().MsgBox(u"?"); });
    form.keys("7");
    EXPECT_EQ(shownDuringTheBox, u"12,734.00");
}

// The host renders the views it holds before its loop; a handler of one render may destroy
// another field that waits for its own.
TEST(QtFieldBox, AFieldDestroyedWhileTheHostRendersIsLetGo) {
    QtForm form;
    auto* first = new qt::Tolvek(form.host(), &form.window());
    auto* second = new qt::Tolvek(form.host(), &form.window());
    auto* third = new qt::Tolvek(form.host(), &form.window());
    QApplication::processEvents();
    QObject::connect(&first->textBox(), &qt::QtTextBox::textRendered, [&] { delete std::exchange(second, nullptr); });
    first->setText(QStringLiteral("one"));
    second->setText(QStringLiteral("two"));
    third->setText(QStringLiteral("three"));
    form.host().DoEvents();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first->textBox().shownText(), u"one");
    EXPECT_EQ(third->textBox().shownText(), u"three");
}

// --- Sizes, focus, names, weight ----------------------------------------------------------------

TEST(QtFieldBox, ItsSizesAreThoseOfALineEditWithTheSameFont) {
    QtForm form;
    QLineEdit peer;
    peer.setFont(form.box().font());
    EXPECT_EQ(form.box().sizeHint(), peer.sizeHint());
    EXPECT_EQ(form.box().minimumSizeHint(), peer.minimumSizeHint());
    EXPECT_EQ(form.field().sizeHint(), peer.sizeHint());
}

TEST(QtFieldBox, InATallBoxTheTextIsCentredInTheHeight) {
    QtForm form;
    form.configure(esSingleLineText);
    form.field().resize(200, 60);
    form.show("abc|");
    form.box().renderView();
    const QRect caret = form.box().cursorRect();
    EXPECT_LE(std::abs(caret.center().y() - form.box().height() / 2), 2);
}

TEST(QtFieldBox, ALabelsBuddyNamesTheFocusableField) {
    QtForm form;
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* field = new qt::Tolvek(form.host());
    auto* label = new QLabel(QStringLiteral("고객 &이름"));
    label->setBuddy(field);
    layout->addRow(label, field);
    EXPECT_EQ(field->focusProxy(), nullptr);
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("고객 이름"));
    EXPECT_TRUE(box->state().focusable);
    ASSERT_NE(box->textInterface(), nullptr);
    field->setText(QStringLiteral("홍길동"));
    EXPECT_EQ(box->textInterface()->text(0, 3), QStringLiteral("홍길동"));

    // A name or description given to the control is the field's.
    field->setAccessibleName(QStringLiteral("거래처"));
    field->setAccessibleDescription(QStringLiteral("상호와 대표자"));
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("거래처"));
    EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("상호와 대표자"));
}

// What an item view or a mapper watching the field sees of the focus leaving it: one focus-out,
// with the text in its final form, and nothing of a popup or another window taking the focus
// for a while.
TEST(QtFieldBox, AWatcherSeesTheFocusLeaveOnceWithTheFinalText) {
    QtForm form;
    form.configure(esMoney, "", 2);
    struct Watcher final : QObject {
        std::vector<std::string> seen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::FocusOut) {
                seen.push_back(static_cast<qt::Tolvek*>(watched)->Text().toStdString() + " reason " +
                               std::to_string(static_cast<QFocusEvent*>(event)->reason()));
            }
            return false;
        }
    } watcher;
    form.field().installEventFilter(&watcher);
    form.focusField();
    form.keys("12");
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QApplication::sendEvent(&form.field(), &away);
    }
    form.focusOther();
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"12.00 reason " + std::to_string(Qt::TabFocusReason)});
    form.field().removeEventFilter(&watcher);
}

// A click paints once: the mouse-down handling lets the waiting events run before it selects the
// whole text, but the window draws no frame of the caret the press placed, which the user would
// see only for a moment. Each row clicks a field that shows "lines" with the caret at its end.
struct ClickRow {
    const char* name;
    bool focused;  // the field has the focus before the click
};

class QtClickPaints : public ::testing::TestWithParam<ClickRow> {};

TEST_P(QtClickPaints, OnceWithTheWholeTextSelected) {
    QtForm form;
    form.configure(esMultiLineText);
    if (GetParam().focused) form.focusField();
    form.show("first␣line\r\nsecond␣line|");
    QApplication::processEvents();
    struct PaintCount final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } count;
    form.field().installEventFilter(&count);
    form.click({20, 8});
    QApplication::processEvents();
    form.field().removeEventFilter(&count);
    EXPECT_EQ(count.paints, 1);
    EXPECT_EQ(form.screen(), "[first␣line\r\nsecond␣line]");
}

INSTANTIATE_TEST_SUITE_P(Rows, QtClickPaints,
                         ::testing::Values(ClickRow{"Focused", true}, ClickRow{"Unfocused", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A field costs Qt one widget, as a line edit does: its box is no widget of its own.
TEST(QtFieldBox, AControlIsOneWidget) {
    QtForm form;
    qt::Tolvek control(form.host());
    EXPECT_TRUE(control.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(&control.textBox().widget(), &control);
}

}  // namespace

namespace {

// Counts the events Qt delivers from its queue while it runs what building a widget posted.
class PostedEventCount : public QObject {
public:
    template <typename Build>
    static int of(Build&& build) {
        QCoreApplication::sendPostedEvents();
        QWidget parent;
        build(parent);
        PostedEventCount count;
        qApp->installEventFilter(&count);
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&count);
        return count.seen_;
    }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++seen_;
        return false;
    }

private:
    int seen_ = 0;
};

TEST(QtFieldBox, BuildingAControlPostsOnlyWhatEachOfItsWidgetsMust) {
    QtForm form;
    const int lineEdit = PostedEventCount::of([](QWidget& parent) { new QLineEdit(&parent); });
    const int control = PostedEventCount::of([&](QWidget& parent) { new qt::Tolvek(form.host(), &parent); });
    // Every widget posts the request to polish it; the control's second widget, its box, adds
    // that one request and nothing else.
    EXPECT_LE(control, lineEdit + 1) << control << " against " << lineEdit;
}

}  // namespace

namespace {

// Tab and Shift+Tab pass through the field in the order of the window's widgets.
TEST(QtFieldBox, TabAndBacktabPassThroughTheField) {
    QtForm form;
    auto* last = new QLineEdit(&form.window());
    last->show();
    QWidget::setTabOrder(&form.other(), last);
    form.focusField();
    QTest::keyClick(&form.field(), Qt::Key_Tab);
    EXPECT_TRUE(form.other().hasFocus());
    QTest::keyClick(&form.other(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(form.box().hasFocus());
    QTest::keyClick(&form.field(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(form.box().hasFocus());
    EXPECT_NE(QApplication::focusWidget(), &form.field());
}

}  // namespace

namespace {

// A single line far longer than any box shows is laid out only around the caret; the user sees
// nothing of that: the caret stays in view and in place, clicks and keys land where they should.
TEST(QtFieldBox, AVeryLongLineBehavesAsAShortOne) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    std::u16string text;
    while (text.size() < 9000) text += char16_t(u'a' + text.size() % 26);
    qt::QtTextBox& box = form.box();
    box.setText(text);
    box.setSelStart(4500);
    QApplication::processEvents();
    ASSERT_TRUE(caretInView(box));

    // Typing moves the caret on by the character, not the text under it.
    const int before = box.cursorRect().x();
    form.keys("x");
    EXPECT_TRUE(caretInView(box));
    EXPECT_GT(box.cursorRect().x(), before);
    EXPECT_LT(box.cursorRect().x(), before + 20);

    // The point where the caret stands is the caret's position, through the part laid out.
    EXPECT_EQ(box.positionAt(box.cursorRect().center()), 4501u);

    form.keys("{End}");
    EXPECT_EQ(box.shownCaret(), text.size() + 1);
    EXPECT_TRUE(caretInView(box));
    form.keys("{Home}");
    EXPECT_EQ(box.shownCaret(), 0u);
    EXPECT_TRUE(caretInView(box));
    EXPECT_LE(std::abs(box.cursorRect().left() - box.textArea().left()), 1);
    EXPECT_EQ(box.positionAt(box.cursorRect().center()), 0u);
    EXPECT_EQ(box.shownText(), box.Text());
}

}  // namespace
