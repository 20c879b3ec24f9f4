// Paste, undo and redo on the real widget. The tables of support/EditTables.h are played twice:
// by real Qt key events on the widget and by the headless user; the widget must show the row's
// result, on screen and to the control, and the host must hear what the headless host heard.
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "QtFormFixture.h"
#include "support/ClipboardTables.h"
#include "support/ControlFixture.h"
#include "support/EditTables.h"
#include "support/TablePlayers.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtPasteTable : public ::testing::TestWithParam<PasteRow> {};

TEST_P(QtPasteTable, CtrlVPastesAsOnTheHeadlessRuntime) { playPasteRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Numeric, QtPasteTable, ::testing::ValuesIn(kNumericPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Money, QtPasteTable, ::testing::ValuesIn(kMoneyPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Date, QtPasteTable, ::testing::ValuesIn(kDatePasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Text, QtPasteTable, ::testing::ValuesIn(kTextPasteRows), rowName<PasteRow>);

// Both runtimes paste the clipboard's text as it was at the command, even when the host
// rewrites the clipboard in the paste key's KeyPress.
TEST(QtPaste, AHostThatRewritesTheClipboardInKeyPressPastesTheOldText) {
    BothRuntimes<QtForm> both(Setup::SingleLine, "|", "12,000");
    both.headless.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        if (args[0].toInteger() == 22) both.headless.host.setClipboard(u"12000");
    });
    QObject::connect(&both.shown.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
        if (keyAscii == 22) setClipboardText("12000");
    });
    both.play("{C-V}");
    both.expect("12,000|");
    EXPECT_EQ(both.headless.host.clipboard(), u"12000");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12000"));
}

// Copy, cut and select-all by real keys; Qt's clipboard holds a line break as LF.
class QtClipboardTable : public ::testing::TestWithParam<ClipboardRow> {};

TEST_P(QtClipboardTable, TheKeysDoWhatTheyDoOnTheHeadlessRuntime) { playClipboardRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Text, QtClipboardTable, ::testing::ValuesIn(kTextClipboardRows), rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, QtClipboardTable, ::testing::ValuesIn(kNumericClipboardRows),
                         rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Money, QtClipboardTable, ::testing::ValuesIn(kMoneyClipboardRows), rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Date, QtClipboardTable, ::testing::ValuesIn(kDateClipboardRows), rowName<ClipboardRow>);

class QtUndoTable : public ::testing::TestWithParam<UndoRow> {};

TEST_P(QtUndoTable, TheKeysUndoAndRedoAsOnTheHeadlessRuntime) { playUndoRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sequences, QtUndoTable, ::testing::ValuesIn(kUndoRows), rowName<UndoRow>);

// A host that moves the focus on in KeyPress (to the next field): its key's character still goes
// in, and undo still has every step.
TEST(QtUndo, AHostThatMovesTheFocusInKeyPressKeepsTheSteps) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [&](qint16& keyAscii) {
        if (keyAscii == 'c') form.other().setFocus();
    });
    form.keys("abc");
    EXPECT_EQ(form.state(), "abc|");
    form.keys("{In}{C-Z}");
    EXPECT_EQ(form.state(), "ab|");
    form.keys("{C-Z}");
    EXPECT_EQ(form.state(), "a|");
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

// --- The edit menu ----------------------------------------------------------------------------------

// Opens the box's context menu and reads its entries (label without "&", enabled); triggers the
// entry `choose`, if given, then the menu closes.
std::map<std::string, bool> menuEntries(QtForm& form, const std::string& choose = "") {
    std::map<std::string, bool> entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const std::string label = action->text().remove(QLatin1Char('&')).toStdString();
            entries[label] = action->isEnabled();
            if (label == choose) chosen = action;
        }
        if (chosen) chosen->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form.field().mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&form.field(), &event);
    return entries;
}

TEST(QtEditMenu, UndoAndRedoAreOfferedOnlyWhenTheyCanAct) {
    QtForm form;
    form.configure(esNumeric, "###-####");
    form.focusField();
    form.show("|␣␣␣-␣␣␣␣");
    auto entries = menuEntries(form);
    EXPECT_FALSE(entries.at("Undo"));
    EXPECT_FALSE(entries.at("Redo"));

    form.keys("12");
    entries = menuEntries(form, "Undo");
    EXPECT_TRUE(entries.at("Undo"));
    EXPECT_FALSE(entries.at("Redo"));
    EXPECT_EQ(form.state(), "1|␣␣-␣␣␣␣");

    entries = menuEntries(form);
    EXPECT_TRUE(entries.at("Undo"));
    EXPECT_TRUE(entries.at("Redo"));
    form.field().setText(QStringLiteral("1234567"));
    entries = menuEntries(form);
    EXPECT_FALSE(entries.at("Undo"));
    EXPECT_FALSE(entries.at("Redo"));
}

TEST(QtEditMenu, PasteIsOfferedInALockedStyleWhenTheClipboardHoldsText) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.focusField();
    form.show("[0.00]");
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(menuEntries(form).at("Paste"));

    QGuiApplication::clipboard()->setText(QStringLiteral("1,234.5"));
    form.clearLog();
    const auto entries = menuEntries(form, "Paste");
    EXPECT_TRUE(entries.at("Paste"));
    EXPECT_TRUE(entries.at("Cut")) << "a locked style cuts by its own rules";
    EXPECT_EQ(form.state(), "1,234.5|0");
    EXPECT_EQ(keyPressCodes(form.events()), (std::vector<int>{22, 49, 44, 50, 51, 52, 46, 53}));
}

