// What the Qt box shows: its text laid out with a QTextLayout, scrolled to the caret, and painted
// with its frame; and the mapping between positions of the text and points of the widget.
//
// The view is not a widget and handles no event: the box (QtTextBox) renders the model's text,
// selection and input-method composition into it once per operation and asks it where things
// are. The layout is built only when something needs it (a paint, the caret's place, a hit
// test), once per rendered text.
#pragma once

#include <cstdint>
#include <string>

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTextLayout>

class QPainter;
class QWidget;

namespace tamlor::qt {

class QtTextView {
public:
    // The widget the view is drawn on: its font and size are the view's.
    explicit QtTextView(const QWidget& widget);

    // The frame and the margins between it and the text, as a line edit has them.
    static constexpr int kFrameWidth = 1;
    static constexpr int kHorizontalMargin = 2, kVerticalMargin = 1;

    // What the view shows. A new text or setting is laid out again when next needed; a new
    // selection scrolls the caret into the text area.
    const std::u16string& text() const { return text_; }
    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    void setText(const std::u16string& text);
    void setSelection(size_t anchor, size_t caret);
    // The input method's composition, shown at the caret, with its own cursor inside it.
    const QString& preedit() const { return preedit_; }
    void setPreedit(const QString& preedit, int cursor);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    void setAlignment(int32_t alignment);
    // The widget's font or style changed, or its size.
    void fontChanged();
    void resized();

    // Where the text is drawn: inside the frame and the margins.
    QRect textArea() const;
    // The lines the text is laid out on.
    int lineCount() const;
    // How many whole lines the text area shows (at least one).
    int pageLines() const;
    // The caret within the widget.
    QRect cursorRect() const;
    // The position nearest to a point of the widget; never between a CR and its LF.
    size_t positionAt(QPointF point) const;
    // The start or end of the laid-out line that holds a position (multi-line).
    size_t lineEdge(size_t position, bool end) const;
    // The position as near as may be below the same point, some lines down (up when negative).
    size_t lineAbove(size_t position, int lines) const;

    // The colours of one paint, from the box's state and palette.
    struct Look {
        QColor background;
        QColor frame;
        QColor text;
        QColor highlight;
        QColor highlightedText;
        bool selectionShown = false;
        bool caretShown = false;
        // What an empty field shows in place of its text, greyed; empty for nothing.
        QString placeholder;
        QColor placeholderColor;
    };
    // The background, the frame, the text with its selection, and the caret.
    void paint(QPainter& painter, const QRect& exposed, const Look& look) const;

private:
    void invalidateLayout() { laidOut_ = false; }
    void ensureLayout() const;
    bool windowHoldsCaret() const;
    // Between positions of the text and of the layout.
    int layoutPosition(size_t position) const;
    int caretInLayout() const;
    size_t textPosition(int inLayout) const;
    void scrollToCaret() const;
    void scrollLine() const;
    void scrollLines() const;
    // The layout's point of the text area's top-left corner.
    QPointF layoutOrigin() const;
    // An empty field: nothing but the caret is drawn in it.
    void paintEmpty(QPainter& painter, QPointF origin, const Look& look) const;

    const QWidget& widget_;
    std::u16string text_;
    size_t anchor_ = 0, caret_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    bool multiLine_ = false;
    int32_t alignment_ = 0;

    // Built on demand from the fields above.
    mutable QTextLayout layout_;
    mutable bool laidOut_ = false;
    mutable bool scrollDue_ = true;
    mutable QPointF scroll_;  // how far the text is scrolled: sideways on one line, down on lines
    // The part of the text laid out: all of it but on a long single line.
    mutable size_t windowStart_ = 0, windowEnd_ = 0;
    mutable bool windowMoved_ = false;
    mutable qreal caretScreenX_ = 0;  // where the caret stood in the text area
};

}  // namespace tamlor::qt
