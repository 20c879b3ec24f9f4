// What the Qt box shows: its text laid out, scrolled to the caret, and painted with its frame;
// and the mapping between positions of the text and points of the box.
//
// The view is not a widget and handles no event: the box (QtTextBox) renders the model's text,
// selection and input-method composition into it once per operation and asks it where things
// are. Layouts are built only when something needs them (a paint, the caret's place, a hit
// test), and only for what is shown:
// - one line: a QTextLayout of the part of the text around the caret, a few times as wide as
//   the box, whatever the length of the text;
// - lines: one QTextLayout per paragraph (QtTextBlocks), laid out when first shown or changed.
//   The text scrolls by whole lines, each as high as the font's line spacing, and a paint draws
//   the lines in the box only.
#pragma once

#include <cstdint>
#include <string>

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include "tamlor/runtime/qtview/QtTextBlocks.h"
#include "tamlor/value/Export.h"

class QPainter;

namespace tamlor::qt {

class TAMLOR_QTVIEW_API QtTextView {
public:
    // The view draws on whatever paints it (a widget, a Qt Quick item): its owner gives it its
    // font (setFont) and the box's size (resized); points of the view are the box's own, from
    // its top-left corner.
    QtTextView();

    // The frame and the margins between it and the text, as a line edit has them.
    static constexpr int kFrameWidth = 1;
    static constexpr int kHorizontalMargin = 2, kVerticalMargin = 1;

    // What the view shows. A new text or setting is laid out again when next needed; a new
    // selection scrolls the caret into the text area.
    const std::u16string& text() const { return text_; }
    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    // The text with a change made to the one shown (the part of it that was replaced); whether
    // the text now differs from the one shown.
    bool setText(const std::u16string& text, const TextChange& change);
    void setSelection(size_t anchor, size_t caret);
    // The input method's composition, shown at the caret, with its own cursor inside it.
    const QString& preedit() const { return preedit_; }
    void setPreedit(const QString& preedit, int cursor);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    void setAlignment(int32_t alignment);
    // The owner's font or style changed, or the box's size.
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    void resized(QSize size);
    // The room the frame takes at each edge: the view's own frame of kFrameWidth, or the border
    // and padding of a line edit's panel that the widget's style draws (a style sheet's).
    void setFrame(QMargins frame);

    // Where the text is drawn: inside the frame and the margins.
    QRect textArea() const;
    // The lines the text is laid out on (on lines, this lays out the whole text).
    int lineCount() const;
    // How many lines are laid out now, of the paragraphs shown or edited so far.
    int laidOutLines() const;
    // How many whole lines the text area shows (at least one).
    int pageLines() const;
    // The caret within the box.
    QRect cursorRect() const;
    // The position nearest to a point of the box; never between a CR and its LF.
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
        // The frame and background were drawn already, as a line edit's panel, by the style.
        bool panelDrawn = false;
    };
    // The background, the frame, the text with its selection, and the caret.
    void paint(QPainter& painter, const QRect& exposed, const Look& look) const;
    // Lets go of the one line's layout until it is next needed: for a view whose pixels its owner
    // keeps (a Qt Quick field without the focus), the layout would only hold memory.
    void releaseLineLayout() const;

private:
    // A line of the paragraphs: the paragraph and the line inside it.
    struct LineRef {
        size_t block = 0;
        int line = 0;
        friend bool operator==(const LineRef&, const LineRef&) = default;
        friend auto operator<=>(const LineRef&, const LineRef&) = default;
    };

    void invalidateLayout();
    // What the view needs of its font, measured once per font.
    struct Measures {
        int height = 0;
        qreal averageWidth = 1;
        qreal tabDistance = 0;
    };
    const Measures& measures() const;
    void ensureLayout() const;
    void layLine(const QFont& font) const;
    bool windowHoldsCaret() const;
    // Between positions of the text and of the layout.
    int layoutPosition(size_t position) const;
    int caretInLayout() const;
    size_t textPosition(int inLayout) const;
    void scrollToCaret() const;
    void scrollLine() const;
    // The layout's point of the text area's top-left corner.
    QPointF layoutOrigin() const;
    void paintLine(QPainter& painter, const QRect& clip, const Look& look) const;
    // An empty field: nothing but the caret is drawn in it.
    void paintEmpty(QPainter& painter, QPointF origin, const Look& look) const;

    // --- Lines ---
    void ensureFormat() const;
    qreal lineHeight() const { return blocks_.format().lineHeight; }
    int shownLineCount() const;
    const QTextLayout& blockLayout(size_t block) const;
    int lines(size_t block) const { return blockLayout(block).lineCount(); }
    // Between positions of the text and of a paragraph's layout (with the composition in it).
    int inBlockLayout(size_t block, size_t position) const;
    size_t fromBlockLayout(size_t block, int inLayout) const;
    LineRef lineOf(size_t position) const;
    // Moves a line reference by some lines, as far as the text goes; returns how far it went.
    int step(LineRef& line, int lines) const;
    // How many lines a line stands below the top line of the box (negative above it).
    int linesFromTop(LineRef line) const;
    void scrollLinesToCaret() const;
    void paintLines(QPainter& painter, const QRect& clip, const Look& look) const;
    void paintBlockSelection(QPainter& painter, size_t block, qreal top, const Look& look) const;

    QFont font_;
    QSize size_;
    QMargins frame_{kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth};
    mutable Measures measures_;
    mutable bool measuresDue_ = true;
    std::u16string text_;
    size_t anchor_ = 0, caret_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    bool multiLine_ = false;
    int32_t alignment_ = 0;

    // Built on demand from the fields above.
    mutable QTextLayout layout_;
    mutable bool laidOut_ = false;
    mutable bool lineFormatDue_ = true;  // the one line's font and options
    mutable bool linePreedit_ = false;   // it holds a composition
    mutable bool scrollDue_ = true;
    mutable QPointF scroll_;  // how far the text is scrolled: sideways on one line, down on lines
    // The part of the line laid out: around the caret, all of a short text.
    mutable size_t windowStart_ = 0, windowEnd_ = 0;
    mutable bool windowMoved_ = false;
    mutable size_t windowReach_ = 0;
    mutable qreal caretScreenX_ = 0;  // where the caret stood in the text area

    // On lines: the paragraphs, and the first line the box shows.
    mutable QtTextBlocks blocks_;
    mutable bool formatDue_ = true;
    mutable LineRef top_;
};

}  // namespace tamlor::qt
