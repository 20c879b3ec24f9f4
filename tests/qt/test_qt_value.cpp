// The widget's typed value, its binding by QDataWidgetMapper, the placeholder and
// editingFinished, on real Qt widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataWidgetMapper>
#include <QDate>
#include <QTime>
#include <QImage>
#include <QStandardItemModel>
#include <QTest>

#include <cmath>
#include <limits>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// A field of each style as the rows name it.
enum class Style { SingleLine, MultiLine, Registration, Money2, Money0, DateDash };

// Sets only what the style needs, so the rest keeps what the form's configure() left. Callers
// therefore configure the form first; Money0 in particular sets no decimals and relies on the
// field having none at that point, as the row that turns 2.5 into "3" shows.
void setUp(qt::Tolvek& field, Style style) {
    switch (style) {
    case Style::SingleLine: field.setEditStyle(esSingleLineText); break;
    case Style::MultiLine: field.setEditStyle(esMultiLineText); break;
    case Style::Registration:
        field.setEditStyle(esNumeric);
        field.setMask(QStringLiteral("###-##-#####"));
        break;
    case Style::Money2:
        field.setEditStyle(esMoney);
        field.setDecPlace(2);
        break;
    case Style::Money0: field.setEditStyle(esMoney); break;
    case Style::DateDash:
        field.setEditStyle(esDate);
        field.setSeparator(QStringLiteral("-"));
        break;
    }
}

// --- Reading and writing ------------------------------------------------------------------------

struct ValueRow {
    const char* name;
    Style style;
    QVariant written;
    std::string shown;  // the box's text afterwards
    // Both the value and its meta type are compared, so a date row must hold a QDate here and a
    // money row a QString, even when a number was written.
    QVariant read;      // value() afterwards, with its type
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints a
// parameter. Without it the row would be dumped as raw bytes.
void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.name; }

// Thirty integer digits and two decimals, far past the 17 or so significant digits a double can
// carry, so the row using it fails if the amount passes through floating point. It has to stay
// above the table: dynamic initialisation in one source file runs in order of definition, and the
// table copies it.
const QString kLongAmount = QStringLiteral("123456789012345678901234567890.25");

