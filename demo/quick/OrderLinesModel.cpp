#include "OrderLinesModel.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

namespace tamlor::demo {

namespace {

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS order_lines ("
    " id INTEGER PRIMARY KEY,"
    " customer VARCHAR(40) NOT NULL DEFAULT '',"
    " registration TEXT NOT NULL DEFAULT '',"
    " quantity INTEGER NOT NULL DEFAULT 1,"
    " amount NUMERIC NOT NULL DEFAULT 0 CHECK (typeof(amount) IN ('integer', 'real')),"
    " delivery TEXT CHECK (delivery IS NULL OR date(delivery) IS delivery))";

struct SampleLine {
    const char* customer;
    const char* registration;
    int quantity;
    const char* amount;
    const char* delivery;
};

const SampleLine kSampleLines[] = {
    {"(주)한빛무역", "123-45-67890", 10, "1250000.00", "2024-05-17"},
    {"대성상사", "220-81-12345", 3, "48500.50", nullptr},
    {"Kim & Lee", "105-86-00012", 1, "-12000.00", "2024-06-03"},
};

}  // namespace

OrderLinesModel::OrderLinesModel(QObject* parent) : QSqlTableModel(parent) {
    setTable(QStringLiteral("order_lines"));
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    select();
}

bool OrderLinesModel::openFile(const QString& path) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(path);
    if (!database.open()) {
        qWarning("orders: %s", qPrintable(database.lastError().text()));
        return false;
    }
    QSqlQuery query(database);
    query.exec(QString::fromLatin1(kCreateTable));
    query.exec(QStringLiteral("SELECT COUNT(*) FROM order_lines"));
    if (query.next() && query.value(0).toInt() == 0) {
        for (const SampleLine& line : kSampleLines) {
            QSqlQuery insert(database);
            insert.prepare(QStringLiteral(
                "INSERT INTO order_lines (customer, registration, quantity, amount, delivery) VALUES (?, ?, ?, ?, ?)"));
            insert.addBindValue(QString::fromUtf8(line.customer));
            insert.addBindValue(QString::fromUtf8(line.registration));
            insert.addBindValue(line.quantity);
            insert.addBindValue(QString::fromLatin1(line.amount).toDouble());
            insert.addBindValue(line.delivery ? QVariant(QString::fromLatin1(line.delivery)) : QVariant());
            insert.exec();
        }
    }
    return true;
}

QHash<int, QByteArray> OrderLinesModel::roleNames() const {
    return {{Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}};
}

QVariant OrderLinesModel::data(const QModelIndex& index, int role) const {
    const QVariant stored = QSqlTableModel::data(index, Qt::EditRole);
    if (role != Qt::EditRole && role != Qt::DisplayRole) return QSqlTableModel::data(index, role);
    switch (index.column()) {
    case AmountColumn: return QString::number(stored.toDouble(), 'f', 2);
    case DeliveryColumn:
        if (role == Qt::DisplayRole) return stored.isNull() ? QString() : stored.toString();
        return stored.isNull() ? QVariant(QDate()) : QVariant(QDate::fromString(stored.toString(), Qt::ISODate));
    default: return stored;
    }
}

bool OrderLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole && role != Qt::DisplayRole) return QSqlTableModel::setData(index, value, role);
    switch (index.column()) {
    case AmountColumn: return QSqlTableModel::setData(index, value.toString().toDouble(), Qt::EditRole);
    case DeliveryColumn: {
        const QDate day = value.toDate();
        return QSqlTableModel::setData(index, day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant(),
                                       Qt::EditRole);
    }
    default: return QSqlTableModel::setData(index, value, Qt::EditRole);
    }
}

bool OrderLinesModel::save() {
    if (submitAll()) return true;
    qWarning("orders: %s", qPrintable(lastError().text()));
    return false;
}

void OrderLinesModel::addLine() { insertRow(rowCount()); }

}  // namespace tamlor::demo
