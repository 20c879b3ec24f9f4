// The widget's Qt conventions beside the control's own events: textChanged once per operation,
// editingFinished and returnPressed as QLineEdit has them, enumerations Qt can name, one Enabled
// state with QWidget's, and the key and mouse events by value through queued connections.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"

#include "tamlor/value/Utf8.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

struct Setup {
    int style = esSingleLineText;
    const char* mask = "";
    int decPlace = 0;
};

constexpr Setup kSingle{esSingleLineText};
constexpr Setup kMulti{esMultiLineText};
constexpr Setup kPhone{esNumeric, "###-####-####"};
constexpr Setup kMoney2{esMoney, "", 2};
constexpr Setup kDate{esDate};

// The field configured, focused, showing `before`, with its earlier announcements behind it.
void prepare(QtForm& form, const Setup& setup, const char* before) {
    form.configure(setup.style, setup.mask, setup.decPlace);
    form.focusField();
    form.show(before);
    QApplication::processEvents();
}

// --- textChanged ----------------------------------------------------------------------------------

struct TextChangeRow {
    const char* name;
    Setup setup;
    const char* before;
    std::function<void(QtForm&)> act;
    int announced;             // textChanged signals
    const char* announcedText; // what the last one carried
};

const TextChangeRow kTextChanges[] = {
    // One money key makes the box edit and the control regroup: Change twice, textChanged once.
    {"MoneyDigitRegroups", kMoney2, "1,2|34.00", [](QtForm& f) { f.keys("7"); }, 1, "12,734.00"},
    {"TextCharacter", kSingle, "ab|", [](QtForm& f) { f.keys("c"); }, 1, "abc"},
    {"Paste", kSingle, "ab|",
     [](QtForm& f) {
         QApplication::clipboard()->setText(QStringLiteral("xyz"));
         f.keys("{C-V}");
     },
     1, "abxyz"},
    {"WriteByCode", kMoney2, "|0.00", [](QtForm& f) { f.field().setText(QStringLiteral("1234.5")); }, 1, "1,234.50"},
    {"WriteThroughTheProperty", kSingle, "|",
     [](QtForm& f) { f.field().setProperty("Text", QStringLiteral("abc")); }, 1, "abc"},
    {"SetDate", kDate, "|", [](QtForm& f) { f.field().SetDate(QDate(2024, 5, 17)); }, 1, "2024/05/17"},
    // A handler's write inside the key is part of the key's one operation.
    {"HandlerWritesDuringTheKey", kSingle, "ab|",
     [](QtForm& f) {
         QObject::connect(&f.field(), &qt::Tolvek::KeyPress, [&f](qint16& keyAscii) {
             f.field().setText(QStringLiteral("zz"));
             keyAscii = 0;
         });
         f.keys("c");
     },
     1, "zz"},
    {"CaretKeyChangesNothing", kSingle, "ab|", [](QtForm& f) { f.keys("{Left}"); }, 0, ""},
    {"RefusedKeyChangesNothing", kMoney2, "1,2|34.00", [](QtForm& f) { f.keys("x"); }, 0, ""},
    {"SameTextWrittenAgain", kSingle, "abc|", [](QtForm& f) { f.field().setText(QStringLiteral("abc")); }, 0, ""},
};

class QtTextChanged : public ::testing::TestWithParam<TextChangeRow> {};

TEST_P(QtTextChanged, ComesOncePerOperationThatChangedTheText) {
    const TextChangeRow& row = GetParam();
    QtForm form;
    prepare(form, row.setup, row.before);
    QSignalSpy spy(&form.field(), &qt::Tolvek::textChanged);
    row.act(form);
    ASSERT_EQ(spy.count(), row.announced);
    if (row.announced > 0) {
        EXPECT_EQ(spy.last().at(0).toString(), QString::fromUtf8(row.announcedText));
        EXPECT_EQ(form.field().Text(), QString::fromUtf8(row.announcedText));
    }
}

