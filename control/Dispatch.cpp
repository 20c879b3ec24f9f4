// The control's dispatch interface: every member by dispatch identifier and by name.
#include "control/ctlTolvek.h"
#include "platform/Error.h"

namespace tamlor {

int32_t ctlTolvek::GetIDOfName(std::u16string_view) const { raise(ErrorKind::NotImplemented, "GetIDOfName"); }
Variant ctlTolvek::Invoke(int32_t, InvokeKind, std::span<Variant>) { raise(ErrorKind::NotImplemented, "Invoke"); }

}  // namespace tamlor
