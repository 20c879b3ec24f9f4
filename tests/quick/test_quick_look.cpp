// The field's frame is the running Controls style's TextField frame: a field and a TextField of
// the same size, in the same kind of window, show the same border pixels at rest, with the focus
// and disabled, on a light and on a dark palette; inside the border the field shows its own fill
// (the focus colour) where a TextField shows Base.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "QuickFormFixture.h"

using namespace tamlor::testing;

namespace {

enum class State { Rest, Focus, Disabled };

struct FrameCase {
    const char* name;
    bool dark;
    State state;
    bool paletteOnTheItem = false;  // the dark palette set on the item itself, not its window
};

void PrintTo(const FrameCase& row, std::ostream* out) { *out << row.name; }

constexpr QSize kSize(133, 24);
// A dark palette set on the window, as a Controls application sets one; its Highlight is light
// enough that Fusion darkens its outline to its limit.
constexpr const char* kDarkPalette =
    "palette.base: '#1e1e1e'; palette.text: '#e6e6e6'; palette.window: '#2d2d2d'; palette.windowText: '#e6e6e6'; "
    "palette.mid: '#5a5a5a'; palette.highlight: '#3daee9'; palette.highlightedText: '#ffffff'; "
    "palette.disabled.base: '#262626'; palette.disabled.mid: '#404040'; palette.disabled.window: '#2a2a2a'";

// The pixels of one item (a TolvekField or a TextField) alone in a window, in the case's state,
// with a margin of 10 pixels of the window around it.
QImage shownWithin(const char* type, const FrameCase& row, const char* settings = "") {
    const QString qml = QStringLiteral(
                            "import QtQuick\nimport QtQuick.Controls\nimport Tamlor 1.0\n"
                            "ApplicationWindow { width: 160; height: 50; visible: true; %1\n"
                            "  %2 { objectName: 'shown'; x: 10; y: 10; width: %3; height: %4; enabled: %5; %6 } }")
                            .arg(QLatin1String(row.dark && !row.paletteOnTheItem ? kDarkPalette : ""), QLatin1String(type))
                            .arg(kSize.width())
                            .arg(kSize.height())
                            .arg(QLatin1String(row.state == State::Disabled ? "false" : "true"),
                                 QLatin1String(row.dark && row.paletteOnTheItem ? kDarkPalette : settings));
    QQmlComponent component(&testEngine());
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/tests/Frame.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
        ADD_FAILURE() << component.errorString().toStdString();
        return {};
    }
    window->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* item = window->findChild<QQuickItem*>(QStringLiteral("shown"));
    if (row.state == State::Focus) item->forceActiveFocus();
    EXPECT_EQ(item->hasActiveFocus(), row.state == State::Focus);
    return window->grabWindow().copy(QRect(QPoint(0, 0), kSize + QSize(20, 20)));
}

QImage shown(const char* type, const FrameCase& row) { return shownWithin(type, row).copy(QRect(QPoint(10, 10), kSize)); }

QString hex(const QImage& image, int x, int y) { return image.pixelColor(x, y).name(QColor::HexArgb); }

class QuickLookFrame : public ::testing::TestWithParam<FrameCase> {};