// Three money rows pin the rounding of doubles. 0.1 + 0.2 is slightly more than 0.3 and must
// settle at "0.30"; 2.5 without decimals must give "3", where rounding half to even would give
// "2"; -0.001 rounds to zero and must lose its sign. A blank mask or date still shows its
// separators in the box, while the value read is empty text or a null QDate.
const ValueRow kValueRows[] = {
    {"TextKeepsItsBlanks", Style::SingleLine, QStringLiteral(" ab "), " ab ", QStringLiteral(" ab ")},
    {"TextFromANumber", Style::SingleLine, 42, "42", QStringLiteral("42")},
    {"TextNullIsEmpty", Style::SingleLine, QVariant(), "", QString()},
    {"MultiLineBreaksAsText", Style::MultiLine, QStringLiteral("a\nb"), "a\r\nb", QStringLiteral("a\r\nb")},
    {"NumericDigits", Style::Registration, QStringLiteral("1234567890"), "123-45-67890",
     QStringLiteral("123-45-67890")},
    {"NumericBlankIsEmpty", Style::Registration, QString(), "   -  -     ", QStringLiteral("")},
    {"NumericAsShown", Style::Registration, QStringLiteral("123-45-67890"), "123-45-67890",
     QStringLiteral("123-45-67890")},
    {"MoneyPlain", Style::Money2, QStringLiteral("2500000.00"), "2,500,000.00", QStringLiteral("2500000.00")},
    {"MoneyGrouped", Style::Money2, QStringLiteral("2,500,000"), "2,500,000.00", QStringLiteral("2500000.00")},
    {"MoneyNegative", Style::Money2, QStringLiteral("-12.5"), "-12.50", QStringLiteral("-12.50")},
    {"MoneyInteger", Style::Money2, qlonglong(2500000), "2,500,000.00", QStringLiteral("2500000.00")},
    {"MoneyDoubleTakesTheDecimals", Style::Money2, 0.1 + 0.2, "0.30", QStringLiteral("0.30")},
    {"MoneyDoubleRoundsToTheDecimals", Style::Money0, 2.5, "3", QStringLiteral("3")},
    {"MoneyNegativeZeroIsZero", Style::Money2, -0.001, "0.00", QStringLiteral("0.00")},
    {"MoneyExactAtAnyLength", Style::Money2, kLongAmount, "123,456,789,012,345,678,901,234,567,890.25",
     kLongAmount},
    {"MoneyNullIsZero", Style::Money2, QVariant(), "0.00", QStringLiteral("0.00")},
    // An empty text that is no null one (a model's cell holding ""), as a null one.
    {"MoneyEmptyTextIsZero", Style::Money2, QStringLiteral(""), "0.00", QStringLiteral("0.00")},
    {"DateFromAQDate", Style::DateDash, QDate(2024, 5, 17), "2024-05-17", QDate(2024, 5, 17)},
    {"DateFromIsoText", Style::DateDash, QStringLiteral("2024-05-17"), "2024-05-17", QDate(2024, 5, 17)},
    {"DateFromTheFieldsForm", Style::DateDash, QStringLiteral("2024/05/17"), "2024-05-17", QDate(2024, 5, 17)},
    {"DateFromADateTime", Style::DateDash, QDateTime(QDate(2024, 5, 17), QTime(23, 59)), "2024-05-17",
     QDate(2024, 5, 17)},
    {"DateNullIsBlank", Style::DateDash, QDate(), "    -  -  ", QDate()},
    {"DateEmptyVariantIsBlank", Style::DateDash, QVariant(), "    -  -  ", QDate()},
    {"DateEmptyTextIsBlank", Style::DateDash, QString(), "    -  -  ", QDate()},
    {"DateEmptyNonNullTextIsBlank", Style::DateDash, QStringLiteral(""), "    -  -  ", QDate()},
    {"DateFirstDay", Style::DateDash, QDate(100, 1, 1), "0100-01-01", QDate(100, 1, 1)},
};

class QtTypedValue : public ::testing::TestWithParam<ValueRow> {};

// Writes through the property system, then looks at the result from three sides: the text in the
// box, the typed value(), and the property read back. The last two may differ on purpose: for
// qlonglong 2500000, value() is the text "2500000.00" while the property still gives the
// qlonglong.
TEST_P(QtTypedValue, ReadsBackInTheTypeOfTheStyle) {
    const ValueRow& row = GetParam();
    QtForm form;
    form.configure(esSingleLineText);
    setUp(form.field(), row.style);
    // Rows that expect a blank or a zero could otherwise pass on a field that ignored the write.
    form.field().setText(QStringLiteral("1"));  // a value to change from

    // QObject::setProperty returns true only for a declared property that took the write; an
    // undeclared name would become a dynamic property and return false. The errors are checked
    // next because a refused value is reported there, not thrown out of this call.
    ASSERT_TRUE(form.field().setProperty("value", row.written));
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
    EXPECT_EQ(u8(form.box().Text()), row.shown);
    const QVariant read = form.field().value();
    EXPECT_EQ(read.metaType(), row.read.metaType()) << read.typeName();
    EXPECT_EQ(read, row.read) << read.toString().toStdString();
    // Until the value changes, the property gives back what it was given, for a binding to
    // write back unchanged.
    const QVariant bound = form.field().property("value");
    // The types are compared apart from the values because QVariant's == can find numbers of
    // different types equal, so an int that came back as a double would slip through the next
    // check.
    EXPECT_EQ(bound.metaType(), row.written.metaType()) << bound.typeName();
    EXPECT_EQ(bound, row.written);
}

INSTANTIATE_TEST_SUITE_P(Styles, QtTypedValue, ::testing::ValuesIn(kValueRows), rowName<ValueRow>);

