// The widget's members and Qt properties: values per style, the stored settings, the pass-through
// members, the refusal messages in a real modal QMessageBox, and the box's per-style setup.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

#include "QtFormFixture.h"
#include "tamlor/savedform/MemoryPropertyBag.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// Prints a failing row by its name instead of a dump of its bytes. GoogleTest finds PrintTo by
// argument-dependent lookup, so the template has to stand in the same namespace as the row types;
// the requires clause leaves types without a name member to GoogleTest's own printers.
template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// UTF-8 test text with "␣" for a blank.
QString q(std::string_view utf8) { return qt::toQString(u16(utf8)); }

// An aggregate filled by position: a row that needs decPlace has to spell the mask before it, as
// kMoney2 does with its empty string. What is left out keeps the default.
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

void configure(QtForm& form, const Setup& setup) { form.configure(setup.style, setup.mask, setup.decPlace); }

// --- The value through Qt's property system -------------------------------------------------------

struct ValueRow {
    const char* name;
    Setup setup;
    // The strings in a row are UTF-8 with "␣" for a blank; q() turns this one into a QString
    // before it is written.
    const char* written;
    const char* shown;  // the box's text
    const char* read;   // the Text property read back
};

// Reading back depends on the style. In "010-1␣␣␣-␣␣␣␣" four digits fill the first four of eleven
// places, and the seven blanks survive the read. The impossible date, month 13 and day 40, shows
// ten characters, but its read loses the four leading and two trailing blanks and keeps the two
// between the slashes.
const ValueRow kValues[] = {
    {"SingleKeepsBlanksReadTrims", kSingle, "␣ab␣", "␣ab␣", "ab"},
    {"MultiKeepsLineBreaks", kMulti, "a\r\nb", "a\r\nb", "a\r\nb"},
    {"HangulAsWritten", kSingle, "홍길동", "홍길동", "홍길동"},
    {"PhoneFillsTheMask", kPhone, "01012345678", "010-1234-5678", "010-1234-5678"},
    {"PhonePartly", kPhone, "0101", "010-1␣␣␣-␣␣␣␣", "010-1␣␣␣-␣␣␣␣"},
    {"MoneyGroupsAndRounds", kMoney2, "1234567.555", "1,234,567.56", "1,234,567.56"},
    {"MoneyNegative", kMoney2, "-1234.5", "-1,234.50", "-1,234.50"},
    {"DateFromDigits", kDate, "20020410", "2002/04/10", "2002/04/10"},
    {"DateFromHyphens", kDate, "2002-04-10", "2002/04/10", "2002/04/10"},
    {"DateImpossibleIsBlank", kDate, "20021340", "␣␣␣␣/␣␣/␣␣", "/␣␣/"},
};

// The plain TESTs further down share this suite name but not this fixture. That works because the
// parameterised cases are registered under the prefixed name Styles/QtValue, so GoogleTest does
// not meet two fixture classes in one suite.
class QtValue : public ::testing::TestWithParam<ValueRow> {};

TEST_P(QtValue, TheTextPropertyWritesTheDisplayFormAndReadsTheValueForm) {
    QtForm form;
    configure(form, GetParam().setup);
    // setProperty returns true only for a declared property whose type accepts the value. For an
    // unknown name Qt would quietly add a dynamic property and return false, hence the ASSERT.
    ASSERT_TRUE(form.field().setProperty("Text", q(GetParam().written)));
    EXPECT_EQ(shown(form.box().Text()), GetParam().shown);
    // The caret, "|", stands before the first character after a write from the program.
    EXPECT_EQ(form.screen(), std::string("|") + GetParam().shown);
    EXPECT_EQ(shown(qt::fromQString(form.field().property("Text").toString())), GetParam().read);
    // One write makes one Change however much formatting it causes, and it gives no property
    // notice, unlike the writes to SelStart, SelLength and SelText.
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
    EXPECT_TRUE(form.propertyNotices().empty());
}

// GoogleTest needs the names that rowName returns to be unique within the suite and made of ASCII
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Styles, QtValue, ::testing::ValuesIn(kValues), rowName<ValueRow>);

