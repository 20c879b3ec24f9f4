// The sample business form: one entry field of every edit style, the calendar popup under the
// date field, saving and loading the fields' settings, and the order lines of a database.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtTolvek.h"

class QLabel;
class QTranslator;

namespace tamlor::demo {
class OrderLines;
}

namespace Ui {
class DemoForm;
}

namespace tamlor::demo {

// Qt's own strings (the fields' context menu, the file dialog, the message boxes' buttons) in
// Korean, as the form is: Debian's translations of Qt, for the application to install as a
// QTranslator. Null where they are not installed; Qt's English stays then.
std::unique_ptr<QTranslator> koreanQtStrings();

class DemoForm : public QWidget {
    Q_OBJECT
public:
    explicit DemoForm(QWidget* parent = nullptr);
    ~DemoForm() override;

    // Sample values in every field, as a clerk would have typed them.
    void fillSample();
    // Writes every field's saved settings to a JSON file; loads them back into the fields.
    void save(const QString& path);
    void load(const QString& path);
    // Opens the calendar popup under the date field, on the field's date.
    void openCalendar();
    // The form as it is on screen; with the popup, where the popup is open over it.
    QImage picture(bool withCalendar);

    // Shows the order lines of the SQLite file, made on first use; a failure is shown in the
    // status line and leaves the form without lines.
    void openOrders(const QString& path);
    OrderLines* orders() const { return orders_; }

    // A field by its name in the saved file ("customerName", "amount", ...), or nullptr.
    qt::Tolvek* field(std::string_view key) const;
    // The byte count shown beside the customer name.
    QString byteCount() const;

    static constexpr int kNameColumnBytes = 40;

private:
    void updateByteCount();
    void saveByDialog();
    void loadByDialog();
    void showStatus(const QString& text);

    struct Field {
        const char* key;
        qt::Tolvek* control;
    };
    std::vector<Field> fields() const;

    qt::QtHost& host_;
    qt::QtWindows windows_;
    frmCalendar calendar_;
    std::unique_ptr<Ui::DemoForm> ui_;
    qt::Tolvek* name_ = nullptr;
    qt::Tolvek* remark_ = nullptr;
    qt::Tolvek* registration_ = nullptr;
    qt::Tolvek* phone_ = nullptr;
    qt::Tolvek* amount_ = nullptr;
    qt::Tolvek* date_ = nullptr;
    QLabel* nameBytes_ = nullptr;
    QLabel* status_ = nullptr;
    OrderLines* orders_ = nullptr;
};

}  // namespace tamlor::demo
