// The keystroke filter: what a typed character does in each edit style.
//
// Every key ends in exactly one of three ways, and the host hears of it exactly once, after the
// control's own work (so the Change events of a key always come before its KeyPress):
//   report              KeyPress; the box then goes on with whatever code the host left in it;
//   report and swallow  KeyPress; then the box receives 0, whatever the host did;
//   refuse              the code becomes 0 before KeyPress, so the host hears 0 (a date digit
//                       out of place, a character past the text styles' byte budget).
// A locked box drops whatever it receives, so in the numeric, money and date styles a report
// leaves the text as the filter made it; only the text styles insert what the host leaves.
#include <algorithm>

#include "tamlor/common/Global.h"
#include "tamlor/control/DateLayout.h"
#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

namespace {

constexpr int16_t kBackspace = 8;
constexpr int16_t kEnter = 13;
constexpr int16_t kMinus = 45;
constexpr int16_t kPoint = 46;

bool isDigitCode(int16_t code) { return code >= u'0' && code <= u'9'; }

// The one-character string of a typed code.
std::u16string typedCharacter(int16_t code) {
    return std::u16string(1, static_cast<char16_t>(static_cast<uint16_t>(code)));
}

// The three endings of a key, for the routines that decide one before the host is told.
enum class Ending { Report, ReportAndSwallow, Refuse };

// The three endings of a key; `tell` raises KeyPress with the box's own variable.
template <class Tell>
struct KeyEnding {
    int16_t& keyAscii;
    Tell tell;

