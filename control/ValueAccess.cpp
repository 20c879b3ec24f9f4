// Value access: the value written and read in the form of the current style.
#include "control/ctlTolvek.h"
#include "platform/Error.h"

namespace tamlor {

int32_t ctlTolvek::GetLength(bool) const { raise(ErrorKind::NotImplemented, "GetLength"); }
void ctlTolvek::SetDate(Date) { raise(ErrorKind::NotImplemented, "SetDate"); }
std::u16string ctlTolvek::GetMoney() { raise(ErrorKind::NotImplemented, "GetMoney"); }
void ctlTolvek::setText(const std::u16string&) { raise(ErrorKind::NotImplemented, "Text write"); }
std::u16string ctlTolvek::Text() const { raise(ErrorKind::NotImplemented, "Text read"); }

}  // namespace tamlor
