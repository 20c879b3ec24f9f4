// The scene-graph node a TolvekField shows its box with.
//
// The software renderer with its render loop on the items' own thread (Qt Quick's software
// backend as it comes) paints the box at render time, with the renderer's own painter, straight
// into the window's pixels: the field keeps no pixels of its own, as a TextField keeps none there,
// and only the box's part of the region being repainted is drawn. Every other scene graph (a GPU
// backend, a render thread of its own) gets the box painted into an image while the item's thread
// waits, and the image becomes the node's texture.
#pragma once

class QQuickItem;
class QSGNode;

namespace tamlor::quick {

class QuickTextBox;

// What the item's updatePaintNode returns: the node it had, brought up to date, or a new one.
QSGNode* updateBoxNode(QSGNode* old, QQuickItem& item, QuickTextBox& box);

}  // namespace tamlor::quick