INSTANTIATE_TEST_SUITE_P(Conventions, QtTextChanged, ::testing::ValuesIn(kTextChanges), rowName<TextChangeRow>);

TEST(QtTextChanged, TheChangeEventStillComesWithEachWrite) {
    QtForm form;
    prepare(form, kMoney2, "1,2|34.00");
    QSignalSpy announced(&form.field(), &qt::Tolvek::textChanged);
    form.keys("7");
    const auto events = form.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Change"), 2);
    EXPECT_EQ(announced.count(), 1);
}

// A form file's text comes back with lone line feeds; the multi-line style ends lines in CR LF.
// Edits that nobody hears read no text; a receiver connected afterwards hears the changes from
// its connection on, each once, and none of those before it.
TEST(QtTextChanged, AReceiverConnectedLaterHearsTheChangesFromThenOn) {
    QtForm form;
    qt::Tolvek field(form.host());
    field.setText(QStringLiteral("abc"));
    field.setText(QStringLiteral("abd"));
    QSignalSpy announced(&field, &qt::Tolvek::textChanged);
    QSignalSpy valued(&field, &qt::Tolvek::valueChanged);
    field.setText(QStringLiteral("abd"));
    EXPECT_EQ(announced.count(), 0);
    field.setText(QStringLiteral("abe"));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toString(), QStringLiteral("abe"));
    EXPECT_EQ(valued.count(), 1);
}

TEST(QtMultiLineText, LoneLineBreaksAreWrittenAsCrLf) {
    QtForm form;
    form.configure(esMultiLineText);
    form.field().setText(QStringLiteral("a\nb\rc\r\nd"));
    EXPECT_EQ(form.field().Text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    form.configure(esSingleLineText);
    form.field().setText(QStringLiteral("a\nb"));
    EXPECT_EQ(form.field().Text(), QStringLiteral("a\nb"));  // the single-line style keeps what it is given
}

// --- editingFinished and returnPressed ------------------------------------------------------------

struct FinishRow {
    const char* name;
    Setup setup;
    const char* keys;
    bool refuseEnter;  // a KeyPress handler sets Enter to 0
    int returned;
    int finished;
};

const FinishRow kFinishes[] = {
    {"EnterInSingleLine", kSingle, "ab{Enter}", false, 1, 1},
    {"EnterInNumeric", kPhone, "{Enter}", false, 1, 1},
    {"EnterInMoney", kMoney2, "{Enter}", false, 1, 1},
    {"EnterInDate", kDate, "{Enter}", false, 1, 1},
    {"EnterInMultiLineStartsALine", kMulti, "ab{Enter}", false, 0, 0},
    {"EnterRefusedByTheHandler", kSingle, "{Enter}", true, 0, 0},
    {"FocusLeaves", kSingle, "ab{Out}", false, 0, 1},
    {"FocusLeavesAMultiLineField", kMulti, "ab{Out}", false, 0, 1},
    {"TypingAlone", kSingle, "abc", false, 0, 0},
    // As a line edit in Qt 6: the focus leaving again finishes nothing more (see also
    // test_qt_value.cpp), Enter finishes every time.
    {"EditedThenOutTwice", kSingle, "ab{Out}{In}{Out}", false, 0, 1},
    {"EnterFinishesEveryTime", kSingle, "{Enter}{Enter}", false, 2, 2},
    {"EnterThenOutUnedited", kSingle, "ab{Enter}{Out}", false, 1, 1},
};

class QtEditingFinished : public ::testing::TestWithParam<FinishRow> {};

TEST_P(QtEditingFinished, ComesWithEnterInASingleLineStyleOrWhenTheFocusLeaves) {
    const FinishRow& row = GetParam();
    QtForm form;
    prepare(form, row.setup, "|");
    if (row.refuseEnter) {
        QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
            if (keyAscii == 13) keyAscii = 0;
        });
    }
    QSignalSpy returned(&form.field(), &qt::Tolvek::returnPressed);
    QSignalSpy finished(&form.field(), &qt::Tolvek::editingFinished);
    form.keys(row.keys);
    EXPECT_EQ(returned.count(), row.returned);
    EXPECT_EQ(finished.count(), row.finished);
}

