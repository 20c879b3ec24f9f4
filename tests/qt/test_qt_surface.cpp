// The control's look and layout on Qt: design size, fitting, font, tint, alignment, line breaks.
#include <gtest/gtest.h>

#include <utility>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

#include "QtFormFixture.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so a
// failing row shows as its name and not as raw bytes. The constraint limits it to types with a
// name member, which all the row structs of these tests have.
template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The background the box paints, away from its text (which every test here keeps short).
QColor baseColor(qt::QtTextBox& box) {
    // Grabbing the widget paints it into an image, so the tests compare pixels that were really
    // drawn and not just the BackColor property.
    const QImage image = box.widget().grab().toImage();
    const QRect area = box.textArea();
    // The sample lies one pixel inside the end that the text keeps away from: the right end for
    // left alignment (0), the left end for the others, at mid height. A text long enough to reach
    // it could give a glyph's colour instead.
    return image.pixelColor(box.Alignment() == 0 ? area.right() - 1 : area.left() + 1, area.center().y());
}

// The painted counterparts of kFocusColor and kRestColor: the tint tests check the property
// against those two and the pixel against these.
const QColor kPaleYellow(255, 255, 221);
const QColor kWhite(255, 255, 255);

TEST(QtLayout, ANewControlReceivesTheFirstSettings) {
    QtForm form;
    EXPECT_EQ(form.constructionErrors(), std::vector<std::string>{});
    // A second control, made beside the fixture's own field and never configured, so that what is
    // read below are the settings of construction alone.
    qt::Tolvek fresh(form.host());
    EXPECT_EQ(fresh.Text(), QStringLiteral("Tamlor"));
    EXPECT_EQ(fresh.EditStyle(), esSingleLineText);
    EXPECT_EQ(fresh.Money(), QStringLiteral("\\"));
    EXPECT_EQ(fresh.Separator(), QString());
    fresh.textBox().renderView();
    EXPECT_EQ(fresh.textBox().shownText(), u"Tamlor");
    EXPECT_EQ(fresh.Align(), eaLeft);
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

// The field paints every pixel of itself, its box and what the box leaves of the surface: Qt is
// told so of a large box, and paints nothing of the window under it.
struct CoverRow {
    const char* name;
    QSize size;
    bool halfBox;  // code has moved the box to half the widget's width and height
};

class QtFieldCover : public ::testing::TestWithParam<CoverRow> {};

TEST_P(QtFieldCover, EveryPixelOfTheFieldIsPainted) {
    QtForm form;
    qt::Tolvek field(form.host());
    field.resize(GetParam().size);
    field.show();
    QApplication::processEvents();
    if (GetParam().halfBox) {
        const QSize half = GetParam().size / 2;
        // Move takes twips, 15 to the pixel. For 480 by 380 the half is 240 by 190 pixels, so the
        // box becomes 3600 by 2850 twips and the rest of the surface is left to the field's own
        // painting.
        field.textBox().Move(0, 0, float(half.width() * 15), float(half.height() * 15));
    }
    QImage image(GetParam().size, QImage::Format_ARGB32);
    // The image starts out magenta all over, so a pixel that is still magenta after the render was
    // not painted by the field.
    const QColor marker(255, 0, 255);
    image.fill(marker);
    // The empty flags switch off both of Qt's defaults, DrawWindowBackground and DrawChildren.
    // Neither the background nor a child widget can then cover up a gap in what the field itself
    // paints.
    field.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int unpainted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) unpainted += image.pixelColor(x, y) == marker;
    }
    EXPECT_EQ(unpainted, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, QtFieldCover,
                         ::testing::Values(CoverRow{"SmallBox", QSize(133, 23), false},
                                           CoverRow{"LargeBox", QSize(480, 380), false},
                                           CoverRow{"LargeBoxMovedByCode", QSize(480, 380), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtLayout, ANewControlHasTheDesignSizeAndItsBoxCoversIt) {
    QtForm form;
    qt::Tolvek standalone(form.host());
    standalone.show();
    EXPECT_EQ(standalone.size(), QSize(133, 43));
    EXPECT_EQ(standalone.textBox().geometry(), QRect(0, 0, 133, 43));
    // The same size in twips: 133 * 15 = 1995 and 43 * 15 = 645.
    EXPECT_EQ(standalone.textBox().boxWidth(), 1995);
    EXPECT_EQ(standalone.textBox().boxHeight(), 645);
    EXPECT_EQ(standalone.textBox().left(), 0);
    EXPECT_EQ(standalone.textBox().top(), 0);
}

struct ResizeRow {
    const char* name;
    QSize pixels;
    // What the surface and the box must both report, at 15 twips to the pixel: 200 by 20 pixels
    // gives 3000 by 300. Such whole numbers are exact in a float, so the test can compare with
    // plain equality.
    float twipsWide, twipsHigh;
};

// In the zero rows one side collapses while the other keeps its size: 0 by 30 pixels is 0 by 450
// twips, and the control must take that without reporting an error.
const ResizeRow kResizes[] = {
    {"Wide", {200, 20}, 3000, 300},
    {"DesignSize", {133, 43}, 1995, 645},
    {"ZeroWidth", {0, 30}, 0, 450},
    {"ZeroHeight", {50, 0}, 750, 0},
};

class QtResize : public ::testing::TestWithParam<ResizeRow> {};

TEST_P(QtResize, TheBoxCoversTheWholeClientArea) {
    QtForm form;
    qt::Tolvek standalone(form.host());
    standalone.show();
    // Counted after the control is built and shown, so that the comparison at the end covers the
    // resize alone.
    const size_t errorsBefore = form.errors().size();
    standalone.resize(GetParam().pixels);
    QApplication::processEvents();
    EXPECT_EQ(standalone.surface().ScaleWidth(), GetParam().twipsWide);
    EXPECT_EQ(standalone.surface().ScaleHeight(), GetParam().twipsHigh);
    EXPECT_EQ(standalone.textBox().boxWidth(), GetParam().twipsWide);
    EXPECT_EQ(standalone.textBox().boxHeight(), GetParam().twipsHigh);
    EXPECT_EQ(standalone.textBox().geometry(), QRect(QPoint(0, 0), GetParam().pixels));
    EXPECT_EQ(form.errors().size(), errorsBefore);
}

INSTANTIATE_TEST_SUITE_P(Sizes, QtResize, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtFont, AKoreanFixedPitchFaceAtNineAndThreeQuarterPoints) {
    QtForm form;
    const QFont font = form.box().font();
    // QFont only repeats what was asked for; QFontInfo tells which face the system really matched,
    // and the family checks below need the latter.
    const QFontInfo info(font);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    const bool designFace = info.family() == QStringLiteral("굴림체");
    if (!designFace) {
        // The stand-in keeps the look of the design face: Hangul twice as wide as Latin.
        const QFontMetricsF metrics(font);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("가")), 2 * metrics.horizontalAdvance('a'))
            << info.family().toStdString();
        EXPECT_EQ(info.family(), QStringLiteral("NanumGothicCoding"));
    }
}

