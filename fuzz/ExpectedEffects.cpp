/*
 * Works out what one key should do to a text box: each typed or erased function takes the box's
 * text, caret and selection before the key and returns them as they should be afterwards, without
 * keeping anything between calls. Money keys rely on a format function from the caller to regroup
 * the amount, numeric keys follow a mask, and date keys follow fixed places for year, month and
 * day. The remaining functions fit digits into a mask or test whether a text has the form of a
 * finished amount, a masked number or a date.
 */
#include "fuzz/ExpectedEffects.h"

#include <algorithm>
#include <vector>

#include "tamlor/common/Global.h"

namespace tamlor::fuzz {

namespace {

using Text = std::u16string;

// The box puts a caret beyond the end at the end.
int32_t caretWithin(int64_t caret, size_t length) {
    // A negative caret is brought up to 0 in the same way.
    return int32_t(std::clamp<int64_t>(caret, 0, int64_t(length)));
}

// Unlike substr, this gives an empty text when from lies beyond the end, so callers can ask for
// what follows the last character.
Text slice(const Text& text, size_t from, size_t count = Text::npos) {
    return from < text.size() ? text.substr(from, count) : Text();
}

// The result is empty beyond the mask's end and for an empty mask, so it compares unequal to "#"
// there, just as a literal does.
Text maskCharacterAt(const Text& mask, size_t index) { return slice(mask, index, 1); }

bool isGroupedByThree(std::u16string_view digits) {
    // d{1,3}(,ddd)*
    const size_t first = digits.find(u',');
    const size_t lead = first == std::u16string_view::npos ? digits.size() : first;
    if (lead < 1 || lead > 3) return false;
    for (size_t i = 0; i < lead; ++i) {
        if (!isDigit(digits[i])) return false;
    }
    // Each step covers a comma and three digits: "1,234" passes, while "12,34" fails because only
    // three characters remain at the comma.
    for (size_t at = lead; at < digits.size(); at += 4) {
        if (digits.size() - at < 4 || digits[at] != u',') return false;
        for (size_t i = at + 1; i < at + 4; ++i) {
            if (!isDigit(digits[i])) return false;
        }
    }
    return true;
}

}  // namespace

bool operator==(const BoxState& a, const BoxState& b) {
    return a.text == b.text && a.selStart == b.selStart && a.selLength == b.selLength;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool isBlank(const Text& text) { return text.find_first_not_of(u' ') == Text::npos; }

Text withoutTrailingBlanks(const Text& text) {
    const size_t last = text.find_last_not_of(u' ');
    return last == Text::npos ? Text() : text.substr(0, last + 1);
}

// The longest text the control's routines take.
constexpr size_t kTextLimit = 32767;

// The position counts from 1, with 0 for no point. It is therefore also the index of the first
// decimal: "1,234.00" gives 6, and text[6] is the first 0 behind the point.
int32_t pointPosition(const Text& text) {
    const size_t point = text.find(u'.');
    return point == Text::npos ? 0 : int32_t(point) + 1;
}

MoneyEffect moneyTyped(const BoxState& before, char16_t typed, const MoneyFormat& format) {
    const Text& text = before.text;
    const int64_t length = int64_t(text.size());
    const int64_t caret = before.selStart;
    const int64_t point = pointPosition(text);
    const BoxState unchanged = before;

    // Regrouping keeps the caret's distance from the end of the text.
    auto reformat = [&](const Text& edited, int64_t caretAfterEdit, int64_t whenNegative) {
        const Text shown = format(edited);
        // length is the size before the key, so the edit's own change in size is part of the
        // shift. Typing 7 into "1,2|34.00" gives "12,734.00": 9 - 8 + 3 = 4.
        const int64_t placed = int64_t(shown.size()) - length + caretAfterEdit;
        return MoneyEffect{
            {shown, caretWithin(placed < 0 ? whenNegative : placed, shown.size()), 0}, true};
    };

    if (typed == u'\b') {
        if (caret == 0) return {unchanged};
        const char16_t behind = text[size_t(caret - 1)];
        // The point is never deleted; Backspace only steps over it.
        if (behind == u'.') return {{text, int32_t(caret - 1), 0}};
        Text edited = text;
        int64_t caretAfterEdit = caret;
        int64_t caretLeft = caret - 1;  // where the box leaves it when nothing is reformatted
        // Removing a decimal would change their number, so "1,234.56" with the caret at 8 becomes
        // "1,234.50" with the caret at 7. In the integer part the digit is really removed:
        // "1,2|34.00" becomes "1,34.00", which a format grouping by three shows as "134.00", with
        // the caret at 6 - 8 + 3 = 1.
        if (point > 0 && caret - 1 >= point) {
            edited[size_t(caret - 1)] = u'0';  // a decimal is zeroed
            caretAfterEdit = caret - 1;
            caretLeft = caret;
        } else if (behind == u',') {
            caretAfterEdit = caret - 1;  // stepped over; the comma stays selected until regrouped
        } else {
            edited.erase(size_t(caret - 1), 1);
        }
        // With nothing left but blanks the text is not formatted, so erasing the only digit leaves
        // an empty box and not a zero amount.
        if (isBlank(edited)) return {{edited, int32_t(caretLeft), 0}};
        return reformat(edited, caretAfterEdit, 0);
    }

    if (typed == u'.') {
        // As point counts from 1, using it as the caret puts the caret just behind the point.
        if (point > 0) return {{text, int32_t(point), 0}};
        return {unchanged};
    }

    if (isDigit(typed) || typed == u'-') {
        // A key whose amount would pass the 16-bit limit is swallowed.
        const auto fits = [&](const Text& edited) {
            return edited.size() <= kTextLimit && format(edited).size() <= kTextLimit;
        };
        if (before.selLength != 0) {
            const Text edited = text.substr(0, size_t(caret)) + typed +
                                slice(text, size_t(caret + before.selLength));
            if (!fits(edited)) return {unchanged};
            // Replacing a long selection can make the shift negative: 5 typed over all of
            // "1,234.00" gives "5.00" and 4 - 8 + 1 = -3, so the caret goes behind the typed
            // digit, at 1.
            return reformat(edited, caret + 1, caret + 1);
        }
        if (caret == 0) {
            if (!fits(typed + text)) return {unchanged};
            return reformat(typed + text, 0, 0);
        }
        // A caret directly before the point still belongs to the integer part. The caret passed on
        // is the one before the insertion, because the growth in size already moves it past the
        // new digit.
        if (point == 0 || caret < point) {
            const Text edited = text.substr(0, size_t(caret)) + typed + slice(text, size_t(caret));
            if (!fits(edited)) return {unchanged};
            return reformat(edited, caret, caret);
        }
        // The decimal part: the digit overtypes the one behind the caret; nothing is regrouped.
        // A minus has no place there and changes nothing.
        if (caret == length || typed == u'-') return {{text, int32_t(caret), 0}};
        Text edited = text;
        // Overtyping keeps the number of decimals: 5 typed at 6 in "1,234.00" gives "1,234.50"
        // with the caret at 7.
        edited[size_t(caret)] = typed;
        return {{edited, int32_t(caret + 1), 0}};
    }

    if (typed == u' ') return moneyErased(before, format);  // swallowed, then erased on release
    return {unchanged};
}

MoneyEffect moneyErased(const BoxState& before, const MoneyFormat& format) {
    const Text& text = before.text;
    const int64_t length = int64_t(text.size());
    const int64_t caret = before.selStart;
    if (caret >= length) return {before};
    if (text[size_t(caret)] == u'.') return {{text, int32_t(caret + 1), 0}};

    // A comma at the caret is skipped and the digit behind it is erased, since regrouping would
    // only put the comma back.
    const int64_t at = text[size_t(caret)] == u',' ? caret + 1 : caret;
    const int64_t point = pointPosition(text);
    const bool decimal = point > 0 && at >= point;
    const Text written = decimal ? u"0" : u"";
    const Text edited = text.substr(0, size_t(at)) + written + slice(text, size_t(at + 1));
    if (isBlank(edited)) return {{edited, int32_t(at + int64_t(written.size())), 0}};

    const Text shown = format(edited);
    const int64_t grown = int64_t(shown.size()) - length;
    // The added 1 accounts for the erased character, so what followed it stays behind the caret.
    // Erasing the 2 at index 2 of "1,234.00" shows "134.00": 2 - 2 + 1 = 1.
    return {{shown, caretWithin(grown + caret < 0 ? 0 : caret + grown + 1, shown.size()), 0}, true};
}

BoxState numericTyped(const BoxState& before, char16_t typed, const Text& mask) {
    const Text& text = before.text;
    const size_t caret = size_t(before.selStart);
    if (isDigit(typed)) {
        const int32_t maskEnd = ByteLength(mask);
        if (maskEnd != 0 && before.selStart >= maskEnd)
            return {text, caretWithin(maskEnd, text.size()), 0};
        // No digit place at or behind the caret, or an unmasked text at the 16-bit limit: the
        // digit is swallowed.
        if (!mask.empty() && mask.find(u'#', caret) == Text::npos) return before;
        if (mask.empty() && caret >= text.size() && caret >= kTextLimit) return before;
        const Text place = maskCharacterAt(mask, caret);
        if (place == u"#")
            return {text.substr(0, caret) + typed + slice(text, caret + 1), int32_t(caret + 1), 0};
        // The literal is written again (or, without a mask character, nothing) and the digit
        // takes the place behind it.
        return {text.substr(0, caret) + place + typed + slice(text, caret + 2),
                int32_t(caret + place.size() + 1), 0};
    }
    if (typed == u'\b') {
        if (caret == 0) return before;
        const Text place = maskCharacterAt(mask, caret - 1);
        const Text written = place == u"#" ? Text(u" ") : place;
        // A digit place becomes blank and a literal is written again, both moving the caret back
        // by one. Without a mask character the text shrinks and the caret moves back by two, but
        // not below 0.
        return {text.substr(0, caret - 1) + written + text.substr(caret),
                caretWithin(int64_t(caret) - 2 + int64_t(written.size()), text.size()), 0};
    }
    if (typed == u' ') {
        bool keyUpRaised = true;
        return numericErased(before, mask, keyUpRaised);
    }
    return before;
}

bool numericEndsEarly(const BoxState& before) { return before.selStart == ByteLength(before.text); }

BoxState numericErased(const BoxState& before, const Text& mask, bool& keyUpRaised) {
    // A caret at the end of the text changes nothing and reports that no key-up is raised; a
    // selection of more than one character also changes nothing, but key-up is still raised.
    keyUpRaised = !numericEndsEarly(before);
    if (!keyUpRaised || before.selLength > 1) return before;
    const Text& text = before.text;
    const size_t caret = size_t(before.selStart);
    // At the last place of a mask that ends in a literal, nothing is blanked.
    if (maskCharacterAt(mask, caret) != u"#" && !mask.empty() && caret + 1 >= mask.size()) {
        return {text, int32_t(caret), 0};
    }
    // A caret on a literal blanks the place behind it: with mask "##-##", "12-34" at 2 becomes
    // "12- 4" with the caret at 4.
    const size_t at =
        maskCharacterAt(mask, caret) == u"#" ? caret : std::min(caret + 1, text.size());
    return {text.substr(0, at) + u' ' + slice(text, at + 1), int32_t(at + 1), 0};
}

DateEffect dateTyped(const BoxState& before, char16_t typed, const Text& separator) {
    const Text& text = before.text;
    const size_t separated = separator.size();  // 0 or 1
    // With a separator the month starts at 5, the day at 8 and the length is 10; without one they
    // are 4, 6 and 8. The text must already have all these places, because digits overwrite them
    // and none is inserted.
    const size_t monthAt = 4 + separated, dayAt = 6 + 2 * separated, length = 8 + 2 * separated;
    const auto isSeparatorPlace = [&](size_t at) { return separated == 1 && (at == 4 || at == 7); };
    const auto written = [&](size_t at, const Text& characters, size_t caret) {
        Text edited = text;
        edited.replace(at, characters.size(), characters);
        return DateEffect{{edited, int32_t(caret), 0}};
    };
    const auto refused = [&](size_t caret) { return DateEffect{{text, int32_t(caret), 0}, true}; };

    size_t caret = size_t(before.selStart);
    if (typed == u'\b') {
        if (caret == 0) return {before};
        const size_t at = caret - 1;
        // Backspace blanks a digit but rewrites a separator, so the places behind it never shift.
        return written(at, isSeparatorPlace(at) ? separator : Text(u" "), at);
    }
    if (!isDigit(typed)) return {before};
    if (caret >= length) return {before};
    if (isSeparatorPlace(caret)) caret += 2;  // onto the second digit of the month or the day

    const Text c(1, typed);
    // A year can start only with 1 or 2; a refused digit leaves the text alone and sets the
    // effect's flag.
    if (caret == 0) return typed == u'1' || typed == u'2' ? written(0, c, 1) : refused(0);
    if (caret < 3) return written(caret, c, caret + 1);
    if (caret == 3) return written(3, c, monthAt);
    if (caret == monthAt)
        return typed >= u'2' ? written(monthAt, u"0" + c, dayAt) : written(monthAt, c, monthAt + 1);
    if (caret == monthAt + 1) {
        // Only the upper bound is tested, here 12 for the month and below 31 for the day; a month
        // of 00 or a day its month lacks is let through.
        if (text[monthAt] == u'1' && typed >= u'3') return refused(monthAt + 1);
        return written(monthAt + 1, c, dayAt);
    }
    if (caret == dayAt)
        return typed >= u'4' ? written(dayAt, u"0" + c, dayAt + 2) : written(dayAt, c, dayAt + 1);
    if (text[dayAt] == u'3' && typed >= u'2') return refused(dayAt + 1);
    return written(dayAt + 1, c, dayAt + 2);
}

BoxState inserted(const BoxState& before, const Text& typed) {
    const Text& text = before.text;
    // The user types no further than the 16-bit limit.
    if (text.size() - size_t(before.selLength) + typed.size() > kTextLimit) return before;
    // The typed text replaces the selection, which must lie within the text.
    return {text.substr(0, size_t(before.selStart)) + typed +
                text.substr(size_t(before.selStart + before.selLength)),
            int32_t(before.selStart + int32_t(typed.size())), 0};
}

// Written from the rule as it is stated, not as the control walks the mask: the "#" places are
// numbered from the filling side, and the place numbered k takes the k-th digit counted from that
// side; every other character of the mask stands as it is.
Text fittedIntoMask(const Text& text, const Text& mask, int32_t align) {
    if (mask.empty()) return text;
    Text digits;
    for (char16_t c : text) {
        if (isDigit(c)) digits += c;
    }
    // A lone zero counts as no digits, so the mask comes out with blank places.
    if (digits == u"0") digits.clear();
    std::vector<size_t> places;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'#') places.push_back(i);
    }
    const bool fromTheRight = align == 1;
    if (fromTheRight) {
        std::reverse(places.begin(), places.end());
        std::reverse(digits.begin(), digits.end());
    }
    Text result = mask;
    // With mask "###-##", "1234" fills to " 12-34" from the right and to "123-4 " from the left.
    // Digits beyond the number of places are dropped from the far side.
    for (size_t k = 0; k < places.size(); ++k) result[places[k]] = k < digits.size() ? digits[k] : u' ';
    return result;
}

