// The module's functions, as index.mjs calls them. Texts cross in UTF-16 through one shared
// buffer; a failure is kept (its number and message) for the page to throw, never thrown across.
#include <emscripten.h>

#include <cmath>
#include <string>
#include <vector>

#include "tamlor/common/Global.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "GeneratedCodePages.h"
#include "WebBridge.h"
#include "WebField.h"

using namespace tamlor;
using namespace tamlor::web;

namespace {

std::u16string buffer;   // what the page writes for the next call
std::u16string result;   // the text a call gives back
std::vector<uint8_t> bytes;  // a code page's file, on its way in
double resultNumber = 0;
int32_t failureNumber = 0;
std::string errorMessage;

WebField& field(int32_t id) { return *reinterpret_cast<WebField*>(intptr_t(id)); }
std::u16string bufferText(int32_t from, int32_t length) { return buffer.substr(size_t(from), size_t(length)); }

// Runs a call for the page: an error of the library is kept for the page to throw.
template <typename Call>
int32_t guarded(Call&& call) {
    failureNumber = 0;
    try {
        return call();
    } catch (const Error& error) {
        failureNumber = error.number();
        errorMessage = error.what();
    } catch (const std::exception& error) {
        failureNumber = errorNumber(ErrorKind::InvalidArgument);
        errorMessage = error.what();
    }
    return -1;
}

// The kinds of values that cross: what the page gives and takes back.
enum ValueKind : int32_t { kNone = 0, kNumber = 1, kBoolean = 2, kText = 3, kDate = 4, kInteger = 5 };

Variant variantOf(int32_t kind, double number, std::u16string text) {
    switch (kind) {
    case kNumber: return Variant::doubleValue(number);
    case kInteger: return Variant::longValue(int32_t(number));
    case kBoolean: return Variant::boolean(number != 0);
    case kText: return Variant::string(std::move(text));
    case kDate: return Variant::date(number);
    default: return Variant();
    }
}

int32_t give(const Variant& value) {
    switch (value.kind()) {
    case Variant::Kind::Empty: return kNone;
    case Variant::Kind::Boolean: resultNumber = value.toDouble() != 0; return kBoolean;
    case Variant::Kind::String: result = value.toString(); return kText;
    case Variant::Kind::Date: resultNumber = value.toDouble(); return kDate;
    default: resultNumber = value.toDouble(); return kNumber;
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char16_t* tw_buffer(int32_t length) {
    buffer.resize(size_t(length));
    return buffer.data();
}
EMSCRIPTEN_KEEPALIVE const char16_t* tw_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_result_length() { return int32_t(result.size()); }
EMSCRIPTEN_KEEPALIVE double tw_result_number() { return resultNumber; }
EMSCRIPTEN_KEEPALIVE int32_t tw_error_number() { return failureNumber; }
EMSCRIPTEN_KEEPALIVE const char* tw_error_message() { return errorMessage.c_str(); }
EMSCRIPTEN_KEEPALIVE double* tw_event_arguments() { return page::eventArguments(); }

EMSCRIPTEN_KEEPALIVE int32_t tw_create(int32_t multiLine) {
    return guarded([&] {
        auto* made = new WebField(multiLine != 0);
        try {
            made->control().InitProperties();
        } catch (...) {
            delete made;
            throw;
        }
        return made->id();
    });
}

EMSCRIPTEN_KEEPALIVE void tw_destroy(int32_t id) { delete &field(id); }

// A member by name: the buffer holds the name, then the text of the argument.
EMSCRIPTEN_KEEPALIVE int32_t tw_invoke(int32_t id, int32_t nameLength, int32_t invokeKind, int32_t argumentKind,
                                       double number, int32_t textLength) {
    return guarded([&] {
        ctlTolvek& control = field(id).control();
        const int32_t dispid = control.GetIDOfName(bufferText(0, nameLength));
        std::vector<Variant> args;
        if (argumentKind != kNone) args.push_back(variantOf(argumentKind, number, bufferText(nameLength, textLength)));
        return give(control.Invoke(dispid, InvokeKind(invokeKind), args));
    });
}

EMSCRIPTEN_KEEPALIVE int32_t tw_byte_length(int32_t length) {
    return guarded([&] { return int32_t(ByteLength(bufferText(0, length))); });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_set_code_page(int32_t codePage) {
    return guarded([&] {
        SetAnsiCodePage(codePage);
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_code_page() { return AnsiCodePage(); }
// A code page's file, which the page fetched: tw_bytes gives the room to copy it into.
EMSCRIPTEN_KEEPALIVE uint8_t* tw_bytes(int32_t length) {
    bytes.resize(size_t(length));
    return bytes.data();
}
EMSCRIPTEN_KEEPALIVE int32_t tw_add_code_page(int32_t codePage) {
    return guarded([&] {
        addCodePageFile(codePage, bytes);
        bytes.clear();
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_has_code_page(int32_t codePage) { return findGeneratedCodePage(codePage) != nullptr; }

// --- The user --------------------------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE void tw_size(int32_t id, float width, float height) {
    guarded([&] {
        field(id).surface().setSize(width, height);
        return 0;
    });
}
// The box's own writes, without the control's rules: what the runtime's tests start a row from.
EMSCRIPTEN_KEEPALIVE int32_t tw_show(int32_t id, int32_t length, int32_t selStart, int32_t selLength) {
    return guarded([&] {
        WebTextBox& box = field(id).box();
        box.setText(bufferText(0, length));
        box.setSelStart(selStart);
        box.setSelLength(selLength);
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE void tw_box_text(int32_t id) { result = field(id).box().Text(); }
EMSCRIPTEN_KEEPALIVE void tw_select(int32_t id, int32_t anchor, int32_t caret) {
    field(id).box().adoptElementSelection(anchor, caret);
}
EMSCRIPTEN_KEEPALIVE int32_t tw_key_down(int32_t id, int32_t keyCode, int32_t shift) {
    return guarded([&] { return int32_t(field(id).keyDown(int16_t(keyCode), int16_t(shift))); });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_key_up(int32_t id, int32_t keyCode, int32_t shift) {
    return guarded([&] {
        field(id).box().keyUp(int16_t(keyCode), int16_t(shift));
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_character(int32_t id, int32_t character, int32_t shift) {
    return guarded([&] {
        field(id).box().typeCharacter(char16_t(character), int16_t(shift));
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_delete(int32_t id, int32_t selectionOnly) {
    return guarded([&] {
        if (selectionOnly) field(id).box().deleteSelection();
        else field(id).box().deleteForward();
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_commit(int32_t id, int32_t length) {
    return guarded([&] {
        field(id).box().commit(bufferText(0, length));
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_paste(int32_t id, int32_t length) {
    return guarded([&] {
        field(id).box().paste(bufferText(0, length));
        return 0;
    });
}
// 1 when the clipboard takes the selection, which tw_result then holds.
EMSCRIPTEN_KEEPALIVE int32_t tw_copy(int32_t id, int32_t cut) {
    return guarded([&] {
        WebTextBox& box = field(id).box();
        const bool taken = cut ? box.cut() : box.copy();
        if (taken) result = box.selectedForClipboard();
        return int32_t(taken);
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_history(int32_t id, int32_t redo) {
    return guarded([&] {
        if (redo) field(id).box().redo();
        else field(id).box().undo();
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_close_popup(int32_t id) {
    return guarded([&] {
        field(id).closePopup();
        return 0;
    });
}
// What a form asks of the field: 1 when the text is a whole value of its style; 1 when blank.
EMSCRIPTEN_KEEPALIVE int32_t tw_acceptable(int32_t id) { return field(id).control().hasAcceptableInput(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_blank(int32_t id) { return field(id).control().isBlank(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_can_compose(int32_t id) { return field(id).box().canCompose(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_focus(int32_t id, int32_t gained) {
    return guarded([&] {
        if (gained) field(id).box().gotFocus();
        else field(id).box().lostFocus();
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_mouse(int32_t id, int32_t kind, int32_t button, int32_t shift, float x, float y) {
    return guarded([&] {
        field(id).box().mouse(kind, int16_t(button), int16_t(shift), x, y);
        return 0;
    });
}

// --- What the page shows -----------------------------------------------------------------------------

// The changes since the last call (ViewChange); tw_view_text puts the element's text in tw_result.
EMSCRIPTEN_KEEPALIVE int32_t tw_view(int32_t id) { return field(id).box().takeViewChanges(); }
EMSCRIPTEN_KEEPALIVE void tw_view_text(int32_t id) { result = field(id).box().elementText(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_view_anchor(int32_t id) { return field(id).box().elementAnchor(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_view_caret(int32_t id) { return field(id).box().elementCaret(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_view_alignment(int32_t id) { return field(id).box().Alignment(); }
EMSCRIPTEN_KEEPALIVE int32_t tw_view_color(int32_t id) { return int32_t(field(id).box().BackColor()); }
EMSCRIPTEN_KEEPALIVE int32_t tw_view_enabled(int32_t id) { return field(id).surface().Enabled(); }

// --- The calendar popup --------------------------------------------------------------------------------

// The popup's current day as yyyymmdd, or 0 once it is closed.
EMSCRIPTEN_KEEPALIVE int32_t tw_popup_day(int32_t form) {
    WebForm* found = WebWindows::shared().form(form);
    if (!found || !found->calendar()) return 0;
    const CivilDate day = civilFromSerial(found->calendar()->current());
    return day.year * 10000 + day.month * 100 + day.day;
}
EMSCRIPTEN_KEEPALIVE int32_t tw_popup_pick(int32_t form, int32_t year, int32_t month, int32_t day) {
    return guarded([&] {
        if (WebForm* found = WebWindows::shared().form(form); found && found->calendar())
            found->calendar()->click({year, month, day});
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_popup_key(int32_t form, int32_t keyCode, int32_t shift) {
    return guarded([&] {
        if (WebForm* found = WebWindows::shared().form(form); found && found->calendar())
            found->calendar()->press(int16_t(keyCode), int16_t(shift));
        return 0;
    });
}
EMSCRIPTEN_KEEPALIVE int32_t tw_timer_tick(int32_t timer) {
    return guarded([&] {
        if (WebTimer* found = WebWindows::shared().timer(timer)) found->tick();
        return 0;
    });
}

}  // extern "C"