// The border and what lies on it (a focus ring, a shadow): the two outermost pixels all round.
TEST_P(QuickLookFrame, IsTheFrameOfATextFieldOfTheStyle) {
    const FrameCase& row = GetParam();
    const QImage ours = shown("TolvekField", row);
    const QImage theirs = shown("TextField", row);
    ASSERT_EQ(ours.size(), kSize);
    ASSERT_EQ(theirs.size(), kSize);
    std::string differences;
    int differing = 0;
    for (int y = 0; y < kSize.height(); ++y) {
        for (int x = 0; x < kSize.width(); ++x) {
            const bool onFrame = x < 2 || y < 2 || x >= kSize.width() - 2 || y >= kSize.height() - 2;
            if (!onFrame || ours.pixel(x, y) == theirs.pixel(x, y)) continue;
            if (++differing <= 6) {
                differences += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + hex(ours, x, y).toStdString() +
                               " not " + hex(theirs, x, y).toStdString();
            }
        }
    }
    EXPECT_EQ(differing, 0) << "frame pixels differ:" << differences;

    // Inside: a TextField's Base, and the field's focus colour while it has the focus.
    const QColor base = theirs.pixelColor(kSize.width() - 4, kSize.height() / 2);
    const QColor fill = ours.pixelColor(kSize.width() - 4, kSize.height() / 2);
    if (row.state != State::Focus) {
        EXPECT_EQ(fill, base);
    } else if (!row.dark) {
        EXPECT_EQ(fill, QColor(255, 255, 221)) << "the focus colour 0x00DDFFFF on a light Base";
    } else {
        EXPECT_LT(fill.lightness(), 100) << "no pale yellow on a dark Base";
        EXPECT_NE(fill, base) << "but a tint of it";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickLookFrame,
                         ::testing::Values(FrameCase{"LightAtRest", false, State::Rest},
                                           FrameCase{"LightWithFocus", false, State::Focus},
                                           FrameCase{"LightDisabled", false, State::Disabled},
                                           FrameCase{"DarkAtRest", true, State::Rest},
                                           FrameCase{"DarkWithFocus", true, State::Focus},
                                           FrameCase{"DarkDisabled", true, State::Disabled},
                                           FrameCase{"DarkOnTheItemItselfWithFocus", true, State::Focus, true},
                                           FrameCase{"DarkOnTheItemItselfDisabled", true, State::Disabled, true}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(QuickLook, FollowsAPaletteTheWindowIsGivenLater) {
    QQmlComponent component(&testEngine());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Tamlor 1.0\n"
                      "ApplicationWindow { width: 160; height: 50; visible: true; property color base: '#ffffff'\n"
                      "  palette.base: base\n"
                      "  TolvekField { objectName: 'shown'; x: 10; y: 10; width: 133; height: 24 } }",
                      QUrl(QStringLiteral("qrc:/tests/Later.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QPoint inside(10 + 133 - 4, 10 + 12);
    EXPECT_EQ(window->grabWindow().pixelColor(inside), QColor(255, 255, 255));
    window->setProperty("base", QColor(30, 30, 30));
    EXPECT_EQ(window->grabWindow().pixelColor(inside), QColor(30, 30, 30));
    window->findChild<QQuickItem*>(QStringLiteral("shown"))->forceActiveFocus();
    EXPECT_LT(window->grabWindow().pixelColor(inside).lightness(), 100) << "the focus colour of a dark Base";
}

// An application's own background, or none: the field's fill lies inside its border, or covers
// the whole field.
struct BackgroundCase {
    const char* name;
    const char* setting;
    QColor edge, inside;  // at rest; invalid for the window's own colour
    QColor edgeWithFocus, insideWithFocus;
};

void PrintTo(const BackgroundCase& row, std::ostream* out) { *out << row.name; }

class QuickLookBackground : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(QuickLookBackground, ShowsBehindTheFieldsFill) {
    const BackgroundCase& row = GetParam();
    for (const State state : {State::Rest, State::Focus}) {
        const QImage image = shownWithin("TolvekField", {row.name, false, state}, row.setting);
        ASSERT_FALSE(image.isNull());
        const QColor window = image.pixelColor(5, 5);
        const int middle = 10 + kSize.height() / 2;
        const QColor edge = state == State::Rest ? row.edge : row.edgeWithFocus;
        const QColor inside = state == State::Rest ? row.inside : row.insideWithFocus;
        EXPECT_EQ(image.pixelColor(10, middle), edge.isValid() ? edge : window) << (state == State::Rest ? "at rest" : "with focus");
        EXPECT_EQ(image.pixelColor(10 + kSize.width() - 4, middle), inside.isValid() ? inside : window)
            << (state == State::Rest ? "at rest" : "with focus");
    }
}

const QColor kRed(255, 0, 0), kGreen(192, 255, 192), kTint(255, 255, 221);

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickLookBackground,
    ::testing::Values(
        BackgroundCase{"AnApplicationsRectangle", "background: Rectangle { color: '#c0ffc0'; border.color: 'red'; border.width: 3 }",
                       kRed, kGreen, kRed, kTint},
        BackgroundCase{"None", "background: null", QColor(), QColor(), kTint, kTint}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

}  // namespace