TEST(QtValue, GetLengthCountsBytesOrCharacters) {
    QtForm form;
    form.configure(esSingleLineText);
    form.field().setText(QStringLiteral("가a"));
    // The Hangul syllable counts as two bytes and the "a" as one, which makes 3; a UTF-8 count
    // would make 4. With true each character counts once, which makes 2.
    EXPECT_EQ(form.field().GetLength(), 3);
    EXPECT_EQ(form.field().GetLength(true), 2);
}

TEST(QtValue, GetMoneyDropsTheGroupSeparators) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.field().setText(QStringLiteral("-1234"));
    // The decimals are filled up to DecPlace, but the comma that Text would show in "-1,234.00" is
    // left out.
    EXPECT_EQ(form.field().GetMoney(), QStringLiteral("-1234.00"));
    EXPECT_TRUE(form.messages().empty());
}

TEST(QtValue, SetDateTakesAQDateAndDropsNothingButTheTime) {
    QtForm form;
    form.configure(esDate);
    form.field().SetDate(QDate(2016, 4, 10));
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016/04/10"));
    // Serials before the epoch are negative and their fraction counts by magnitude, so subtracting
    // 0.75 adds a time to the same day. Rounding down instead would land on 31 December of the
    // year before.
    form.field().SetDate(dateSerial({100, 1, 1}) - 0.75);  // 18:00 of that day, before the epoch
    EXPECT_EQ(form.field().Text(), QStringLiteral("0100/01/01"));
}

