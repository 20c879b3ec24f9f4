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

}  // namespace tamlor::testing
