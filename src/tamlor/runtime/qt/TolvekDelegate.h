// An item delegate that edits a view's cells with the entry field, set up per column:
//
//     auto* delegate = new tamlor::qt::TolvekDelegate(view);
//     delegate->setColumnSetup(amountColumn, [](tamlor::qt::Tolvek& field) {
//         field.setEditStyle(tamlor::esMoney);
//         field.setDecPlace(2);
//     });
//     view->setItemDelegate(delegate);
//
// A column with a setup shows its cells in the display form its field would show (amounts
// grouped and aligned right, masks filled, dates with their separator) and edits them with a
// field that the setup function has set up. The editor opens on the view's edit triggers; a key
// that opens it has its effect in the new field, as a line edit's key has. Enter (in the
// single-line styles), Tab and the focus leaving commit the field's value (Tolvek::value) into
// the model; Esc closes the editor without committing. In a date column Alt+Down and F4 open the
// calendar under the cell. Columns without a setup keep QStyledItemDelegate's own editors.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QStyledItemDelegate>

#include "tamlor/value/Export.h"

namespace tamlor::qt {

class QtHost;
class Tolvek;

class TAMLOR_QT_API TolvekDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using ColumnSetup = std::function<void(Tolvek&)>;

    // The fields are on the application's shared host, or on the one given, which outlives this.
    explicit TolvekDelegate(QObject* parent = nullptr);
    explicit TolvekDelegate(QtHost& host, QObject* parent = nullptr);
    ~TolvekDelegate() override;

    // Runs on every editor of the column, and once on the field that formats its cells; an empty
    // function takes the column's setup away. The calendar popup is on before the setup runs.
    void setColumnSetup(int column, ColumnSetup setup);
    bool hasColumnSetup(int column) const { return setups_.count(column) != 0; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The model's value (EditRole) written to the field's value; one the field refuses goes to
    // the host's error handler and leaves the field as it was.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The field's value written to the model (EditRole), unless it is the model's own: a cell
    // the user opened and closed without a change is not written.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The cell's text as it is shown: the display form of its column's field; for a column
    // without a setup, or a value the field refuses, QStyledItemDelegate's text.
    QString displayText(const QModelIndex& index) const;
    // Without an index no column is known: QStyledItemDelegate's text, except while a cell of a
    // column with a setup is being styled (initStyleOption).
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The hidden field that formats the column's cells, made at its first use.
    Tolvek* formatter(int column) const;

    QtHost& host_;
    std::map<int, ColumnSetup> setups_;
    mutable std::map<int, std::unique_ptr<Tolvek>> formatters_;
    mutable int styledColumn_ = -1;  // the column initStyleOption is styling
};

}  // namespace tamlor::qt
