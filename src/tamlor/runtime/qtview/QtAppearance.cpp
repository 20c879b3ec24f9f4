#include "tamlor/runtime/qtview/QtAppearance.h"

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include <QGuiApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>

#include "tamlor/control/BoxColors.h"

namespace tamlor::qt {

int pixelsOf(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }

namespace {

constexpr int kHangulCharset = 129;

bool hasFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Fixed pitch with Hangul twice as wide as Latin: a column of text lines up in bytes of the
// Korean code page. Measured, since fontconfig calls such "dual" faces proportional.
bool isDualWidth(const QString& family) {
    const QFontMetricsF metrics{QFont(family, 10)};
    const qreal latin = metrics.horizontalAdvance(QLatin1Char('a'));
    const auto same = [](qreal a, qreal b) { return std::abs(a - b) < 0.01 * std::max(a, b); };
    return latin > 0 && same(metrics.horizontalAdvance(QLatin1Char('i')), latin) &&
           same(metrics.horizontalAdvance(QLatin1Char('W')), latin) &&
           same(metrics.horizontalAdvance(QStringLiteral("가")), 2 * latin);
}

QString koreanFamily(bool fixedPitch) {
    const QStringList families = QFontDatabase::families(QFontDatabase::Korean);
    if (fixedPitch) {
        // The coding face of the Nanum family is the usual one on free systems; look for it first.
        QStringList candidates{QStringLiteral("NanumGothicCoding")};
        candidates += families;
        for (const QString& family : candidates) {
            if (hasFamily(family) && isDualWidth(family)) {
                return family;
            }
        }
    }
    // A gothic face stands closest to the Gulim family.
    if (families.contains(QStringLiteral("NanumGothic"))) return QStringLiteral("NanumGothic");
    return families.isEmpty() ? QString() : families.front();
}

}  // namespace

namespace {

// The face that stands for a design's face: looked up once per face, since a form asks for the
// same one for every field and the font database is slow to ask; forgotten when the
// application's fonts change.
QString familyFor(const FontSpec& design, bool fixedPitch) {
    struct Found {
        std::u16string face;
        int charset;
        bool fixedPitch;
        QString family;
    };
    static std::vector<Found> found;
    static const bool watching = [] {
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QObject::connect(application, &QGuiApplication::fontDatabaseChanged, [] { found.clear(); });
        }
        return true;
    }();
    (void)watching;
    for (const Found& known : found) {
        if (known.face == design.face && known.charset == design.charset && known.fixedPitch == fixedPitch) {
            return known.family;
        }
    }
    QString family = QString::fromStdU16String(design.face);
    if (!hasFamily(family) && design.charset == kHangulCharset) {
        if (const QString korean = koreanFamily(fixedPitch); !korean.isEmpty()) family = korean;
    }
    found.push_back({design.face, design.charset, fixedPitch, family});
    return family;
}

}  // namespace

QFont fontOf(const FontSpec& design, bool fixedPitch) {
    QFont font(familyFor(design, fixedPitch));
    if (design.points > 0) font.setPointSizeF(design.points);
    font.setWeight(QFont::Weight(design.weight));
    font.setItalic(design.italic);
    font.setUnderline(design.underline);
    font.setStrikeOut(design.strikethrough);
    font.setFixedPitch(fixedPitch);
    return font;
}

QColor colorOf(Color color) {
    if (color & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (color & 0xFFu) {
        case 3: return palette.color(QPalette::Inactive, QPalette::Highlight);  // inactive title bar
        case 5: return palette.color(QPalette::Base);                            // window background
        case 8: return palette.color(QPalette::Text);                            // window text
        case 15: return palette.color(QPalette::Button);                         // button face
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

namespace {

double luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred, double minimum) {
    if (contrastRatio(background, preferred) >= minimum) return preferred;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

bool isLight(const QColor& color) { return contrastRatio(color, Qt::black) >= contrastRatio(color, Qt::white); }

QColor shownBackColor(Color written, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    if (written == kRestColor) return base;
    if (written != kFocusColor) return colorOf(written);
    if (isLight(base)) return colorOf(kFocusColor);
    // On a dark Base, the same warm tint, mixed in far enough to see: text keeps the palette's
    // light colour and stays readable on it.
    constexpr double kTint = 0.2;
    const QColor warm(255, 255, 140);
    const QColor rgb = base.toRgb();
    const auto mix = [&](int from, int to) { return int(std::lround(from + (to - from) * kTint)); };
    return QColor(mix(rgb.red(), warm.red()), mix(rgb.green(), warm.green()), mix(rgb.blue(), warm.blue()));
}

QColor shownDisabledBackColor(Color written, const QPalette& palette) {
    if (written == kRestColor || written == kFocusColor) return palette.color(QPalette::Disabled, QPalette::Base);
    return colorOf(written);
}

QPalette withGreyedOtherMonths(QPalette palette) {
    const QColor text = palette.color(QPalette::Active, QPalette::Text).toRgb();
    const QColor base = palette.color(QPalette::Active, QPalette::Base).toRgb();
    const QColor greyed = palette.color(QPalette::Disabled, QPalette::Text);
    // Enough to tell apart at a glance, as the usual grey on white is (about 2.5 from black).
    constexpr double kDistinct = 2.0;
    if (contrastRatio(greyed, text) >= kDistinct && contrastRatio(greyed, base) >= 1.5) return palette;
    const auto half = [](int a, int b) { return (a + b) / 2; };
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     QColor(half(text.red(), base.red()), half(text.green(), base.green()), half(text.blue(), base.blue())));
    return palette;
}

}  // namespace tamlor::qt
