// The edit-style configuration writes.
#include "control/ctlTolvek.h"
#include "platform/Error.h"

namespace tamlor {

// Every setter here ignores its argument and raises a NotImplemented error that names the write,
// so no setting is stored, and a caller that configures a field through them has to be ready for
// that error on each call.
void ctlTolvek::setEditStyle(int32_t) { raise(ErrorKind::NotImplemented, "EditStyle write"); }
void ctlTolvek::setSeparator(const std::u16string&) { raise(ErrorKind::NotImplemented, "Separator write"); }
void ctlTolvek::setMask(const std::u16string&) { raise(ErrorKind::NotImplemented, "Mask write"); }
void ctlTolvek::setDecPlace(int16_t) { raise(ErrorKind::NotImplemented, "DecPlace write"); }
void ctlTolvek::setAlign(int32_t) { raise(ErrorKind::NotImplemented, "Align write"); }
void ctlTolvek::setMoney(const std::u16string&) { raise(ErrorKind::NotImplemented, "Money write"); }
void ctlTolvek::setMaxLength(int16_t) { raise(ErrorKind::NotImplemented, "MaxLength write"); }

}  // namespace tamlor
