/*
 * Lets the user edit the order_lines table through one SQL model that a table view and a row of
 * detail fields share. open() makes the connection and the model and binds both sides to it; from
 * then on the view's current row drives the mapper that fills the detail fields. Edits wait in the
 * model until save() checks the amounts and submits them, or reload() drops them. close() takes
 * the same bindings apart in reverse, the model before its connection. The view's editors and the
 * detail fields are configured by the same setup functions, so a column follows one set of rules
 * in both places.
 */
#include "OrderLines.h"

#include <algorithm>
#include <stdexcept>

#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/runtime/qt/TolvekDelegate.h"
#include "tamlor/value/Utf8.h"
#include "OrderStore.h"

namespace tamlor::demo {

namespace {

// Equals the VARCHAR(40) of the customer column; change the two together.
constexpr int kCustomerBytes = 40;

// The message is kept as UTF-8 in the exception, and the button handlers decode it as UTF-8 for
// the status line.
[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    throw std::runtime_error((what + QStringLiteral(": ") + error.text()).toStdString());
}

void customerField(qt::Tolvek& field) {
    field.setEditStyle(esSingleLineText);
    field.setMaxBytes(kCustomerBytes);
}

void registrationField(qt::Tolvek& field) {
    field.setEditStyle(esNumeric);
    // Ten digits in groups of 3, 2 and 5, as in 123-45-67890.
    field.setMask(QStringLiteral("###-##-#####"));
}

void amountField(qt::Tolvek& field) {
    field.setEditStyle(esMoney);
    field.setDecPlace(2);
}

void deliveryField(qt::Tolvek& field) {
    field.setEditStyle(esDate);
    field.setSeparator(QStringLiteral("-"));
    field.setCalendarPopup(true);
}

// Whether SQLite keeps an amount in plain notation exactly: a whole amount that fits 64 bits goes
// in as an INTEGER; any other as a REAL, which gives back 15 significant digits, counted from the
// first digit of the whole part to the last non-zero decimal.
bool keptExactly(const QString& plain) {
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    bool fitsInteger = false;
    // A whole part beyond 64 bits leaves the flag false, so it must pass the digit count below
    // instead.
    whole.toLongLong(&fitsInteger);
    if (fraction.isEmpty() && fitsInteger) return true;
    QString digits = whole + fraction;
    digits.remove(QLatin1Char('-'));
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    // Sign and leading zeros do not count: -0.05 becomes "5", one digit, and is kept.
    // 12345678901234.56 has 14 + 2 = 16 digits and is refused, while 1250000.00 has already passed
    // as an integer.
    return digits.size() <= 15;
}

qt::Tolvek* newField(QWidget* parent, void (*setup)(qt::Tolvek&)) {
    auto* field = new qt::Tolvek(parent);
    // The style is set before the text, so the empty value is written under the field's final
    // settings.
    setup(*field);
    field->setText(QString());
    return field;
}

}  // namespace

OrderLines::OrderLines(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("주문 내역"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    table_ = new QTableView(this);
    delegate_ = new qt::TolvekDelegate(table_);
    delegate_->setColumnSetup(kCustomer, customerField);
    delegate_->setColumnSetup(kRegistration, registrationField);
    delegate_->setColumnSetup(kAmount, amountField);
    delegate_->setColumnSetup(kDelivery, deliveryField);
    table_->setItemDelegate(delegate_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->setMinimumHeight(table_->verticalHeader()->defaultSectionSize() * 5);
    layout->addWidget(table_);

    // The current line's detail row.
    auto* detailRow = new QGridLayout();
    customer_ = newField(this, customerField);
    registration_ = newField(this, registrationField);
    amount_ = newField(this, amountField);
    delivery_ = newField(this, deliveryField);
    const std::pair<const char*, qt::Tolvek*> details[] = {
        {"고객명", customer_}, {"사업자등록번호", registration_}, {"금액", amount_}, {"납기일", delivery_}};
    // Two fields a row, each with its caption before it.
    for (int i = 0; i < 4; ++i) {
        const auto& [caption, field] = details[i];
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Field i sits in row i / 2, its caption in column 0 or 2 and the field one to the right:
        // i = 3 gives row 1, columns 2 and 3.
        detailRow->addWidget(label, i / 2, (i % 2) * 2);
        detailRow->addWidget(field, i / 2, (i % 2) * 2 + 1);
    }
    detailRow->setColumnStretch(1, 1);
    detailRow->setColumnStretch(3, 1);
    layout->addLayout(detailRow);

    mapper_ = new QDataWidgetMapper(this);
    // A field's value goes to the model when the field loses focus; the model's manual strategy
    // still keeps it out of the file.
    mapper_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* add = new QPushButton(QStringLiteral("줄 추가"), this);
    auto* save = new QPushButton(QStringLiteral("주문 저장"), this);
    auto* reload = new QPushButton(QStringLiteral("다시 읽기"), this);
    for (QPushButton* button : {add, save, reload}) buttons->addWidget(button);
    layout->addLayout(buttons);
    // Runs one button's work and turns an exception into status text, so that none leaves a slot;
    // the success sentence is sent only if the work returns.
    const auto reported = [this](auto&& work, const QString& done) {
        try {
            work();
            Q_EMIT status(done);
        } catch (const std::exception& error) {
            Q_EMIT status(QString::fromUtf8(error.what()));
        }
    };
    connect(add, &QPushButton::clicked, this, [this] { addLine(); });
    // The helper is a local of the constructor, so it is captured by copy. "this->" is needed
    // because the buttons named save and reload hide the methods.
    connect(save, &QPushButton::clicked, this,
            [this, reported] { reported([this] { this->save(); }, QStringLiteral("주문 내역을 저장했습니다")); });
    connect(reload, &QPushButton::clicked, this,
            [this, reported] { reported([this] { this->reload(); }, QStringLiteral("주문 내역을 다시 읽었습니다")); });
}

// Runs while the view and the mapper, as child objects, still exist to be unbound.
OrderLines::~OrderLines() { close(); }

QString OrderLines::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("orders.sqlite"));
}

qt::Tolvek* OrderLines::detail(Column column) const {
    switch (column) {
    case kCustomer: return customer_;
    case kRegistration: return registration_;
    case kAmount: return amount_;
    case kDelivery: return delivery_;
    // The id and the quantity have no detail field.
    default: return nullptr;
    }
}

void OrderLines::open(const QString& path) {
    // Opening again discards the previous model together with its unsaved edits.
    close();
    // The object's address in hexadecimal keeps the connections of two live instances apart.
    connection_ = QStringLiteral("tamlor-orders-%1").arg(quintptr(this), 0, 16);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        if (!database.isValid()) fail(QStringLiteral("SQLite를 열 수 없습니다 (libqt6sql6-sqlite)"), database.lastError());
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        database.setDatabaseName(path);
        if (!database.open()) fail(QStringLiteral("%1을(를) 열지 못했습니다").arg(path), database.lastError());
        prepareOrderLines(database);
    }
    // No Qt parent: the unique_ptr is the sole owner, and close() decides when the model goes.
    model_ = std::make_unique<QSqlTableModel>(nullptr, QSqlDatabase::database(connection_));
    model_->setTable(QStringLiteral("order_lines"));
    model_->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // A fixed order by id lets save() and reload() find a line again by its row number.
    model_->setSort(kId, Qt::AscendingOrder);
    const char* const headers[] = {"번호", "고객명", "사업자등록번호", "수량", "금액", "납기일"};
    // The captions, the Column values and the columns of the table must all stay in the same
    // order.
    for (int column = kId; column <= kDelivery; ++column) {
        model_->setHeaderData(column, Qt::Horizontal, QString::fromUtf8(headers[column]));
    }
    if (!model_->select()) fail(QStringLiteral("주문 내역을 읽지 못했습니다"), model_->lastError());

