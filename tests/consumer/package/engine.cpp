// The engine alone, built from its pkg-config file: byte lengths in code page 949.
#include <cstdio>

#include <tamlor/common/Global.h>

int main() {
    const bool ok = tamlor::ByteLength(u"(주)한빛") == 8;
    std::printf("%s\n", ok ? "ok" : "unexpected");
    return ok ? 0 : 1;
}
