#include "TolvekPlugin.h"

#include <QBitmap>
#include <QColor>
#include <QIcon>
#include <QPixmap>

#include "tamlor/runtime/qt/QtTolvek.h"

namespace tamlor::designer {

TolvekPlugin::TolvekPlugin(QObject* parent) : QObject(parent) {}

QString TolvekPlugin::name() const { return QStringLiteral("tamlor::qt::Tolvek"); }

QString TolvekPlugin::group() const { return QStringLiteral("Tamlor"); }

QString TolvekPlugin::toolTip() const {
    return QStringLiteral("Entry field: text, digits in a mask, money amounts or dates");
}

QString TolvekPlugin::whatsThis() const {
    return QStringLiteral("ctlTolvek, the entry field of business forms, with five edit styles and "
                          "byte lengths in code page 949");
}

// What uic writes into the form's header, as an application includes it.
QString TolvekPlugin::includeFile() const { return QStringLiteral("tamlor/runtime/qt/QtTolvek.h"); }

// The control's own toolbox bitmap; its grey background is the transparent colour.
QIcon TolvekPlugin::icon() const {
    QPixmap bitmap(QStringLiteral(":/tamlor/designer/ctlTolvek.bmp"));
    if (!bitmap.isNull()) bitmap.setMask(bitmap.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0)));
    return QIcon(bitmap);
}

bool TolvekPlugin::isContainer() const { return false; }

QWidget* TolvekPlugin::createWidget(QWidget* parent) { return new qt::Tolvek(parent); }

bool TolvekPlugin::isInitialized() const { return initialized_; }

void TolvekPlugin::initialize(QDesignerFormEditorInterface*) { initialized_ = true; }

// A new field in the widget box: its class and name only, so that the form keeps nothing the
// user did not set.
QString TolvekPlugin::domXml() const {
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"tamlor::qt::Tolvek\" name=\"tolvek\"/>\n"
                          "</ui>\n");
}

}  // namespace tamlor::designer
