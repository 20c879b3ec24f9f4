// The read-only field on real Qt widgets: the table of edit paths by real key events, and the
// paths only a window has (an input method's commit, a drop, the calendar popup, the menu).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTest>

#include <map>

#include "QtFormFixture.h"
#include "support/ReadOnlyRows.h"
#include "support/TablePlayers.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/value/Utf8.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtReadOnlyTable : public ::testing::TestWithParam<ReadOnlyRow> {};

TEST_P(QtReadOnlyTable, NoEditOfTheUsersChangesTheText) { playReadOnlyRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EditPaths, QtReadOnlyTable, ::testing::ValuesIn(kReadOnlyRows), rowName<ReadOnlyRow>);

TEST(QtReadOnly, TheQtPropertyIsTheControlsReadOnly) {
    QtForm form;
    EXPECT_FALSE(form.field().property("readOnly").toBool());
    form.field().setReadOnly(true);
    EXPECT_TRUE(form.field().control().ReadOnly());
    EXPECT_TRUE(form.field().property("readOnly").toBool());
    form.field().control().setReadOnly(false);
    EXPECT_FALSE(form.field().isReadOnly());
}

// A Hangul syllable committed by the input method is typed as keys type it: refused.
TEST(QtReadOnly, AnInputMethodsCommitIsRefusedAndNoCompositionShows) {
    QtForm form;
    prepareReadOnly(form, Setup::SingleLine, "ab|");
    form.commit("한", "");
    form.commit("", "국");
    EXPECT_EQ(form.state(), "ab|");
    EXPECT_EQ(form.box().shownComposition().toStdString(), "");
    EXPECT_EQ(keyPressCodes(form.events()), std::vector<int>{0});
}

TEST(QtReadOnly, ADropIsRefused) {
    QtForm form;
    prepareReadOnly(form, Setup::NumericMask, "|123-4567");
    QMimeData data;
    data.setText(QStringLiteral("99"));
    const QPointF at = form.box().textArea().topLeft() + QPointF(1, form.box().textArea().height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form.field(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form.field(), &drop);
    EXPECT_EQ(u8(form.box().Text()), "123-4567");
    EXPECT_EQ(keyPressCodes(form.events()), std::vector<int>{0});
}

// Alt+Down and F4 open no calendar on a read-only date field, and turning ReadOnly on closes
// a calendar that is open, so that no pick can write the field.
TEST(QtReadOnly, TheCalendarTakesNoPick) {
    QtForm form;
    qt::QtWindows windows(form.host());
    form.configure(esDate);
    form.field().setText(QStringLiteral("2016/04/10"));
    form.field().setCalendarPopup(true);
    form.focusField();
    QTest::keyClick(&form.field(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return popupWindow() != nullptr; }));

    form.field().setReadOnly(true);
    EXPECT_TRUE(QTest::qWaitFor([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return popupWindow() == nullptr;
    }));
    form.focusField();
    QTest::keyClick(&form.field(), Qt::Key_F4);
    QTest::keyClick(&form.field(), Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_EQ(u8(form.box().Text()), "2016/04/10");
    form.field().setCalendarPopup(false);
}

// Selecting and copying work; writes by code, and their signals, too.
TEST(QtReadOnly, SelectsCopiesAndTakesWritesByCode) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.field().setText(QStringLiteral("1234.5"));
    form.field().setReadOnly(true);
    form.focusField();
    EXPECT_EQ(form.state(), "[1,234.50]");
    form.keys("{C-C}");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1,234.50");

    QVariantList values;
    QObject::connect(&form.field(), &qt::Tolvek::valueChanged, [&](const QVariant& value) { values << value; });
    form.field().setValue(99);
    EXPECT_EQ(form.state(), "|99.00");
    EXPECT_EQ(values, QVariantList{QStringLiteral("99.00")});
}

// The box's edit menu over a read-only field: copy and select-all, no entry that edits.
TEST(QtReadOnly, TheMenuOffersNoEntryThatEdits) {
    QtForm form;
    prepareReadOnly(form, Setup::SingleLine, "a[bc]");
    std::map<std::string, bool> entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) entries[action->text().remove(QLatin1Char('&')).toStdString()] = action->isEnabled();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form.field().mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&form.field(), &event);
    EXPECT_EQ(entries, (std::map<std::string, bool>{{"Copy", true}, {"Cut", false}, {"Delete", false},
                                                    {"Paste", false}, {"Redo", false}, {"Select All", true},
                                                    {"Undo", false}}));
    EXPECT_EQ(form.state(), "a[bc]");
}

}  // namespace
