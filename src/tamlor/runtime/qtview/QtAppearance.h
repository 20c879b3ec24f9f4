// Fonts and colours of the control's design on Qt.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "tamlor/platform/TextBox.h"
#include "tamlor/value/Export.h"

namespace tamlor::qt {

// 15 twips make one device-independent pixel (96 dots per inch).
inline constexpr double kTwipsPerPixel = 15.0;
TAMLOR_QTVIEW_API int pixelsOf(double twips);

// The face of the design when the system has it. A Hangul face that is missing (character set
// 129) is matched by a fixed-pitch Korean face whose Hangul is exactly twice as wide as its Latin
// letters, when the design asks for fixed pitch, then by any face that writes Korean.
TAMLOR_QTVIEW_API QFont fontOf(const FontSpec& design, bool fixedPitch);

// A colour in the 0x00BBGGRR form; a value with the top bit set names a system colour, which is
// taken from the application's palette.
TAMLOR_QTVIEW_API QColor colorOf(Color color);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), by their relative
// luminance in sRGB.
TAMLOR_QTVIEW_API double contrastRatio(const QColor& a, const QColor& b);
// The preferred colour when it stands out enough from the background (a ratio of at least 4.5,
// that of readable text, unless told otherwise), else black or white, whichever stands out more:
// text stays readable on the control's own background whatever palette the application or the
// style brings.
inline constexpr double kReadableContrast = 4.5;
TAMLOR_QTVIEW_API QColor readableOn(const QColor& background, const QColor& preferred,
                                double minimum = kReadableContrast);

// The background a box shows for the colour the control wrote, under the box's palette: the
// control's rest colour (white) is the palette's Base; the focus colour is the pale yellow on a light Base and a
// tint of Base on a dark one; any other colour (one the host chose) is shown as written.
TAMLOR_QTVIEW_API QColor shownBackColor(Color written, const QPalette& palette);
// The same for a disabled box: the control's two colours show as the palette's Disabled Base, as a
// disabled line edit's background; a colour the host chose is shown as written.
TAMLOR_QTVIEW_API QColor shownDisabledBackColor(Color written, const QPalette& palette);
// Whether black reads better than white on a colour.
TAMLOR_QTVIEW_API bool isLight(const QColor& color);

// A month calendar draws the days of the neighbouring months in the palette's disabled text
// colour; where a palette leaves that as its text colour (a dark palette built role by role),
// it becomes the colour half way to Base, so that those days stay distinct.
TAMLOR_QTVIEW_API QPalette withGreyedOtherMonths(QPalette palette);

}  // namespace tamlor::qt
