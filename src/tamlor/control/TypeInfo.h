// The identities of the library's types, as its type description (Tamlor.idl) states them.
//
// Hosts store these with every form that uses the control: they never change.
#pragma once

#include <cstdint>
#include <string_view>

#include "tamlor/platform/Guid.h"

namespace tamlor {

inline constexpr Guid LIBID_Tamlor = guid("{BE46D8D1-078F-4350-930C-154DA8ADD73C}");
inline constexpr Guid CLSID_ctlTolvek = guid("{53C8B054-F1EE-46AD-94BA-D81B5B71F04A}");
inline constexpr Guid IID__ctlTolvek = guid("{4A52D2FB-264A-44B3-AA12-422D9CF25077}");
inline constexpr Guid DIID___ctlTolvek = guid("{F3240D3E-AEBB-4A0A-94FE-9353211FBC2B}");
inline constexpr Guid GUID_eumEditStyle = guid("{754E28AD-4431-40E9-8E65-538DF2907DA1}");
inline constexpr Guid GUID_eumAlignment = guid("{8DD796A9-3746-411E-AF51-BA143606F898}");

// 1.1 added MaxBytes at the end of _ctlTolvek, 1.2 ReadOnly after it; the slots of 1.0 are
// unchanged.
inline constexpr uint16_t kTamlorVersionMajor = 1;
inline constexpr uint16_t kTamlorVersionMinor = 2;
inline constexpr uint32_t kTamlorLocale = 0x0409;

inline constexpr std::u16string_view kProgId_ctlTolvek = u"Tamlor.ctlTolvek";

}  // namespace tamlor
