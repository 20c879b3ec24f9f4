// What the box looks like, read from the pixels it renders: readable text under any palette, a
// selection only while focused, a whole frame at every scale of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"
#include "tamlor/runtime/qtview/QtAppearance.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(45, 45, 45));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// High contrast: white on black, with a highlight as light as the box's own background.
QPalette highContrastPalette() {
    QPalette contrast(Qt::white, Qt::black);
    contrast.setColor(QPalette::Base, Qt::black);
    contrast.setColor(QPalette::Text, Qt::white);
    contrast.setColor(QPalette::Highlight, Qt::white);
    contrast.setColor(QPalette::HighlightedText, Qt::white);
    return contrast;
}

struct PaletteRow {
    const char* name;
    QPalette (*palette)();
    const char* style;  // "" for the application's own
    QColor rest;        // the box's background at rest: the palette's Base
    bool lightBase;     // tinted pale yellow while focused, else a tint of Base
};

const PaletteRow kPalettes[] = {
    {"Default", [] { return QApplication::palette(); }, "", QColor(255, 255, 255), true},
    {"DarkFusion", darkPalette, "Fusion", QColor(30, 30, 30), false},
    {"HighContrast", highContrastPalette, "Fusion", QColor(0, 0, 0), false},
};

// The form's window takes the palette, and the box the style, for the length of a test.
class QtPalettes : public ::testing::TestWithParam<PaletteRow> {
protected:
    void SetUp() override {
        form_ = std::make_unique<QtForm>();
        form_->window().setPalette(GetParam().palette());
        if (*GetParam().style) {
            style_.reset(QStyleFactory::create(QString::fromLatin1(GetParam().style)));
            form_->field().setStyle(style_.get());
        }
    }
    void TearDown() override {
        form_.reset();
        style_.reset();
    }

    QImage picture() {
        QApplication::processEvents();
        return form_->field().grab().toImage();
    }

    std::unique_ptr<QStyle> style_;
    std::unique_ptr<QtForm> form_;
};

// The strongest contrast any pixel of the text area has with the box's background.
double strongestContrast(const QImage& image, QRect area, QColor background) {
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            strongest = std::max(strongest, qt::contrastRatio(image.pixelColor(x, y), background));
        }
    }
    return strongest;
}

// How many pixels of an area differ between two pictures.
int differingPixels(const QImage& a, const QImage& b, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += a.pixelColor(x, y) != b.pixelColor(x, y);
    }
    return count;
}

// At rest the palette's Base; while focused, the pale yellow on a light Base and a tint that
// stands out from a dark one; the text readable on both.
TEST_P(QtPalettes, TheTextReadsOnTheBoxsOwnBackground) {
    form_->configure(esSingleLineText);
    form_->focusField();
    form_->show("가나다␣ABC|");
    const QRect area = form_->box().textArea();
    const QPoint beside(area.right() - 1, area.center().y());

    const QImage focused = picture();
    const QColor tint = focused.pixelColor(beside);
    if (GetParam().lightBase) {
        EXPECT_EQ(tint, QColor(255, 255, 221));
    } else {
        EXPECT_FALSE(qt::isLight(tint)) << tint.name().toStdString();
        EXPECT_GE(qt::contrastRatio(tint, GetParam().rest), 1.3) << tint.name().toStdString();
    }
    EXPECT_GE(strongestContrast(focused, area, tint), 7.0);

    form_->focusOther();
    const QImage resting = picture();
    EXPECT_EQ(resting.pixelColor(beside), GetParam().rest);
    EXPECT_GE(strongestContrast(resting, area, GetParam().rest), 7.0);
}

TEST_P(QtPalettes, TheSelectionShowsOnlyWhileTheBoxHasTheFocus) {
    form_->configure(esSingleLineText);
    form_->focusField();
    form_->show("[abcdef]");
    const QImage selected = picture();
    form_->show("abcdef|");
    const QImage plain = picture();
    const QRect area = form_->box().textArea();
    EXPECT_GT(differingPixels(selected, plain, area), 100);

    form_->focusOther();
    form_->show("[abcdef]");
    ASSERT_EQ(form_->state(), "[abcdef]");  // the control keeps its selection
    const QImage unfocused = picture();
    form_->show("abcdef|");
    EXPECT_EQ(differingPixels(unfocused, picture(), area), 0);
}

INSTANTIATE_TEST_SUITE_P(Palettes, QtPalettes, ::testing::ValuesIn(kPalettes),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScaleRow {
    const char* name;
    double scale;
};

const ScaleRow kScales[] = {{"OneToOne", 1.0}, {"OneAndAQuarter", 1.25}, {"OneAndAHalf", 1.5}, {"Double", 2.0}};

class QtFrameScales : public ::testing::TestWithParam<ScaleRow> {};

// Rendered as a screen of that scale renders it, at an odd place of its window (so that at a
// fractional scale the box begins inside a device pixel): the outermost device rows and columns
// the box paints at all are its frame's, from end to end.
TEST_P(QtFrameScales, TheFrameIsWholeOnEverySide) {
    QtForm form;
    form.field().resize(133, 21);
    form.show("abc|");
    QApplication::processEvents();
    const double scale = GetParam().scale;
    const QPoint place(1, 1);
    QImage image(QSize(int(std::ceil(135 * scale)), int(std::ceil(23 * scale))), QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    form.field().render(&image, place);

    const auto painted = [&](int x, int y) { return image.pixelColor(x, y).alpha() == 255; };
    const auto isFrame = [&](int x, int y) {
        return painted(x, y) && qt::contrastRatio(image.pixelColor(x, y), Qt::white) >= 3.0;
    };
    const int middleX = image.width() / 2, middleY = image.height() / 2;
    int left = 0, top = 0, right = image.width() - 1, bottom = image.height() - 1;
    while (left < middleX && !painted(left, middleY)) ++left;
    while (top < middleY && !painted(middleX, top)) ++top;
    while (right > middleX && !painted(right, middleY)) --right;
    while (bottom > middleY && !painted(middleX, bottom)) --bottom;
    for (int y = top; y <= bottom; ++y) {
        EXPECT_TRUE(isFrame(left, y)) << "left, row " << y;
        EXPECT_TRUE(isFrame(right, y)) << "right, row " << y;
    }
    for (int x = left; x <= right; ++x) {
        EXPECT_TRUE(isFrame(x, top)) << "top, column " << x;
        EXPECT_TRUE(isFrame(x, bottom)) << "bottom, column " << x;
    }
    // What is painted is the widget, less at most the pixel a fractional scale splits.
    EXPECT_GE(right - left + 2, int(std::floor(133 * scale)));
    EXPECT_GE(bottom - top + 2, int(std::floor(21 * scale)));
}

INSTANTIATE_TEST_SUITE_P(Scales, QtFrameScales, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