struct RefusedRow {
    const char* name;
    Style style;
    QVariant written;
    ErrorKind kind;
    // Searched for as a part of what(), so the rest of the message may change freely. The rows fix
    // the form: text stands in quotes, and several other types are preceded by their type name, as
    // in "int 20240517".
    const char* named;  // how the error's message names the value
};

void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

// The kind separates two sorts of refusal. TypeMismatch is for a type the style does not take,
// such as a bool or a QTime; InvalidPropertyValue is for content that cannot be used, such as
// "1.2.3", NaN or 30 February. Numbers written to a date count as the second sort. The date
// 0099-12-31 is the day before the earliest date the accepted rows use, 0100-01-01, so the two
// tables together fix the lower limit.
const RefusedRow kRefusedRows[] = {
    {"MoneyWords", Style::Money2, QStringLiteral("twelve"), ErrorKind::InvalidPropertyValue, "\"twelve\""},
    {"MoneyTwoPoints", Style::Money2, QStringLiteral("1.2.3"), ErrorKind::InvalidPropertyValue, "\"1.2.3\""},
    {"MoneyNotANumber", Style::Money2, std::numeric_limits<double>::quiet_NaN(), ErrorKind::InvalidPropertyValue,
     "double nan"},
    {"MoneyInfinite", Style::Money2, std::numeric_limits<double>::infinity(), ErrorKind::InvalidPropertyValue,
     "double inf"},
    // A type that is no amount, whatever text Qt would make of it.
    {"MoneyFromADate", Style::Money2, QDate(2024, 5, 17), ErrorKind::TypeMismatch, "QDate 2024-05-17"},
    {"MoneyFromATime", Style::Money2, QTime(12, 30), ErrorKind::TypeMismatch, "QTime 12:30"},
    {"MoneyFromABool", Style::Money2, true, ErrorKind::TypeMismatch, "bool true"},
    {"DateWords", Style::DateDash, QStringLiteral("tomorrow"), ErrorKind::InvalidPropertyValue, "\"tomorrow\""},
    {"DateNotInTheCalendar", Style::DateDash, QStringLiteral("2024-02-30"), ErrorKind::InvalidPropertyValue,
     "\"2024-02-30\""},
    {"DateBeforeTheYear100", Style::DateDash, QDate(99, 12, 31), ErrorKind::InvalidPropertyValue, "0099-12-31"},
    {"DateAfterTheYear9999", Style::DateDash, QDate(10000, 1, 1), ErrorKind::InvalidPropertyValue, "10000-01-01"},
    // A number could count days as well as spell a date: no number is a date.
    {"DateFromANumber", Style::DateDash, 20240517.5, ErrorKind::InvalidPropertyValue, "20240517.5"},
    {"DateFromAnInteger", Style::DateDash, 20240517, ErrorKind::InvalidPropertyValue, "int 20240517"},
    {"DateFromABool", Style::DateDash, false, ErrorKind::TypeMismatch, "bool false"},
    {"DateFromATime", Style::DateDash, QTime(8, 0), ErrorKind::TypeMismatch, "QTime 08:00"},
};

class QtTypedValueRefused : public ::testing::TestWithParam<RefusedRow> {};

