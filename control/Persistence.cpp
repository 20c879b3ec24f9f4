// Property defaults and persistence: a new control's first settings, save and load.
#include "control/ctlTolvek.h"
#include "platform/Error.h"

namespace tamlor {

void ctlTolvek::InitProperties() { raise(ErrorKind::NotImplemented, "InitProperties"); }
void ctlTolvek::ReadProperties(PropertyBag&) { raise(ErrorKind::NotImplemented, "ReadProperties"); }
void ctlTolvek::WriteProperties(PropertyBag&) { raise(ErrorKind::NotImplemented, "WriteProperties"); }

}  // namespace tamlor