    void report() { tell(keyAscii); }
    void reportAndSwallow() {
        tell(keyAscii);
        keyAscii = 0;
    }
    void refuse() {
        keyAscii = 0;
        tell(keyAscii);
    }
    void finish(Ending ending) {
        switch (ending) {
        case Ending::Report: report(); break;
        case Ending::ReportAndSwallow: reportAndSwallow(); break;
        case Ending::Refuse: refuse(); break;
        }
    }
};

template <class Tell>
KeyEnding<Tell> endingOf(int16_t& keyAscii, Tell tell) {
    return KeyEnding<Tell>{keyAscii, tell};
}

// Character `index` (0-based) of the mask; empty where the mask is shorter.
std::u16string maskCharacterAt(const std::u16string& mask, size_t index) {
    return index < mask.size() ? mask.substr(index, 1) : std::u16string();
}

// The 1-based position of the first "." of text; 0 when it has none.
int32_t pointPosition(const std::u16string& text) {
    const size_t point = text.find(u'.');
    return point == std::u16string::npos ? 0 : int32_t(point) + 1;
}

// What a place of the date layout holds. The separators' places exist only when the separator
// has characters; an eight-digit layout has digit places only.
enum class DatePlace {
    YearFirst,
    YearInner,
    YearLast,
    Separator,
    MonthFirst,
    MonthSecond,
    DayFirst,
    DaySecond,
    Beyond,
};

DatePlace datePlaceAt(const DateLayout& layout, size_t position) {
    if (position == layout.yearAt) return DatePlace::YearFirst;
    if (position < layout.yearAt + 3) return DatePlace::YearInner;
    if (position == layout.yearAt + 3) return DatePlace::YearLast;
    if (position < layout.monthAt) return DatePlace::Separator;
    if (position == layout.monthAt) return DatePlace::MonthFirst;
    if (position == layout.monthAt + 1) return DatePlace::MonthSecond;
    if (position < layout.dayAt) return DatePlace::Separator;
    if (position == layout.dayAt) return DatePlace::DayFirst;
    if (position == layout.dayAt + 1) return DatePlace::DaySecond;
    return DatePlace::Beyond;
}

// Where the separator that covers position starts.
size_t separatorStart(const DateLayout& layout, size_t position) {
    return position < layout.monthAt ? layout.firstSeparatorAt : layout.secondSeparatorAt;
}

// --- The date style, place by place ----------------------------------------------------------------
// Each routine starts with the caret on the place it handles and one character selected there.

// Backspace: the place behind the caret goes back to its blank form (a blank for a digit, its own
// character for the separator), and the caret goes in front of it.
void eraseDatePlaceBehind(TextBox& box, const DateLayout& layout) {
    const size_t behind = size_t(box.SelStart() - 1);
    box.setSelStart(int32_t(behind));
    box.setSelLength(1);
    if (datePlaceAt(layout, behind) == DatePlace::Separator) {
        box.setSelText(layout.separator.substr(behind - separatorStart(layout, behind), 1));
    } else {
        box.setSelText(u" ");
    }
    box.setSelStart(box.SelStart() - 1);
}

// A digit typed on a separator: the separator is written again and the digit goes on at the
// next field's second digit.
void writeSeparatorAgain(TextBox& box, const DateLayout& layout) {
    box.setSelStart(int32_t(separatorStart(layout, size_t(box.SelStart()))));
    box.setSelLength(int32_t(layout.separator.size()));
    box.setSelText(layout.separator);
    box.setSelStart(box.SelStart() + 1);
}

// The year's first digit is 1 or 2; its last digit brings the separator behind it along.
Ending typeYearDigit(TextBox& box, DatePlace place, const std::u16string& typed, const DateLayout& layout) {
    if (place == DatePlace::YearFirst && typed != u"1" && typed != u"2") {
        box.setSelLength(0);
        return Ending::Refuse;
    }
    if (place == DatePlace::YearLast) {
        box.setSelLength(1 + int32_t(layout.separator.size()));
        box.setSelText(typed + layout.separator);
    } else {
        box.setSelText(typed);
    }
    return Ending::Report;
}

// The first digit of the month or the day. One that no second digit can follow (`aloneFrom` or
// more) is a field of its own: "0" goes in front of it, and what follows the field (`behind`) is
// written with it.
Ending typeFirstDigit(TextBox& box, const std::u16string& typed, char16_t aloneFrom, const std::u16string& behind) {
    if (typed[0] >= aloneFrom) {
        box.setSelLength(2 + int32_t(behind.size()));
        box.setSelText(u"0" + typed + behind);
    } else {
        box.setSelText(typed);
    }
    return Ending::Report;
}

// The second digit of the month or the day that starts at fieldAt: behind a first digit of
// `highFirst` it must stay below `highSecond` (no month 13, no day 32). What follows the field
// (`behind`) is written with it.
Ending typeSecondDigit(TextBox& box, int32_t fieldAt, const std::u16string& typed, char16_t highFirst,
                       char16_t highSecond, const std::u16string& behind) {
    box.setSelStart(fieldAt);
    box.setSelLength(1);
    const bool tooHigh = box.SelText() == std::u16string(1, highFirst) && typed[0] >= highSecond;
    box.setSelStart(fieldAt + 1);
    if (tooHigh) {
        box.setSelLength(0);
        return Ending::Refuse;
    }
    box.setSelLength(1 + int32_t(behind.size()));
    box.setSelText(typed + behind);
    return Ending::Report;
}

// A digit typed at a place inside the layout.
Ending typeDateDigit(TextBox& box, const DateLayout& layout, const std::u16string& typed) {
    box.setSelLength(1);
    if (datePlaceAt(layout, size_t(box.SelStart())) == DatePlace::Separator) writeSeparatorAgain(box, layout);
    switch (const DatePlace place = datePlaceAt(layout, size_t(box.SelStart()))) {
    case DatePlace::YearFirst:
    case DatePlace::YearInner:
    case DatePlace::YearLast: return typeYearDigit(box, place, typed, layout);
    case DatePlace::MonthFirst: return typeFirstDigit(box, typed, u'2', layout.separator);
    case DatePlace::MonthSecond: return typeSecondDigit(box, int32_t(layout.monthAt), typed, u'1', u'3', layout.separator);
    case DatePlace::DayFirst: return typeFirstDigit(box, typed, u'4', u"");
    case DatePlace::DaySecond: return typeSecondDigit(box, int32_t(layout.dayAt), typed, u'3', u'2', u"");
    case DatePlace::Separator:  // not reached: the separator was written again above
    case DatePlace::Beyond: break;
    }
    return Ending::ReportAndSwallow;
}

// The styles of digits take a full-width digit or sign as the ASCII one, so a user need not leave
// the input method's full-width mode to type a phone number; the host hears the ASCII code.
void takeFullWidthAsAscii(int16_t& keyAscii) {
    keyAscii = static_cast<int16_t>(asciiOfFullWidth(static_cast<char16_t>(static_cast<uint16_t>(keyAscii))));
}

}  // namespace

