// The widget's typed value: what value() reads and setValue() takes in each style.
//
// The value is read from the box's text each time, as Text is: the field keeps no value of its
// own. The money amount goes through the engine's decimal routines, never through a double, so
// that it is exact at any length.
#include <algorithm>
#include <cmath>
#include <string>

#include <QDate>
#include <QDateTime>

#include "tamlor/control/DateLayout.h"
#include "tamlor/control/MoneyNumber.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

namespace {

// No value at all, a database's NULL, or a null of the types that have one (QVariant::isNull
// sees only the first two).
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

// A date written as the field shows one: eight digits with the separators of any date layout
// between the fields (2024/05/17, 2024.05.17, 20240517).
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

[[noreturn]] void refuse(const QString& what) {
    tamlor::raise(ErrorKind::InvalidPropertyValue, "value: " + what.toStdString());
}

}  // namespace

QVariant Tolvek::value() const {
    switch (control_->EditStyle()) {
    case esSingleLineText:
    case esMultiLineText: return toQString(textBox().Text());
    case esMoney: return moneyValue();
    case esDate: return dateValue();
    default: return Text();
    }
}

void Tolvek::setValue(const QVariant& value) {
    switch (control_->EditStyle()) {
    case esMoney: setMoneyValue(value); break;
    case esDate: setDateValue(value); break;
    default: setText(isEmptyValue(value) ? QString() : value.toString()); break;
    }
}

QVariant Tolvek::moneyValue() const { return toQString(plainMoneyAmount(textBox().Text(), control_->DecPlace())); }

// The fields at their places in the layout, as Text reads them: a date typed only in part reads
// with its fields completed by zeros, and one the calendar has not (2024/15/17) is no date.
QVariant Tolvek::dateValue() const {
    const DateLayout layout(control_->Separator());
    const DateLayout::Fields fields = normalisedDateFields(layout.fieldsOf(textBox().Text()));
    const int year = fieldNumber(fields.year, 4), month = fieldNumber(fields.month, 2), day = fieldNumber(fields.day, 2);
    const QDate date(year, month, day);
    return year >= 100 && date.isValid() ? date : QDate();
}

// Every amount goes in through the decimal routine: a double is first written with the set
// decimals, and a minus that rounds to zero goes.
void Tolvek::setMoneyValue(const QVariant& value) {
    const int decimals = std::max(DecPlace(), 0);
    QString amount = QStringLiteral("0");
    if (isEmptyValue(value)) {
        // The money style has no blank form: no amount is 0.
    } else if (isFloating(value.metaType())) {
        const double number = value.toDouble();
        if (!std::isfinite(number)) refuse(QStringLiteral("an amount must be a finite number"));
        amount = QString::number(number, 'f', decimals);
    } else if (isIntegral(value.metaType())) {
        amount = value.toString();
    } else if (value.canConvert<QString>()) {
        amount = value.toString();
        if (!readsAsMoneyAmount(fromQString(amount))) refuse(QLatin1Char('"') + amount + QStringLiteral("\" is no amount"));
    } else {
        tamlor::raise(ErrorKind::TypeMismatch, std::string("value: a ") + value.typeName() + " is no amount");
    }
    setText(toQString(plainMoneyAmount(fromQString(amount), decimals)));
}

void Tolvek::setDateValue(const QVariant& value) {
    if (isEmptyValue(value)) {
        SetDate(QDate());
        return;
    }
    QDate date;
    if (value.metaType().id() == QMetaType::QDate) {
        date = value.toDate();
    } else if (value.metaType().id() == QMetaType::QDateTime) {
        date = value.toDateTime().date();
    } else if (value.canConvert<QString>()) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            SetDate(QDate());
            return;
        }
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid()) date = dateInFieldForm(text, Separator());
        if (!date.isValid()) refuse(QLatin1Char('"') + text + QStringLiteral("\" is no date"));
    } else {
        tamlor::raise(ErrorKind::TypeMismatch, std::string("value: a ") + value.typeName() + " is no date");
    }
    if (date.year() < 100 || date.year() > 9999) {
        refuse(date.toString(Qt::ISODate) + QStringLiteral(" lies outside the years 100 to 9999"));
    }
    SetDate(date);
}

}  // namespace tamlor::qt
