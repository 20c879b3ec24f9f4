#include "support/ControlFixture.h"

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
    form.control.setEditStyle(setup.style);
    if (setup.style == esNumeric) form.control.setMask(u16(setup.mask));
    if (setup.style == esMoney) form.control.setDecPlace(setup.decPlace);
    if (setup.style == esDate && std::string_view(setup.separator) != "/") {
        form.control.setSeparator(u16(setup.separator));
    }
    form.clearLog();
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
        if (name.starts_with("S-")) {
            shift = headless::kShiftMask;
            name.erase(0, 2);
        }
        if (name.starts_with("C-") && name.size() == 3) {
            box.type(char16_t(name[2] - 'A' + 1));  // Ctrl with a letter types its control character
            continue;
        }
        if (name == "BS") box.type(8);
        else if (name == "Esc") box.type(27);
        else if (name == "Enter") box.type(13);
        else if (name == "Space") box.type(u' ');
        else if (name == "Del") box.press(vk::Delete, shift);
        else if (name == "Left") box.press(vk::Left, shift);
        else if (name == "Right") box.press(vk::Right, shift);
        else if (name == "Home") box.press(vk::Home, shift);
        else if (name == "End") box.press(vk::End, shift);
        else ADD_FAILURE() << "no headless key for {" << name << "}";
    }
}

}  // namespace tamlor::testing