bool hasMaskShape(const Text& text, const Text& mask) {
    if (text.size() != mask.size()) return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        const bool fits =
            mask[i] == u'#' ? (isDigit(text[i]) || text[i] == u' ') : text[i] == mask[i];
        if (!fits) return false;
    }
    return true;
}

// numericTyped writes one literal and puts the digit right behind it, so the shape holds only if a
// "#" follows each literal: "##-##" qualifies, "##--##" and "(##)" do not. Characters from 0x80
// are excluded because the mask's end is measured in bytes and the caret in characters.
bool keysKeepMaskShape(const Text& mask) {
    if (mask.empty()) return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] >= 0x80) return false;
        if (mask[i] != u'#' && (i + 1 >= mask.size() || mask[i + 1] != u'#')) return false;
    }
    return true;
}

bool isFinalAmount(const Text& text, int decimals) {
    std::u16string_view rest(text);
    if (!rest.empty() && rest.front() == u'-') rest.remove_prefix(1);
    const size_t point = rest.find(u'.');
    const std::u16string_view integer = rest.substr(0, point);
    if (!isGroupedByThree(integer)) return false;
    // A single 0 may stand before the point, but "01" or "0,123" is not a finished amount.
    if (integer.size() > 1 && integer.front() == u'0') return false;
    if (decimals <= 0) return point == std::u16string_view::npos;
    if (point == std::u16string_view::npos) return false;
    const std::u16string_view fraction = rest.substr(point + 1);
    return fraction.size() == size_t(decimals) &&
           std::all_of(fraction.begin(), fraction.end(), isDigit);
}

