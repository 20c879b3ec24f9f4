// The widget in Qt Designer's hands: the plugin as Designer loads it, a form file written from
// configured fields and loaded back by QUiLoader, and a form compiled by uic.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFormBuilder>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QFileInfo>
#include <functional>

#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/value/Utf8.h"
#include "ui_OrderForm.h"

using namespace tamlor;

namespace {

template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

const char* const kSettings[] = {"EditStyle", "Mask",     "DecPlace", "Separator",       "Money", "Align",
                                 "MaxLength", "MaxBytes", "readOnly", "placeholderText", "Text"};

QDesignerCustomWidgetInterface* loadPlugin(QPluginLoader& loader) {
    QObject* instance = loader.instance();
    if (!instance) ADD_FAILURE() << "the plugin does not load: " << loader.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetInterface*>(instance);
}

TEST(DesignerPlugin, LoadsAndMakesTheWidgetUnderTamlor) {
    QPluginLoader loader(QStringLiteral(TAMLOR_DESIGNER_PLUGIN));
    QDesignerCustomWidgetInterface* plugin = loadPlugin(loader);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), QStringLiteral("tamlor::qt::Tolvek"));
    EXPECT_EQ(plugin->group(), QStringLiteral("Tamlor"));
    EXPECT_EQ(plugin->includeFile(), QStringLiteral("tamlor/runtime/qt/QtTolvek.h"));
    EXPECT_FALSE(plugin->isContainer());
    // The toolbox bitmap, 16 x 15.
    const QList<QSize> sizes = plugin->icon().availableSizes();
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes.first(), QSize(16, 15));
    // A new field in the widget box names its class and nothing else.
    EXPECT_TRUE(plugin->domXml().contains(QStringLiteral("class=\"tamlor::qt::Tolvek\"")));
    EXPECT_FALSE(plugin->domXml().contains(QStringLiteral("<property")));

    QWidget parent;
    std::unique_ptr<QWidget> widget(plugin->createWidget(&parent));
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), "tamlor::qt::Tolvek");
    EXPECT_EQ(widget->property("Text").toString(), QStringLiteral("Tamlor"));
    const QMetaProperty style = widget->metaObject()->property(widget->metaObject()->indexOfProperty("EditStyle"));
    EXPECT_TRUE(style.isEnumType());  // a drop-down in the property editor
}

// QFormBuilder's own writer takes every property, in no fixed order, and in Qt 6 writes no
// enumeration values. Designer writes the properties the user changed, in declaration order, and
// keeps a custom widget's inner parts out of the form. This writer does as Designer does, taking
// as changed what differs from a new field; enumeration values go as their numbers.
class DesignerLikeFormBuilder : public QFormBuilder {
protected:
    DomWidget* createDom(QWidget* widget, DomWidget* parent, bool recursive) override {
        return QFormBuilder::createDom(widget, parent, recursive && !qobject_cast<qt::Tolvek*>(widget));
    }

    QList<DomProperty*> computeProperties(QObject* object) override {
        QList<DomProperty*> properties;
        const bool field = qobject_cast<qt::Tolvek*>(object) != nullptr;
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const bool always = qstrcmp(property.name(), "objectName") == 0 || qstrcmp(property.name(), "geometry") == 0;
            const bool own = field && i >= meta->propertyOffset() && property.isWritable() && property.isStored();
            if (!always && !own) continue;
            QVariant value = property.read(object);
            if (own && value == property.read(&newField_)) continue;
            if (value.metaType().flags() & QMetaType::IsEnumeration) value = QVariant(value.toInt());
            if (DomProperty* dom = createProperty(object, QString::fromUtf8(property.name()), value)) {
                properties.append(dom);
            }
        }
        return properties;
    }

private:
    qt::Tolvek newField_;
};

struct FieldRow {
    const char* name;
    std::function<void(qt::Tolvek&)> configure;
};

const FieldRow kFields[] = {
    {"SingleLine", [](qt::Tolvek& f) { f.setMaxLength(20); f.setText(QStringLiteral("(주)한빛")); }},
    {"MultiLine",
     [](qt::Tolvek& f) {
         f.setEditStyle(esMultiLineText);
         f.setText(QStringLiteral("첫 줄\r\n둘째 줄"));
     }},
    {"Numeric",
     [](qt::Tolvek& f) {
         f.setEditStyle(esNumeric);
         f.setMask(QStringLiteral("###-##-#####"));
         f.setText(QStringLiteral("1234567890"));
     }},
    {"Money",
     [](qt::Tolvek& f) {
         f.setEditStyle(esMoney);
         f.setDecPlace(2);
         f.setMoney(QStringLiteral("₩"));
         f.setAlign(eaRight);
         f.setText(QStringLiteral("-1234567.5"));
     }},
    {"Date",
     [](qt::Tolvek& f) {
         f.setEditStyle(esDate);
         f.setSeparator(QStringLiteral("-"));
         f.SetDate(QDate(2024, 5, 17));
     }},
    {"ReadOnlyWithPlaceholder",
     [](qt::Tolvek& f) {
         f.setReadOnly(true);
         f.setPlaceholderText(QStringLiteral("고객명"));
         f.setText(QString());
     }},
};

class DesignerFormFile : public ::testing::TestWithParam<FieldRow> {};

TEST_P(DesignerFormFile, LoadsBackThroughQUiLoaderWithTheSameSettingsAndText) {
    QWidget form;
    form.setObjectName(QStringLiteral("form"));
    auto* field = new qt::Tolvek(&form);
    field->setObjectName(QStringLiteral("field"));
    GetParam().configure(*field);

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    DesignerLikeFormBuilder().save(&file, &form);
    file.close();
    const QByteArray ui = file.data();
    // The text after every setting it is fitted to; the selection is no setting.
    EXPECT_LT(ui.indexOf("name=\"EditStyle\""), ui.indexOf("name=\"Text\""));
    EXPECT_FALSE(ui.contains("SelStart"));
    EXPECT_FALSE(ui.contains("hWnd"));

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QFileInfo(QStringLiteral(TAMLOR_DESIGNER_PLUGIN)).absolutePath());
    ASSERT_TRUE(loader.availableWidgets().contains(QStringLiteral("tamlor::qt::Tolvek")));
    file.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> loaded(loader.load(&file));
    ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
    QWidget* copy = loaded->findChild<QWidget*>(QStringLiteral("field"));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->metaObject()->className(), "tamlor::qt::Tolvek");
    for (const char* setting : kSettings) {
        EXPECT_EQ(copy->property(setting).toString(), field->property(setting).toString()) << setting;
    }
}

INSTANTIATE_TEST_SUITE_P(Designer, DesignerFormFile, ::testing::ValuesIn(kFields), rowName<FieldRow>);

// The form compiled by uic: the header names the widget's include, and the settings written
// before the text make the text come out in the style's form.
TEST(DesignerUicForm, BuildsTheFieldsWithTheirSettings) {
    QWidget form;
    Ui::OrderForm ui;
    ui.setupUi(&form);
    EXPECT_EQ(ui.amount->EditStyle(), esMoney);
    EXPECT_EQ(ui.amount->Align(), eaRight);
    EXPECT_EQ(ui.amount->Text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(ui.phone->EditStyle(), esNumeric);
    EXPECT_EQ(ui.phone->Text(), QStringLiteral("010-1234-5678"));
    // Centred as designed, with no Align read in between.
    EXPECT_EQ(ui.title->textBox().Alignment(), esMiddle);
    EXPECT_EQ(ui.title->Text(), QStringLiteral("주문서"));
}

}  // namespace