// The control's error goes to the host's handler, and the field keeps what it showed.
TEST_P(QtTypedValueRefused, GoesToTheErrorHandlerAndChangesNothing) {
    const RefusedRow& row = GetParam();
    QtForm form;
    form.configure(esSingleLineText);
    setUp(form.field(), row.style);
    // The starting value must be one the style accepts, or this line would throw before the test
    // begins. The refused rows use only Money2 and DateDash, so a date and a number cover them.
    form.field().setValue(row.style == Style::DateDash ? QVariant(QDate(2002, 4, 10)) : QVariant(7));
    const std::string before = u8(form.box().Text());
    int notices = 0;
    // Connected after the starting value is written, so that write is not counted and the expected
    // number is exactly zero.
    QObject::connect(&form.field(), &qt::Tolvek::valueChanged, [&] { ++notices; });

    // The same bad value goes in by two routes. Through the property system the error ends in the
    // form's error list; the direct setValue() call further down throws it to the caller. The list
    // is counted before the second route runs, so it holds the first refusal alone.
    form.field().setProperty("value", row.written);

    EXPECT_EQ(form.errors().size(), 1u);
    EXPECT_EQ(u8(form.box().Text()), before);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(form.messages().size(), 0u) << "no message box: the refusal is the error";
    try {
        form.field().setValue(row.written);
        // Reached only when setValue() returns normally, which would mean the value was accepted
        // or the error was swallowed.
        ADD_FAILURE() << "a C++ caller gets the error";
    } catch (const tamlor::Error& error) {
        EXPECT_EQ(error.kind(), row.kind) << error.what();
        EXPECT_NE(std::string(error.what()).find(row.named), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, QtTypedValueRefused, ::testing::ValuesIn(kRefusedRows), rowName<RefusedRow>);

TEST(QtTypedValueProperty, IsTheUserPropertyWithItsNotifySignal) {
    QtForm form;
    // QDataWidgetMapper looks up this USER property when addMapping() is given no property name,
    // so the mapper tests below depend on it.
    const QMetaProperty user = form.field().metaObject()->userProperty();
    EXPECT_STREQ(user.name(), "value");
    ASSERT_TRUE(user.hasNotifySignal());
    // Qt normalises signatures: a const reference parameter appears as the plain type, which is
    // why QVariant stands here without const or &.
    EXPECT_EQ(user.notifySignal().methodSignature(), QByteArray("valueChanged(QVariant)"));
    EXPECT_FALSE(user.isStored()) << "a form file keeps Text";
}

// One money key writes the text twice (the digit, then the regrouped amount): one valueChanged.
TEST(QtTypedValueProperty, ChangesOncePerOperation) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.field().setText(QStringLiteral("1234"));
    form.focusField();
    form.show("1,2|34.00");
    form.screen();
    QVariantList values;
    // Connected only after the text and the caret are in place, so the list holds nothing from the
    // setup.
    QObject::connect(&form.field(), &qt::Tolvek::valueChanged, [&](const QVariant& value) { values << value; });

    form.keys("5");
    form.keys("{Left}");
    form.field().setDecPlace(3);
    form.field().setValue(QStringLiteral("12534.000"));  // the same value: no signal

    // The first entry is the digit: 5 typed at "1,2|34.00" makes 12,534.00. The second is
    // setDecPlace(3), which changes the value's text to 12534.000. Moving the caret and writing
    // that same value again add nothing.
    EXPECT_EQ(values, (QVariantList{QStringLiteral("12534.00"), QStringLiteral("12534.000")}));
}

// An amount read from a database as an integer, or a NULL, goes back as it came while the user
// leaves it as it is (entering and leaving included); an edit gives the value form.
TEST(QtTypedValueProperty, GivesBackWhatItWasGivenUntilTheValueChanges) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.field().setProperty("value", qlonglong(-300));
    form.keys("{In}{Out}");
    EXPECT_EQ(form.field().property("value"), QVariant(qlonglong(-300)));
    // The box shows -300.00. From the end, three steps left pass the two decimals and the point,
    // so the backspace removes the last 0 of 300 and leaves -30.00. From here the property gives
    // text in place of the qlonglong.
    form.keys("{In}{End}{Left}{Left}{Left}{BS}{Out}");
    EXPECT_EQ(form.field().property("value"), QVariant(QStringLiteral("-30.00")));

    form.field().setProperty("value", QVariant());
    form.keys("{In}{Out}");
    EXPECT_FALSE(form.field().property("value").isValid()) << "a NULL stays NULL";
    // The two readers part here: the property still reports the empty variant it was given, while
    // value() reports the amount the field stands for, which is zero.
    EXPECT_EQ(form.field().value(), QVariant(QStringLiteral("0.00")));
}

