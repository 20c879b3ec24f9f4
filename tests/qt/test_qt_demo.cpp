// The sample form: its fields' styles, the live byte count, and saving and loading the fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "DemoForm.h"
#include "OrderLines.h"
#include "tamlor/runtime/qt/TolvekDelegate.h"
#include "QtFormFixture.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

using namespace tamlor;

namespace {

// Each test gets a fresh form, while the host is one object that all tests in the process share.
// What a test changes on the host therefore stays for the next one, and the constructor sets the
// message handler anew each time.
class QtDemoForm : public ::testing::Test {
protected:
    QtDemoForm() {
        // The empty handler swallows messages, so none of them can hold up an unattended run. It
        // captures nothing, so it may stay on the shared host after this fixture is gone.
        host.setMessageHandler([](const QString&, const QString&) {});
        // A hidden widget cannot take the keyboard focus, and several tests below call setFocus
        // before they send keys.
        form.show();
    }

    qt::Tolvek& field(const char* key) { return *form.field(key); }

    // The form's fields, made from its .ui file, are on the shared host.
    qt::QtHost& host = qt::QtHost::shared();
    demo::DemoForm form;
};

// The demo's Qt strings: the fields' edit menu (the line edit's words) and the file dialog.
TEST(QtDemoStrings, QtsOwnStringsComeInKorean) {
    const std::unique_ptr<QTranslator> korean = demo::koreanQtStrings();
    // This must stop the test at once, because the next line installs the pointer. The checks
    // after it are EXPECTs, so a wrong word still lets the test reach removeTranslator.
    ASSERT_NE(korean, nullptr) << "qt6-translations-l10n is not installed";
    QCoreApplication::installTranslator(korean.get());
    // Qt finds a translation by context and exact source text, so the "&" of the menu shortcut is
    // part of the key.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("붙여넣기(&P)"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("모두 선택"));
    // translate() hands back the source text when it finds no translation, so any different answer
    // proves that the dialog's words were loaded.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
    QCoreApplication::removeTranslator(korean.get());
}

TEST_F(QtDemoForm, EveryFieldHasItsStyle) {
    EXPECT_EQ(field("customerName").EditStyle(), esSingleLineText);
    EXPECT_EQ(field("remark").EditStyle(), esMultiLineText);
    EXPECT_EQ(field("registrationNumber").Mask(), QStringLiteral("###-##-#####"));
    EXPECT_EQ(field("phone").Mask(), QStringLiteral("###-####-####"));
    EXPECT_EQ(field("amount").EditStyle(), esMoney);
    EXPECT_EQ(field("amount").DecPlace(), 2);
    EXPECT_EQ(field("transactionDate").EditStyle(), esDate);
    EXPECT_EQ(field("transactionDate").Separator(), QStringLiteral("-"));
}

TEST_F(QtDemoForm, TheByteCountFollowsTheNameAsItIsTyped) {
    EXPECT_EQ(form.byteCount(), QStringLiteral("0 / 40 바이트"));
    qt::Tolvek& box = field("customerName");
    box.setFocus();
    for (QChar c : QStringLiteral("한빛a")) {
        // The syllable travels in the event's text; the key code is 0 because the text alone
        // carries what is typed. sendEvent delivers at once, so the count can be read right after
        // the loop.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
    // A Hangul syllable counts as two bytes and an ASCII letter as one: 2 + 2 + 1 = 5. In UTF-8
    // the same name would take 7.
    EXPECT_EQ(form.byteCount(), QStringLiteral("5 / 40 바이트"));
}

// The name's column holds 40 bytes: the 21st syllable is refused and the count stops at 40.
TEST_F(QtDemoForm, TheNameStopsAtItsColumnsFortyBytes) {
    EXPECT_EQ(field("customerName").MaxBytes(), 40);
    qt::Tolvek& box = field("customerName");
    box.setFocus();
    // Twenty syllables of two bytes fill the 40 exactly; one more would need 42.
    for (int i = 0; i < 21; ++i) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("한"));
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(field("customerName").Text(), QString(20, QChar(u'한')));
    EXPECT_EQ(form.byteCount(), QStringLiteral("40 / 40 바이트"));
}

// The column's size is the form's own: a file saved without a budget does not take it away.
TEST_F(QtDemoForm, TheNamesBudgetOutlivesAFileSavedWithoutOne) {
    // The zero goes into the saved file, so the 40 expected after loading can only come from the
    // form itself.
    field("customerName").setMaxBytes(0);
    const QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("form.json"));
    form.save(file);
    form.load(file);
    EXPECT_EQ(field("customerName").MaxBytes(), 40);
}

