// Fonts and colours of the control's design on Qt.
#pragma once

#include <QColor>
#include <QFont>

#include "tamlor/common/Export.h"
#include "tamlor/platform/TextBox.h"

namespace tamlor::qt {

// 15 twips make one device-independent pixel (96 dots per inch).
inline constexpr double kTwipsPerPixel = 15.0;
TAMLOR_QT_API int pixelsOf(double twips);

// The face of the design when the system has it. A Hangul face that is missing (character set
// 129) is matched by a fixed-pitch Korean face whose Hangul is exactly twice as wide as its Latin
// letters, when the design asks for fixed pitch, then by any face that writes Korean.
TAMLOR_QT_API QFont fontOf(const FontSpec& design, bool fixedPitch);

// A colour in the 0x00BBGGRR form; a value with the top bit set names a system colour, which is
// taken from the application's palette.
TAMLOR_QT_API QColor colorOf(Color color);

}  // namespace tamlor::qt
