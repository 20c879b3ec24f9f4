#include "DemoForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTranslator>

#include "tamlor/common/WinAPI.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/savedform/MemoryPropertyBag.h"
#include "tamlor/savedform/SavedForm.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"
#include "OrderLines.h"
#include "ui_DemoForm.h"

namespace tamlor::demo {

namespace {


// The day a date field shows, or 0 when it shows none.
Date dayOf(const QString& value) {
    QString digits;
    for (QChar c : value) {
        if (c.isDigit()) digits += c;
    }
    if (digits.size() != 8) return 0;
    const CivilDate day{digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.right(2).toInt()};
    return isValidCivilDate(day) ? dateSerial(day) : 0;
}

}  // namespace

std::unique_ptr<QTranslator> koreanQtStrings() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    return translator;
}

// The form is designed in DemoForm.ui with the Designer plugin's widget; its fields are on the
// application's shared host, as every field a form file makes is.
DemoForm::DemoForm(QWidget* parent)
    : QWidget(parent),
      host_(qt::QtHost::shared()),
      windows_(host_),
      calendar_(windows_),
      ui_(std::make_unique<Ui::DemoForm>()) {
    ui_->setupUi(this);
    windows_.setOwner(this);

    QFont titleFont = ui_->title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    ui_->title->setFont(titleFont);

    name_ = ui_->name;
    remark_ = ui_->remark;
    registration_ = ui_->registration;
    phone_ = ui_->phone;
    amount_ = ui_->amount;
    date_ = ui_->date;
    nameBytes_ = ui_->nameBytes;
    status_ = ui_->status;

    connect(name_, &qt::Tolvek::Change, this, &DemoForm::updateByteCount);
    updateByteCount();
    connect(ui_->pickDate, &QPushButton::clicked, this, &DemoForm::openCalendar);
    connect(ui_->saveButton, &QPushButton::clicked, this, &DemoForm::saveByDialog);
    connect(ui_->loadButton, &QPushButton::clicked, this, &DemoForm::loadByDialog);

    // The order lines go between the fields and the form's buttons.
    orders_ = new OrderLines(this);
    ui_->formLayout->insertWidget(ui_->formLayout->count() - 2, orders_, 1);
    connect(orders_, &OrderLines::status, this, &DemoForm::showStatus);
}

void DemoForm::openOrders(const QString& path) {
    try {
        orders_->open(path);
        showStatus(QStringLiteral("주문 내역: %1").arg(path));
    } catch (const std::exception& error) {
        showStatus(QString::fromUtf8(error.what()));
    }
}

// The window system goes before the fields (Qt children); it closes a popup they left open.
// The fields outlive the form's own members too: what they signal as they go (an input method
// commits its composition when the focus leaves a field) must not reach this part of the form.
DemoForm::~DemoForm() {
    for (const Field& field : fields()) field.control->disconnect(this);
}

std::vector<DemoForm::Field> DemoForm::fields() const {
    return {{"customerName", name_}, {"remark", remark_},    {"registrationNumber", registration_},
            {"phone", phone_},       {"amount", amount_},    {"transactionDate", date_}};
}

qt::Tolvek* DemoForm::field(std::string_view key) const {
    for (const Field& field : fields()) {
        if (key == field.key) return field.control;
    }
    return nullptr;
}

QString DemoForm::byteCount() const { return nameBytes_->text(); }

void DemoForm::updateByteCount() {
    int bytes = 0;
    host_.guard([&] { bytes = name_->GetLength(); });
    const bool over = bytes > kNameColumnBytes;
    nameBytes_->setText(QStringLiteral("%1 / %2 바이트").arg(bytes).arg(kNameColumnBytes));
    nameBytes_->setStyleSheet(over ? QStringLiteral("color: #c00000; font-weight: bold") : QStringLiteral("color: #555"));
    nameBytes_->setToolTip(over ? QStringLiteral("고객명 칸은 40바이트까지 저장됩니다") : QString());
}

void DemoForm::fillSample() {
    name_->setText(QStringLiteral("(주)한빛무역 홍길동"));
    remark_->setText(QStringLiteral("5월 정기 납품분\r\n부가세 별도, 월말 결제"));
    registration_->setText(QStringLiteral("1234567890"));
    phone_->setText(QStringLiteral("01012345678"));
    amount_->setText(QStringLiteral("1234567.5"));
    date_->SetDate(QDate(2024, 5, 17));
    // The clerk is back in the name field, the caret at its end.
    name_->setFocus(Qt::OtherFocusReason);
    name_->setSelStart(name_->Text().size());
}

void DemoForm::openCalendar() {
    windows_.setPlacement([this](QSize) { return date_->mapToGlobal(QPoint(0, date_->height() + 1)); });
    host_.guard([&] {
        calendar_.SetControl(&date_->control(), u"-", dayOf(date_->Text()));
        calendar_.Show();
    });
}

QImage DemoForm::picture(bool withCalendar) {
    if (!withCalendar) return grab().toImage();
    openCalendar();
    QApplication::processEvents();
    const QPixmap formPixels = grab();
    // The popup is the active window of the application as soon as it is shown.
    QWidget* popup = windows_.windowOf(GetActiveWindow());
    if (!popup) return formPixels.toImage();
    const QRect popupRect(popup->mapToGlobal(QPoint(0, 0)) - mapToGlobal(QPoint(0, 0)), popup->size());
    const QRect canvas = rect().united(popupRect);
    QImage image(canvas.size() * formPixels.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(formPixels.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(-canvas.topLeft(), formPixels);
    painter.drawPixmap(popupRect.topLeft() - canvas.topLeft(), popup->grab());
    return image;
}

void DemoForm::showStatus(const QString& text) { status_->setText(text); }

// The form's file is a saved-form document: one property bag per field.
void DemoForm::save(const QString& path) {
    SavedForm saved;
    for (const Field& field : fields()) field.control->WriteProperties(saved.add(fromUtf8(field.key)));
    saved.save(path.toStdString());
}

// A field that the file does not name loads from an empty bag: the saved defaults.
void DemoForm::load(const QString& path) {
    const SavedForm saved = SavedForm::load(path.toStdString());
    for (const Field& field : fields()) {
        MemoryPropertyBag empty;
        const std::u16string name = fromUtf8(field.key);
        MemoryPropertyBag bag = saved.contains(name) ? saved.bag(name) : empty;
        field.control->ReadProperties(bag);
    }
    // The column is the form's, whatever the file says: a file saved without a budget keeps it too.
    name_->setMaxBytes(kNameColumnBytes);
    updateByteCount();
}

void DemoForm::saveByDialog() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("저장"), QStringLiteral("거래.json"),
                                                      QStringLiteral("양식 (*.json)"));
    if (path.isEmpty()) return;
    try {
        save(path);
        showStatus(QStringLiteral("저장했습니다: %1").arg(path));
    } catch (const std::exception& error) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             QStringLiteral("저장하지 못했습니다.\n%1").arg(QString::fromUtf8(error.what())));
    }
}

void DemoForm::loadByDialog() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("불러오기"), QString(),
                                                      QStringLiteral("양식 (*.json)"));
    if (path.isEmpty()) return;
    try {
        load(path);
        showStatus(QStringLiteral("불러왔습니다: %1").arg(path));
    } catch (const std::exception& error) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             QStringLiteral("불러오지 못했습니다.\n%1").arg(QString::fromUtf8(error.what())));
    }
}

}  // namespace tamlor::demo