INSTANTIATE_TEST_SUITE_P(Conventions, QtEditingFinished, ::testing::ValuesIn(kFinishes), rowName<FinishRow>);

// A handler may move the focus or close the form; the widget sees the text as it was finished.
TEST(QtEditingFinished, AReturnHandlerSeesTheFinishedTextAndMayMoveTheFocus) {
    QtForm form;
    prepare(form, kMoney2, "1,2|34.00");
    QString seen;
    QObject::connect(&form.field(), &qt::Tolvek::returnPressed, [&] {
        seen = form.field().Text();
        form.other().setFocus();
    });
    QSignalSpy finished(&form.field(), &qt::Tolvek::editingFinished);
    form.keys("7{Enter}");
    EXPECT_EQ(seen, QStringLiteral("12,734.00"));
    EXPECT_TRUE(form.other().hasFocus());
    EXPECT_EQ(finished.count(), 1);  // Enter's; the focus leaves a text not edited since
}

// --- Enumerations ---------------------------------------------------------------------------------

TEST(QtEnumerations, EditStyleAndAlignAreEnumerationsQtCanName) {
    QtForm form;
    const QMetaObject& meta = *form.field().metaObject();
    const QMetaProperty style = meta.property(meta.indexOfProperty("EditStyle"));
    const QMetaProperty align = meta.property(meta.indexOfProperty("Align"));
    ASSERT_TRUE(style.isEnumType());
    ASSERT_TRUE(align.isEnumType());
    EXPECT_STREQ(style.enumerator().name(), "eumEditStyle");
    EXPECT_STREQ(align.enumerator().name(), "eumAlignment");
    EXPECT_STREQ(style.enumerator().valueToKey(esMoney), "esMoney");
    EXPECT_STREQ(align.enumerator().valueToKey(esMiddle), "esMiddle");
    EXPECT_EQ(style.enumerator().keyCount(), 5);
    EXPECT_EQ(align.enumerator().keyCount(), 3);

    // A name written through the property system, as a form file holds it.
    EXPECT_TRUE(form.field().setProperty("EditStyle", QStringLiteral("esDate")));
    EXPECT_EQ(form.field().EditStyle(), esDate);
    EXPECT_TRUE(form.field().setProperty("Align", QStringLiteral("eaRight")));
    EXPECT_EQ(form.field().Align(), eaRight);
    EXPECT_EQ(form.field().property("EditStyle").value<qt::Tolvek::eumEditStyle>(), qt::Tolvek::esDate);
}

TEST(QtEnumerations, TheSettersTakeTheEngineEnumerationsAndTheWidgetOnes) {
    QtForm form;
    form.field().setEditStyle(esMoney);
    EXPECT_EQ(form.field().EditStyle(), esMoney);
    form.field().setEditStyle(qt::Tolvek::esNumeric);
    EXPECT_EQ(form.field().EditStyle(), esNumeric);
    form.field().setAlign(qt::Tolvek::eaRight);
    EXPECT_EQ(form.field().Align(), eaRight);
}

// A form file keeps the settings, then the text fitted to them, and nothing of the user's
// selection or the window's handle.
TEST(QtFormFileProperties, TheSettingsComeBeforeTheTextAndTheSelectionIsNotStored) {
    QtForm form;
    const QMetaObject& meta = *form.field().metaObject();
    const int text = meta.indexOfProperty("Text");
    for (const char* setting : {"EditStyle", "Mask", "DecPlace", "Separator", "Money", "Align", "MaxLength"}) {
        EXPECT_LT(meta.indexOfProperty(setting), text) << setting;
    }
    EXPECT_EQ(text, meta.propertyCount() - 1);
    for (const char* transient : {"SelStart", "SelLength", "SelText", "hWnd"}) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(transient));
        EXPECT_FALSE(property.isDesignable()) << transient;
        EXPECT_FALSE(property.isStored()) << transient;
    }
    // Enabled is QWidget's enabled, which a form file already keeps: it is offered once.
    const QMetaProperty enabled = meta.property(meta.indexOfProperty("Enabled"));
    EXPECT_FALSE(enabled.isDesignable());
    EXPECT_FALSE(enabled.isStored());
    EXPECT_TRUE(meta.property(text).isStored());
    EXPECT_TRUE(meta.property(text).hasNotifySignal());
}

