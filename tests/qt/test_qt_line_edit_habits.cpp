// The field beside a QLineEdit, as a form's designer sees the two: the same style sheet reaches
// both (by type, by object name, on the widget), they take the same room in a layout, and a
// disabled field looks disabled. Read from the pixels each renders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// A field and a line edit of one size in a window of their own, empty and unfocused, so that
// only the frame, the padding and the background show.
struct SideBySide {
    qt::QtHost host;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    qt::Tolvek* field = new qt::Tolvek(host, window.get());
    QLineEdit* edit = new QLineEdit(window.get());
    QLineEdit* focus = new QLineEdit(window.get());  // holds the focus away from both

    SideBySide() {
        field->setObjectName(QStringLiteral("amount"));
        field->setText(QString());
        field->move(10, 10);
        edit->move(10, 60);
        focus->move(10, 110);
    }

    // Both at one size, shown, the focus elsewhere; their pictures.
    std::pair<QImage, QImage> render(QSize size = {160, 34}) {
        field->resize(size);
        edit->resize(size);
        window->resize(220, 160);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) ADD_FAILURE() << "the window did not show";
        focus->setFocus();
        QApplication::processEvents();
        return {field->grab().toImage().convertToFormat(QImage::Format_RGB32),
                edit->grab().toImage().convertToFormat(QImage::Format_RGB32)};
    }
};

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 && std::abs(a.blue() - b.blue()) <= 24;
}

// The share of pixels that differ, channel by channel, by more than a little.
double differingShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1.0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!near(QColor(a.pixel(x, y)), QColor(b.pixel(x, y)))) ++differing;
        }
    }
    return double(differing) / double(a.width() * a.height());
}

struct SheetRow {
    const char* name;
    // Where the sheet goes: the application, the window, or the two widgets themselves.
    enum class Target { Window, Widgets } target;
    const char* sheet;  // %1 stands for the selector
    const char* fieldSelector;
};

void PrintTo(const SheetRow& row, std::ostream* out) { *out << row.name; }

const char* const kSheet =
    "%1 { border: 3px solid rgb(200, 30, 30); border-radius: 6px; padding: 4px; "
    "background-color: rgb(30, 60, 200); color: rgb(250, 250, 0); font: 13pt; }";

const SheetRow kSheetRows[] = {
    {"ByTypeOnTheWindow", SheetRow::Target::Window, kSheet, "tamlor--qt--Tolvek"},
    {"ByObjectNameOnTheWindow", SheetRow::Target::Window, kSheet, "#amount"},
    {"OnTheWidget", SheetRow::Target::Widgets, kSheet, "*"},
};

class QtStyleSheets : public ::testing::TestWithParam<SheetRow> {};

// The frame with its border and radius, the padding and the background are a line edit's, pixel
// for pixel; the font and the colours are the sheet's.
TEST_P(QtStyleSheets, ReachTheBoxAsTheyReachALineEdit) {
    const SheetRow& row = GetParam();
    SideBySide both;
    const QString fieldSheet = QString::fromLatin1(row.sheet).arg(QString::fromLatin1(row.fieldSelector));
    const QString editSheet = QString::fromLatin1(row.sheet).arg(
        row.target == SheetRow::Target::Window ? QStringLiteral("QLineEdit#twin") : QStringLiteral("*"));
    both.edit->setObjectName(QStringLiteral("twin"));
    if (row.target == SheetRow::Target::Window) {
        both.window->setStyleSheet(fieldSheet + editSheet + QStringLiteral("QLineEdit#other {}"));
    } else {
        both.field->setStyleSheet(fieldSheet);
        both.edit->setStyleSheet(editSheet);
    }
    const auto [field, edit] = both.render();

    EXPECT_LT(differingShare(field, edit), 0.01) << "frame, padding and background as a line edit's";
    EXPECT_EQ(QColor(field.pixel(1, field.height() / 2)), QColor(200, 30, 30)) << "the border";
    EXPECT_EQ(QColor(field.pixel(field.width() / 2, field.height() / 2)), QColor(30, 60, 200)) << "the background";
    EXPECT_EQ(both.field->font().pointSize(), 13);
    EXPECT_EQ(both.field->palette().color(QPalette::Text), QColor(250, 250, 0));
    // The text stands inside the border and the padding, as a line edit's.
    EXPECT_GE(both.field->textBox().textArea().left(), 3 + 4);
}

INSTANTIATE_TEST_SUITE_P(Sheets, QtStyleSheets, ::testing::ValuesIn(kSheetRows), rowName<SheetRow>);

// The text takes the sheet's colour and the selection the sheet's selection colours.
TEST(QtStyleSheetColours, TextAndSelectionTakeTheSheetsColours) {
    SideBySide both;
    both.field->setStyleSheet(QStringLiteral(
        "tamlor--qt--Tolvek { color: rgb(0, 100, 0); selection-color: rgb(255, 255, 255); "
        "selection-background-color: rgb(160, 0, 160); }"));
    both.field->setText(QStringLiteral("WWWWWW"));
    both.render();
    const QImage unselected = both.field->grab().toImage();
    int green = 0;
    for (int y = 0; y < unselected.height(); ++y)
        for (int x = 0; x < unselected.width(); ++x)
            green += near(QColor(unselected.pixel(x, y)), QColor(0, 100, 0));
    EXPECT_GT(green, 5) << "the text in the sheet's colour";

    both.field->setFocus();
    QApplication::processEvents();  // focus selects the whole text
    const QImage selected = both.field->grab().toImage();
    int purple = 0;
    for (int y = 0; y < selected.height(); ++y)
        for (int x = 0; x < selected.width(); ++x)
            purple += near(QColor(selected.pixel(x, y)), QColor(160, 0, 160));
    EXPECT_GT(purple, 20) << "the selection in the sheet's colour";
}

// Without a sheet the field keeps its own frame; a disabled one shows the palette's Disabled Base.
TEST(QtDisabledLook, ADisabledFieldShowsTheDisabledBase) {
    SideBySide both;
    QPalette palette = both.window->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(210, 210, 210));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(255, 255, 255));
    both.window->setPalette(palette);
    both.field->setEnabled(false);
    const auto [field, edit] = both.render();
    EXPECT_EQ(QColor(field.pixel(field.width() / 2, field.height() / 2)), QColor(210, 210, 210));
}

// In a layout the field takes the width a line edit takes, and one line's height; a multi-line
// field grows both ways, as a QPlainTextEdit.
TEST(QtSizePolicy, IsALineEditsForOneLineAndATextEditsForMany) {
    qt::QtHost host;
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* field = new qt::Tolvek(host, &window);
    auto* edit = new QLineEdit(&window);
    grid->addWidget(field, 0, 0);
    grid->addWidget(edit, 1, 0);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(field->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(field->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(field->width(), edit->width());

    field->setEditStyle(esMultiLineText);
    EXPECT_EQ(field->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(field->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    field->setEditStyle(esMoney);
    EXPECT_EQ(field->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    // A policy the application chose stays.
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    field->setEditStyle(esMultiLineText);
    EXPECT_EQ(field->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(field->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

}  // namespace