TEST(QtTint, FocusTintsTheBoxAndSelectsAllLeavingRestoresWhite) {
    QtForm form;
    form.configure(esSingleLineText);
    // The caret is put inside the text and nothing is selected, so the full selection seen later
    // can only come from gaining the focus.
    form.show("ab|c");
    EXPECT_EQ(baseColor(form.box()), kWhite);
    form.focusField();
    EXPECT_EQ(form.box().BackColor(), kFocusColor);
    EXPECT_EQ(baseColor(form.box()), kPaleYellow);
    EXPECT_EQ(form.state(), "[abc]");
    EXPECT_EQ(form.screen(), "[abc]");
    form.focusOther();
    EXPECT_EQ(form.box().BackColor(), kRestColor);
    EXPECT_EQ(baseColor(form.box()), kWhite);
    // Neither gaining nor losing the focus raises an event here, since the text of this style is
    // the same before and after.
    EXPECT_TRUE(form.events().empty());
}

TEST(QtTint, AnotherWindowTakingTheActivationIsNoFocusChange) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    // Without a parent this widget is a window of its own. Activating it takes the activation from
    // the form's window, while the field stays the widget that has the focus there.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(baseColor(form.box()), kPaleYellow);
    form.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window()));
    EXPECT_EQ(baseColor(form.box()), kPaleYellow);
    form.focusOther();
    EXPECT_EQ(baseColor(form.box()), kWhite);
}

