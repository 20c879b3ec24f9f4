#include "tamlor/runtime/quick/QuickFieldStyle.h"

#include <memory>

#include <QGuiApplication>
#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>

namespace tamlor::quick {

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

const char* groupName(QPalette::ColorGroup group) {
    switch (group) {
    case QPalette::Disabled: return "disabled";
    case QPalette::Inactive: return "inactive";
    default: return "active";
    }
}

// A palette role's name in QML: "Base" is `base`, "AlternateBase" `alternateBase`.
QByteArray roleProperty(int role) {
    QByteArray name = QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role);
    if (!name.isEmpty()) name[0] = char(QChar::toLower(ushort(name[0])));
    return name;
}

// The roles a palette object of Qt Quick (an item's `palette`) names.
template <typename Visit>
void forEachRole(Visit&& visit) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole) continue;
        const QByteArray name = roleProperty(role);
        if (!name.isEmpty()) visit(QPalette::ColorRole(role), name);
    }
}

// The role a property of that name stands for, or -1.
int paletteRole(const char* name) {
    static const QHash<QByteArray, int> roles = [] {
        QHash<QByteArray, int> all;
        forEachRole([&](QPalette::ColorRole role, const QByteArray& property) { all.insert(property, int(role)); });
        return all;
    }();
    return roles.value(QByteArray::fromRawData(name, qstrlen(name)), -1);
}

QObject* paletteObject(const QObject& item) { return item.property("palette").value<QObject*>(); }

QPalette fromPaletteObject(const QObject& palette) {
    QPalette colors;
    for (const QPalette::ColorGroup group : kGroups) {
        const QObject* groupColors = palette.property(groupName(group)).value<QObject*>();
        if (!groupColors) continue;
        forEachRole([&](QPalette::ColorRole role, const QByteArray& name) {
            const QVariant color = groupColors->property(name.constData());
            if (color.canConvert<QColor>()) colors.setColor(group, role, color.value<QColor>());
        });
    }
    return colors;
}

// What the running style needs once per engine: its own palette, read from a template control
// that no window holds (so that nothing overrides the style's colours), and the component of
// its background.
class StyleOfEngine final : public QObject {
public:
    explicit StyleOfEngine(QQmlEngine& engine) : QObject(&engine), engine_(engine) {
        setObjectName(QStringLiteral("tamlorFieldStyle"));
    }

    static StyleOfEngine& of(QQmlEngine& engine) {
        auto* found = engine.findChild<StyleOfEngine*>(QStringLiteral("tamlorFieldStyle"), Qt::FindDirectChildrenOnly);
        return found ? *found : *new StyleOfEngine(engine);
    }

    const QPalette& palette() {
        if (!paletteRead_) {
            paletteRead_ = true;
            palette_ = QGuiApplication::palette();
            QQmlComponent component(&engine_);
            component.setData("import QtQuick.Templates as T\nT.Control {}", QUrl(QStringLiteral("qrc:/tamlor/StyleProbe.qml")));
            const std::unique_ptr<QObject> probe(component.create());
            if (probe) {
                if (const QObject* colors = paletteObject(*probe)) palette_ = fromPaletteObject(*colors);
            }
        }
        return palette_;
    }

    // The style's palette with the roles that a palette around it (a parent's) set. The last one
    // is kept: the fields of a form mostly share their parent.
    const QPalette& paletteWithin(QObject* around) {
        const qint64 application = QGuiApplication::palette().cacheKey();
        if (!within_.valid || within_.around != around || within_.application != application) {
            within_ = {true, around, application, resolve(around)};
        }
        return within_.palette;
    }
    void forgetPalettes() { within_.valid = false; }

    QQmlComponent* background() {
        if (!background_) {
            // Every Controls style falls back to the Basic one for what it does not draw itself.
            const bool fusion = QQuickStyle::name().compare(QLatin1String("Fusion"), Qt::CaseInsensitive) == 0;
            const QUrl url(fusion ? QStringLiteral("qrc:/qt/qml/Tamlor/FusionBackground.qml")
                                  : QStringLiteral("qrc:/qt/qml/Tamlor/BasicBackground.qml"));
            background_ = new QQmlComponent(&engine_, url, this);
            if (background_->isError()) qWarning("Tamlor: no field background: %s", qPrintable(background_->errorString()));
        }
        return background_->isReady() ? background_ : nullptr;
    }

private:
    // An item's palette holds the application's colours where no ancestor set a role: a role
    // that differs from them was set, and a TextField there shows it too.
    QPalette resolve(const QObject* around) {
        QPalette colors = palette();
        if (!around) return colors;
        const QPalette application = QGuiApplication::palette();
        const QPalette inherited = fromPaletteObject(*around);
        for (const QPalette::ColorGroup group : kGroups) {
            forEachRole([&](QPalette::ColorRole role, const QByteArray&) {
                const QColor color = inherited.color(group, role);
                if (color != application.color(group, role)) colors.setColor(group, role, color);
            });
        }
        return colors;
    }

