// Value access: the value written and read in the form of the current style.
#include "tamlor/common/Global.h"
#include "tamlor/control/DateLayout.h"
#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

const std::u16string kModeRefusal = u"현 모드에서는 사용 불가능합니다.";

std::u16string replacedAll(std::u16string text, const std::u16string& from, const std::u16string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The field's value when it is exactly `width` digits, otherwise -1.
int fieldNumber(std::u16string_view field, size_t width) {
    if (field.size() != width) return -1;
    int value = 0;
    for (char16_t c : field) {
        if (!isDigit(c)) return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A real date written yyyy/mm/dd (or yyyymmdd in the eight-digit layout of an empty separator),
// every place a digit, the year from 0100 to 9999.
bool isDateText(const std::u16string& text, bool eightDigits) {
    const DateLayout layout(eightDigits ? u"" : u"/");
    if (text.size() != layout.length) return false;
    if (!eightDigits && (text[layout.firstSeparatorAt] != u'/' || text[layout.secondSeparatorAt] != u'/')) {
        return false;
    }
    const CivilDate date{fieldNumber(std::u16string_view(text).substr(layout.yearAt, 4), 4),
                         fieldNumber(std::u16string_view(text).substr(layout.monthAt, 2), 2),
                         fieldNumber(std::u16string_view(text).substr(layout.dayAt, 2), 2)};
    return date.year >= 100 && date.year <= 9999 && isValidCivilDate(date);
}

std::u16string paddedNumber(int value, size_t width) {
    const std::string digits = std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    if (text.size() < width) text.insert(0, width - text.size(), u'0');
    return text;
}

}  // namespace

void ctlTolvek::setText(const std::u16string& value) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        switch (m_EditStyle) {
        case esSingleLineText:
        case esMultiLineText:
            objEdit.setText(value);
            break;
        case esNumeric:
            objEdit.setText(ApplyMask(value));
            break;
        case esMoney:
            objEdit.setText(FormatMoney(value));
            break;
        case esDate: {
            const std::u16string masked = ApplyMask(value);
            const std::u16string tested = replacedAll(masked, m_Separator, u"/");
            objEdit.setText(isDateText(tested, m_Separator.empty()) ? masked
                                                                     : DateLayout(m_Separator).blankDate());
            break;
        }
        default:
            break;
        }
    });
}

std::u16string ctlTolvek::shownText() const { return objEdit.Text(); }

std::u16string ctlTolvek::Text() const {
    switch (m_EditStyle) {
    case esSingleLineText:
    case esMultiLineText:
    case esMoney:
        return std::u16string(trimBlanks(objEdit.Text()));
    case esNumeric:
        return ApplyMask(objEdit.Text());
    case esDate: {
        // The fields are taken at their places in the layout of the current separator, so the
        // eight digits of an empty separator read back as they stand.
        const DateLayout layout(m_Separator);
        const DateLayout::Fields fields = normalisedDateFields(layout.fieldsOf(objEdit.Text()));
        return std::u16string(trimBlanks(layout.compose(fields)));
    }
    default:
        return {};
    }
}

std::u16string ctlTolvek::GetMoney() {
    return asMember([&]() -> std::u16string {
        if (m_EditStyle != esMoney) {
            callOut([&] { UserControl.host().MsgBox(kModeRefusal); });
            return {};
        }
        std::u16string text = objEdit.Text();
        std::erase(text, u',');
        return text;
    });
}

int32_t ctlTolvek::GetLength(bool bMode) const {
    const std::u16string text = objEdit.Text();
    if (bMode) return static_cast<int32_t>(text.size());
    return ByteLength(text);
}

void ctlTolvek::SetDate(Date dDate) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        if (m_EditStyle != esDate) {
            callOut([&] { UserControl.host().MsgBox(kModeRefusal); });
            return;
        }
        // Checked on the value itself, so that no day count outside the calendar's range (nor NaN)
        // reaches the conversion. The whole part names the day, for dates before 1899 as well.
        static const Date firstDay = dateSerial({100, 1, 1});
        static const Date lastDay = dateSerial({9999, 12, 31});
        if (!(dDate > firstDay - 1 && dDate < lastDay + 1)) {
            raise(ErrorKind::InvalidArgument, "SetDate: the date lies outside the years 100 to 9999");
        }
        const CivilDate day = civilFromSerial(dDate);
        objEdit.setText(paddedNumber(day.year, 4) + m_Separator + paddedNumber(day.month, 2) + m_Separator +
                        paddedNumber(day.day, 2));
    });
}

}  // namespace tamlor