// A null QDate is the date style's blank date: the user's empty field, as a Text of nothing.
TEST(QtValue, SetDateWithANullDateBlanksTheField) {
    QtForm form;
    form.configure(esDate);
    form.field().setSeparator(QStringLiteral("-"));
    form.field().SetDate(QDate(2016, 4, 10));
    QStringList announced;
    QObject::connect(&form.field(), &qt::Tolvek::textChanged, [&](const QString& text) { announced << text; });
    // Drops what the setup and the first SetDate logged, so that the single Change below belongs
    // to the null date. The connection is also made after that first write, for the same reason.
    form.clearLog();
    form.field().SetDate(QDate());
    EXPECT_EQ(shown(form.box().Text()), "␣␣␣␣-␣␣-␣␣");
    EXPECT_EQ(form.field().Text(), QStringLiteral("-  -"));
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
    // The signal carries the value form, with the outer blanks trimmed, and not the ten characters
    // the box shows.
    EXPECT_EQ(announced, QStringList{QStringLiteral("-  -")});
    EXPECT_TRUE(form.messages().empty());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

// --- Alignment ---------------------------------------------------------------------------------------

// A Qt host, and a form compiled from a .ui file, see the alignment they set at once; the control's
// own write keeps showing it only at the next Align read.
TEST(QtAlignWrite, TheSetterAndThePropertyShowTheAlignmentAtOnce) {
    QtForm form;
    form.configure(esSingleLineText);
    form.field().setAlign(esMiddle);
    EXPECT_EQ(form.box().Alignment(), esMiddle);
    ASSERT_TRUE(form.field().setProperty("Align", QVariant::fromValue(qt::Tolvek::eaRight)));
    EXPECT_EQ(form.box().Alignment(), eaRight);

    // Goes past the widget to the control beneath it. The order of the next checks matters:
    // reading Align is what brings the box up to date, so the box has to be checked once before
    // that read and once after it.
    form.field().control().setAlign(eaLeft);
    EXPECT_EQ(form.box().Alignment(), eaRight) << "the control's own write waits for a read";
    EXPECT_EQ(form.field().control().Align(), eaLeft);
    EXPECT_EQ(form.box().Alignment(), eaLeft);
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

TEST(QtAlignWrite, AMaskedTextMovesAndTheBoxAlignsInOneWrite) {
    QtForm form;
    form.configure(esNumeric, "###-####");
    form.field().setText(QStringLiteral("12"));
    form.clearLog();
    form.field().setAlign(eaRight);
    // The mask has seven places. Right alignment moves the two digits to the last two of them and
    // leaves five blanks around the hyphen; the text and the box's alignment change under a single
    // Change event.
    EXPECT_EQ(shown(form.box().Text()), "␣␣␣-␣␣12");
    EXPECT_EQ(form.box().Alignment(), eaRight);
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
}

TEST(QtAlignWrite, AValueTheBoxCannotShowIsStoredThenRefused) {
    QtForm form;
    form.configure(esSingleLineText);
    // The value is stored before the box refuses it, so the setter's error does not undo the
    // write. The later read of Align fails with the same kind of error, while the box keeps its
    // old alignment.
    EXPECT_EQ(errorKindOf([&] { form.field().setAlign(tamlor::eumAlignment(5)); }), ErrorKind::InvalidPropertyValue);
    EXPECT_EQ(form.box().Alignment(), eaLeft);
    EXPECT_EQ(errorKindOf([&] { form.field().Align(); }), ErrorKind::InvalidPropertyValue) << "5 stays stored";
}

// --- Stored settings through Qt's property system ---------------------------------------------------

TEST(QtProperties, EveryNamedPropertyReadsAndWrites) {
    QtForm form;
    qt::Tolvek& field = form.field();
    // Errors raised inside a property write are reported to the host, so setProperty's result
    // alone would not reveal them. The count is compared again at the end.
    const size_t errorsBefore = form.errors().size();
    ASSERT_TRUE(field.setProperty("EditStyle", esMoney));
    ASSERT_TRUE(field.setProperty("DecPlace", 2));
    ASSERT_TRUE(field.setProperty("Money", QStringLiteral("$")));
    ASSERT_TRUE(field.setProperty("MaxLength", 5));
    // Accepted without an error, yet it does not show: in the money style Mask reads back as the
    // pattern for two decimals, "###,##0.00". Align likewise reads as right although nothing here
    // sets it.
    ASSERT_TRUE(field.setProperty("Mask", QStringLiteral("anything")));
    EXPECT_EQ(field.property("EditStyle").toInt(), esMoney);
    EXPECT_EQ(field.property("DecPlace").toInt(), 2);
    EXPECT_EQ(field.property("Money").toString(), QStringLiteral("$"));
    EXPECT_EQ(field.property("MaxLength").toInt(), 5);
    EXPECT_EQ(field.property("Mask").toString(), QStringLiteral("###,##0.00"));
    EXPECT_EQ(field.property("Align").toInt(), eaRight);

    ASSERT_TRUE(field.setProperty("EditStyle", esDate));
    // Cut to its first character, which then also appears in the date mask that is read back.
    ASSERT_TRUE(field.setProperty("Separator", QStringLiteral("--")));
    EXPECT_EQ(field.property("Separator").toString(), QStringLiteral("-"));
    EXPECT_EQ(field.property("Mask").toString(), QStringLiteral("####-##-##"));
    EXPECT_EQ(form.errors().size(), errorsBefore);
}

TEST(QtProperties, AnErrorThroughThePropertySystemGoesToTheHost) {
    QtForm form;
    form.configure(esNumeric);
    const size_t before = form.errors().size();
    form.field().setProperty("EditStyle", 70000);
    // Has to be an ASSERT: back() on an empty vector is undefined, so the test must stop here if
    // no error arrived.
    ASSERT_EQ(form.errors().size(), before + 1);
    EXPECT_NE(form.errors().back().find("(6)"), std::string::npos) << form.errors().back();
    EXPECT_EQ(form.field().EditStyle(), esNumeric);
    // The C++ member passes the same error to its caller.
    EXPECT_THROW(form.field().setEditStyle(eumEditStyle(70000)), Error);
}

TEST(QtProperties, SelectionWritesNotifyTheHostAndAreClamped) {
    QtForm form;
    form.configure(esSingleLineText);
    form.show("abc|");
    // Clamped from 10 to 3, the end of "abc". The clamped write still notifies the host, which is
    // why SelStart appears twice in the list below.
    form.field().setProperty("SelStart", 10);
    EXPECT_EQ(form.state(), "abc|");
    form.field().setProperty("SelStart", 1);
    form.field().setProperty("SelLength", 1);
    EXPECT_EQ(form.screen(), "a[b]c");
    EXPECT_EQ(form.field().property("SelText").toString(), QStringLiteral("b"));
    // Replaces the selected "b" and leaves the caret behind the inserted text. This is the one
    // write here that changes the text, so it accounts for the single Change.
    form.field().setProperty("SelText", QStringLiteral("XY"));
    EXPECT_EQ(form.state(), "aXY|c");
    EXPECT_EQ(form.propertyNotices(), (std::vector<std::string>{"SelStart", "SelStart", "SelLength", "SelText"}));
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
}

TEST(QtProperties, EnabledFalseDisablesTheWholeControlAndTakesTheFocus) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    // Without this check the later hasFocus expectation would also pass for a field that had not
    // been focused at all.
    ASSERT_TRUE(form.box().hasFocus());
    form.field().setProperty("Enabled", false);
    EXPECT_FALSE(form.field().property("Enabled").toBool());
    EXPECT_FALSE(form.box().isEnabled());
    EXPECT_FALSE(form.box().hasFocus());
    // Losing the focus also returns the background to its unfocused colour.
    EXPECT_EQ(form.box().BackColor(), kRestColor);
    EXPECT_EQ(form.propertyNotices(), std::vector<std::string>{"Enabled"});
    form.keys("x");
    EXPECT_TRUE(form.events().empty());
    form.field().setProperty("Enabled", true);
    EXPECT_TRUE(form.box().isEnabled());
}

// --- The box's setup per style ------------------------------------------------------------------------

struct SetupRow {
    const char* name;
    Setup setup;
    bool inputMethod;
    // Compared with the opposite of Locked(). A locked box is not closed to the user: a numeric
    // field still takes digits, as AnInputMethodsCommitIsTakenAsAscii shows.
    bool editableByQt;
    int boxAlignment;
};

const SetupRow kSetups[] = {
    {"SingleHangulInput", kSingle, true, true, 0},
    {"MultiHangulInput", kMulti, true, true, 0},
    {"NumericAlphanumeric", kPhone, false, false, 0},
    {"MoneyRightAligned", kMoney2, false, false, 1},
    {"DateAlphanumeric", kDate, false, false, 0},
};

class QtStyleSetup : public ::testing::TestWithParam<SetupRow> {};

TEST_P(QtStyleSetup, TheInputMethodAndTheLockFollowTheStyle) {
    QtForm form;
    configure(form, GetParam().setup);
    qt::QtTextBox& box = form.box();
    EXPECT_EQ(box.widget().testAttribute(Qt::WA_InputMethodEnabled), GetParam().inputMethod);
    // Asked apart from the widget attribute because Qt's platform input methods query ImEnabled
    // themselves; the two answers must agree.
    EXPECT_EQ(box.inputMethodQuery(Qt::ImEnabled).toBool(), GetParam().inputMethod);
    EXPECT_EQ(!box.Locked(), GetParam().editableByQt);
    EXPECT_EQ(box.MultiLine(), form.field().EditStyle() == esMultiLineText);
    EXPECT_EQ(box.Alignment(), GetParam().boxAlignment);
}

INSTANTIATE_TEST_SUITE_P(Styles, QtStyleSetup, ::testing::ValuesIn(kSetups), rowName<SetupRow>);

// --- Refusal messages -----------------------------------------------------------------------------------

const char* const kUnavailable = "현 모드에서는 사용 불가능합니다.";
const char* const kNotSelectable = "현재 모드에서는 선택할 수 없는 항목입니다.";

struct RefusalRow {
    const char* name;
    Setup setup;
    // A plain function pointer, so the lambdas in the table must not capture anything; the field
    // comes in as the argument.
    void (*member)(qt::Tolvek&);
    const char* message;
    const char* textAfter;
};

// Members called in the wrong style give kUnavailable, centring a numeric or money field gives
// kNotSelectable. The last row shows that the style is checked for a null date too: it is refused
// in money, not taken as a request to blank the field.
const RefusalRow kRefusals[] = {
    {"GetMoneyInSingleLine", kSingle, [](qt::Tolvek& f) { EXPECT_EQ(f.GetMoney(), QString()); }, kUnavailable,
     "abc"},
    {"GetMoneyInDate", kDate, [](qt::Tolvek& f) { EXPECT_EQ(f.GetMoney(), QString()); }, kUnavailable, "abc"},
    {"SetDateInNumeric", kPhone, [](qt::Tolvek& f) { f.SetDate(QDate(2002, 4, 10)); }, kUnavailable, "abc"},
    {"SetDateInMoney", kMoney2, [](qt::Tolvek& f) { f.SetDate(QDate(2002, 4, 10)); }, kUnavailable, "abc"},
    {"CentredNumeric", kPhone, [](qt::Tolvek& f) { f.setAlign(esMiddle); }, kNotSelectable, "abc"},
    {"CentredMoney", kMoney2, [](qt::Tolvek& f) { f.setAlign(esMiddle); }, kNotSelectable, "abc"},
    {"NullSetDateInMoney", kMoney2, [](qt::Tolvek& f) { f.SetDate(QDate()); }, kUnavailable, "abc"},
};

class QtRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(QtRefusal, ShowsTheMessageWithTheApplicationsCaptionAndChangesNothing) {
    QtForm form;
    configure(form, GetParam().setup);
    // Puts "abc" into the box as it stands, even in the numeric, money and date styles. Any
    // reformatting by the refused member would therefore show in textAfter.
    form.show("abc|");
    GetParam().member(form.field());
    ASSERT_EQ(form.messages().size(), 1u);
    EXPECT_EQ(form.messages()[0].prompt, q(GetParam().message));
    EXPECT_EQ(form.messages()[0].caption, QStringLiteral("Tamlor"));
    EXPECT_EQ(u8(form.box().Text()), GetParam().textAfter);
    EXPECT_TRUE(form.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Members, QtRefusal, ::testing::ValuesIn(kRefusals), rowName<RefusalRow>);

// The host's own box: modal, OK only, the application's name as caption; the member returns
// once the user has pressed OK.
TEST(QtMessageBox, TheRefusalIsAModalBoxWithOkOnly) {
    QtForm form;
    form.configure(esSingleLineText);
    // Without a handler the refusal opens a real QMessageBox instead of being recorded in
    // messages().
    form.host().setMessageHandler(nullptr);
    QString text, caption;
    QList<QAbstractButton*> buttons;
    bool modal = false;
    // GetMoney does not return while the modal box is open, so the box has to be read and closed
    // from inside its own event loop. The timer must be running before the call; without it the
    // test would hang.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal box is up yet; the next tick, 10 ms later, looks again.
        if (!box) return;
        closer.stop();
        // Copied while the box still exists. Of the button pointers only their number is used
        // after the click, since the buttons belong to the box.
        text = box->text();
        caption = box->windowTitle();
        buttons = box->buttons();
        modal = box->isModal();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    EXPECT_EQ(form.field().GetMoney(), QString());
    EXPECT_EQ(text, q(kUnavailable));
    EXPECT_EQ(caption, QStringLiteral("Tamlor"));
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_TRUE(modal);
}

}  // namespace

namespace {

// A control of a saved form is built from its bag instead of the first settings.
TEST(QtSavedForm, AControlBuiltFromItsBagShowsWhatWasSaved) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.field().setText(QStringLiteral("1234.5"));
    form.field().setSelStart(2);
    MemoryPropertyBag bag;
    form.field().WriteProperties(bag);

    // Shares the form's host, so an error while loading would appear in form.errors() as well.
    // Being declared after the form, it is destroyed before the host it refers to.
    qt::Tolvek loaded(bag, form.host());
    EXPECT_EQ(loaded.EditStyle(), esMoney);
    EXPECT_EQ(loaded.DecPlace(), 2);
    // This second field is not shown in a window, so its view is rendered by hand before shownText
    // is read.
    loaded.textBox().renderView();
    EXPECT_EQ(loaded.textBox().shownText(), u"1,234.50");
    EXPECT_EQ(loaded.textBox().Alignment(), eaRight);
    EXPECT_EQ(loaded.SelStart(), 2);
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

}  // namespace
