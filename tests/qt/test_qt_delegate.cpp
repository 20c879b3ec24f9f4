// TolvekDelegate on a QTableView over a QSqlTableModel of a real SQLite file in a temporary
// folder, driven by real key events: what a clerk types into the order lines reaches the
// database in the field's value form, and SQL counts with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/runtime/qt/TolvekDelegate.h"
#include "tamlor/value/Utf8.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

enum Column { kId, kItem, kAmount, kDelivery };

// The delegate with the style option it paints with in reach.
class StyledDelegate : public qt::TolvekDelegate {
public:
    using qt::TolvekDelegate::TolvekDelegate;
    using qt::TolvekDelegate::initStyleOption;
};

// One connection per fixture, to its own file.
QString connectionName() {
    static int next = 0;
    return QStringLiteral("orderlines-%1").arg(++next);
}

class OrderLinesView : public ::testing::Test {
protected:
    OrderLinesView() : delegate(host) {
        host.setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
        connection = connectionName();
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(folder.filePath(QStringLiteral("orders.sqlite")));
            opened = database.open();
        }
        exec("CREATE TABLE order_lines (id INTEGER PRIMARY KEY, item TEXT, amount NUMERIC, delivery TEXT)");
        addLine("paper", QStringLiteral("1200.50"), QStringLiteral("2024-05-17"));
        addLine("toner", QStringLiteral("300"), QVariant());

        model = std::make_unique<QSqlTableModel>(nullptr, db());
        model->setTable(QStringLiteral("order_lines"));
        model->setEditStrategy(QSqlTableModel::OnFieldChange);
        model->setSort(kId, Qt::AscendingOrder);
        model->select();

