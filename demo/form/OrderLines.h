// The form's order lines: a table of an SQLite file (Qt SQL's QSQLITE driver), edited in a
// QTableView through TolvekDelegate, with the current line's detail row in entry fields bound by
// QDataWidgetMapper.
//
// How each column keeps its field's value:
//   customer      VARCHAR(40)  the text; the field's MaxBytes keeps it to 40 bytes of code page
//                              949, which SQLite itself does not count
//   registration  TEXT         the number as the field's value gives it, 123-45-67890
//   quantity      INTEGER      (the view's own spin box)
//   amount        NUMERIC      the plain decimal text of the value, 2500000.00, which SQLite's
//                              numeric affinity stores as an integer or a real: SUM() and the
//                              other arithmetic work on it, and it reads back as a number that
//                              the field shows with its two decimals; exact up to 15
//                              significant digits (whole amounts up to 64 bits), and a save
//                              of a longer amount is refused rather than rounded
//   delivery      TEXT         the ISO date, 2024-05-17, NULL for a blank date
// Every statement binds its values; none is built from what a field holds.
#pragma once

#include <memory>

#include <QString>
#include <QWidget>

class QDataWidgetMapper;
class QSqlTableModel;
class QTableView;

namespace tamlor::qt {
class Tolvek;
class TolvekDelegate;
}

namespace tamlor::demo {

class OrderLines : public QWidget {
    Q_OBJECT
public:
    enum Column { kId, kCustomer, kRegistration, kQuantity, kAmount, kDelivery };

    explicit OrderLines(QWidget* parent = nullptr);
    ~OrderLines() override;

    // The file in the user's data folder that the form uses unless it is given another.
    static QString defaultPath();

    // Opens the file, making it and its table with a few sample lines on first use, and shows
    // its lines. Throws std::runtime_error with the driver's words when it cannot.
    void open(const QString& path);
    bool isOpen() const { return model_ != nullptr; }
    // Writes the lines changed since the last save to the file (throws as open does), and reads
    // them back. An amount that SQLite could not keep with every digit (more than 15 significant
    // digits, unless it is whole and fits 64 bits) stops the save before anything is written.
    void save();
    // Drops the changes not saved and shows the lines as the file has them.
    void reload();
    // A new line at the end, made current.
    void addLine();

    QSqlTableModel* model() const { return model_.get(); }
    QTableView* table() const { return table_; }
    qt::TolvekDelegate* delegate() const { return delegate_; }
    // The detail row's field of a column (customer, registration, amount or delivery).
    qt::Tolvek* detail(Column column) const;

Q_SIGNALS:
    // A sentence for the form's status line.
    void status(const QString& text);

private:
    void close();
    void showRow(int row);

    QString connection_;
    std::unique_ptr<QSqlTableModel> model_;
    QDataWidgetMapper* mapper_ = nullptr;
    qt::TolvekDelegate* delegate_ = nullptr;
    QTableView* table_ = nullptr;
    qt::Tolvek* customer_ = nullptr;
    qt::Tolvek* registration_ = nullptr;
    qt::Tolvek* amount_ = nullptr;
    qt::Tolvek* delivery_ = nullptr;
};

}  // namespace tamlor::demo
