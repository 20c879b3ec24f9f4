// The item-view fuzzer: a QTableView over a QStandardItemModel whose columns are edited by
// TolvekDelegate (a text, a numeric, a money and a date column, and one of Qt's own), and a
// QDataWidgetMapper that binds the same columns of one row to fields of their own, on a real
// window (offscreen). Random edits (real keys into the open editor or a mapped field, the
// calendar's keys, writes of the model by code), commits (Enter, Tab, the focus leaving, the
// mapper's submit, a change of the current cell) and reverts (Esc, the mapper's revert).
//
// After every commit the model holds what the field shows: the value the delegate wrote equals
// the field's value. A value the model got from a commit, written back into a field, reads back
// the same. Under AddressSanitizer a use of freed memory is a finding, and an abort is one
// anywhere; so is a control left alive once the session (its window, its delegate) is gone.
//
// One input is a byte string: the model's first values, the mapper's submit policy, then the
// steps. Past its end every read gives zero.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDataWidgetMapper>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "fuzz/FuzzInput.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/runtime/qt/TolvekDelegate.h"

namespace {

using namespace tamlor;
using tamlor::fuzz::FuzzInput;

constexpr size_t kMaxSteps = 48;
constexpr int kRows = 3;
enum Column { kPlain, kText, kNumeric, kMoney, kDate, kColumns };

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
};

const Key kKeys[] = {
    {Qt::Key_0, Qt::NoModifier, u"0"},          {Qt::Key_1, Qt::NoModifier, u"1"},
    {Qt::Key_2, Qt::NoModifier, u"2"},          {Qt::Key_7, Qt::NoModifier, u"7"},
    {Qt::Key_9, Qt::NoModifier, u"9"},          {Qt::Key_Minus, Qt::NoModifier, u"-"},
    {Qt::Key_Period, Qt::NoModifier, u"."},     {Qt::Key_A, Qt::NoModifier, u"a"},
    {Qt::Key_Space, Qt::NoModifier, u" "},      {Qt::Key_Backspace, Qt::NoModifier, u"\b"},
    {Qt::Key_Delete, Qt::NoModifier, u""},      {Qt::Key_Return, Qt::NoModifier, u"\r"},
    {Qt::Key_Tab, Qt::NoModifier, u"\t"},       {Qt::Key_Backtab, Qt::ShiftModifier, u""},
    {Qt::Key_Escape, Qt::NoModifier, u"\x1b"},  {Qt::Key_F2, Qt::NoModifier, u""},
    {Qt::Key_Left, Qt::NoModifier, u""},        {Qt::Key_Right, Qt::NoModifier, u""},
    {Qt::Key_Home, Qt::NoModifier, u""},        {Qt::Key_End, Qt::ShiftModifier, u""},
    {Qt::Key_Down, Qt::AltModifier, u""},       {Qt::Key_F4, Qt::NoModifier, u""},
    {Qt::Key_Z, Qt::ControlModifier, u"\x1a"},  {Qt::Key_V, Qt::ControlModifier, u"\x16"},
    {Qt::Key_A, Qt::ControlModifier, u"\x01"},  {Qt::Key_Up, Qt::NoModifier, u""},
};

const char16_t* const kClipboards[] = {u"1,234.56", u"2024-05-17", u"12\r\n34", u"-7", u"가나다", u""};

QString qtext(const std::u16string& text) { return QString::fromStdU16String(text); }

// What a field's value and the model's hold, for a finding's report.
std::string shown(const QVariant& value) {
    return std::string(value.metaType().name() ? value.metaType().name() : "invalid") + " \"" +
           value.toString().toStdString() + "\"";
}

void ensureApplication() {
    static QApplication* const application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tamlor_fuzz_qt_delegate";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)application;
}

// The field of a column, as the delegate sets up its editors and the mapper's fields.
void setUpColumn(int column, qt::Tolvek& field) {
    switch (column) {
    case kText: field.setMaxBytes(12); break;
    case kNumeric:
        field.setEditStyle(esNumeric);
        field.setMask(QStringLiteral("###-####"));
        break;
    case kMoney:
        field.setEditStyle(esMoney);
        field.setDecPlace(2);
        break;
    case kDate:
        field.setEditStyle(esDate);
        field.setSeparator(QStringLiteral("/"));
        break;
    default: break;
    }
}

