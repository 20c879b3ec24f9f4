// What the runtime asks of the page, answered by the module's JavaScript (index.mjs). The
// arguments of a raised event travel in eventArguments(): the page may write into them.
#pragma once

#include <cstdint>
#include <string>

namespace tamlor::web::page {

double* eventArguments();  // four numbers
// Raises a control event on the field's element; returns once every listener has run.
void raiseEvent(int32_t field, int32_t dispid, int32_t argumentCount);
void messageBox(const std::u16string& prompt);
// Now, in the page's local time, as the platform's date value.
double now();
// The popup's element: shown (and focused) or hidden, and drawn anew from the form's state.
void showPopup(int32_t form, int32_t field);
void hidePopup(int32_t form);
void drawPopup(int32_t form);
// The timer calls back tickTimer(timer) every interval milliseconds; 0 stops it.
void setTimer(int32_t timer, int32_t interval);
// The form whose element holds the page's focus, or 0.
int32_t focusedForm();

}  // namespace tamlor::web::page
