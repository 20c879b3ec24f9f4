#include "OrderStore.h"

#include <stdexcept>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace tamlor::demo {

namespace {

// SQLite keeps NUMERIC text that reads as a number as an integer or a real, and TEXT that is no
// number as text: the check refuses an amount that would be kept as text, and a delivery date
// that is not an ISO date.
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
    const char* delivery;  // nullptr for none yet
};

const SampleLine kSampleLines[] = {
    {"(주)한빛무역", "123-45-67890", 10, "1250000.00", "2024-05-17"},
    {"대성상사", "220-81-12345", 3, "48500.50", nullptr},
    {"Kim & Lee", "105-86-00012", 1, "-12000.00", "2024-06-03"},
};

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    throw std::runtime_error((what + QStringLiteral(": ") + error.text()).toStdString());
}

void fillSampleLines(QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM order_lines")) || !query.next()) {
        fail(QStringLiteral("주문 내역을 읽지 못했습니다"), query.lastError());
    }
    if (query.value(0).toInt() > 0) return;
    query.prepare(QStringLiteral(
        "INSERT INTO order_lines (customer, registration, quantity, amount, delivery) VALUES (?, ?, ?, ?, ?)"));
    for (const SampleLine& line : kSampleLines) {
        query.addBindValue(QString::fromUtf8(line.customer));
        query.addBindValue(QString::fromUtf8(line.registration));
        query.addBindValue(line.quantity);
        query.addBindValue(QString::fromUtf8(line.amount));
        query.addBindValue(line.delivery ? QVariant(QString::fromUtf8(line.delivery)) : QVariant());
        if (!query.exec()) fail(QStringLiteral("견본 주문을 쓰지 못했습니다"), query.lastError());
    }
}

}  // namespace

void prepareOrderLines(QSqlDatabase& database) {
    QSqlQuery create(database);
    if (!create.exec(QString::fromUtf8(kCreateTable))) fail(QStringLiteral("주문 표를 만들지 못했습니다"), create.lastError());
    fillSampleLines(database);
}

}  // namespace tamlor::demo