TEST(QtMouse, MouseDownSelectsAllAndTintsBeforeTheHostHearsOfIt) {
    QtForm form;
    form.configure(esSingleLineText);
    form.show("abc|def");
    std::string seenByHost;
    // The handler reads the state while the signal is being delivered. If the control selected the
    // text only after raising MouseDown, this would record the old caret, abc|def.
    QObject::connect(&form.field(), &qt::Tolvek::MouseDown,
                     [&](qint16&, qint16&, float&, float&) { seenByHost = form.state(); });
    form.click({10, 6});
    EXPECT_EQ(seenByHost, "[abcdef]");
    EXPECT_EQ(form.screen(), "[abcdef]");
    EXPECT_EQ(baseColor(form.box()), kPaleYellow);
    // The pixel (10, 6) reaches the host in twips as 150 and 90, and Click follows MouseUp.
    EXPECT_EQ(form.events(), (std::vector<std::string>{"MouseDown(1,0,150,90)", "MouseUp(1,0,150,90)", "Click"}));
}

TEST(QtMouse, MouseDownOnAnEmptyBoxSelectsNothingAndStillTints) {
    QtForm form;
    form.configure(esSingleLineText);
    form.show("|");
    form.click();
    EXPECT_EQ(form.state(), "|");
    EXPECT_EQ(baseColor(form.box()), kPaleYellow);
    ASSERT_FALSE(form.events().empty());
    EXPECT_EQ(form.events().front(), "MouseDown(1,0,75,75)");
}

TEST(QtMouse, ADoubleClickRaisesDblClickAndOneClick) {
    QtForm form;
    form.configure(esSingleLineText);
    form.show("abc|");
    form.doubleClick();
    // The second press arrives as DblClick, with no MouseDown of its own, and its release raises
    // MouseUp without another Click.
    EXPECT_EQ(form.events(), (std::vector<std::string>{"MouseDown(1,0,75,75)", "MouseUp(1,0,75,75)", "Click",
                                                       "DblClick", "MouseUp(1,0,75,75)"}));
}

TEST(QtMouse, MovesOverTheBoxAreReportedInTwips) {
    QtForm form;
    form.moveMouse({4, 3});
    ASSERT_FALSE(form.events().empty());
    // Only the last event is compared, so earlier moves do no harm. Pixel (4, 3) is 60 and 45
    // twips, and the leading zeros say that no button and no shift key is down.
    EXPECT_EQ(form.events().back(), "MouseMove(0,0,60,45)");
}

struct AlignRow {
    const char* name;
    eumAlignment align;
};

const AlignRow kAligns[] = {
    {"Left", eaLeft},
    {"Right", eaRight},
    {"Centred", esMiddle},
};

class QtAlign : public ::testing::TestWithParam<AlignRow> {};

