// The widget's typed value: what value() reads and setValue() takes in each style, by the rules
// every Qt field shares (tamlor/runtime/qtview/QtFieldValue.h); and what the value property gives
// a binding back.
#include <QVariant>

#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/runtime/qtview/QtFieldValue.h"

namespace tamlor::qt {

namespace {

// Equal values of the same type: a QString "12" is not the integer 12, nor a null QDate an
// empty QVariant.
bool sameValue(const QVariant& a, const QVariant& b) { return a.metaType() == b.metaType() && a == b; }

}  // namespace

QVariant Tolvek::value() const { return fieldValue(*control_, textBox().Text()); }

// The rules of each style are those of every Qt field (tamlor/runtime/qtview/QtFieldValue.h).
void Tolvek::setValue(const QVariant& value) {
    const ValueWrite write = valueWrite(*control_, value);
    if (write.isDate) {
        SetDate(write.date);
    } else {
        setText(write.text);
    }
    written_ = WrittenValue{value, this->value()};
}

QVariant Tolvek::boundValue() const {
    QVariant now = value();
    if (written_ && sameValue(now, written_->form)) return written_->given;
    return now;
}

}  // namespace tamlor::qt
