// Fields bound to a QSqlTableModel of a real SQLite file, through QDataWidgetMapper and through
// TolvekDelegate: a field the user only passes through writes nothing. The focus moves through
// every mapped field, every cell is opened and closed, no key typed: the model stays clean and the
// file is the same byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataWidgetMapper>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/runtime/qt/TolvekDelegate.h"

using namespace tamlor;

namespace {

enum Column { kId, kName, kRegistration, kAmount, kDue, kNote, kColumns };

// How each column's field is set up, in the mapper and in the delegate alike.
void setUpColumn(int column, qt::Tolvek& field) {
    switch (column) {
    case kName: field.setEditStyle(esSingleLineText); break;
    case kRegistration:
        field.setEditStyle(esNumeric);
        field.setMask(QStringLiteral("###-##-#####"));
        break;
    case kAmount:
        field.setEditStyle(esMoney);
        field.setDecPlace(2);
        break;
    case kDue:
        field.setEditStyle(esDate);
        field.setSeparator(QStringLiteral("-"));
        break;
    default: break;
    }
}

QString connectionName() {
    static int next = 0;
    return QStringLiteral("customers-%1").arg(++next);
}

class QtUntouchedBinding : public ::testing::Test {
protected:
    QtUntouchedBinding() {
        host.setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
        path = folder.filePath(QStringLiteral("customers.sqlite"));
        connection = connectionName();
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(path);
            opened = database.open();
        }
        exec("CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT, registration TEXT, amount NUMERIC, "
             "due TEXT, note TEXT)");
        // A row of NULLs, and rows of values whose display forms differ from what is stored. The
        // note, a QLineEdit's, is never NULL: a line edit writes '' over a NULL.
        exec("INSERT INTO customers VALUES (1, NULL, NULL, NULL, NULL, '')");
        exec("INSERT INTO customers VALUES (2, 'Kim', '1234567890', -300, '2024-05-17', 'first')");
        exec("INSERT INTO customers VALUES (3, '', '123-45-67890', 1200.5, '20240517', '')");

        model = std::make_unique<QSqlTableModel>(nullptr, QSqlDatabase::database(connection));
        model->setTable(QStringLiteral("customers"));
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        model->setSort(kId, Qt::AscendingOrder);
        model->select();
        before = contents();
    }

    ~QtUntouchedBinding() override {
        window.reset();
        model.reset();
        QSqlDatabase::removeDatabase(connection);
    }

    void exec(const char* statement) {
        QSqlQuery query(QSqlDatabase::database(connection));
        ASSERT_TRUE(query.exec(QString::fromUtf8(statement))) << query.lastError().text().toStdString();
    }

    QByteArray contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void showWindow() {
        window->resize(700, 400);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }

    // Nothing reached the model, and what is kept on disk is what was there.
    void expectUntouched() {
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < kColumns; ++column)
                EXPECT_FALSE(model->isDirty(model->index(row, column)))
                    << "row " << row << ", column " << column << ": "
                    << model->data(model->index(row, column)).toString().toStdString();
        EXPECT_FALSE(model->isDirty());
        EXPECT_TRUE(model->submitAll()) << model->lastError().text().toStdString();
        EXPECT_TRUE(contents() == before) << "the file changed";
        QSqlQuery query(QSqlDatabase::database(connection));
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM customers WHERE name IS NULL AND "
                                              "registration IS NULL AND amount IS NULL AND due IS NULL")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 1) << "the NULLs stay NULL";
        EXPECT_EQ(errors, std::vector<std::string>{});
    }

    QTemporaryDir folder;
    QString path;
    QString connection;
    bool opened = false;
    qt::QtHost host;
    std::unique_ptr<QSqlTableModel> model;
    std::unique_ptr<QWidget> window;
    QByteArray before;
    std::vector<std::string> errors;
};