// --- One Enabled state ----------------------------------------------------------------------------

TEST(QtEnabled, QWidgetsSetEnabledIsTheControlsEnabled) {
    QtForm form;
    prepare(form, kSingle, "ab|");
    QWidget& asWidget = form.field();
    asWidget.setEnabled(false);
    EXPECT_FALSE(form.field().Enabled());
    EXPECT_FALSE(form.field().property("Enabled").toBool());
    EXPECT_EQ(form.propertyNotices(), std::vector<std::string>{"Enabled"});
    form.keys("c");
    EXPECT_EQ(form.field().Text(), QStringLiteral("ab"));

    form.clearLog();
    form.field().setEnabled(true);
    EXPECT_TRUE(asWidget.isEnabled());
    EXPECT_EQ(form.propertyNotices(), std::vector<std::string>{"Enabled"});  // once, not twice
}

TEST(QtEnabled, ADisabledParentLeavesTheControlsOwnStateAlone) {
    QtForm form;
    form.window().setEnabled(false);
    EXPECT_FALSE(form.field().isEnabled());
    EXPECT_TRUE(form.field().Enabled());
    EXPECT_TRUE(form.propertyNotices().empty());
    form.window().setEnabled(true);
}

// --- The events by value --------------------------------------------------------------------------

TEST(QtEventsByValue, AQueuedReceiverGetsWhatTheHandlersLeft) {
    QtForm form;
    prepare(form, kSingle, "|");
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
        if (keyAscii == 'a') keyAscii = 'A';
    });
    std::vector<int> pressed, downs;
    std::vector<std::pair<int, int>> mouseDowns;
    QObject context;
    QObject::connect(&form.field(), &qt::Tolvek::keyPressSeen, &context,
                     [&](qint16 keyAscii) { pressed.push_back(keyAscii); }, Qt::QueuedConnection);
    QObject::connect(&form.field(), &qt::Tolvek::keyDownSeen, &context,
                     [&](qint16 keyCode, qint16) { downs.push_back(keyCode); }, Qt::QueuedConnection);
    QObject::connect(&form.field(), &qt::Tolvek::mouseDownSeen, &context,
                     [&](qint16 button, qint16 shift, float, float) { mouseDowns.push_back({button, shift}); },
                     Qt::QueuedConnection);
    form.keys("a");
    form.click();
    QApplication::processEvents();
    EXPECT_EQ(pressed, std::vector<int>{'A'});
    EXPECT_EQ(downs, std::vector<int>{'A'});  // the virtual key of the A key
    EXPECT_EQ(mouseDowns, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(form.field().Text(), QStringLiteral("A"));
}

}  // namespace

// --- hasAcceptableInput -------------------------------------------------------------------------------

// As QLineEdit reads its input mask: a mask with a blank place, or a date that is no whole day,
// is not acceptable until it is typed full.
TEST(QtAcceptableInput, FollowsTheTypedPlaces) {
    QtForm form;
    prepare(form, kPhone, "|");
    form.field().setText(QStringLiteral("0101234"));
    EXPECT_FALSE(form.field().hasAcceptableInput());
    form.field().setText(QStringLiteral("01012345678"));
    EXPECT_TRUE(form.field().hasAcceptableInput());
    prepare(form, kDate, "|");
    form.keys("2024051");
    EXPECT_FALSE(form.field().hasAcceptableInput());
    form.keys("7");
    EXPECT_TRUE(form.field().hasAcceptableInput());
}
