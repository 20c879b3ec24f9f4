// The form's order lines for Qt Quick: the table of the SQLite file (Qt SQL's QSQLITE driver) as
// a model whose cells a TableView edits with TolvekFields. Each column keeps its field's value as
// the Widgets form keeps it (demo/form/OrderLines.h): the customer's text, the registration
// number as Text reads it, the amount as the plain decimal text of the value (NUMERIC, so that
// SUM() works on it), the delivery date as an ISO date or NULL for a blank one.
#pragma once

#include <QSqlTableModel>
#include <QtQml/qqmlregistration.h>

namespace tamlor::demo {

class OrderLinesModel : public QSqlTableModel {
    Q_OBJECT
    QML_ELEMENT
public:
    enum Column { IdColumn, CustomerColumn, RegistrationColumn, QuantityColumn, AmountColumn, DeliveryColumn };
    Q_ENUM(Column)

    // The lines of the file that openFile opened.
    explicit OrderLinesModel(QObject* parent = nullptr);

    // Opens the file as the application's database, making it and its table with a few sample
    // lines on first use; false, with a warning, when it cannot.
    static bool openFile(const QString& path);

    // The edit role gives each cell's value in its field's type; a write takes it back.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE bool save();
    Q_INVOKABLE void addLine();

};

}  // namespace tamlor::demo