void ctlTolvek::onKeyPress(int16_t& keyAscii) {
    undoHistory.beginUnlessOpen();
    if (m_ReadOnly) {
        keyPressReadOnly(keyAscii);
        return;
    }
    switch (m_EditStyle) {
    case esSingleLineText:
    case esMultiLineText: keyPressText(keyAscii); break;
    case esNumeric:
        takeFullWidthAsAscii(keyAscii);
        keyPressNumeric(keyAscii);
        break;
    case esMoney:
        takeFullWidthAsAscii(keyAscii);
        keyPressMoney(keyAscii);
        break;
    case esDate:
        takeFullWidthAsAscii(keyAscii);
        keyPressDate(keyAscii);
        break;
    default:
        // A style this control does not know: the lock stays as it was.
        raiseKeyPress(keyAscii);
        break;
    }
}

void ctlTolvek::keyPressText(int16_t& keyAscii) {
    auto end = endingOf(keyAscii, [this](int16_t& code) { raiseKeyPress(code); });
    objEdit.setLocked(false);
    if (m_EditStyle == esSingleLineText && keyAscii == kEnter) {
        end.reportAndSwallow();
    } else {
        // A character past the byte budget is refused, so the host hears 0.
        if (typedFitsBudget(keyAscii)) {
            end.report();
        } else {
            end.refuse();
        }
        // What the host left may be another character, or the host edited the text meanwhile:
        // the box gets it only if it fits too.
        if (!typedFitsBudget(keyAscii)) keyAscii = 0;
    }
}

// Digits overtype the "#" places of the mask from left to right; literals are written again as
// they are met, so the layout stays whatever the mask says.
void ctlTolvek::keyPressNumeric(int16_t& keyAscii) {
    auto end = endingOf(keyAscii, [this](int16_t& code) { raiseKeyPress(code); });
    objEdit.setLocked(true);

    if (keyAscii == kBackspace && objEdit.SelStart() > 0) {
        const int32_t caret = objEdit.SelStart();
        objEdit.setSelStart(caret - 1);
        objEdit.setSelLength(1);
        const std::u16string place = maskCharacterAt(m_Mask, size_t(caret - 1));
        // Where the mask has no character here, the empty string removes the selected one.
        objEdit.setSelText(place == u"#" ? u" " : place);
        // Behind a removed first character there is no place further left than 0.
        objEdit.setSelStart(std::max(objEdit.SelStart() - 1, 0));
        end.reportAndSwallow();
        return;
    }

    if (isDigitCode(keyAscii)) {
        const int16_t maskEnd = ByteLength(m_Mask);
        if (maskEnd != 0 && objEdit.SelStart() >= maskEnd) {
            objEdit.setSelStart(maskEnd);
            end.reportAndSwallow();
            return;
        }
        // No digit place left at or behind the caret (a mask that ends in a literal, or one with
        // a double-byte character, whose byte length runs past its characters): the digit would
        // only grow the text past the mask. Without a mask, the text stops at the 16-bit limit.
        const size_t caret = size_t(objEdit.SelStart());
        if ((!m_Mask.empty() && m_Mask.find(u'#', caret) == std::u16string::npos) ||
            (m_Mask.empty() && caret >= objEdit.Text().size() && caret >= kTextLengthLimit)) {
            end.reportAndSwallow();
            return;
        }
        objEdit.setSelLength(1);
        const std::u16string place = maskCharacterAt(m_Mask, caret);
        if (m_Mask.empty()) {
            // No mask: the digit takes the two characters at the caret.
            objEdit.setSelLength(2);
            objEdit.setSelText(u"");
        } else if (place != u"#") {
            // A run of literals, "-" or ") " or "-/": each is written again and the digit takes
            // the first place behind the run, so side-by-side literals keep the layout.
            const size_t digitPlace = m_Mask.find(u'#', caret);
            objEdit.setSelLength(int32_t(digitPlace - caret) + 1);
            objEdit.setSelText(m_Mask.substr(caret, digitPlace - caret));
        }
        objEdit.setSelText(typedCharacter(keyAscii));
        end.report();
        return;
    }

    end.reportAndSwallow();
}

