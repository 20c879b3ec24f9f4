// The post-key reformatting: what a key release does in each edit style.
#include "control/ctlTolvek.h"
#include "platform/Error.h"

namespace tamlor {

void ctlTolvek::onKeyUp(int16_t&, int16_t&) { raise(ErrorKind::NotImplemented, "post-key reformatting"); }
bool ctlTolvek::keyUpNumeric(int16_t) { return true; }
void ctlTolvek::keyUpMoney(int16_t) {}

}  // namespace tamlor