        delegate.setColumnSetup(kAmount, [](qt::Tolvek& field) {
            field.setEditStyle(esMoney);
            field.setDecPlace(2);
        });
        delegate.setColumnSetup(kDelivery, [](qt::Tolvek& field) {
            field.setEditStyle(esDate);
            field.setSeparator(QStringLiteral("-"));
        });

        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        view = new QTableView(window.get());
        view->setModel(model.get());
        view->setItemDelegate(&delegate);
        other = new QLineEdit(window.get());
        layout->addWidget(view);
        layout->addWidget(other);
        window->resize(600, 300);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) ADD_FAILURE() << "the test window did not become active";
    }

    ~OrderLinesView() override {
        window.reset();
        model.reset();
        QSqlDatabase::removeDatabase(connection);
    }

    QSqlDatabase db() const { return QSqlDatabase::database(connection); }

    void exec(const char* statement) {
        QSqlQuery query(db());
        ASSERT_TRUE(query.exec(QString::fromUtf8(statement))) << query.lastError().text().toStdString();
    }

    void addLine(const char* item, const QVariant& amount, const QVariant& delivery) {
        QSqlQuery query(db());
        query.prepare(QStringLiteral("INSERT INTO order_lines (item, amount, delivery) VALUES (?, ?, ?)"));
        query.addBindValue(QString::fromUtf8(item));
        query.addBindValue(amount);
        query.addBindValue(delivery);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // The first column of the first row of a query.
    QVariant scalar(const char* statement) {
        QSqlQuery query(db());
        if (!query.exec(QString::fromUtf8(statement)) || !query.next()) {
            ADD_FAILURE() << statement << ": " << query.lastError().text().toStdString();
            return {};
        }
        return query.value(0);
    }

    QModelIndex cell(int row, int column) const { return model->index(row, column); }
    // The style option the view paints a cell with.
    QStyleOptionViewItem styled(const QModelIndex& index) {
        QStyleOptionViewItem option;
        delegate.initStyleOption(&option, index);
        return option;
    }

    // Real key clicks to whatever has the focus: the view first, the editor once it is open.
    void type(const char* keys) {
        for (const char* c = keys; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void startAt(int row, int column) {
        view->setFocus();
        view->setCurrentIndex(cell(row, column));
        QApplication::processEvents();
    }
    qt::Tolvek* editor() const { return qobject_cast<qt::Tolvek*>(view->indexWidget(view->currentIndex())); }

    QTemporaryDir folder;
    QString connection;
    bool opened = false;
    qt::QtHost host;
    StyledDelegate delegate;
    std::unique_ptr<QSqlTableModel> model;
    std::unique_ptr<QWidget> window;
    QTableView* view = nullptr;
    QLineEdit* other = nullptr;
    std::vector<std::string> errors;
};

TEST_F(OrderLinesView, ShowsEachCellInItsFieldsDisplayForm) {
    ASSERT_TRUE(opened);
    EXPECT_EQ(delegate.displayText(cell(0, kAmount)).toStdString(), "1,200.50");
    EXPECT_EQ(delegate.displayText(cell(1, kAmount)).toStdString(), "300.00");
    EXPECT_EQ(delegate.displayText(cell(0, kDelivery)).toStdString(), "2024-05-17");
    EXPECT_EQ(delegate.displayText(cell(1, kDelivery)).toStdString(), "") << "a NULL date is shown blank";
    EXPECT_EQ(delegate.displayText(cell(0, kItem)).toStdString(), "paper") << "a column without a setup";

    // Amounts stand right, as the field shows them; the other columns as the model says.
    EXPECT_EQ(styled(cell(0, kAmount)).displayAlignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(styled(cell(0, kDelivery)).displayAlignment, Qt::AlignLeft | Qt::AlignVCenter);
}

// The editor takes the view's font, as a line edit in a cell does, so the text does not jump when
// the cell opens; amounts, masks and dates elide at the left, keeping their end in sight.
TEST_F(OrderLinesView, TheEditorTakesTheViewsFontAndCellsElideAtTheLeft) {
    ASSERT_TRUE(opened);
    QFont font = view->font();
    font.setPointSize(font.pointSize() + 3);
    view->setFont(font);
    view->setColumnWidth(kAmount, 99);
    startAt(0, kAmount);
    press(Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->font(), view->font());

    EXPECT_EQ(styled(cell(0, kAmount)).textElideMode, Qt::ElideLeft);
    EXPECT_EQ(styled(cell(0, kDelivery)).textElideMode, Qt::ElideLeft);
    EXPECT_NE(styled(cell(0, kItem)).textElideMode, Qt::ElideLeft) << "a column without a setup";
}

// Typing starts the editor with the typed digit; Tab commits the value form. SQLite keeps the
// amount as a number: typeof() is no text and SUM() counts it.
TEST_F(OrderLinesView, TypedAmountReachesTheDatabaseAsANumber) {
    ASSERT_TRUE(opened);
    startAt(1, kAmount);
    type("2500000");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->Text().toStdString(), "2,500,000.00");
    press(Qt::Key_Tab);
    QApplication::processEvents();

    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(view->currentIndex(), cell(1, kDelivery)) << "Tab goes on to the next cell";
    EXPECT_EQ(model->data(cell(1, kAmount), Qt::EditRole).toDouble(), 2500000.0);
    EXPECT_NE(scalar("SELECT typeof(amount) FROM order_lines WHERE item = 'toner'").toString(), QStringLiteral("text"));
    EXPECT_EQ(scalar("SELECT SUM(amount) FROM order_lines").toDouble(), 2501200.5);
    EXPECT_EQ(delegate.displayText(cell(1, kAmount)).toStdString(), "2,500,000.00");
}

// Decimals come back from the database with every digit the field shows.
TEST_F(OrderLinesView, DecimalsComeBackWhole) {
    ASSERT_TRUE(opened);
    startAt(1, kAmount);
    type("1234.56");
    press(Qt::Key_Return);
    QApplication::processEvents();
    model->select();
    EXPECT_EQ(scalar("SELECT typeof(amount) FROM order_lines WHERE item = 'toner'").toString(), QStringLiteral("real"));
    EXPECT_EQ(delegate.displayText(cell(1, kAmount)).toStdString(), "1,234.56");
    EXPECT_EQ(scalar("SELECT SUM(amount) * 100 FROM order_lines").toLongLong(), 243506);
}

TEST_F(OrderLinesView, EscCancelsTheEdit) {
    ASSERT_TRUE(opened);
    startAt(0, kAmount);
    type("99");
    press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(scalar("SELECT amount FROM order_lines WHERE item = 'paper'").toDouble(), 1200.5);
}

TEST_F(OrderLinesView, TheFocusLeavingCommits) {
    ASSERT_TRUE(opened);
    startAt(0, kAmount);
    type("7");
    other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(scalar("SELECT amount FROM order_lines WHERE item = 'paper'").toDouble(), 7.0);
}

// A date typed over a NULL goes in as ISO text; backspace over every place blanks it, and the
// blank goes back as NULL.
TEST_F(OrderLinesView, ANullDateIsTypedAndBlankedBackToNull) {
    ASSERT_TRUE(opened);
    startAt(1, kDelivery);
    press(Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(u8(editor()->textBox().Text()), "    -  -  ") << "the NULL date is blank in the editor";
    press(Qt::Key_Home);
    type("20240601");
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(scalar("SELECT delivery FROM order_lines WHERE item = 'toner'").toString(), QStringLiteral("2024-06-01"));

    startAt(1, kDelivery);
    press(Qt::Key_F2);
    press(Qt::Key_End);
    for (int i = 0; i < 10; ++i) press(Qt::Key_Backspace);
    press(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(scalar("SELECT delivery IS NULL FROM order_lines WHERE item = 'toner'").toInt(), 1);
    EXPECT_EQ(delegate.displayText(cell(1, kDelivery)).toStdString(), "");
}

// Alt+Down opens the calendar under the cell and leaves the editor open; a pick writes the field.
TEST_F(OrderLinesView, AltDownOpensTheCalendarInADateCell) {
    ASSERT_TRUE(opened);
    qt::QtWindows windows(host);
    startAt(0, kDelivery);
    press(Qt::Key_F2);
    qt::Tolvek* field = editor();
    ASSERT_NE(field, nullptr);
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return popupWindow() && QApplication::activeWindow() == popupWindow(); }));

    EXPECT_EQ(editor(), field) << "the popup taking the focus does not close the editor";
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return popupWindow() == nullptr;
    }));
    EXPECT_EQ(editor(), field);
    EXPECT_EQ(field->value(), QVariant(QDate(2024, 5, 18)));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(scalar("SELECT delivery FROM order_lines WHERE item = 'paper'").toString(), QStringLiteral("2024-05-18"));
}

}  // namespace