TEST_F(QtDemoForm, SavedFieldsLoadBackAsTheyWere) {
    form.fillSample();
    const QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("form.json"));
    form.save(file);

    // Overwrites three fields with other values, so that a load which did nothing would fail the
    // checks below.
    field("customerName").setText(QStringLiteral("다른 이름"));
    field("amount").setText(QStringLiteral("1"));
    field("transactionDate").SetDate(QDate(2001, 1, 1));
    form.load(file);

    EXPECT_EQ(field("customerName").Text(), QStringLiteral("(주)한빛무역 홍길동"));
    // The line break must come back as CR LF, not as a bare LF.
    EXPECT_EQ(field("remark").Text(), QStringLiteral("5월 정기 납품분\r\n부가세 별도, 월말 결제"));
    EXPECT_EQ(field("registrationNumber").Text(), QStringLiteral("123-45-67890"));
    EXPECT_EQ(field("phone").Text(), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(field("amount").Text(), QStringLiteral("1,234,567.50"));
    // GetMoney gives the amount without the grouping commas that Text shows, but with both
    // decimals.
    EXPECT_EQ(field("amount").GetMoney(), QStringLiteral("1234567.50"));
    EXPECT_EQ(field("transactionDate").Text(), QStringLiteral("2024-05-17"));
    // The count must follow a load as it follows typing: "(주)" is 4 bytes, "한빛무역" 8, the blank 1
    // and "홍길동" 6, together 19.
    EXPECT_EQ(form.byteCount(), QStringLiteral("19 / 40 바이트"));
}

TEST_F(QtDemoForm, TheDateFieldOpensItsCalendarWithAltDown) {
    form.fillSample();
    qt::Tolvek& date = field("transactionDate");
    EXPECT_TRUE(date.calendarPopup());
    date.setFocus();
    QTest::keyClick(&date, Qt::Key_Down, Qt::AltModifier);
    // The popup may need turns of the event loop, so the condition is polled. The focus is
    // expected on a child of the calendar, hence the look at the parent; while nothing has the
    // focus the cast yields null and the wait goes on.
    ASSERT_TRUE(QTest::qWaitFor([] {
        auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::focusWidget()
                                                            ? QApplication::focusWidget()->parentWidget()
                                                            : nullptr);
        return calendar && calendar->selectedDate() == QDate(2024, 5, 17);
    }));
}