TEST(QtEditMenu, CutAndDeleteAreStepsThatUndoTakesBack) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("ab[cd]ef");
    menuEntries(form, "Cut");
    EXPECT_EQ(form.state(), "ab|ef");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("cd"));
    form.keys("{S-Right}");
    menuEntries(form, "Delete");
    EXPECT_EQ(form.state(), "ab|f");
    form.keys("{C-Z}");
    EXPECT_EQ(form.state(), "ab[e]f");
    form.keys("{C-Z}");
    EXPECT_EQ(form.state(), "ab[cd]ef");
}

TEST(QtEditMenu, TheHostHearsTheUndoKeyAndCancelsIt) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("ab|");
    form.keys("c");
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
        if (keyAscii == 26) keyAscii = 0;
    });
    form.clearLog();
    menuEntries(form, "Undo");
    EXPECT_EQ(form.state(), "abc|");
    EXPECT_EQ(form.events(), std::vector<std::string>{"KeyPress(26)"});  // as heard, before the 0
}

// The menu's Cut, Copy and Select All are the commands their keys give, in every style.
TEST(QtEditMenu, CutCopyAndSelectAllWorkInALockedStyle) {
    QtForm form;
    form.configure(esDate);
    form.focusField();
    form.show("2016/[04]/10");
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    auto entries = menuEntries(form, "Copy");
    EXPECT_TRUE(entries.at("Cut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("04"));
    menuEntries(form, "Cut");
    EXPECT_EQ(form.state(), "2016/|␣␣/10");
    EXPECT_EQ(form.screen(), "2016/|␣␣/10");
    menuEntries(form, "Select All");
    EXPECT_EQ(form.state(), "[2016/␣␣/10]");
    EXPECT_EQ(keyPressCodes(form.events()), (std::vector<int>{3, 24, 1}));
    form.keys("{C-Z}");
    EXPECT_EQ(form.state(), "2016/[04]/10");
}

// --- Other ways to paste ------------------------------------------------------------------------------

TEST(QtPasteKeys, ShiftInsertPastesAndTheHostCancelsWithZero) {
    QtForm form;
    form.configure(esDate);
    form.focusField();
    form.show("|␣␣␣␣/␣␣/␣␣");
    QGuiApplication::clipboard()->setText(QStringLiteral("2024.02.29"));
    form.keys("{S-Ins}");
    EXPECT_EQ(form.state(), "2024/02/29|");

    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
        if (keyAscii == 22) keyAscii = 0;
    });
    form.show("|␣␣␣␣/␣␣/␣␣");
    form.keys("{C-V}{S-Ins}");
    EXPECT_EQ(form.state(), "|␣␣␣␣/␣␣/␣␣");
}

TEST(QtPasteKeys, ADroppedTextIsPastedWhereItFalls) {
    QtForm form;
    form.configure(esNumeric, "###-####");
    form.focusField();
    form.show("|123-4567");
    QMimeData data;
    data.setText(QStringLiteral("99"));
    const QPointF at = form.box().textArea().topLeft() + QPointF(1, form.box().textArea().height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form.field(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form.field(), &drop);
    EXPECT_EQ(form.state(), "99|3-4567");
    EXPECT_EQ(form.screen(), "99|3-4567");
    EXPECT_EQ(keyPressCodes(form.events()), (std::vector<int>{22, 57, 57}));
}

// A paste past the 32,767 characters the text routines take keeps what fits: the widget's own
// read of its text at the end of the paste works, and nothing goes to the error handler.
TEST(QtPasteKeys, APastePastTheLengthLimitKeepsWhatFits) {
    struct Case {
        const char* name;
        int style;
        int decPlace;
        size_t length;
    };
    const Case cases[] = {
        {"NumericWithoutMask", esNumeric, 0, 32767},
        {"MoneyWithoutDecimals", esMoney, 0, 32767},
        {"SingleLine", esSingleLineText, 0, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtForm form;
        form.configure(c.style, "", c.decPlace);
        form.focusField();
        form.show(c.style == esMoney ? "0|" : "|");
        QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('7')));
        QStringList announced;
        QObject::connect(&form.field(), &qt::Tolvek::textChanged, [&](const QString& text) { announced << text; });
        form.keys("{C-V}");
        EXPECT_EQ(form.box().Text().size(), c.length);
        EXPECT_EQ(form.errors(), std::vector<std::string>{});
        ASSERT_FALSE(announced.empty());
        EXPECT_EQ(announced.back().size(), qsizetype(c.length));
    }
}

// A caret written between CR and LF stands in front of the CR on the widget too, and what is
// typed there leaves the line break whole.
TEST(QtPasteKeys, ACaretWrittenInsideALineBreakTypesInFrontOfIt) {
    QtForm form;
    form.configure(esMultiLineText);
    form.focusField();
    form.field().setText("a\r\nb");
    form.field().setSelStart(2);
    EXPECT_EQ(form.field().SelStart(), 1);
    form.keys("x");
    EXPECT_EQ(form.state(), "ax|\r\nb");
    EXPECT_EQ(form.screen(), "ax|\r\nb");
}

// A text dropped on a single line loses its line breaks as a pasted one does.
TEST(QtPasteKeys, ADroppedLineBreakIsOneBlankOnASingleLine) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    QMimeData data;
    data.setText(QStringLiteral("서울\n종로구"));
    const QPointF at = form.box().textArea().topLeft() + QPointF(1, form.box().textArea().height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form.field(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form.field(), &drop);
    EXPECT_EQ(form.state(), "서울␣종로구|");
    EXPECT_EQ(form.field().Text(), QStringLiteral("서울 종로구"));
}

}  // namespace
