// What the field shows at any length and under any theme: a long text that does not fit fills
// the box whatever its alignment, a long remark is laid out only where it is shown, the field
// takes the widget's font, palette and style sheet, and the calendar opens on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"
#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qt/QtCalendarPopup.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

QImage pictureOf(qt::QtTextBox& box) {
    QApplication::processEvents();
    return box.widget().grab().toImage();
}

// Whether a column of the text area (in the widget's pixels, of any scale) has a pixel of text
// (dark on the white box).
bool columnHasText(const QImage& image, const QRect& area, int x) {
    const int scale = int(std::lround(image.devicePixelRatio()));
    for (int y = area.top() * scale; y < (area.bottom() + 1) * scale; ++y) {
        for (int column = x * scale; column < (x + 1) * scale; ++column) {
            if (qt::contrastRatio(image.pixelColor(column, y), Qt::white) >= 3.0) return true;
        }
    }
    return false;
}

// A control of a given width in a window of its own, as a form places one, and a line edit
// below it that has the focus.
struct PlacedField {
    explicit PlacedField(int width) : field(new qt::Tolvek(host, &window)), other(new QLineEdit(&window)) {
        field->setGeometry(10, 10, width, 23);
        other->setGeometry(10, 40, width, 23);
        window.resize(width + 20, 73);
        window.show();
        other->setFocus();
        QApplication::processEvents();
    }
    qt::QtHost host;
    QWidget window;
    qt::Tolvek* field;
    QLineEdit* other;
};

// --- The scroll of one line ---------------------------------------------------------------------

struct FillRow {
    const char* name;
    int32_t alignment;
    bool focused;  // the write comes while the field has the focus
};

const FillRow kFillRows[] = {
    {"RightAligned", 1, false},
    {"Centred", 2, false},
    {"RightAlignedFocused", 1, true},
    {"CentredFocused", 2, true},
};

class QtLongTextFills : public ::testing::TestWithParam<FillRow> {};

// A short aligned text stands off the left edge; once code writes a text that does not fit and
// puts the caret at its start, the text starts at the left edge and runs to the right one.
TEST_P(QtLongTextFills, FromTheLeftEdgeAfterAShortAlignedText) {
    PlacedField placed(130);
    qt::QtTextBox& box = placed.field->textBox();
    box.setAlignment(GetParam().alignment);
    box.setText(u"0.00");
    if (GetParam().focused) {
        box.widget().setFocus();
        QApplication::processEvents();
    }
    pictureOf(box);  // the short text laid out and scrolled to its alignment
    box.setText(u"123,456,789,012,345.67");
    box.setSelStart(0);
    const QImage image = pictureOf(box);
    const QRect area = box.textArea();
    bool atLeft = false, atRight = false;
    for (int x = area.left(); x <= area.left() + 3; ++x) atLeft = atLeft || columnHasText(image, area, x);
    for (int x = area.right() - 8; x <= area.right(); ++x) atRight = atRight || columnHasText(image, area, x);
    EXPECT_TRUE(atLeft);
    EXPECT_TRUE(atRight);
    EXPECT_LE(std::abs(box.cursorRect().left() - area.left()), 1);
}