// The style decides the value's type: switching it is a change of the value.
TEST(QtTypedValueProperty, AStyleChangeIsAValueChange) {
    QtForm form;
    form.configure(esSingleLineText);
    form.field().setText(QString());
    QVariantList values;
    QObject::connect(&form.field(), &qt::Tolvek::valueChanged, [&](const QVariant& value) { values << value; });
    form.field().setEditStyle(esMoney);
    // Asserted, not just expected, because the next line indexes the list and would run past its
    // end if no signal had come.
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0], QVariant(QStringLiteral("0")));
}

// --- QDataWidgetMapper --------------------------------------------------------------------------

struct MapperRow {
    const char* name;
    Style style;
    QVariant stored;   // what the model holds first
    std::string keys;  // typed into the field
    // What the model holds at the end, in the type of the field's style. It can differ from the
    // type stored at first: the 12.5 double comes back as the text "129.50".
    QVariant submitted;
};

void PrintTo(const MapperRow& row, std::ostream* out) { *out << row.name; }

// The scripts depend on how each style edits. Money inserts: in 12.50 three steps left of the end
// put the caret before the point, and 9 makes 129.50. Masks and dates overwrite: 9 at the start of
// 123-45-67890 replaces the 1, and 5 after three steps right replaces the 4 of 2024. Digits typed
// into a blank date pass over the separators, so 20240517 fills it whole.
const MapperRow kMapperRows[] = {
    {"SingleLine", Style::SingleLine, QStringLiteral("Kim"), "{End}a", QStringLiteral("Kima")},
    {"MultiLine", Style::MultiLine, QStringLiteral("a"), "{End}{Enter}b", QStringLiteral("a\r\nb")},
    {"Registration", Style::Registration, QStringLiteral("123-45-67890"), "{Home}9",
     QStringLiteral("923-45-67890")},
    {"Money", Style::Money2, QStringLiteral("2500000.00"), "{End}{Left}{Left}{Left}{BS}",
     QStringLiteral("250000.00")},
    {"MoneyFromADouble", Style::Money2, 12.5, "{End}{Left}{Left}{Left}9", QStringLiteral("129.50")},
    {"Date", Style::DateDash, QDate(2024, 5, 17), "{Home}{Right}{Right}{Right}5", QDate(2025, 5, 17)},
    {"DateFromNull", Style::DateDash, QVariant(), "{Home}20240517", QDate(2024, 5, 17)},
};

// Each parameter pairs a row with a submit policy, so the seven rows give fourteen tests.
class QtMapper : public ::testing::TestWithParam<std::tuple<MapperRow, QDataWidgetMapper::SubmitPolicy>> {};

// addMapping(field, column) alone: the mapper finds the USER property.
TEST_P(QtMapper, RoundTripsThroughTheModel) {
    const auto& [row, policy] = GetParam();
    QtForm form;
    form.configure(esSingleLineText);
    setUp(form.field(), row.style);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), row.stored, Qt::EditRole);
    QDataWidgetMapper mapper;
    mapper.setSubmitPolicy(policy);
    mapper.setModel(&model);
    mapper.addMapping(&form.field(), 0);
    mapper.toFirst();
    // Loading the record must already leave a value of the final type, before any key is typed.
    // For the row that starts from an empty variant this means a null QDate, not an invalid
    // QVariant.
    EXPECT_EQ(form.field().value().metaType(), row.submitted.metaType());

    form.focusField();
    form.keys(row.keys);
    // Under AutoSubmit, leaving the field is what sends the value to the model. Under ManualSubmit
    // the same step must leave the model as it was until submit() is called.
    form.focusOther();
    if (policy == QDataWidgetMapper::ManualSubmit) {
        EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole), row.stored) << "nothing before submit()";
        ASSERT_TRUE(mapper.submit());
    }
    const QVariant held = model.data(model.index(0, 0), Qt::EditRole);
    EXPECT_EQ(held, row.submitted) << held.toString().toStdString();
    EXPECT_EQ(held.metaType(), row.submitted.metaType());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