// The amount is edited in place and regrouped by FormatMoney after each edit; the caret keeps its
// distance from the end of the text, which regrouping and a minus moved to the front leave alone.
void ctlTolvek::keyPressMoney(int16_t& keyAscii) {
    auto end = endingOf(keyAscii, [this](int16_t& code) { raiseKeyPress(code); });
    objEdit.setLocked(true);

    // Until the first write below, this is the text every test of the key looks at.
    const std::u16string original = objEdit.Text();
    const int16_t textLength = moneyCount(original.size());
    int16_t caret = moneyCount(size_t(objEdit.SelStart()));

    if (keyAscii == kBackspace && caret > 0) {
        objEdit.setSelStart(caret - 1);
        objEdit.setSelLength(1);
        const std::u16string selected = objEdit.SelText();
        if (selected == u".") {
            objEdit.setSelLength(0);
            end.reportAndSwallow();
            return;
        }
        const int32_t point = pointPosition(original);
        if (point > 0 && objEdit.SelStart() >= point) {
            objEdit.setSelText(u"0");  // a decimal is zeroed, never removed
            --caret;
        } else if (selected == u",") {
            --caret;  // step over the group separator; the text stays
        } else {
            objEdit.setSelText(u"");
        }
        if (!isBlankOnly(objEdit.Text())) {
            objEdit.setText(FormatMoney(objEdit.Text()));
            const int32_t newLength = int32_t(objEdit.Text().size());
            objEdit.setSelStart(std::max(newLength - textLength + caret, 0));
        }
        end.reportAndSwallow();
        return;
    }

    const int32_t point = pointPosition(original);
    if (keyAscii == kPoint && point > 0) objEdit.setSelStart(point);

    if (isDigitCode(keyAscii) || keyAscii == kMinus) {
        const std::u16string typed = typedCharacter(keyAscii);
        // A key that would take the amount past the 16-bit limit stops there, as the end of a
        // paste does.
        const size_t start = size_t(objEdit.SelStart()), length = size_t(objEdit.SelLength());
        const bool inserts = length != 0 || start == 0 || point == 0 || int32_t(start) < point;
        if (inserts && !moneyKeyFits(original, start, length, typed)) {
            end.reportAndSwallow();
            return;
        }
        if (objEdit.SelLength() != 0) {
            objEdit.setSelText(typed);
            ++caret;
        } else if (objEdit.SelStart() == 0) {
            objEdit.setText(typed + original);
        } else if (point == 0 || objEdit.SelStart() < point) {
            objEdit.setText(original.substr(0, size_t(caret)) + typed +
                            original.substr(size_t(caret)));
        } else {
            // The decimal part: a digit overtypes the decimal behind the caret, none goes in at the
            // end; a minus has no place among the decimals, where it would leave no amount.
            if (keyAscii != kMinus && objEdit.SelStart() != int32_t(objEdit.Text().size())) {
                objEdit.setSelLength(1);
                objEdit.setSelText(typed);
            }
            end.reportAndSwallow();
            return;
        }
        objEdit.setText(FormatMoney(objEdit.Text()));
        const int32_t newLength = int32_t(objEdit.Text().size());
        const int32_t placed = newLength - textLength + caret;
        objEdit.setSelStart(placed < 0 ? caret : placed);
        end.report();
        return;
    }

    end.reportAndSwallow();
}

// The date is typed place by place into its layout. The separator is written again wherever the
// caret meets it, with its own length, so no key removes a digit or shifts a field.
void ctlTolvek::keyPressDate(int16_t& keyAscii) {
    auto end = endingOf(keyAscii, [this](int16_t& code) { raiseKeyPress(code); });
    objEdit.setLocked(true);
    const DateLayout layout(m_Separator);

    if (keyAscii == kBackspace && objEdit.SelStart() > 0) {
        eraseDatePlaceBehind(objEdit, layout);
        end.reportAndSwallow();
    } else if (!isDigitCode(keyAscii) || size_t(objEdit.SelStart()) >= layout.length) {
        end.reportAndSwallow();
    } else {
        end.finish(typeDateDigit(objEdit, layout, typedCharacter(keyAscii)));
    }
}

}  // namespace tamlor