INSTANTIATE_TEST_SUITE_P(Alignments, QtLongTextFills, ::testing::ValuesIn(kFillRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Lines --------------------------------------------------------------------------------------

// Lines of 60 characters, every third one in Hangul.
std::u16string remarkOfLines(int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += u"\r\n";
        for (int j = 0; j < 60; ++j) text += i % 3 == 2 ? char16_t(u'가' + j % 40) : char16_t(u'a' + (i + j) % 26);
    }
    return text;
}

class QtRemark : public ::testing::Test {
protected:
    void SetUp() override {
        form_.configure(esMultiLineText);
        form_.field().setFixedHeight(120);
        QApplication::processEvents();
        form_.focusField();
    }
    qt::QtTextBox& box() { return form_.box(); }
    int lineHeight() { return int(std::ceil(QFontMetricsF(box().font()).lineSpacing())); }
    // The caret's line as the user sees it: whole, inside the text area, on the grid of lines.
    void expectCaretOnAWholeLine() {
        const QRect area = box().textArea(), caret = box().cursorRect();
        EXPECT_GE(caret.top(), area.top());
        EXPECT_LE(caret.bottom(), area.bottom());
        EXPECT_EQ((caret.top() - area.top()) % lineHeight(), 0);
    }
    QtForm form_;
};

// A key at the end of 5,000 lines lays out the lines the box shows, not the text above them.
TEST_F(QtRemark, FiveThousandLinesAreLaidOutOnlyWhereShown) {
    box().setText(remarkOfLines(5000));
    box().setSelStart(int32_t(box().Text().size()));
    pictureOf(box());
    const int shown = box().textArea().height() / lineHeight();
    ASSERT_GE(shown, 4);
    EXPECT_LE(box().laidOutLines(), 2 * shown + 2);
    form_.keys("x{Enter}y");
    pictureOf(box());
    EXPECT_LE(box().laidOutLines(), 2 * shown + 4);
    EXPECT_EQ(box().shownText(), box().Text());
    expectCaretOnAWholeLine();
    EXPECT_EQ(box().positionAt(box().cursorRect().center()), box().Text().size());
    // Back at the start, only the first lines more.
    form_.keys("{C-Home}");
    pictureOf(box());
    EXPECT_EQ(box().cursorRect().top(), box().textArea().top());
    EXPECT_LE(box().laidOutLines(), 4 * shown + 4);
}

// The box scrolls by whole lines and every line, Hangul or Latin, is one line spacing below
// the last: the caret goes down the lines in equal steps and the top line is never cut.
TEST_F(QtRemark, LinesStandOnAGridOfTheFontsLineSpacing) {
    box().setText(remarkOfLines(12));
    box().setSelStart(0);
    pictureOf(box());
    int lastTop = box().cursorRect().top();
    for (int line = 1; line < 12; ++line) {
        form_.keys("{Down}");
        expectCaretOnAWholeLine();
        const int top = box().cursorRect().top();
        if (top != lastTop) {
            EXPECT_EQ(top - lastTop, lineHeight()) << "line " << line;
        }
        lastTop = top;
    }
    // At the last line the box shows as many whole lines as it holds, the last one at the bottom.
    const int shown = box().textArea().height() / lineHeight();
    EXPECT_EQ(box().cursorRect().top(), box().textArea().top() + (shown - 1) * lineHeight());
    // A click lands on the line under it.
    const QPoint onSecond(box().textArea().left() + 3, box().textArea().top() + lineHeight() + lineHeight() / 2);
    const size_t clicked = box().positionAt(onSecond);
    form_.keys("{Up}");
    EXPECT_NE(clicked, box().Text().size());
    EXPECT_EQ(box().positionAt(QPoint(box().textArea().left() + 3, box().cursorRect().center().y())),
              box().positionAt(QPoint(box().textArea().left() + 3, box().cursorRect().top() + 1)));
}

// Typing into the middle of a long remark changes only its own paragraph: the lines around it
// stay as they were and the text shown is the control's.
TEST_F(QtRemark, AnEditInTheMiddleKeepsTheLinesAroundIt) {
    box().setText(remarkOfLines(300));
    box().setSelStart(150 * 62);  // the start of line 150
    pictureOf(box());
    const QRect before = box().cursorRect();
    form_.keys("{Enter}");
    pictureOf(box());
    EXPECT_EQ(box().shownText(), box().Text());
    EXPECT_EQ(box().cursorRect().left(), before.left());
    expectCaretOnAWholeLine();
    form_.keys("{BS}{BS}");
    pictureOf(box());
    EXPECT_EQ(box().shownText(), box().Text());
    expectCaretOnAWholeLine();
}

// Writes by code between two paints reach the view as one change: paragraphs far apart, a line
// break written and one removed, all shown at the next paint.
TEST_F(QtRemark, WritesFarApartBeforeOnePaintAllShow) {
    box().setText(remarkOfLines(300));
    box().setSelStart(150 * 62);
    pictureOf(box());
    box().setSelStart(10);
    box().setSelText(u"X\r\nY");
    box().setSelStart(200 * 62);
    box().setSelLength(4);
    box().setSelText(u"");
    box().setSelStart(60);
    box().setSelLength(2);  // the first line break
    box().setSelText(u"-");
    pictureOf(box());
    EXPECT_EQ(box().shownText(), box().Text());
    expectCaretOnAWholeLine();
}

// A larger font or a narrower box wraps the lines anew: the caret stays on a whole line in view.
TEST_F(QtRemark, ANewFontOrWidthKeepsTheCaretOnAWholeLine) {
    box().setText(remarkOfLines(40));
    box().setSelStart(int32_t(box().Text().size()));
    pictureOf(box());
    QFont large = form_.field().font();
    large.setPointSize(16);
    form_.field().setFont(large);
    pictureOf(box());
    expectCaretOnAWholeLine();
    form_.field().setFixedWidth(120);
    pictureOf(box());
    expectCaretOnAWholeLine();
    EXPECT_EQ(box().positionAt(box().cursorRect().center()), box().Text().size());
}

// A composition stands in the caret's paragraph, on the caret's line: the caret moves past it,
// the paragraphs around it stay where they were, and the committed syllable takes its place.
TEST_F(QtRemark, ACompositionShowsInItsOwnParagraph) {
    box().setText(u"first\r\nsecond\r\nthird");
    box().setSelStart(13);  // the end of "second"
    pictureOf(box());
    const QRect before = box().cursorRect();
    const size_t onThird = box().positionAt(QPoint(box().textArea().left() + 1, before.center().y() + lineHeight()));
    form_.commit("", "한");
    pictureOf(box());
    EXPECT_EQ(box().shownComposition(), QStringLiteral("한"));
    EXPECT_EQ(box().cursorRect().top(), before.top());
    EXPECT_GT(box().cursorRect().left(), before.left());
    EXPECT_EQ(box().positionAt(QPoint(box().textArea().left() + 1, before.center().y() + lineHeight())), onThird);
    form_.commit("한");
    pictureOf(box());
    EXPECT_EQ(form_.screen(), "first\r\nsecond한|\r\nthird");
    EXPECT_TRUE(box().shownComposition().isEmpty());
}

// --- Font, palette, style sheet -----------------------------------------------------------------

TEST(QtFieldLook, SetFontReachesTheTextAndTheSizeHints) {
    PlacedField placed(200);
    qt::Tolvek& field = *placed.field;
    const QSize before = field.sizeHint();
    const int caretBefore = field.textBox().cursorRect().height();
    QFont large = field.font();
    large.setPointSize(18);
    field.setFont(large);
    QLineEdit peer;
    peer.setFont(large);
    EXPECT_EQ(field.sizeHint(), peer.sizeHint());
    EXPECT_EQ(field.minimumSizeHint(), peer.minimumSizeHint());
    EXPECT_GT(field.sizeHint().height(), before.height());
    EXPECT_GT(field.textBox().cursorRect().height(), caretBefore);
}

// A font the application gives the control's class replaces the design's face.
TEST(QtFieldLook, AClassFontOfTheApplicationIsTaken) {
    QFont classFont = QApplication::font();
    classFont.setPointSize(17);
    QApplication::setFont(classFont, "tamlor::qt::Tolvek");
    PlacedField placed(200);
    const QFont shown = placed.field->textBox().font();
    QApplication::setFont(QApplication::font(), "tamlor::qt::Tolvek");
    EXPECT_EQ(shown.pointSize(), 17);
    EXPECT_EQ(shown.family(), classFont.family());
}

TEST(QtFieldLook, AStyleSheetGivesTheFontAndTheColours) {
    PlacedField placed(200);
    qt::Tolvek& field = *placed.field;
    const QSize before = field.sizeHint();
    field.setStyleSheet(QStringLiteral("background-color: rgb(32, 48, 64); color: rgb(230, 230, 230); font-size: 20pt;"));
    field.textBox().setText(u"ab");
    const QImage image = pictureOf(field.textBox());
    const QRect area = field.textBox().textArea();
    EXPECT_EQ(image.pixelColor(area.right() - 1, area.center().y()), QColor(32, 48, 64));
    EXPECT_GT(field.sizeHint().height(), before.height());
}

// A colour the host gives the box itself is shown as given, whatever the palette; the control's
// own two colours read back as written.
TEST(QtFieldLook, AHostsOwnBackgroundIsKept) {
    PlacedField placed(200);
    placed.window.setPalette(QPalette(QColor(45, 45, 45), QColor(30, 30, 30)));
    qt::QtTextBox& box = placed.field->textBox();
    box.setBackColor(0x00C0FFC0);  // light green, in the 0x00BBGGRR form
    const QImage image = pictureOf(box);
    EXPECT_EQ(image.pixelColor(box.textArea().right() - 1, box.textArea().center().y()), QColor(0xC0, 0xFF, 0xC0));
    box.setBackColor(0x00DDFFFF);
    EXPECT_EQ(box.BackColor(), 0x00DDFFFFu);
}

// --- The calendar popup -------------------------------------------------------------------------

struct PlacementRow {
    const char* name;
    QRect field;
    QPoint expected;
};

// A 160 x 160 popup on a screen of 800 x 600 whose available area starts below a 20-pixel panel.
const QRect kAvailable(0, 20, 800, 580);
const QSize kPopup(160, 160);
const PlacementRow kPlacements[] = {
    {"RoomBelow", QRect(100, 100, 130, 23), QPoint(100, 123)},
    {"AtTheBottomEdgeOpensAbove", QRect(100, 570, 130, 23), QPoint(100, 410)},
    {"AtTheRightEdgeMovesLeft", QRect(750, 100, 130, 23), QPoint(640, 123)},
    {"LeftOfTheScreenMovesRight", QRect(-40, 100, 130, 23), QPoint(0, 123)},
    {"UnderThePanelOpensBelow", QRect(100, 0, 130, 23), QPoint(100, 23)},
};

class QtPopupPlacement : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(QtPopupPlacement, TheWholePopupIsOnTheScreen) {
    const QPoint at = qt::popupPlacement(GetParam().field, kPopup, kAvailable);
    EXPECT_EQ(at, GetParam().expected);
    EXPECT_TRUE(kAvailable.contains(QRect(at, kPopup)));
}

INSTANTIATE_TEST_SUITE_P(Places, QtPopupPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtPopupPlacement, AFieldAtTheBottomOfTheScreenOpensItAbove) {
    QtForm form;
    form.configure(esDate);
    form.field().setCalendarPopup(true);
    const QRect available = form.window().screen()->availableGeometry();
    // The field's lower edge on the screen's (the window's frame moved by what it is off).
    const auto fieldBottom = [&] { return form.field().mapToGlobal(QPoint(0, form.field().height())).y(); };
    form.window().move(available.left() + 10, form.window().y() + available.bottom() + 1 - fieldBottom());
    QApplication::processEvents();
    form.window().move(available.left() + 10, form.window().y() + available.bottom() + 1 - fieldBottom());
    QApplication::processEvents();
    ASSERT_EQ(fieldBottom(), available.bottom() + 1);
    form.focusField();
    QTest::keyClick(&form.field(), Qt::Key_F4);
    QWidget* popup = popupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(available.contains(popup->frameGeometry()));
    EXPECT_LE(popup->frameGeometry().bottom(), form.field().mapToGlobal(QPoint(0, 0)).y());
    QTest::keyClick(popupCalendar(), Qt::Key_Escape);
}

TEST(QtPopupLook, NeighbouringMonthsStayDistinctUnderADarkPalette) {
    QPalette dark(QColor(45, 45, 45), QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);  // every group, the disabled one too
    const QPalette shown = qt::withGreyedOtherMonths(dark);
    const QColor greyed = shown.color(QPalette::Disabled, QPalette::Text);
    EXPECT_GE(qt::contrastRatio(greyed, Qt::white), 2.0);
    EXPECT_GE(qt::contrastRatio(greyed, QColor(30, 30, 30)), 1.5);
    // A palette that greys them already keeps its own grey.
    const QPalette light = QApplication::palette();
    EXPECT_EQ(qt::withGreyedOtherMonths(light).color(QPalette::Disabled, QPalette::Text),
              light.color(QPalette::Disabled, QPalette::Text));
}

}  // namespace