// Tab through every mapped field of every row, with a QLineEdit among them, in both submit
// policies; no key but Tab.
TEST_F(QtUntouchedBinding, TheMapperWritesNothingWhenTheFocusOnlyPasses) {
    ASSERT_TRUE(opened);
    for (auto policy : {QDataWidgetMapper::AutoSubmit, QDataWidgetMapper::ManualSubmit}) {
        SCOPED_TRACE(policy == QDataWidgetMapper::AutoSubmit ? "AutoSubmit" : "ManualSubmit");
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        QDataWidgetMapper mapper;
        mapper.setSubmitPolicy(policy);
        mapper.setModel(model.get());
        std::vector<QWidget*> fields;
        for (int column = kName; column < kColumns; ++column) {
            QWidget* widget = nullptr;
            if (column == kNote) {
                widget = new QLineEdit(window.get());
            } else {
                auto* field = new qt::Tolvek(host, window.get());
                setUpColumn(column, *field);
                widget = field;
            }
            layout->addWidget(widget);
            mapper.addMapping(widget, column);
            fields.push_back(widget);
        }
        showWindow();
        for (int row = 0; row < model->rowCount(); ++row) {
            mapper.setCurrentIndex(row);
            fields.front()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            for (size_t i = 0; i < fields.size(); ++i) press(Qt::Key_Tab);
            if (policy == QDataWidgetMapper::ManualSubmit) mapper.submit();
        }
        auto* registration = qobject_cast<qt::Tolvek*>(fields[kRegistration - kName]);
        mapper.setCurrentIndex(0);
        EXPECT_EQ(registration->value(), QVariant(QStringLiteral(""))) << "a blank numeric field is empty";
        EXPECT_EQ(registration->Text().toStdString(), "   -  -     ") << "and shows the blank mask";
        expectUntouched();
    }
}

// F2 and Enter, F2 and Tab, F2 and Esc on every cell of every row: no cell is written.
TEST_F(QtUntouchedBinding, TheDelegateWritesNothingForACellOpenedAndClosed) {
    ASSERT_TRUE(opened);
    qt::TolvekDelegate delegate(host);
    for (int column : {kName, kRegistration, kAmount, kDue}) {
        delegate.setColumnSetup(column, [column](qt::Tolvek& field) { setUpColumn(column, field); });
    }
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* view = new QTableView(window.get());
    view->setModel(model.get());
    view->setItemDelegate(&delegate);
    layout->addWidget(view);
    showWindow();

    for (Qt::Key close : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = kName; column < kColumns; ++column) {
                view->setFocus();
                view->setCurrentIndex(model->index(row, column));
                press(Qt::Key_F2);
                press(close);
            }
        }
    }
    expectUntouched();
}

// What a money field writes comes back from SQLite's NUMERIC column whole up to 15 significant
// digits, a double's; a TEXT column keeps an amount of any length.
TEST_F(QtUntouchedBinding, AmountsComeBackFromSqliteAsExactAsTheColumnKeepsThem) {
    ASSERT_TRUE(opened);
    exec("CREATE TABLE amounts (id INTEGER PRIMARY KEY, numeric NUMERIC, text TEXT)");
    qt::Tolvek field(host);
    setUpColumn(kAmount, field);
    const QString amounts[] = {QStringLiteral("1234567890123.45"), QStringLiteral("-300.00"),
                               QStringLiteral("12345678901234567.89")};
    for (const QString& amount : amounts) {
        field.setValue(amount);
        QSqlQuery insert(QSqlDatabase::database(connection));
        insert.prepare(QStringLiteral("INSERT INTO amounts (numeric, text) VALUES (?, ?)"));
        insert.addBindValue(field.value());
        insert.addBindValue(field.value());
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }
    QSqlQuery query(QStringLiteral("SELECT numeric, text FROM amounts ORDER BY id"), QSqlDatabase::database(connection));
    std::vector<std::string> numeric, text;
    while (query.next()) {
        field.setValue(query.value(0));
        numeric.push_back(field.value().toString().toStdString());
        field.setValue(query.value(1));
        text.push_back(field.value().toString().toStdString());
    }
    EXPECT_EQ(numeric[0], "1234567890123.45");
    EXPECT_EQ(numeric[1], "-300.00");
    EXPECT_NE(numeric[2], "12345678901234567.89") << "past a double's digits";
    EXPECT_EQ(text, (std::vector<std::string>{"1234567890123.45", "-300.00", "12345678901234567.89"}));
}

}  // namespace
