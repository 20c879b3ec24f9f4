/*
 * Reads and writes the order_lines table over Qt's default database connection, turning stored
 * amounts and ISO dates into the values a cell editor works with, and back. openFile has to
 * succeed before a model is constructed, because the constructor binds to that connection and
 * selects at once. Edits and added lines stay in the model's cache until save submits them
 * together.
 */
#include "OrderLinesModel.h"

#include <stdexcept>

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

#include "OrderStore.h"

namespace tamlor::demo {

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
    try {
        prepareOrderLines(database);
    } catch (const std::runtime_error& error) {
        qWarning("orders: %s", error.what());
        return false;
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
    // Both roles give two decimals, so 1234.5 reads as "1234.50"; a NULL amount converts to 0 and
    // reads as "0.00".
    case AmountColumn: return QString::number(stored.toDouble(), 'f', 2);
    case DeliveryColumn:
        if (role == Qt::DisplayRole) return stored.isNull() ? QString() : stored.toString();
        return stored.isNull() ? QVariant(QDate()) : QVariant(QDate::fromString(stored.toString(), Qt::ISODate));
    default: return stored;
    }
}

bool OrderLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A write under the display role is passed on as an edit, because the base class accepts
    // values only under the edit role.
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
    // When a submit fails, the cached edits remain, so the user can correct them and save again.
    if (submitAll()) return true;
    qWarning("orders: %s", qPrintable(lastError().text()));
    return false;
}

void OrderLinesModel::addLine() { insertRow(rowCount()); }

}  // namespace tamlor::demo
