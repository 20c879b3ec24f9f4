// The keystroke filter: what a typed character does in each edit style.
#include "control/ctlTolvek.h"
#include "platform/Error.h"

namespace tamlor {

void ctlTolvek::onKeyPress(int16_t&) { raise(ErrorKind::NotImplemented, "keystroke filter"); }
void ctlTolvek::keyPressText(int16_t&) {}
void ctlTolvek::keyPressNumeric(int16_t&) {}
void ctlTolvek::keyPressMoney(int16_t&) {}
void ctlTolvek::keyPressDate(int16_t&) {}

}  // namespace tamlor
