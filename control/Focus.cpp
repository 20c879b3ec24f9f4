// Focus transitions: the tint of the focused field and the final form of its text.
#include "control/ctlTolvek.h"
#include "platform/Error.h"

namespace tamlor {

void ctlTolvek::onGotFocus() { raise(ErrorKind::NotImplemented, "focus gained"); }
void ctlTolvek::onLostFocus() { raise(ErrorKind::NotImplemented, "focus lost"); }

}  // namespace tamlor
