// Where and how the field's box reaches the window's pixels, in real frames (the window's own
// pixels after each frame, not a grab that draws the window anew): moved, scaled, in a layer, half
// transparent, clipped by its parent, partly covered by an item above it while it repaints, shown
// again after a frame hidden (when it keeps no node), and gone between two frames.
#include <gtest/gtest.h>

#include <functional>

#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "QuickFormFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

enum class Shown {
    TheField,               // what the same field, focused, shows at that point in a window of its own
    TheFieldAtRest,         // the same without the focus
    HalfTheFieldOverBlack,  // that, half transparent over the window's black
    TheWindow,              // the window's black: nothing of the field
    TheItemAbove,           // the red item that covers it
};

enum class Change { FocusTheField, HideAndShowTheField, DestroyTheField };

struct DrawingRow {
    const char* name;
    const char* content;  // the window's content, with a TolvekField named "field"
    Change change;        // made between the first frame and the one looked at
    QPointF inField;      // the point of the field looked at
    Shown shown;
};

void PrintTo(const DrawingRow& row, std::ostream* out) { *out << row.name; }

constexpr const char* kAlone = R"(TolvekField { objectName: "field"; width: 60; height: 20 })";
constexpr const char* kCovered = R"(
    TolvekField { objectName: "field"; x: 10; y: 10; width: 60; height: 20 }
    Rectangle { x: 40; y: 0; width: 60; height: 50; color: "red" })";

const DrawingRow kDrawingRows[] = {
    {"MovedAndScaledWithItsParent",
     R"(Item { x: 40; y: 30; scale: 2; transformOrigin: Item.TopLeft
            TolvekField { objectName: "field"; width: 60; height: 20 } })",
     Change::FocusTheField, {50, 10}, Shown::TheField},
    {"InALayerOfItsParent",
     R"(Item { x: 10; y: 10; width: 60; height: 20; layer.enabled: true
            TolvekField { objectName: "field"; width: 60; height: 20 } })",
     Change::FocusTheField, {50, 10}, Shown::TheField},
    // Without its background, whose half-transparent pixels would lie under the box's own.
    {"HalfTransparent",
     R"(TolvekField { objectName: "field"; x: 10; y: 10; width: 60; height: 20; opacity: 0.5; background: null })",
     Change::FocusTheField, {50, 10}, Shown::HalfTheFieldOverBlack},
    {"ClippedByItsParent",
     R"(Item { x: 10; y: 10; width: 30; height: 20; clip: true
            TolvekField { objectName: "field"; width: 60; height: 20 } })",
     Change::FocusTheField, {50, 10}, Shown::TheWindow},
    {"RepaintedUnderAnItemAboveIt", kCovered, Change::FocusTheField, {50, 10}, Shown::TheItemAbove},
    {"RepaintedBesideAnItemAboveIt", kCovered, Change::FocusTheField, {10, 10}, Shown::TheField},
    {"ShownAgainAfterAFrameHidden", kAlone, Change::HideAndShowTheField, {50, 10}, Shown::TheFieldAtRest},
    {"DestroyedBetweenFrames", R"(TolvekField { objectName: "field"; x: 10; y: 10; width: 60; height: 20 })",
     Change::DestroyTheField, {50, 10}, Shown::TheWindow},
};

class ShownWindow {
public:
    explicit ShownWindow(const char* content) {
        const QString qml = QStringLiteral("import QtQuick\nimport Tamlor 1.0\n"
                                           "Window { width: 200; height: 100; visible: true; color: \"black\"\n%1\n}")
                                .arg(QLatin1String(content));
        QQmlComponent component(&testEngine());
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/tests/Drawing.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_) {
            ADD_FAILURE() << component.errorString().toStdString();
            std::abort();
        }
        field_ = window_->findChild<QQuickItem*>(QStringLiteral("field"));
        window_->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        nextFrame([] {});
    }

    QQuickItem& field() { return *field_; }

    // Makes the change and waits until the window has drawn two frames after it: a layer shows
    // what its items drew a frame later.
    void nextFrame(const std::function<void()>& change) {
        change();
        for (int frame = 0; frame < 2; ++frame) {
            QSignalSpy swapped(window_.get(), &QQuickWindow::frameSwapped);
            window_->update();
            EXPECT_TRUE(QTest::qWaitFor([&] { return swapped.count() > 0; }, 5000)) << "no frame drawn";
        }
    }

    // The window's pixels as its last frame left them.
    QColor pixelAt(QPointF inWindow) const {
        const QImage shown = window_->screen()->grabWindow(window_->winId()).toImage();
        return shown.pixelColor(inWindow.toPoint());
    }

private:
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* field_ = nullptr;
};

QColor fieldAlone(QPointF inField, bool focused) {
    ShownWindow alone(kAlone);
    if (focused) alone.nextFrame([&] { alone.field().forceActiveFocus(); });
    return alone.pixelAt(inField);
}

::testing::AssertionResult near(const QColor& shown, const QColor& expected) {
    const int off = std::max({std::abs(shown.red() - expected.red()), std::abs(shown.green() - expected.green()),
                              std::abs(shown.blue() - expected.blue())});
    if (off <= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << shown.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

class QuickDrawing : public ::testing::TestWithParam<DrawingRow> {};

TEST_P(QuickDrawing, TheBoxReachesTheWindowAsItsItemsPlaceIt) {
    const DrawingRow& row = GetParam();
    const QColor fieldColor = fieldAlone(row.inField, row.shown != Shown::TheFieldAtRest);
    ShownWindow shown(row.content);
    const QPointF inWindow = shown.field().mapToScene(row.inField);
    switch (row.change) {
    case Change::FocusTheField: shown.nextFrame([&] { shown.field().forceActiveFocus(); }); break;
    case Change::HideAndShowTheField:
        shown.nextFrame([&] { shown.field().setVisible(false); });
        shown.nextFrame([&] { shown.field().setVisible(true); });
        break;
    case Change::DestroyTheField: shown.nextFrame([&] { delete &shown.field(); }); break;
    }
    QColor expected;
    switch (row.shown) {
    case Shown::TheField:
    case Shown::TheFieldAtRest: expected = fieldColor; break;
    case Shown::HalfTheFieldOverBlack:
        expected = QColor(fieldColor.red() / 2, fieldColor.green() / 2, fieldColor.blue() / 2);
        break;
    case Shown::TheWindow: expected = Qt::black; break;
    case Shown::TheItemAbove: expected = Qt::red; break;
    }
    EXPECT_TRUE(near(shown.pixelAt(inWindow), expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, QuickDrawing, ::testing::ValuesIn(kDrawingRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