// The delegate, checked at each commit and each fill of a field: the model holds what the field
// shows, and a committed value reads back whole.
class CheckedDelegate final : public qt::TolvekDelegate {
public:
    using Finding = std::function<void(const std::string&)>;
    CheckedDelegate(qt::QtHost& host, Finding finding) : TolvekDelegate(host), finding_(std::move(finding)) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QPointer<QWidget> alive(editor);
        TolvekDelegate::setModelData(editor, model, index);
        auto* field = qobject_cast<qt::Tolvek*>(alive.data());
        if (!field || !hasColumnSetup(index.column()) || !index.isValid()) return;
        // The field's value as the delegate takes it: what it was given while the user left it.
        const QVariant held = model->data(index, Qt::EditRole);
        const QVariant value = field->property("value");
        if (held.metaType() != value.metaType() || held != value) {
            finding_("the model holds " + shown(held) + " where the field shows " + shown(value) + " (row " +
                     std::to_string(index.row()) + ", column " + std::to_string(index.column()) + ")");
        }
        committed_[key(index)] = held;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QPointer<QWidget> alive(editor);
        TolvekDelegate::setEditorData(editor, index);
        auto* field = qobject_cast<qt::Tolvek*>(alive.data());
        if (!field || !hasColumnSetup(index.column()) || !index.isValid()) return;
        const auto found = committed_.find(key(index));
        if (found == committed_.end()) return;
        const QVariant held = index.data(Qt::EditRole);
        if (held.metaType() != found->second.metaType() || held != found->second) return;  // written since
        const QVariant value = field->property("value");
        if (value.metaType() != held.metaType() || value != held) {
            finding_("a committed " + shown(held) + " reads back as " + shown(value) + " (row " +
                     std::to_string(index.row()) + ", column " + std::to_string(index.column()) + ")");
        }
    }

    // The model was written by code: what it holds there came from no commit.
    void forget(const QModelIndex& index) { committed_.erase(key(index)); }

private:
    static int key(const QModelIndex& index) { return index.row() * kColumns + index.column(); }

    Finding finding_;
    mutable std::map<int, QVariant> committed_;
};

class Session {
public:
    explicit Session(std::span<const uint8_t> data)
        : data_(data), in_(data), delegate_(host_, [this](const std::string& what) { finding(what); }),
          mapperDelegate_(host_, [this](const std::string& what) { finding(what); }) {
        host_.setErrorHandler([](const std::exception&) {});  // a value a field refuses is allowed
        host_.setMessageHandler([](const QString&, const QString&) {});
        host_.setNow(dateSerial({2016, 4, 10}) + 0.5);
        for (int column = kText; column < kColumns; ++column) {
            delegate_.setColumnSetup(column, [column](qt::Tolvek& field) { setUpColumn(column, field); });
            mapperDelegate_.setColumnSetup(column, [column](qt::Tolvek& field) { setUpColumn(column, field); });
        }
        model_.setRowCount(kRows);
        model_.setColumnCount(kColumns);

        auto* layout = new QVBoxLayout(window_);
        view_ = new QTableView(window_);
        view_->setModel(&model_);
        view_->setItemDelegate(&delegate_);
        layout->addWidget(view_);
        for (int column = kText; column < kColumns; ++column) {
            auto* field = new qt::Tolvek(host_, window_);
            setUpColumn(column, *field);
            layout->addWidget(field);
            mapped_[column] = field;
        }
        other_ = new QLineEdit(window_);
        layout->addWidget(other_);
        mapper_.setModel(&model_);
        // A delegate of its own: a view takes the commits of no widget but its editors.
        mapper_.setItemDelegate(&mapperDelegate_);
        for (int column = kText; column < kColumns; ++column) mapper_.addMapping(mapped_[column], column);
        window_->resize(640, 480);
        window_->show();
    }

    ~Session() {
        delete window_.data();
        settle();
        QGuiApplication::clipboard()->clear();
    }

    void run() {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) model_.setData(model_.index(row, column), firstValue(column));
        }
        mapper_.setSubmitPolicy(in_.oneIn(2) ? QDataWidgetMapper::AutoSubmit : QDataWidgetMapper::ManualSubmit);
        mapper_.toFirst();
        for (size_t step = 0; step < kMaxSteps && !in_.empty() && window_; ++step) oneStep();
    }