// The policy is added because each row occurs once per policy and GoogleTest needs unique names
// made of letters, digits and underscores. The result reads, for example, MoneyAutoSubmit.
std::string mapperName(const ::testing::TestParamInfo<QtMapper::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == QDataWidgetMapper::AutoSubmit ? "AutoSubmit" : "ManualSubmit");
}

INSTANTIATE_TEST_SUITE_P(Styles, QtMapper,
                         ::testing::Combine(::testing::ValuesIn(kMapperRows),
                                            ::testing::Values(QDataWidgetMapper::AutoSubmit,
                                                              QDataWidgetMapper::ManualSubmit)),
                         mapperName);

// Enter in a mapped field commits it, as it commits a QLineEdit, with the focus still there.
TEST(QtMapperEnter, CommitsInAutoSubmit) {
    // Multi-line is left out because Enter there starts a new line. Each style gets a new form,
    // model and mapper, so nothing carries over from the one before.
    for (Style style : {Style::SingleLine, Style::Registration, Style::Money2, Style::DateDash}) {
        QtForm form;
        form.configure(esSingleLineText);
        setUp(form.field(), style);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QVariant(), Qt::EditRole);
        QDataWidgetMapper mapper;
        // No policy is set because AutoSubmit is the mapper's default.
        mapper.setModel(&model);
        mapper.addMapping(&form.field(), 0);
        mapper.toFirst();
        form.focusField();
        form.keys(style == Style::SingleLine ? "ab" : "{Home}2024");
        // Taken before Enter, so the model is compared with what the typing alone produced, even
        // where 2024 fills only part of a mask or date.
        const QVariant typed = form.field().value();
        form.keys("{Enter}");
        // Qt's item delegate queues the commit that Enter causes, so the model may be read only
        // after the pending events have run.
        QApplication::processEvents();
        // With the focus still in the field, the commit cannot have come from leaving it.
        EXPECT_TRUE(form.field().hasFocus());
        EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole), typed) << typed.toString().toStdString();
    }
}

// --- editingFinished ----------------------------------------------------------------------------

struct FinishRow {
    const char* name;
    int style;
    const char* script;
    // The number of editingFinished signals the whole script must give, not the number per step.
    int finished;
};

void PrintTo(const FinishRow& row, std::ostream* out) { *out << row.name; }

// Each row starts from the text "ab" written by code, the focus elsewhere.
const FinishRow kFinishRows[] = {
    {"FocusInAndOutUnedited", esSingleLineText, "{In}{Out}{In}{Out}", 0},
    {"EditedThenFocusOut", esSingleLineText, "{In}x{Out}", 1},
    {"EditedThenOutTwice", esSingleLineText, "{In}x{Out}{In}{Out}", 1},
    {"EditedBackToTheSameText", esSingleLineText, "{In}{End}x{BS}{Out}", 0},
    {"EnterAlwaysFinishes", esSingleLineText, "{In}{Enter}{Enter}", 2},
    {"EnterThenOutUnedited", esSingleLineText, "{In}x{Enter}{Out}", 1},
    {"MultiLineEnterIsALine", esMultiLineText, "{In}{Enter}{Out}", 1},
    {"NumericEnter", esNumeric, "{In}{Enter}", 1},
};

class QtEditingFinishedQt6 : public ::testing::TestWithParam<FinishRow> {};

// Leaving the field counts only if the text differs from what it was on entry or at the last
// finish: x followed by a backspace gives 0, and x, Enter, then leaving gives 1, since Enter has
// already reported the edit. Enter in a one-line field counts each time, edited or not, so two of
// them give 2.
TEST_P(QtEditingFinishedQt6, CountsAsAQt6LineEdit) {
    const FinishRow& row = GetParam();
    QtForm form;
    form.configure(row.style);
    form.field().setText(QStringLiteral("ab"));
    int finished = 0;
    QObject::connect(&form.field(), &qt::Tolvek::editingFinished, [&] { ++finished; });
    form.keys(row.script);
    EXPECT_EQ(finished, row.finished);
}

