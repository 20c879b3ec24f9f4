/*
 * Translates between the caret notation of the test rows and a headless text box, and plays key
 * scripts on that box. A row is set up by configure, given its start by Form::show, driven by
 * playKeys and read back by Form::state in the same notation, so results compare as plain strings.
 * Blanks are spaces inside the box and "␣" outside it. configure and Form::show both end by
 * clearing the log, so what it holds later comes from the steps after them.
 */
#include "support/ControlFixture.h"

#include "tamlor/value/Utf8.h"

namespace tamlor::testing {

std::u16string u16(std::string_view utf8) {
    std::u16string text = fromUtf8(utf8);
    for (char16_t& c : text) {
        if (c == u'␣') c = u' ';
    }
    return text;
}

std::string u8(std::u16string_view text) { return toUtf8(text); }

std::string shown(std::u16string_view text) {
    std::u16string copy(text);
    for (char16_t& c : copy) {
        if (c == u' ') c = u'␣';
    }
    return toUtf8(copy);
}

// Markers are not stored, so the text length so far is the offset: in "1[23]-4567" the "[" comes
// at length 1 and the "]" at 3, giving start 1 and length 2. Without a marker both stay 0; a "]"
// with no open "[" is ordinary text.
CaretText parseCaretText(std::string_view notation) {
    CaretText result;
    const std::u16string marked = u16(notation);
    bool inSelection = false;
    for (char16_t c : marked) {
        if (c == u'|') {
            result.selStart = int32_t(result.text.size());
            result.selLength = 0;
        } else if (c == u'[') {
            result.selStart = int32_t(result.text.size());
            inSelection = true;
        } else if (c == u']' && inSelection) {
            result.selLength = int32_t(result.text.size()) - result.selStart;
            inSelection = false;
        } else {
            result.text += c;
        }
    }
    return result;
}

// selStart and the selection's end must lie within the text, since substr throws std::out_of_range
// beyond it.
std::string renderCaretText(std::u16string_view text, int32_t selStart, int32_t selLength) {
    std::u16string out(text.substr(0, size_t(selStart)));
    if (selLength == 0) {
        out += u'|';
    } else {
        out += u'[';
        out += text.substr(size_t(selStart), size_t(selLength));
        out += u']';
    }
    out += text.substr(size_t(selStart + selLength));
    return shown(out);
}

void Form::show(std::string_view notation) {
    const CaretText wanted = parseCaretText(notation);
    box().setText(wanted.text);
    box().setSelStart(wanted.selStart);
    box().setSelLength(wanted.selLength);
    clearLog();
}

std::string Form::state() { return renderCaretText(box().Text(), box().SelStart(), box().SelLength()); }

// Only Error is caught; any other exception passes through to the test.
std::optional<ErrorKind> errorKindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

void configure(Form& form, const Setup& setup) {
    form.host.setToday(2002, 4, 10);
    applySetup(form.control, setup);
    form.clearLog();
}

void applySetup(ctlTolvek& control, const Setup& setup) {
    control.setEditStyle(setup.style);
    if (setup.style == esNumeric) control.setMask(u16(setup.mask));
    if (setup.style == esMoney) control.setDecPlace(setup.decPlace);
    // "/" is not written, so such a row runs on the separator the control already has; an empty
    // separator is written.
    if (setup.style == esDate && std::string_view(setup.separator) != "/") control.setSeparator(u16(setup.separator));
}

void playKeys(headless::HeadlessTextBox& box, std::string_view script) {
    namespace vk = headless::vk;
    const std::u16string text = u16(script);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'{') {
            box.type(text[i]);
            continue;
        }
        const size_t close = text.find(u'}', i);
        std::string name = u8(text.substr(i + 1, close - i - 1));
        i = close;
        int16_t shift = 0;
        // Strips one prefix per pass, so "C-S-Z" sets Ctrl, then Shift, and leaves "Z". The size
        // check keeps at least one character as the key's name.
        for (bool prefixed = true; prefixed;) {
            prefixed = name.size() > 2 && name[1] == '-' && (name[0] == 'S' || name[0] == 'C');
            if (prefixed) {
                shift |= name[0] == 'S' ? headless::kShiftMask : headless::kCtrlMask;
                name.erase(0, 2);
            }
        }
        // The letter must be a capital for the subtraction to work: C gives 3, Z gives 26. Only
        // Shift is passed on, as the code itself already stands for Ctrl.
        if ((shift & headless::kCtrlMask) && name.size() == 1) {
            // Ctrl with a letter types its control character.
            box.type(char16_t(name[0] - 'A' + 1), int16_t(shift & headless::kShiftMask));
        } else if (name == "BS") box.type((shift & headless::kCtrlMask) ? 127 : 8);
        else if (name == "Esc") box.type(27);
        else if (name == "Enter") box.type(13);
        else if (name == "Space") box.type(u' ');
        else if (name == "Del") box.press(vk::Delete, shift);
        else if (name == "Ins") box.press(vk::Insert, shift);
        else if (name == "Left") box.press(vk::Left, shift);
        else if (name == "Right") box.press(vk::Right, shift);
        else if (name == "Home") box.press(vk::Home, shift);
        else if (name == "End") box.press(vk::End, shift);
        else if (name == "Up") box.press(vk::Up, shift);
        else if (name == "Down") box.press(vk::Down, shift);
        else if (name == "PgUp") box.press(vk::PageUp, shift);
        else if (name == "PgDn") box.press(vk::PageDown, shift);
        else if (name == "Out") box.loseFocus();
        else if (name == "In") box.gainFocus();
        else ADD_FAILURE() << "no headless key for {" << name << "}";
    }
}

// "KeyPress(" is 9 characters long, so stoi starts at the code and stops at the first character
// after its digits.
std::vector<int> keyPressCodes(const std::vector<std::string>& events) {
    std::vector<int> codes;
    for (const std::string& event : events) {
        if (event.starts_with("KeyPress(")) codes.push_back(std::stoi(event.substr(9)));
    }
    return codes;
}

}  // namespace tamlor::testing
