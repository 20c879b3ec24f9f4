// What the Qt Quick field shows and tells beyond the tables: its look, its accessibility, its
// edit menu, its mouse events, and its notices as a TextField gives them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include "QuickFormFixture.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// Samples one pixel 4 in from the right edge at half height, clear of short text that starts at
// the left. The point goes through mapToScene because the grab shows the whole window, and it
// indexes the image directly, so one scene unit has to be one image pixel.
QColor colorInside(QuickForm& form) {
    const QImage frame = form.window().grabWindow();
    const QPointF inside = form.field().mapToScene(QPointF(form.field().width() - 4, form.field().height() / 2));
    return frame.pixelColor(inside.toPoint());
}

TEST(QuickLook, TheFieldIsWhiteAtRestAndPaleYellowWithTheFocus) {
    QuickForm form;
    form.configure(esSingleLineText);
    EXPECT_EQ(colorInside(form), QColor(255, 255, 255));
    form.focusField();
    // The constant keeps red in its low byte: 0x00DDFFFF is blue DD (221), green FF and red FF,
    // which gives QColor(255, 255, 221).
    EXPECT_EQ(colorInside(form), QColor(255, 255, 221)) << "the focus colour 0x00DDFFFF";
    form.focusOther();
    EXPECT_EQ(colorInside(form), QColor(255, 255, 255));
}

TEST(QuickLook, AOneLineStyleDoesNotWrapAndMultiLineScrollsByWholeLines) {
    QuickForm form;
    form.configure(esSingleLineText);
    form.field().setText(QStringLiteral("a rather long text that does not fit into the field at all"));
    form.renderFrame();
    EXPECT_EQ(form.box().shownLines(), 1);
    form.configure(esMultiLineText);
    form.field().setHeight(60);
    form.field().setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
    form.focusField();
    // The caret goes to the last line, so the field has to scroll: the lines to lay out are then
    // those at the end of the text, not the first ones.
    form.keys("{C-End}");
    form.renderFrame();
    EXPECT_LT(form.box().laidOutLines(), 12) << "only the lines shown and edited are laid out";
    // The two counts differ on purpose: shownLines() reports all 12 lines of the text, while
    // laidOutLines() has to stay below that in a field 60 high.
    EXPECT_EQ(form.box().shownLines(), 12);
}

TEST(QuickAccessibility, TheFieldReadsAsEditableTextWithItsCaret) {
    QuickForm form;
    form.configure(esMoney, "", 2);
    form.field().setPlaceholderText(QStringLiteral("금액"));
    form.focusField();
    form.show("1,2|34.00");
    // The 7 goes in at the caret between 2 and 3, and the grouping comma moves: 1,234.00 becomes
    // 12,734.00.
    form.keys("7");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&form.field());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    // No label is set here, so the placeholder text serves as the accessible name.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("금액"));
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("12,734.00"));
    // The caret stays behind the typed 7, and the moved comma counts as a character: "12,7" is 4
    // long.
    EXPECT_EQ(text->cursorPosition(), 4);
    EXPECT_FALSE(accessible->state().readOnly);
    form.field().setReadOnly(true);
    // The interface obtained before the change is asked again, so the state has to be read from
    // the field at each query rather than kept from the first one.
    EXPECT_TRUE(accessible->state().readOnly);
}

TEST(QuickAccessibility, AFieldWithoutANameIsNamedByItsLabel) {
    QQmlComponent component(&testEngine());
    component.setData(R"(
import QtQuick
import QtQuick.Controls
import Tamlor 1.0
Item {
    Label { id: caption; objectName: "caption"; text: "거래일자" }
    TolvekField { objectName: "field"; label: caption; placeholderText: "yyyy-mm-dd" }
})", QUrl(QStringLiteral("qrc:/tests/Label.qml")));
    // create() hands ownership to the caller and returns null when the QML has an error, which is
    // why the assertion prints the component's error string.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* field = root->findChild<QQuickItem*>(QStringLiteral("field"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    // The field has both a label and a placeholder, and the label wins.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("거래일자"));
    root->findChild<QQuickItem*>(QStringLiteral("caption"))->setProperty("text", QStringLiteral("납기일"));
    // The name follows the label's text as it changes, through the same interface and with nothing
    // set on the field itself.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("납기일"));
}

