/*
 * Passes each request of the C++ runtime to the method of the same purpose on Module.tamlorPage,
 * through one small EM_JS function apiece. The calls are synchronous, so the page object must be
 * in place before the first of them. Forms, fields and timers cross as plain 32-bit numbers.
 */
#include "WebBridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, tamlor_raise_event, (int32_t field, int32_t dispid, int32_t count), {
    Module.tamlorPage.raiseEvent(field, dispid, count);
});
EM_JS(void, tamlor_message_box, (const char16_t* text, int32_t length), {
    Module.tamlorPage.messageBox(Module.tamlorPage.text(text, length));
});
EM_JS(double, tamlor_now, (), { return Module.tamlorPage.now(); });
EM_JS(void, tamlor_show_popup, (int32_t form, int32_t field), { Module.tamlorPage.showPopup(form, field); });
EM_JS(void, tamlor_hide_popup, (int32_t form), { Module.tamlorPage.hidePopup(form); });
EM_JS(void, tamlor_draw_popup, (int32_t form), { Module.tamlorPage.drawPopup(form); });
EM_JS(void, tamlor_set_timer, (int32_t timer, int32_t interval), { Module.tamlorPage.setTimer(timer, interval); });
EM_JS(int32_t, tamlor_focused_form, (), { return Module.tamlorPage.focusedForm(); });
// clang-format on

namespace tamlor::web::page {

// The array is static, so its address holds for the module's whole life; each raised event
// overwrites the numbers of the one before.
double* eventArguments() {
    static double arguments[4];
    return arguments;
}

void raiseEvent(int32_t field, int32_t dispid, int32_t argumentCount) { tamlor_raise_event(field, dispid, argumentCount); }
// The length counts UTF-16 units, not characters, and the pointer is good only while prompt lives.
void messageBox(const std::u16string& prompt) { tamlor_message_box(prompt.data(), int32_t(prompt.size())); }
double now() { return tamlor_now(); }
void showPopup(int32_t form, int32_t field) { tamlor_show_popup(form, field); }
void hidePopup(int32_t form) { tamlor_hide_popup(form); }
void drawPopup(int32_t form) { tamlor_draw_popup(form); }
void setTimer(int32_t timer, int32_t interval) { tamlor_set_timer(timer, interval); }
int32_t focusedForm() { return tamlor_focused_form(); }

}  // namespace tamlor::web::page