INSTANTIATE_TEST_SUITE_P(Counts, QtEditingFinishedQt6, ::testing::ValuesIn(kFinishRows), rowName<FinishRow>);


// A write by code is no edit: the focus leaving after it finishes nothing.
TEST(QtEditingFinishedByCode, AWriteByCodeFinishesNothing) {
    QtForm form;
    form.configure(esSingleLineText);
    int finished = 0;
    QObject::connect(&form.field(), &qt::Tolvek::editingFinished, [&] { ++finished; });
    form.focusField();
    // Written while the field has the focus, the case where a plain comparison with the text at
    // entry would mistake it for an edit.
    form.field().setText(QStringLiteral("written"));
    form.focusOther();
    EXPECT_EQ(finished, 0);
    form.focusField();
    // A real edit follows on the same field, so the zero above cannot be explained by a signal
    // that never fires.
    form.keys("{End}x");
    form.focusOther();
    EXPECT_EQ(finished, 1);
}

// --- The placeholder ----------------------------------------------------------------------------

// How many pixels of the box's text area are tinted magenta, as the box paints itself: the
// placeholder's colour below, blended with the background at the glyphs' edges.
int tintedPixels(qt::QtTextBox& box) {
    const QImage image = box.widget().grab().toImage();
    const QRect area = box.textArea();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            // Greys have equal channels and give a difference of 0. On a white background the
            // placeholder's (200, 0, 200) at full strength gives 200 and at half strength about
            // 100, so the limit of 40 counts glyph edges down to roughly a fifth of the colour.
            if (pixel.red() - pixel.green() > 40 && pixel.blue() - pixel.green() > 40) ++count;
        }
    }
    return count;
}

// One form is taken through the states in turn: empty and unfocused, focused, filled, numeric,
// then multi-line. The two states that must show the placeholder stand at the ends, so the zeros
// between them are not due to a placeholder that was lost for good.
TEST(QtPlaceholder, ShowsGreyedWhileEmptyAndUnfocusedInTheTextStylesOnly) {
    QtForm form;
    form.configure(esSingleLineText);
    QPalette palette = form.field().palette();
    const QColor grey(200, 0, 200);  // a colour nothing else paints
    // Set for the active and the inactive group, because whether the test window is active depends
    // on the desktop it runs on.
    palette.setColor(QPalette::Active, QPalette::PlaceholderText, grey);
    palette.setColor(QPalette::Inactive, QPalette::PlaceholderText, grey);
    form.field().setPalette(palette);
    ASSERT_TRUE(form.field().setProperty("placeholderText", QStringLiteral("WWWW")));
    form.field().setText(QString());
    form.screen();
    // A small lower limit instead of an exact count, since the number of glyph pixels varies with
    // the font and its smoothing.
    EXPECT_GT(tintedPixels(form.box()), 10) << "empty and unfocused";
    EXPECT_EQ(form.field().Text(), QString()) << "never part of Text";
    EXPECT_EQ(form.field().value(), QVariant(QString()));

    form.focusField();
    EXPECT_EQ(tintedPixels(form.box()), 0) << "focused";
    form.keys("a");
    form.focusOther();
    EXPECT_EQ(tintedPixels(form.box()), 0) << "not empty";

    form.field().setText(QString());
    // The text was emptied just before and the focus is elsewhere, so the style alone is left to
    // account for the missing placeholder.
    form.field().setEditStyle(esNumeric);
    form.screen();
    EXPECT_EQ(tintedPixels(form.box()), 0) << "numeric style";
    form.field().setEditStyle(esMultiLineText);
    form.field().setText(QString());
    form.screen();
    EXPECT_GT(tintedPixels(form.box()), 10) << "multi-line style";
}

}  // namespace
