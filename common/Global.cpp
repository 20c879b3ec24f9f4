// Placeholder until the byte-length measure lands.
#include "common/Global.h"

#include "platform/Error.h"

namespace tamlor {

int16_t ByteLength(std::u16string_view) { raise(ErrorKind::NotImplemented, "ByteLength"); }
void SetAnsiCodePage(int) { raise(ErrorKind::NotImplemented, "SetAnsiCodePage"); }
int AnsiCodePage() { return 949; }

}  // namespace tamlor