private:
    // A value of the column's type, or now and then one of any type.
    QVariant firstValue(int column) {
        switch (in_.below(8)) {
        case 0: return {};
        case 1: return qtext(in_.text(3, 64));
        case 2: return QVariant(double(int(in_.u16()) - 20000) / 4);
        default: break;
        }
        switch (column) {
        case kNumeric: return QStringLiteral("123-4567");
        case kMoney: return QStringLiteral("2500000.00");
        case kDate: {
            if (in_.oneIn(4)) return QDate();
            const int year = 2000 + int(in_.below(30));
            const int month = 1 + int(in_.below(12));
            const int day = 1 + int(in_.below(28));
            return QDate(year, month, day);
        }
        default: return QStringLiteral("memo");
        }
    }

    QModelIndex cellAt() {
        const int row = int(in_.below(kRows));
        const int column = int(in_.below(kColumns));
        return model_.index(row, column);
    }

    // The widget that takes the keys: the one with the focus, or else the open editor or the
    // view.
    QWidget* keyTarget() const {
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        return view_;
    }

    void sendKey(QWidget* target, const Key& key) {
        if (!target) return;
        const QPointer<QWidget> alive(target);
        const QString text = QString::fromStdU16String(key.text);
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, text);
        QApplication::sendEvent(target, &press);
        if (!alive) return;
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    void oneStep() {
        const size_t kind = in_.below(12);
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3: sendKey(keyTarget(), kKeys[in_.below(std::size(kKeys))]); break;
        case 4: {  // a cell made current and edited
            const QModelIndex cell = cellAt();
            if (!view_) break;
            view_->setFocus(Qt::TabFocusReason);
            view_->setCurrentIndex(cell);
            if (in_.oneIn(2)) view_->edit(cell);
            break;
        }
        case 5: {  // the focus goes: to the line edit, the view, or a mapped field
            const size_t where = in_.below(3);
            if (where == 0 && other_) {
                other_->setFocus(Qt::TabFocusReason);
            } else if (where == 1 && view_) {
                view_->setFocus(Qt::TabFocusReason);
            } else if (qt::Tolvek* field = mapped_[kText + int(in_.below(kColumns - kText))]) {
                field->setFocus(Qt::TabFocusReason);
            }
            break;
        }
        case 6:
            switch (in_.below(5)) {
            case 0: mapper_.submit(); break;
            case 1: mapper_.revert(); break;
            case 2: mapper_.setCurrentIndex(int(in_.below(kRows))); break;
            case 3: mapper_.toNext(); break;
            default: mapper_.toPrevious(); break;
            }
            break;
        case 7: {  // the model written by code
            const QModelIndex cell = cellAt();
            const QVariant value = firstValue(cell.column());
            delegate_.forget(cell);
            mapperDelegate_.forget(cell);
            model_.setData(cell, value);
            break;
        }
        case 8: QGuiApplication::clipboard()->setText(qtext(kClipboards[in_.below(std::size(kClipboards))])); break;
        case 9: {  // the open calendar popup: a day clicked, or a key
            QCalendarWidget* calendar = popupCalendar();
            auto* days = calendar ? calendar->findChild<QTableView*>() : nullptr;
            const int row = 1 + int(in_.below(6));
            const int column = int(in_.below(7));
            if (!days || !days->model()) break;
            if (in_.oneIn(2)) {
                QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->model()->index(row, column)).center());
            } else {
                sendKey(days, kKeys[in_.below(std::size(kKeys))]);
            }
            break;
        }
        case 10:
            if (QWidget* editor = QApplication::focusWidget(); editor && in_.oneIn(2)) {
                QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(int(in_.below(60)), 5));
            }
            break;
        default: break;
        }
        if (in_.oneIn(2)) settle();
    }

    static QCalendarWidget* popupCalendar() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            if (auto* calendar = window->findChild<QCalendarWidget*>(QString(), Qt::FindDirectChildrenOnly)) return calendar;
        }
        return nullptr;
    }

    static void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[noreturn]] void finding(const std::string& what) { fuzz::reportFinding("qt_delegate", what, data_); }

    std::span<const uint8_t> data_;
    FuzzInput in_;
    qt::QtHost host_;
    qt::QtWindows windows_{host_};  // the popups' window system, on the session's clock
    QStandardItemModel model_;
    CheckedDelegate delegate_;
    CheckedDelegate mapperDelegate_;
    QDataWidgetMapper mapper_;
    QPointer<QWidget> window_ = new QWidget;
    QPointer<QTableView> view_;
    QPointer<qt::Tolvek> mapped_[kColumns];
    QPointer<QLineEdit> other_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    {
        Session session({data, size});
        session.run();
    }
    // The window's fields are gone with it, the delegate's own (which format the cells) with it.
    if (ctlTolvek::liveCount() != 0) fuzz::reportFinding("qt_delegate", "a control outlived its session", {data, size});
    return 0;
}