TEST(QuickEditMenu, OffersTheWidgetsEntriesAsTheyCanActNow) {
    QuickForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("a[bc]");
    // Paste is offered only with something to paste, so the clipboard is filled before the entries
    // are read.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    // A map compares names and enabled flags without regard to the order of the entries in the
    // menu.
    std::map<std::string, bool> offered;
    for (const QVariant& entry : form.field().menuEntries()) {
        const QVariantMap map = entry.toMap();
        offered[map.value(QStringLiteral("name")).toString().toStdString()] = map.value(QStringLiteral("enabled")).toBool();
    }
    EXPECT_EQ(offered, (std::map<std::string, bool>{{"undo", false}, {"redo", false}, {"cut", true}, {"copy", true},
                                                    {"paste", true}, {"delete", true}, {"selectAll", true}}));
    form.field().runMenuEntry(QStringLiteral("delete"));
    EXPECT_EQ(form.state(), "a|");
    // The clipboard still holds "x", so paste can now be disabled only because the field is
    // read-only.
    form.field().setReadOnly(true);
    for (const QVariant& entry : form.field().menuEntries()) {
        const QVariantMap map = entry.toMap();
        const QString name = map.value(QStringLiteral("name")).toString();
        if (name == u"cut" || name == u"paste" || name == u"delete") {
            EXPECT_FALSE(map.value(QStringLiteral("enabled")).toBool()) << name.toStdString();
        }
    }
}

TEST(QuickEditMenu, ARightClickOpensTheMenuAndTheFieldKeepsItsFocus) {
    QuickForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("abc|");
    int lost = 0;
    QObject::connect(&form.field(), &quick::TolvekField::editingFinished, [&] { ++lost; });
    form.click({20, 10}, Qt::RightButton);
    // The menu is looked up by class among the QObject children, since it is no visual child item
    // of the field; the pointer is borrowed, not owned.
    QObject* menu = nullptr;
    for (QObject* child : form.field().children()) {
        if (child->inherits("QQuickMenu")) menu = child;
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("visible").toBool(); }, 2000));
    QTest::keyClick(&form.window(), Qt::Key_Escape);
    // Closing may take some frames, and the focus is settled only after it, so the checks below
    // wait for the menu to be gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 2000));
    EXPECT_TRUE(form.field().hasActiveFocus());
    EXPECT_EQ(lost, 0);
}

// As on Widgets: the control selects the whole text at every mouse down, and the second press of
// a double click is the double click itself.
TEST(QuickMouse, AClickGivesTheFocusAndRaisesTheControlsEventsInTwips) {
    QuickForm form;
    form.configure(esSingleLineText);
    // The text is set without giving the focus, so that the focus checked below can come only from
    // the click.
    form.show("abc|def");
    form.click({10, 6});
    EXPECT_TRUE(form.field().hasActiveFocus()) << "a click gives the focus";
    EXPECT_EQ(form.screen(), "[abcdef]");
    // The events carry twips, 15 to a pixel here: the click at (10, 6) is reported as (150, 90).
    EXPECT_EQ(withoutModifierKeys(form.events()),
              (std::vector<std::string>{"MouseDown(1,0,150,90)", "MouseUp(1,0,150,90)", "Click"}));
}

TEST(QuickMouse, ADoubleClickRaisesDblClickAndOneClick) {
    QuickForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("abc|");
    form.doubleClick();
    // DblClick stands where the second MouseDown would be, and the second MouseUp brings no
    // further Click. The position 75 is 5 pixels at 15 twips each.
    EXPECT_EQ(form.events(), (std::vector<std::string>{"MouseDown(1,0,75,75)", "MouseUp(1,0,75,75)", "Click",
                                                       "DblClick", "MouseUp(1,0,75,75)"}));
}

