#include "tamlor/runtime/quick/QuickBoxNode.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGSimpleTextureNode>
#include <QThread>

#include "tamlor/runtime/quick/QuickTextBox.h"

namespace tamlor::quick {

namespace {

// Drawn by the box whenever the renderer repaints the part of the window it covers. The renderer
// calls it on the items' thread between the sync that brought it up to date and the end of that
// frame, so the box it reads is the one the item last synced; a box already gone draws nothing.
class PaintedAtRender final : public QSGRenderNode {
public:
    PaintedAtRender(QQuickWindow& window, QuickTextBox& box) : window_(window), box_(&box) {}

    void sync(const QRectF& rect) {
        rect_ = rect;
        markDirty(DirtyMaterial);
    }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            window_.rendererInterface()->getResource(&window_, QSGRendererInterface::PainterResource));
        if (!painter || !box_) return;
        // The region to repaint is in the window's points: it is set before the item's transform.
        const QRegion* region = state->clipRegion();
        if (region && !region->isEmpty()) painter->setClipRegion(*region, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        // As a painter of its own would draw it: the box's edges fall on whole pixels.
        painter->setRenderHint(QPainter::Antialiasing, false);
        box_->paint(*painter);
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return rect_; }

private:
    QQuickWindow& window_;
    QPointer<QuickTextBox> box_;
    QRectF rect_;
};

bool paintsAtRender(const QQuickItem& item, QQuickWindow& window) {
    return window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software &&
           QThread::currentThread() == item.thread();
}

QSGNode* textureNode(QSGNode* old, QQuickItem& item, QQuickWindow& window, QuickTextBox& box, QSize pixels) {
    auto* node = static_cast<QSGSimpleTextureNode*>(old);
    const qreal ratio = window.effectiveDevicePixelRatio();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        box.paint(painter);
    }
    if (!node) {
        node = new QSGSimpleTextureNode;
        node->setOwnsTexture(true);  // the texture of the frame before goes with each new one
    }
    node->setTexture(window.createTextureFromImage(image));
    node->setRect(item.boundingRect());
    return node;
}

}  // namespace

QSGNode* updateBoxNode(QSGNode* old, QQuickItem& item, QuickTextBox& box) {
    QQuickWindow* window = item.window();
    const qreal ratio = window ? window->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (item.size() * ratio).toSize();
    // A hidden field keeps no node: on the texture path, no pixels.
    if (!window || pixels.isEmpty() || !item.isVisible()) {
        delete old;
        return nullptr;
    }
    const bool atRender = paintsAtRender(item, *window);
    if (old && (old->type() == QSGNode::RenderNodeType) != atRender) {
        delete old;
        old = nullptr;
    }
    if (!atRender) return textureNode(old, item, *window, box, pixels);
    auto* node = static_cast<PaintedAtRender*>(old);
    if (!node) node = new PaintedAtRender(*window, box);
    node->sync(item.boundingRect());
    return node;
}

}  // namespace tamlor::quick
