// The value is read from the box's text each time, as Text is: the field keeps no value of its
// own. The money amount goes through the engine's decimal routines, never through a double, so
// that it is exact at any length.
#include "tamlor/runtime/qtview/QtFieldValue.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>

#include "tamlor/control/DateLayout.h"
#include "tamlor/control/MoneyNumber.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

namespace {

// No value at all, a database's NULL, or a null of the types that have one.
bool isEmptyValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return true;
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate().isNull();
    case QMetaType::QDateTime: return value.toDateTime().isNull();
    case QMetaType::QString: return value.toString().isNull();
    default: return false;
    }
}

bool isIntegral(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

bool isFloating(QMetaType type) { return type.id() == QMetaType::Double || type.id() == QMetaType::Float; }

// A field of exactly `width` digits as a number; -1 for any other field.
int fieldNumber(const std::u16string& field, size_t width) {
    if (field.size() != width) return -1;
    int number = 0;
    for (char16_t c : field) {
        if (c < u'0' || c > u'9') return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// A date written as the field shows one: eight digits with the separators of any date layout.
QDate dateInFieldForm(const QString& text, const QString& separator) {
    QString digits;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 0x80) {
            digits += c;
        } else if (!separator.contains(c) && c != u'/' && c != u'-' && c != u'.') {
            return {};
        }
    }
    return digits.size() == 8 ? QDate::fromString(digits, QStringLiteral("yyyyMMdd")) : QDate();
}

// The value as an error names it: its type and, where it has one, its text.
QString described(const QVariant& value) {
    QString text;
    switch (value.metaType().id()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // toString gives nothing past the year 9999.
        text = QStringLiteral("%1-%2-%3")
                   .arg(date.year(), 4, 10, QLatin1Char('0'))
                   .arg(date.month(), 2, 10, QLatin1Char('0'))
                   .arg(date.day(), 2, 10, QLatin1Char('0'));
        break;
    }
    case QMetaType::QString: return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    default: text = value.toString(); break;
    }
    const QString type = QString::fromLatin1(value.typeName());
    return text.isEmpty() ? type : type + QLatin1Char(' ') + text;
}

[[noreturn]] void refuse(const QVariant& value, const char* why) {
    tamlor::raise(ErrorKind::InvalidPropertyValue, "value: " + described(value).toStdString() + " " + why);
}

[[noreturn]] void mismatch(const QVariant& value, const char* why) {
    tamlor::raise(ErrorKind::TypeMismatch, "value: " + described(value).toStdString() + " " + why);
}

// The mask's places all blank is no number: an empty text, which a database keeps as ''.
QVariant numericValue(const ctlTolvek& control) {
    const QString text = QString::fromStdU16String(control.Text());
    QString blank = QString::fromStdU16String(control.Mask());
    if (!blank.isEmpty() && blank.contains(u'#')) {
        blank.replace(u'#', u' ');
        if (text == blank) return QStringLiteral("");
    }
    return text;
}

QDate dateOfText(const ctlTolvek& control, const std::u16string& boxText) {
    const DateLayout layout(control.Separator());
    const DateLayout::Fields fields = normalisedDateFields(layout.fieldsOf(boxText));
    const int year = fieldNumber(fields.year, 4), month = fieldNumber(fields.month, 2), day = fieldNumber(fields.day, 2);
    const QDate date(year, month, day);
    return year >= 100 && date.isValid() ? date : QDate();
}

// Every amount goes in through the decimal routine: a double is first written with the set
// decimals, and a minus that rounds to zero goes.
QString moneyText(const ctlTolvek& control, const QVariant& value) {
    const int decimals = std::max<int>(control.DecPlace(), 0);
    QString amount = QStringLiteral("0");
    if (isEmptyValue(value)) {
        // The money style has no blank form: no amount is 0.
    } else if (isFloating(value.metaType())) {
        const double number = value.toDouble();
        if (!std::isfinite(number)) refuse(value, "is no finite amount");
        amount = QString::number(number, 'f', decimals);
    } else if (isIntegral(value.metaType())) {
        amount = value.toString();
    } else if (value.metaType().id() == QMetaType::QString) {
        // An empty text (a model's cell holding "") is no amount, as a null one: 0.
        if (!value.toString().isEmpty()) amount = value.toString();
        if (!readsAsMoneyAmount(amount.toStdU16String())) refuse(value, "is no amount");
    } else {
        // A date, a time, a truth value: no amount, whatever text Qt would make of it.
        mismatch(value, "is of a type that is no amount");
    }
    return QString::fromStdU16String(plainMoneyAmount(amount.toStdU16String(), decimals));
}

QDate dateOfValue(const ctlTolvek& control, const QVariant& value) {
    if (isEmptyValue(value)) return {};
    QDate date;
    if (value.metaType().id() == QMetaType::QDate) {
        date = value.toDate();
    } else if (value.metaType().id() == QMetaType::QDateTime) {
        date = value.toDateTime().date();
    } else if (isIntegral(value.metaType()) || isFloating(value.metaType())) {
        // 20240517 could be a day count as well as a written date: a number is no date.
        refuse(value, "is a number, not a date");
    } else if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return {};
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid()) date = dateInFieldForm(text, QString::fromStdU16String(control.Separator()));
        if (!date.isValid()) refuse(value, "is no date");
    } else {
        mismatch(value, "is of a type that is no date");
    }
    if (date.year() < 100 || date.year() > 9999) refuse(QVariant(date), "lies outside the years 100 to 9999");
    return date;
}

}  // namespace

QVariant fieldValue(const ctlTolvek& control, const std::u16string& boxText) {
    switch (control.EditStyle()) {
    case esSingleLineText:
    case esMultiLineText: {
        // An empty text is '' to a database, not NULL, as a line edit's.
        const QString text = QString::fromStdU16String(boxText);
        return text.isEmpty() ? QStringLiteral("") : text;
    }
    case esMoney: return QString::fromStdU16String(plainMoneyAmount(boxText, control.DecPlace()));
    case esDate: return dateOfText(control, boxText);
    case esNumeric: return numericValue(control);
    default: return QString::fromStdU16String(control.Text());
    }
}

ValueWrite valueWrite(const ctlTolvek& control, const QVariant& value) {
    switch (control.EditStyle()) {
    case esMoney: return {false, moneyText(control, value), {}};
    case esDate: return {true, {}, dateOfValue(control, value)};
    default: return {false, isEmptyValue(value) ? QString() : value.toString(), {}};
    }
}

}  // namespace tamlor::qt