// The widget's setter shows the alignment at once; the control's own write shows it when Align is
// read. The caret at the end of a short text then stands at the left, the right or in the middle.
TEST_P(QtAlign, TheSetterShowsTheAlignmentTheControlsWriteAtTheNextRead) {
    QtForm form;
    form.configure(esSingleLineText);
    // This write goes past the widget, so the box still has its old alignment; the call of Align()
    // two lines down is what carries the new one over. Swapping those two checks would break the
    // test. In the Left row the first check holds either way.
    form.field().control().setAlign(GetParam().align);
    EXPECT_EQ(form.box().Alignment(), eaLeft);  // not before the read
    EXPECT_EQ(form.field().Align(), GetParam().align);
    EXPECT_EQ(form.box().Alignment(), GetParam().align);
    // Back to the left first: the box already has the row's alignment from the read above, and
    // without this step the setter could do nothing and still pass.
    form.field().setAlign(eaLeft);
    form.field().setAlign(GetParam().align);
    EXPECT_EQ(form.box().Alignment(), GetParam().align);

    form.show("abc|");
    form.box().renderView();
    const int caretX = form.box().cursorRect().center().x();
    const int width = form.box().width();
    switch (GetParam().align) {
    case eaLeft: EXPECT_LT(caretX, width / 3); break;
    case eaRight: EXPECT_GT(caretX, 2 * width / 3); break;
    // The caret stands after the text, so in a centred box it is right of the middle by about half
    // the text's width. The check allows from 2 pixels left of the middle to 26 right of it, to
    // bear differences between fonts.
    default: EXPECT_NEAR(caretX, width / 2 + 12, 14); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, QtAlign, ::testing::ValuesIn(kAligns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtAlign, TheBoxRefusesAnAlignmentItDoesNotHave) {
    QtForm form;
    EXPECT_THROW(form.box().setAlignment(3), Error);
    // The refused value must leave the alignment as it was, still 0 for left.
    EXPECT_EQ(form.box().Alignment(), 0);
}

struct LineBreakRow {
    const char* name;
    const char* text;
    int lines;
    // An offset into the stored text, where CR and LF count as two positions although the screen
    // shows one break. In ab\r\ncd the offset 2 is before the break and 4 is before the c.
    int selStart;
};

const LineBreakRow kLineBreaks[] = {
    {"OneBreakIsOneLine", "ab\r\ncd", 2, 4},
    {"CaretBeforeTheBreak", "ab\r\ncd", 2, 2},
    {"TwoBreaks", "a\r\n\r\nb", 3, 5},
    {"LoneLineFeedKeptAsIs", "a\nb", 2, 2},
};

class QtLineBreaks : public ::testing::TestWithParam<LineBreakRow> {};

TEST_P(QtLineBreaks, TheTextKeepsCrLfAndTheScreenShowsLines) {
    QtForm form;
    form.configure(esMultiLineText);
    form.box().setText(u16(GetParam().text));
    form.box().setSelStart(GetParam().selStart);
    EXPECT_EQ(form.box().Text(), u16(GetParam().text));
    form.box().renderView();
    EXPECT_EQ(form.box().shownLines(), GetParam().lines);
    // The caret on the screen is compared in offsets of the stored text too, so a view that
    // counted CR LF as one position would be off by one after each break.
    EXPECT_EQ(form.box().shownCaret(), size_t(GetParam().selStart));
    EXPECT_EQ(form.box().SelStart(), GetParam().selStart);
}

INSTANTIATE_TEST_SUITE_P(Texts, QtLineBreaks, ::testing::ValuesIn(kLineBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtTextBoxContract, EveryWriteByCodeRaisesOneChangeAtOnce) {
    QtForm form;
    form.configure(esSingleLineText);
    std::vector<std::string> seen;
    // The text is read inside the signal, which shows that the box already holds the new value
    // when Change is raised. Moving the selection raises nothing, so five calls give three
    // entries; the middle one replaces the b of abc by XY.
    QObject::connect(&form.field(), &qt::Tolvek::Change, [&] { seen.push_back(u8(form.box().Text())); });
    form.box().setText(u"abc");
    form.box().setSelStart(1);
    form.box().setSelLength(1);
    form.box().setSelText(u"XY");
    form.box().setText(u"abc");
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", "aXYc", "abc"}));
    EXPECT_EQ(form.events(), (std::vector<std::string>{"Change", "Change", "Change"}));
}

TEST(QtTextBoxContract, SelectionIsClampedAndNegativeValuesRefused) {
    QtForm form;
    form.show("abc|");
    // Beyond the end the start is cut to the text's length, here 10 to 3. Below, a length of 10
    // from position 1 is cut to the 2 characters that remain. Negative values throw and leave the
    // selection alone.
    form.box().setSelStart(10);
    EXPECT_EQ(form.state(), "abc|");
    form.box().setSelStart(1);
    form.box().setSelLength(10);
    EXPECT_EQ(form.state(), "a[bc]");
    EXPECT_EQ(form.screen(), "a[bc]");
    EXPECT_THROW(form.box().setSelStart(-1), Error);
    EXPECT_THROW(form.box().setSelLength(-1), Error);
    EXPECT_EQ(form.state(), "a[bc]");
}

TEST(QtTextBoxContract, HandlesAreStableAndDistinct) {
    QtForm form;
    qt::Tolvek second(form.host());
    EXPECT_NE(form.field().hWnd(), second.hWnd());
    // Field and box answer with one and the same handle, while two controls in the same host must
    // differ.
    EXPECT_EQ(form.field().hWnd(), form.box().hWnd());
    EXPECT_EQ(form.field().property("hWnd").toInt(), form.field().hWnd());
}

}  // namespace

namespace {

// One case of leaving the field: before carries the caret as a bar, after does not, because only
// the text is compared once the focus is gone. The open-box sign stands for a blank in both.
struct LeaveRow {
    const char* name;
    int style;
    const char* mask;
    int decPlace;
    const char* before;
    const char* after;
};

// Money is rounded to decPlace places with halves going up, and regrouped: 9.996 at two places
// carries over to 10.00, and 1234.5 at none becomes 1,235. The text and date rows must come out as
// they went in.
const LeaveRow kLeaves[] = {
    {"MoneyGetsItsDecimals", esMoney, "", 2, "1,234|", "1,234.00"},
    {"MoneyBlankBecomesZero", esMoney, "", 2, "␣␣|", "0.00"},
    {"MoneyBarePoint", esMoney, "", 2, "12.|", "12.00"},
    {"MoneyRoundsAndCarries", esMoney, "", 2, "9.996|", "10.00"},
    {"MoneyNoDecimalsRounds", esMoney, "", 0, "1234.5|", "1,235"},
    {"NumericRefitsTheMask", esNumeric, "###-####", 0, "12␣-␣␣␣␣|", "12␣-␣␣␣␣"},
    {"NumericWithoutMaskCutsTrailingBlanks", esNumeric, "", 0, "123␣␣|", "123"},
    {"TextUnchanged", esSingleLineText, "", 0, "␣ab␣|", "␣ab␣"},
    {"DateUnchanged", esDate, "", 0, "2002/04/1|0", "2002/04/10"},
};

class QtLeaving : public ::testing::TestWithParam<LeaveRow> {};

// Tab moves the focus on to the next widget of the window, as the platform's forms do.
TEST_P(QtLeaving, TabToTheNextFieldGivesTheFinalFormAndRemovesTheTint) {
    QtForm form;
    form.configure(GetParam().style, GetParam().mask, GetParam().decPlace);
    // The focus comes first because gaining it selects the whole text; show then sets the row's
    // own text and caret.
    form.focusField();
    form.show(GetParam().before);
    // The key goes down in the field and comes up where the focus went.
    QTest::keyPress(&form.field(), Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form.other().hasFocus());
    EXPECT_EQ(shown(form.box().Text()), GetParam().after);
    EXPECT_EQ(baseColor(form.box()), kWhite);
    // The key that moves the focus is the form's, not the control's.
    for (const std::string& event : form.events()) EXPECT_EQ(event, "Change");
}

INSTANTIATE_TEST_SUITE_P(Styles, QtLeaving, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

// As on the platform, the control that the Tab key brought the focus to hears the key come up.
TEST(QtLeaving, TabbingIntoTheFieldRaisesOnlyItsKeyUp) {
    QtForm form;
    form.configure(esSingleLineText);
    form.show("ab|");
    // QTest also plays the Shift key for the modifier. Its press goes to the other widget, which
    // has the focus then, so the field hears just the two releases: Tab with Shift still down,
    // then Shift itself.
    QTest::keyPress(&form.other(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(form.box().hasFocus());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form.state(), "[ab]");
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyUp(9,1)", "KeyUp(16,0)"}));
}

// A host that takes the focus back into a field as the field is left (its Change comes while it
// loses the focus): the field keeps the focus, and the field the user was going to never had it,
// so it is neither tinted nor selected. The headless host moves the focus the same way.
TEST(QtLeaving, AFieldThatTakesTheFocusBackLeavesTheNextFieldUntinted) {
    QtForm form;
    form.configure(esMoney, "", 2);
    auto* next = new qt::Tolvek(form.host(), &form.window());
    next->show();
    form.focusField();
    form.show("1,234|");
    // Only the first Change takes the focus back. The exchange clears the flag before setFocus
    // runs, so a Change raised in the course of that call or later cannot start it again.
    bool takeBack = true;
    QObject::connect(&form.field(), &qt::Tolvek::Change, [&] {
        if (!std::exchange(takeBack, false)) return;
        form.field().setFocus(Qt::OtherFocusReason);
    });
    // This sets off the chain: the field loses the focus, completes 1,234 to 1,234.00, raises
    // Change, and the handler calls the focus back, which selects the whole text again.
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(form.box().hasFocus());
    EXPECT_EQ(form.state(), "[1,234.00]");
    EXPECT_EQ(baseColor(next->textBox()), kWhite);
    EXPECT_EQ(next->SelLength(), 0);
}

TEST(QtLeaving, APopupMenuIsNoFocusChange) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.focusField();
    form.show("1,234|");
    // The reason is what counts. Had the field taken this for leaving, the text would now read
    // 1,234.00 and the tint would be gone.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&form.field(), &out);
    EXPECT_EQ(form.state(), "1,234|");
    EXPECT_EQ(baseColor(form.box()), kPaleYellow);
}

}  // namespace
