// The edit-style configuration writes: EditStyle sets the box up for a style and puts the other
// settings back to that style's defaults; the others are taken, derived or dropped by style.
// None of them tells the host that a property changed; the host sees only the Change events of
// the text writes.
#include <limits>

#include "tamlor/common/Global.h"
#include "tamlor/control/DateLayout.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

constexpr int32_t kImeHangul = 10;
constexpr int32_t kImeAlphanumeric = 8;
constexpr int32_t kDateBoxMaxLength = 10;

const std::u16string kDefaultCurrency = u"\\";
const std::u16string kDefaultSeparator = u"/";
const std::u16string kAlignRefusal = u"현재 모드에서는 선택할 수 없는 항목입니다.";

struct BoxSetup {
    int32_t imeMode;
    int32_t alignment;
    int32_t maxLength;
    bool locked;
};

// The inner box's settings per style, indexed by the style's value.
constexpr BoxSetup kBoxSetup[] = {
    {kImeHangul, eaLeft, 0, false},                       // esSingleLineText
    {kImeHangul, eaLeft, 0, false},                       // esMultiLineText
    {kImeAlphanumeric, eaLeft, 0, true},                  // esNumeric
    {kImeAlphanumeric, eaRight, 0, true},                 // esMoney
    {kImeAlphanumeric, eaLeft, kDateBoxMaxLength, true},  // esDate
};

int16_t toInt16(int32_t value, const char* property) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
        raise(ErrorKind::Overflow, std::string(property) + " " + std::to_string(value) +
                                       " does not fit a 16-bit integer");
    }
    return static_cast<int16_t>(value);
}

std::u16string twoDigits(int value) {
    return {char16_t(u'0' + value / 10 % 10), char16_t(u'0' + value % 10)};
}

std::u16string number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// "###,##0", with ".00..." for the decimals; a negative count cannot build a mask.
std::u16string moneyMask(int16_t decimals) {
    if (decimals < 0) {
        raise(ErrorKind::InvalidArgument, "the money mask cannot have " + std::to_string(decimals) +
                                              " decimals");
    }
    std::u16string mask = u"###,##0";
    if (decimals > 0) mask += u'.' + std::u16string(size_t(decimals), u'0');
    return mask;
}

}  // namespace

void ctlTolvek::setEditStyle(int32_t value) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        // Stored before anything else: a later failing step leaves the new style in place.
        m_EditStyle = toInt16(value, "EditStyle");
        if (value < esSingleLineText || value > esDate) return;

        const BoxSetup& setup = kBoxSetup[value];
        objEdit.setIMEMode(setup.imeMode);
        objEdit.setAlignment(setup.alignment);
        objEdit.setMaxLength(setup.maxLength);
        objEdit.setLocked(setup.locked || m_ReadOnly);
        objEdit.setMultiLine(value == esMultiLineText);

        switch (value) {
        case esMoney:
            if (m_Money.empty()) m_Money = kDefaultCurrency;
            m_Separator.clear();
            m_Mask.clear();
            m_DecPlace = 0;
            m_Align = eaRight;
            objEdit.setText(FormatMoney(objEdit.Text()));
            break;
        case esDate: {
            if (m_Separator.empty()) m_Separator = kDefaultSeparator;
            m_Money.clear();
            m_Mask = DateLayout(m_Separator).mask();
            // m_Align stays: after money it is still eaRight although the box is now left-aligned.
            const CivilDate today = UserControl.host().Today();
            objEdit.setText(number(today.year) + m_Separator + twoDigits(today.month) + m_Separator +
                            twoDigits(today.day));
            break;
        }
        default:  // the text styles and esNumeric
            m_Align = eaLeft;
            m_Mask.clear();
            m_Money.clear();
            m_Separator.clear();
            break;
        }
    });
}

void ctlTolvek::setSeparator(const std::u16string& value) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        std::u16string separator = value;
        if (ByteLength(separator) > 1) separator = separator.substr(0, 1);
        // The mask's digit place would turn the date's separators into digit places.
        if (separator == u"#") raise(ErrorKind::InvalidPropertyValue, "Separator cannot be \"#\", the mask's digit place");
        if (m_EditStyle != esDate) return;

        // The fields are taken where the current layout has them, so that leaving the eight-digit
        // layout of an empty separator keeps month and day apart.
        const DateLayout::Fields fields = normalisedDateFields(DateLayout(m_Separator).fieldsOf(objEdit.Text()));
        const DateLayout next(separator);
        objEdit.setText(next.compose(fields));
        m_Separator = separator;
        m_Mask = next.mask();
    });
}

void ctlTolvek::setMask(const std::u16string& value) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        switch (m_EditStyle) {
        case esSingleLineText:
        case esMultiLineText:
            m_Mask.clear();
            break;
        case esNumeric:
            m_Mask = value;
            objEdit.setText(ApplyMask(objEdit.Text()));
            break;
        case esMoney:
            m_Mask = moneyMask(m_DecPlace);
            objEdit.setText(FormatMoney(objEdit.Text()));
            break;
        case esDate:
            m_Mask = DateLayout(m_Separator).mask();
            break;
        default:
            break;
        }
    });
}

void ctlTolvek::setDecPlace(int16_t value) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        if (m_EditStyle != esMoney) {
            m_DecPlace = 0;
            return;
        }
        m_DecPlace = value;
        objEdit.setText(FormatMoney(objEdit.Text()));
    });
}

void ctlTolvek::setAlign(int32_t value) {
    asMember([&] {
        if ((m_EditStyle == esNumeric || m_EditStyle == esMoney) && value == esMiddle) {
            callOut([&] { UserControl.host().MsgBox(kAlignRefusal); });
            return;
        }
        const CodeWrite write(undoHistory, lifetime_);
        m_Align = toInt16(value, "Align");
        // A money text keeps the form FormatMoney gave it: fitting its digits into the money mask's
        // "#" places would show a different amount.
        const std::u16string text = objEdit.Text();
        objEdit.setText(m_EditStyle == esMoney ? text : ApplyMask(text));
    });
}

void ctlTolvek::setMoney(const std::u16string& value) { m_Money = value; }

void ctlTolvek::setMaxLength(int16_t value) { m_MaxLength = value; }

}  // namespace tamlor