TEST_F(QtDemoForm, AFileThatIsNoSavedFormIsRefused) {
    const QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("bad.json"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("{ not json");
    // Closing flushes the buffered bytes, so load reads the broken text and not an empty file.
    out.close();
    EXPECT_THROW(form.load(file), Error);
}

// --- The order lines ------------------------------------------------------------------------------

// The lines of a temporary SQLite file, read with a connection of the test's own.
class QtDemoOrders : public QtDemoForm {
protected:
    // The folder is declared last but is still built before this body runs, so path() is valid
    // here.
    QtDemoOrders() { form.openOrders(path()); }
    // Runs before the folder member is destroyed, so the checking connection is dropped while its
    // file still exists. A test that never called scalar has no such connection, and the call then
    // does nothing.
    ~QtDemoOrders() override { QSqlDatabase::removeDatabase(QStringLiteral("demo-orders-check")); }

    QString path() const { return folder.filePath(QStringLiteral("orders.sqlite")); }
    // Returns the first column of the first row. A failed statement or an empty result marks the
    // test as failed and gives an invalid QVariant.
    QVariant scalar(const char* statement) {
        // The connection is added once and then found by name, since adding a name again would
        // replace the connection in use.
        QSqlDatabase database = QSqlDatabase::contains(QStringLiteral("demo-orders-check"))
                                    ? QSqlDatabase::database(QStringLiteral("demo-orders-check"))
                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-orders-check"));
        database.setDatabaseName(path());
        if (!database.isOpen()) database.open();
        QSqlQuery query(database);
        if (!query.exec(QString::fromUtf8(statement)) || !query.next()) {
            ADD_FAILURE() << statement << ": " << query.lastError().text().toStdString();
            return {};
        }
        return query.value(0);
    }
    qt::Tolvek& detail(demo::OrderLines::Column column) { return *form.orders()->detail(column); }

    QTemporaryDir folder;
};

TEST_F(QtDemoOrders, ShowsTheLinesOfANewFileWithTheFirstInTheDetailRow) {
    using demo::OrderLines;
    ASSERT_TRUE(form.orders()->isOpen());
    EXPECT_EQ(form.orders()->model()->rowCount(), 3);
    EXPECT_EQ(detail(OrderLines::kCustomer).Text(), QStringLiteral("(주)한빛무역"));
    EXPECT_EQ(detail(OrderLines::kCustomer).MaxBytes(), 40);
    EXPECT_EQ(detail(OrderLines::kRegistration).value(), QVariant(QStringLiteral("123-45-67890")));
    EXPECT_EQ(detail(OrderLines::kAmount).Text(), QStringLiteral("1,250,000.00"));
    EXPECT_EQ(detail(OrderLines::kDelivery).value(), QVariant(QDate(2024, 5, 17)));
    const QModelIndex amount = form.orders()->model()->index(0, OrderLines::kAmount);
    EXPECT_EQ(form.orders()->delegate()->displayText(amount), QStringLiteral("1,250,000.00"));
    const QModelIndex registration = form.orders()->model()->index(0, OrderLines::kRegistration);
    EXPECT_EQ(form.orders()->delegate()->displayText(registration), QStringLiteral("123-45-67890"));

    // Making the second line current must also move the detail row to it.
    form.orders()->table()->setCurrentIndex(form.orders()->model()->index(1, OrderLines::kCustomer));
    EXPECT_EQ(detail(OrderLines::kDelivery).value(), QVariant(QDate())) << "a NULL date is blank";
}

// The detail row's values go to the file on save: the amount as a number SQL counts with, the
// date as ISO text or NULL; a second form reads them back.
TEST_F(QtDemoOrders, SavesTheDetailRowIntoTheFileAndReadsItBack) {
    using demo::OrderLines;
    detail(OrderLines::kAmount).setValue(QStringLiteral("1234.56"));
    detail(OrderLines::kDelivery).setValue(QVariant());
    // The quote and the semicolon would break a statement put together from text; they must arrive
    // as plain data.
    detail(OrderLines::kCustomer).setValue(QStringLiteral("O'Brien; DROP TABLE order_lines"));
    form.orders()->save();

    EXPECT_EQ(scalar("SELECT typeof(amount) FROM order_lines WHERE id = 1").toString(), QStringLiteral("real"));
    // In hundredths, the edited line gives 123456 and the other two 4850050 and -1200000, so the
    // sum is 3773506. Text in the column would be caught by the typeof check above.
    EXPECT_EQ(scalar("SELECT SUM(amount) * 100 FROM order_lines").toLongLong(), 123456 + 4850050 - 1200000);
    EXPECT_EQ(scalar("SELECT delivery IS NULL FROM order_lines WHERE id = 1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT customer FROM order_lines WHERE id = 1").toString(),
              QStringLiteral("O'Brien; DROP TABLE order_lines"));

    demo::DemoForm again;
    again.openOrders(path());
    qt::Tolvek& amount = *again.orders()->detail(OrderLines::kAmount);
    EXPECT_EQ(amount.Text(), QStringLiteral("1,234.56"));
    EXPECT_EQ(again.orders()->detail(OrderLines::kDelivery)->value(), QVariant(QDate()));
}

// SQLite's REAL keeps 15 significant digits: a longer amount stops the save, and the file keeps
// what it had; a long whole amount goes in exactly as an INTEGER.
TEST_F(QtDemoOrders, AnAmountTheFileCannotKeepWholeIsNotSaved) {
    using demo::OrderLines;
    // Nineteen significant digits, four more than a REAL keeps.
    detail(OrderLines::kAmount).setValue(QStringLiteral("12345678901234567.89"));
    EXPECT_THROW(form.orders()->save(), std::runtime_error);
    EXPECT_EQ(scalar("SELECT amount FROM order_lines WHERE id = 1").toLongLong(), 1250000);

    // Exactly fifteen significant digits, thirteen before the point and two after, so this is the
    // longest kind of fractional amount that still goes in.
    detail(OrderLines::kAmount).setValue(QStringLiteral("1234567890123.45"));
    form.orders()->save();
    EXPECT_EQ(scalar("SELECT printf('%.2f', amount) FROM order_lines WHERE id = 1").toString(),
              QStringLiteral("1234567890123.45"));
    // Nineteen digits again, but whole and below the signed 64-bit limit of about 9.22 × 10^18, so
    // an INTEGER can hold it.
    detail(OrderLines::kAmount).setValue(QStringLiteral("9000000000000000000"));
    form.orders()->save();
    EXPECT_EQ(scalar("SELECT typeof(amount) || ' ' || amount FROM order_lines WHERE id = 1").toString(),
              QStringLiteral("integer 9000000000000000000"));
    EXPECT_EQ(detail(OrderLines::kAmount).Text(), QStringLiteral("9,000,000,000,000,000,000.00"));
}

// A line not saved goes on reload; the file keeps what was saved.
TEST_F(QtDemoOrders, ReloadDropsWhatWasNotSaved) {
    using demo::OrderLines;
    form.orders()->addLine();
    EXPECT_EQ(form.orders()->model()->rowCount(), 4);
    form.orders()->reload();
    EXPECT_EQ(form.orders()->model()->rowCount(), 3);
    // Counted through the test's own connection, which shows that the added line never reached the
    // file, whatever the model held.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM order_lines").toInt(), 3);
}

}  // namespace