// Accepts what may be entered before formatting: surrounding blanks, a minus, digits grouped by
// three or not at all, and any number of decimals. "1234.5", ".5" and "5." pass; "12,34", "-" and
// "." do not.
bool isPlainAmount(const Text& text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == Text::npos) return false;
    std::u16string_view rest =
        std::u16string_view(text).substr(first, text.find_last_not_of(u' ') - first + 1);
    if (rest.front() == u'-') rest.remove_prefix(1);
    const size_t point = rest.find(u'.');
    const std::u16string_view integer = rest.substr(0, point);
    const bool plainDigits = std::all_of(integer.begin(), integer.end(), isDigit);
    if (!plainDigits && !isGroupedByThree(integer)) return false;
    if (point == std::u16string_view::npos) return !integer.empty();
    const std::u16string_view fraction = rest.substr(point + 1);
    return std::all_of(fraction.begin(), fraction.end(), isDigit) &&
           !(integer.empty() && fraction.empty());
}

// Tests only the length and the separators, which is all the key rules need to index the text;
// hasDateLayout also requires a digit or a blank in each other place.
bool hasDatePlaces(const Text& text, const Text& separator) {
    if (separator.size() > 1 || text.size() != 8 + 2 * separator.size()) return false;
    return separator.empty() || (text[4] == separator[0] && text[7] == separator[0]);
}

bool hasDateLayout(const Text& text, const Text& separator) {
    const size_t length = 8 + 2 * separator.size();
    if (separator.size() > 1 || text.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        const bool separatorPlace = separator.size() == 1 && (i == 4 || i == 7);
        const bool fits =
            separatorPlace ? text[i] == separator[0] : (isDigit(text[i]) || text[i] == u' ');
        if (!fits) return false;
    }
    return true;
}

}  // namespace tamlor::fuzz
