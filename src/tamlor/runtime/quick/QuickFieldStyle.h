// The Qt Quick Controls style's part in a field's look: the background a TextField of the running
// style shows (its frame, border, radius and their focus and disabled states), and the palette
// such a TextField takes its colours from.
//
// The background is an item of the module's own (BasicBackground.qml, FusionBackground.qml) that
// the field shows behind its text, as a Control shows its background; the field's own pixels are
// then its fill (the focus colour), text, selection and caret only. A background declares the
// palette roles it draws with as colour properties named after them (`base`, `mid`, `window`,
// `highlight`, ...), which the field keeps at its palette's colours; one that paints a ring
// inside its border declares `fillInset`, how far from the edge the field's fill starts (else
// the fill starts inside a Rectangle's border).
#pragma once

#include <QPalette>
#include <QPointer>
#include <QQuickItem>

namespace tamlor::quick {

// A field's background: the style's own, or one the application set (or none).
class FieldBackground {
public:
    explicit FieldBackground(QQuickItem& field);
    ~FieldBackground();
    FieldBackground(const FieldBackground&) = delete;
    FieldBackground& operator=(const FieldBackground&) = delete;

    QQuickItem* item() const { return item_; }
    // The application's background (null for none): it replaces the style's from then on.
    void set(QQuickItem* item);
    // Makes the style's background, unless the application set one; needs the field's engine.
    void makeDefault();
    // Whether something other than the field draws its frame: a background was set or made.
    bool drawn() const { return chosen_; }

    // The background fills the field; its colours follow the field's palette and state.
    void fitToField();
    void update();
    // The palette the field's pixels are painted with, as its background's colours are.
    const QPalette& palette() const { return palette_; }
    // How far the field's own fill stays from its edges, inside the background's border.
    qreal fillInset() const;

private:
    void adopt(QQuickItem* item);
    void watchParent();

    QQuickItem& field_;
    QPointer<QQuickItem> item_;
    QPointer<QQuickItem> watched_;  // the parent whose palette the field inherits
    QMetaObject::Connection paletteWatch_;
    bool chosen_ = false;
    bool own_ = false;  // made from the style, so the field deletes it
    bool ownPalette_ = false;
    QPalette palette_;
};

// The palette a Controls TextField in the item's place shows: the roles set on the item's
// ancestors (a window's `palette.base: ...`), or on the item itself when it has a palette of its
// own, the others as the running style's own palette has them. Without a QML engine, the
// application's palette.
QPalette controlsPalette(const QQuickItem& item, bool ownPalette = false);
// The palettes around the item's engine's fields changed: they are resolved anew.
void forgetControlsPalettes(const QQuickItem& item);

}  // namespace tamlor::quick