TEST(QuickNotices, EditingFinishedWhenTheFocusLeavesAnEditedText) {
    QuickForm form;
    form.configure(esSingleLineText);
    int finished = 0;
    QObject::connect(&form.field(), &quick::TolvekField::editingFinished, [&] { ++finished; });
    form.focusField();
    form.focusOther();
    // Gaining and losing the focus with no edit between them gives no notice; the typed "a" below
    // is what makes the next loss count.
    EXPECT_EQ(finished, 0);
    form.focusField();
    form.keys("a");
    form.focusOther();
    EXPECT_EQ(finished, 1);
}

TEST(QuickInputMethod, DigitsOnlyHintsInTheLockedStyles) {
    QuickForm form;
    form.configure(esNumeric, "###-####");
    form.focusField();
    const auto hints = Qt::InputMethodHints(form.field().inputMethodQuery(Qt::ImHints).toInt());
    EXPECT_TRUE(hints & Qt::ImhDigitsOnly);
    form.configure(esSingleLineText);
    form.show("ab|c");
    EXPECT_EQ(form.field().inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("abc"));
    // The caret position is an index into the surrounding text: "ab|c" has two characters before
    // it.
    EXPECT_EQ(form.field().inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    // A valid QRectF has a width and a height above zero, so an empty caret rectangle would fail
    // here.
    EXPECT_TRUE(form.field().inputMethodQuery(Qt::ImCursorRectangle).toRectF().isValid());
}

}  // namespace

namespace {

// A touch screen's press, as Qt Quick delivers it to an item that takes mouse events: a mouse
// event from the touch device.
void touch(QuickForm& form, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    // Created once and kept for the whole process, so that the press and the release of one
    // gesture come from the same device.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    const QPointF inWindow = form.field().mapToScene(at);
    // The event is addressed to the window, so its local and scene positions are both window
    // coordinates. The button is the left one for press and release alike, while `held` is what
    // remains down afterwards: nothing on a release.
    QMouseEvent event(type, inWindow, inWindow, form.window().mapToGlobal(inWindow), Qt::LeftButton, held,
                      Qt::NoModifier, screen);
    QGuiApplication::sendEvent(&form.window(), &event);
}

TEST(QuickTouch, ATapGivesTheFocusAndAPressHeldSelectsTheWordAndOffersTheMenu) {
    // A hold counts after 40 ms, which keeps the test short. The setting belongs to the
    // application, not to the form, hence the reset to -1, the platform's own interval, at the
    // end.
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(40);
    QuickForm form;
    form.configure(esSingleLineText);
    form.field().setText(QStringLiteral("ab cd"));
    touch(form, QEvent::MouseButtonPress, {4, 5}, Qt::LeftButton);
    touch(form, QEvent::MouseButtonRelease, {4, 5}, Qt::NoButton);
    EXPECT_TRUE(form.field().hasActiveFocus()) << "a tap gives the focus";
    // The caret is moved into "cd", away from the finger, so that a selection of "ab" can come
    // only from the place pressed.
    form.field().setSelStart(4);
    touch(form, QEvent::MouseButtonPress, {4, 5}, Qt::LeftButton);
    QObject* menu = nullptr;
    // The finger stays down during the wait, which runs the event loop and so lets the hold's
    // timer fire. A menu that exists but is not visible does not count.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QObject* child : form.field().children()) {
            if (child->inherits("QQuickMenu") && child->property("visible").toBool()) menu = child;
        }
        return menu != nullptr;
    }, 2000));
    touch(form, QEvent::MouseButtonRelease, {4, 5}, Qt::NoButton);
    EXPECT_EQ(form.state(), "[ab]␣cd") << "the word under the finger";
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(-1);
}

}  // namespace