    struct Within {
        bool valid = false;
        QPointer<QObject> around;
        qint64 application = 0;
        QPalette palette;
    };

    QQmlEngine& engine_;
    Within within_;
    bool paletteRead_ = false;
    QPalette palette_;
    QQmlComponent* background_ = nullptr;
};

QQmlEngine* engineOf(const QQuickItem& item) {
    for (const QQuickItem* at = &item; at; at = at->parentItem()) {
        if (QQmlEngine* engine = qmlEngine(at)) return engine;
    }
    return nullptr;
}

}  // namespace

QPalette controlsPalette(const QQuickItem& item, bool ownPalette) {
    QQmlEngine* engine = engineOf(item);
    if (!engine) return QGuiApplication::palette();
    const QQuickItem* around = ownPalette ? &item : item.parentItem();
    return StyleOfEngine::of(*engine).paletteWithin(around ? paletteObject(*around) : nullptr);
}

void forgetControlsPalettes(const QQuickItem& item) {
    if (QQmlEngine* engine = engineOf(item)) StyleOfEngine::of(*engine).forgetPalettes();
}

// --- FieldBackground --------------------------------------------------------------------------

FieldBackground::FieldBackground(QQuickItem& field) : field_(field) {
    // The field's palette exists once QML sets one of its roles (`palette.base: ...`): from then
    // on its roles are the field's, and the field's palette holds its ancestors' besides.
    QObject::connect(&field_, &QQuickItem::paletteCreated, &field_, [this] {
        ownPalette_ = true;
        QObject::connect(&field_, &QQuickItem::paletteChanged, &field_, [this] {
            forgetControlsPalettes(field_);
            update();
        });
        update();
    });
}

FieldBackground::~FieldBackground() {
    QObject::disconnect(paletteWatch_);
    if (own_ && item_) delete item_.data();
}

void FieldBackground::set(QQuickItem* item) {
    chosen_ = true;
    if (item == item_) return;
    if (item_) {
        if (own_) {
            item_->deleteLater();
        } else {
            item_->setParentItem(nullptr);
        }
    }
    own_ = false;
    adopt(item);
}

void FieldBackground::makeDefault() {
    if (chosen_) return;
    QQmlEngine* engine = engineOf(field_);
    QQmlComponent* component = engine ? StyleOfEngine::of(*engine).background() : nullptr;
    if (!component) return;
    QQmlContext* context = qmlContext(&field_);
    QObject* made = component->beginCreate(context ? context : engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        return;
    }
    item->setParent(&field_);
    item->setParentItem(&field_);
    chosen_ = own_ = true;
    adopt(item);
    component->completeCreate();
}

void FieldBackground::adopt(QQuickItem* item) {
    item_ = item;
    if (item_) {
        item_->setParentItem(&field_);
        // Behind the field's own pixels, as a Control keeps its background.
        if (qFuzzyIsNull(item_->z())) item_->setZ(-1);
    }
    watchParent();
    fitToField();
    update();
}

void FieldBackground::watchParent() {
    QQuickItem* parent = field_.parentItem();
    if (parent == watched_ && paletteWatch_) return;
    QObject::disconnect(paletteWatch_);
    watched_ = parent;
    if (parent) {
        paletteWatch_ = QObject::connect(parent, &QQuickItem::paletteChanged, &field_, [this] {
            forgetControlsPalettes(field_);
            update();
        });
    }
}

void FieldBackground::fitToField() {
    if (!item_) return;
    item_->setPosition(QPointF(0, 0));
    item_->setSize(field_.size());
}

// Writes the colours of the roles the background declares, in the group of the field's state.
void FieldBackground::update() {
    if (!chosen_) return;
    watchParent();
    palette_ = controlsPalette(field_, ownPalette_);
    if (!item_) return;
    const QPalette::ColorGroup group = field_.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QMetaObject* meta = item_->metaObject();
    // The properties a QML file declares are those of its own type, the most derived.
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        const int role = paletteRole(property.name());
        if (role >= 0 && property.metaType().id() == QMetaType::QColor && property.isWritable()) {
            property.write(item_, palette_.color(group, QPalette::ColorRole(role)));
        }
    }
}

qreal FieldBackground::fillInset() const {
    if (!item_) return 0;
    const QVariant declared = item_->property("fillInset");
    if (declared.isValid()) return declared.toReal();
    if (const QObject* border = item_->property("border").value<QObject*>()) {
        const QColor color = border->property("color").value<QColor>();
        if (color.alpha() > 0) return std::max<qreal>(0, border->property("width").toReal());
    }
    return 0;
}

}  // namespace tamlor::quick