    table_->setModel(model_.get());
    table_->hideColumn(kId);
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // setModel() gave the view a new selection model, so this connection has to follow it and is
    // made again at each open.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, mapper_,
            [this](const QModelIndex& current) { mapper_->setCurrentIndex(current.row()); });
    // The model comes before the mappings, since changing a mapper's model clears them.
    mapper_->setModel(model_.get());
    mapper_->addMapping(customer_, kCustomer);
    mapper_->addMapping(registration_, kRegistration);
    mapper_->addMapping(amount_, kAmount);
    mapper_->addMapping(delivery_, kDelivery);
    showRow(0);
}

void OrderLines::close() {
    if (!model_) return;
    mapper_->clearMapping();
    table_->setModel(nullptr);
    // The model holds a handle on the connection and must be gone before the connection is
    // removed.
    model_.reset();
    QSqlDatabase::removeDatabase(connection_);
}

void OrderLines::save() {
    if (!model_) return;
    // Noted first, because a successful submitAll() reads the table again and the view loses its
    // current line.
    const int row = mapper_->currentIndex();
    // Brings in a detail field that still has the focus; under the manual strategy this writes
    // nothing to the file.
    mapper_->submit();
    // An amount the file would keep with fewer digits than the field shows is not saved at all.
    for (int line = 0; line < model_->rowCount(); ++line) {
        const QVariant amount = model_->data(model_->index(line, kAmount), Qt::EditRole);
        // Amounts read from the file arrive as numbers and are passed over; text is what an edit
        // left. Throwing here comes before any write and leaves the edits in the model to be
        // corrected.
        if (amount.metaType().id() == QMetaType::QString && !keptExactly(amount.toString())) {
            throw std::runtime_error(QStringLiteral("%1번째 줄의 금액 %2은(는) 유효숫자 15자리까지만 저장할 수 있습니다")
                                         .arg(line + 1)
                                         .arg(amount.toString())
                                         .toStdString());
        }
    }
    if (!model_->submitAll()) fail(QStringLiteral("주문 내역을 저장하지 못했습니다"), model_->lastError());
    showRow(row);
}

void OrderLines::reload() {
    if (!model_) return;
    const int row = mapper_->currentIndex();
    model_->revertAll();
    if (!model_->select()) fail(QStringLiteral("주문 내역을 읽지 못했습니다"), model_->lastError());
    showRow(row);
}

void OrderLines::addLine() {
    if (!model_) return;
    const int row = model_->rowCount();
    // The new line exists only in the model until save(), and reload() drops it.
    model_->insertRow(row);
    showRow(row);
}

void OrderLines::showRow(int row) {
    if (!model_ || model_->rowCount() == 0) return;
    // The row may be gone by now: with three saved lines and an added one at row 3, reload()
    // leaves three rows and 3 becomes 2.
    row = std::clamp(row, 0, model_->rowCount() - 1);
    table_->setCurrentIndex(model_->index(row, kCustomer));
    // Set directly as well, because currentRowChanged is silent when the row stays the same and
    // the detail fields would keep their old values.
    mapper_->setCurrentIndex(row);
}

}  // namespace tamlor::demo
