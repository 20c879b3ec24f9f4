#include "tamlor/runtime/qt/QtTextView.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QWidget>

#include "tamlor/platform/TextBoxModel.h"

namespace tamlor::qt {

namespace {

// Whether a position falls between the CR and the LF of a line break, where no caret may stand.
bool insideLineBreak(const std::u16string& text, size_t position) {
    return position > 0 && position < text.size() && isLineBreakAt(text, position - 1);
}

// What the layout draws for a text, character for character, so that the positions of the text
// and of the layout are the same: on lines, a line break is a line separator (its LF, after a CR,
// an invisible character); on one line, CR and LF are blanks, the pair one blank.
QString displayTextOf(const std::u16string& text, bool multiLine) {
    QString shown(qsizetype(text.size()), Qt::Uninitialized);
    QChar* out = shown.data();
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        const bool lf = c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        if (c == u'\r' || lf) {
            const bool secondOfPair = c == u'\n' && i > 0 && text[i - 1] == u'\r';
            if (secondOfPair) {
                c = 0x200B;  // zero-width space
            } else {
                c = multiLine ? char16_t(QChar::LineSeparator) : u' ';
            }
        }
        out[i] = QChar(c);
    }
    return shown;
}

Qt::Alignment qtAlignmentOf(int32_t alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// A single line longer than this is laid out only around the caret: shaping is most of what a
// key costs on a long text, and a box shows a few hundred characters at most.
constexpr size_t kWindowedLength = 4096;
// How far the part laid out reaches on either side of the caret, and how near its ends the
// caret may come before a new part is laid out around it.
constexpr size_t kWindowReach = 1024, kWindowMargin = 256;

// The nearest boundary between characters at or before (after) a position: a part of the text
// never splits a CR LF, a surrogate pair or a syllable of jamo.
size_t characterBoundary(const std::u16string& text, size_t position, bool forward) {
    if (position == 0 || position >= text.size()) return std::min(position, text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, reinterpret_cast<const QChar*>(text.data()),
                               qsizetype(text.size()));
    finder.setPosition(qsizetype(position));
    if (finder.isAtBoundary()) return position;
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    return found < 0 ? (forward ? text.size() : 0) : size_t(found);
}

}  // namespace

QtTextView::QtTextView(const QWidget& widget) : widget_(widget) { layout_.setCacheEnabled(true); }

// --- What is shown ------------------------------------------------------------------------------

void QtTextView::setText(const std::u16string& text) {
    text_ = text;
    invalidateLayout();
}

void QtTextView::setSelection(size_t anchor, size_t caret) {
    anchor_ = anchor;
    caret_ = caret;
    scrollDue_ = true;
}

void QtTextView::setPreedit(const QString& preedit, int cursor) {
    preedit_ = preedit;
    preeditCursor_ = cursor;
    invalidateLayout();
}

void QtTextView::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    invalidateLayout();
    scroll_ = {};
}

void QtTextView::setAlignment(int32_t alignment) {
    alignment_ = alignment;
    invalidateLayout();
}

void QtTextView::fontChanged() { invalidateLayout(); }

void QtTextView::resized() {
    if (multiLine_) invalidateLayout();
    scrollDue_ = true;
}

QRect QtTextView::textArea() const {
    constexpr int h = kFrameWidth + kHorizontalMargin, v = kFrameWidth + kVerticalMargin;
    return widget_.rect().adjusted(h, v, -h, -v);
}

// --- Laying out ---------------------------------------------------------------------------------

// The layout holds the part of the text it shows (all of it, except on a long single line) and
// the input method's composition at the caret.
int QtTextView::layoutPosition(size_t position) const {
    position = std::clamp(position, windowStart_, windowEnd_);
    size_t inLayout = position - windowStart_;
    if (!preedit_.isEmpty() && position > caret_) inLayout += size_t(preedit_.size());
    return int(inLayout);
}

int QtTextView::caretInLayout() const {
    return layoutPosition(caret_) + (preedit_.isEmpty() ? 0 : preeditCursor_);
}

size_t QtTextView::textPosition(int inLayout) const {
    size_t position = windowStart_ + size_t(std::max(inLayout, 0));
    if (!preedit_.isEmpty() && position > caret_) {
        const size_t length = size_t(preedit_.size());
        position = position < caret_ + length ? caret_ : position - length;
    }
    return std::min(position, windowEnd_);
}

bool QtTextView::windowHoldsCaret() const {
    const size_t size = text_.size();
    const bool nearStart = windowStart_ > 0 && caret_ < windowStart_ + kWindowMargin;
    const bool nearEnd = windowEnd_ < size && caret_ + kWindowMargin > windowEnd_;
    return caret_ >= windowStart_ && caret_ <= windowEnd_ && !nearStart && !nearEnd;
}

void QtTextView::ensureLayout() const {
    const bool windowed = !multiLine_ && text_.size() > kWindowedLength;
    if (laidOut_ && (!windowed || windowHoldsCaret())) return;
    if (windowed) {
        // The part stays where it is while the caret moves about inside it, so that the text
        // does not shift under the caret; a new part keeps the caret where it stood on screen.
        const bool holds = windowEnd_ > windowStart_ && windowEnd_ <= text_.size() && windowHoldsCaret();
        if (!holds) {
            const size_t start = characterBoundary(text_, caret_ > kWindowReach ? caret_ - kWindowReach : 0, false);
            if (start != windowStart_ || windowEnd_ == 0) windowMoved_ = true;
            windowStart_ = start;
        }
        windowEnd_ = characterBoundary(text_, std::min(text_.size(), windowStart_ + 2 * kWindowReach), true);
    } else {
        windowStart_ = 0;
        windowEnd_ = text_.size();
        windowMoved_ = false;
    }
    const QFont& font = widget_.font();
    layout_.setText(displayTextOf(text_.substr(windowStart_, windowEnd_ - windowStart_), multiLine_));
    layout_.setFont(font);
    QTextOption option(qtAlignmentOf(alignment_));
    option.setWrapMode(multiLine_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')) * 8);
    layout_.setTextOption(option);
    if (preedit_.isEmpty()) {
        layout_.setPreeditArea(-1, QString());
        layout_.clearFormats();
    } else {
        layout_.setPreeditArea(layoutPosition(caret_), preedit_);
        QTextLayout::FormatRange underline;
        underline.start = layoutPosition(caret_);
        underline.length = int(preedit_.size());
        underline.format.setFontUnderline(true);
        layout_.setFormats({underline});
    }
    layout_.beginLayout();
    if (multiLine_) {
        const qreal width = std::max(textArea().width(), 1);
        qreal y = 0;
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
    } else {
        layout_.createLine();  // one line as long as the text; endLayout lays it out
    }
    layout_.endLayout();
    laidOut_ = true;
    scrollDue_ = true;
}

// --- Scrolling ----------------------------------------------------------------------------------

// Keeps the caret inside the text area, moving the text as little as possible; a text that fits
// on one line stands as its alignment puts it.
void QtTextView::scrollToCaret() const {
    ensureLayout();
    if (!scrollDue_) return;
    scrollDue_ = false;
    if (multiLine_) {
        scrollLines();
    } else {
        scrollLine();
    }
}

void QtTextView::scrollLine() const {
    const QTextLine line = layout_.lineAt(0);
    const qreal textWidth = line.naturalTextWidth();
    const qreal width = textArea().width();
    const qreal x = line.cursorToX(caretInLayout());
    qreal& scroll = scroll_.rx();
    const bool windowed = windowStart_ > 0 || windowEnd_ < text_.size();
    if (windowed) {
        // Where a new part of the text is laid out, the caret keeps its place on screen.
        if (std::exchange(windowMoved_, false)) scroll = x - caretScreenX_;
        if (x - scroll >= width) scroll = x - width + 1;
        if (x - scroll < 0) scroll = x;
        // No blank before the part, nor after it unless the text ends there.
        const qreal last = windowEnd_ == text_.size() ? textWidth - width + 1 : textWidth - width;
        scroll = std::max<qreal>(0, std::min(scroll, last));
        if (windowStart_ == 0) scroll = std::max<qreal>(0, scroll);
    } else if (textWidth < width) {
        switch (alignment_) {
        case 1: scroll = textWidth - width + 1; break;
        case 2: scroll = (textWidth - width) / 2; break;
        default: scroll = 0; break;
        }
    } else {
        if (x - scroll >= width) {
            scroll = x - width + 1;
        } else if (x - scroll < 0) {
            scroll = x;
        }
        // A text that does not fit fills the area: a scroll kept from a shorter text (which its
        // alignment may have put at a negative offset) leaves no blank while characters are hidden.
        scroll = std::clamp<qreal>(scroll, 0, textWidth - width + 1);
    }
    caretScreenX_ = x - scroll;
    scroll_.ry() = 0;
}

void QtTextView::scrollLines() const {
    const QTextLine line = layout_.lineForTextPosition(caretInLayout());
    qreal& scroll = scroll_.ry();
    scroll_.rx() = 0;
    if (!line.isValid()) {
        scroll = 0;
        return;
    }
    const qreal height = textArea().height();
    if (line.y() < scroll) {
        scroll = line.y();
    } else if (line.y() + line.height() > scroll + height) {
        scroll = line.y() + line.height() - height;
    }
    const qreal total = layout_.lineCount() > 0 ? layout_.lineAt(layout_.lineCount() - 1).rect().bottom() : 0;
    scroll = std::max<qreal>(0, std::min(scroll, total - height));
}

QPointF QtTextView::layoutOrigin() const {
    scrollToCaret();
    const QRect area = textArea();
    if (multiLine_) return QPointF(area.left(), area.top() - scroll_.y());
    // Centred in the height as a line edit centres its text.
    const int lineHeight = QFontMetrics(widget_.font()).height();
    return QPointF(area.left() - scroll_.x(), area.top() + (area.height() - lineHeight + 1) / 2);
}

// --- Positions ----------------------------------------------------------------------------------

int QtTextView::lineCount() const {
    ensureLayout();
    return layout_.lineCount();
}

int QtTextView::pageLines() const {
    return std::max(1, textArea().height() / std::max(1, QFontMetrics(widget_.font()).height()));
}

QRect QtTextView::cursorRect() const {
    const QPointF origin = layoutOrigin();
    const int caret = caretInLayout();
    const QTextLine line = multiLine_ ? layout_.lineForTextPosition(caret) : layout_.lineAt(0);
    if (!line.isValid()) return QRect(origin.toPoint(), QSize(1, QFontMetrics(widget_.font()).height()));
    const qreal x = line.cursorToX(caret);
    return QRectF(origin.x() + x, origin.y() + line.y(), 1, line.height()).toAlignedRect();
}

size_t QtTextView::positionAt(QPointF point) const {
    const QPointF origin = layoutOrigin();
    const QPointF at = point - origin;
    if (layout_.lineCount() == 0) return 0;
    int index = 0;
    if (multiLine_) {
        while (index + 1 < layout_.lineCount() && layout_.lineAt(index).rect().bottom() <= at.y()) ++index;
    }
    const int found = layout_.lineAt(index).xToCursor(at.x());
    size_t position = std::min(textPosition(found), text_.size());
    if (insideLineBreak(text_, position)) --position;
    return position;
}

size_t QtTextView::lineEdge(size_t position, bool end) const {
    ensureLayout();
    const QTextLine line = layout_.lineForTextPosition(int(position));
    if (!line.isValid()) return position;
    size_t edge = size_t(line.textStart());
    if (end) {
        edge += size_t(line.textLength());
        // Before the line's break, or before the blank a wrapped line ends with.
        if (edge > size_t(line.textStart()) && edge <= text_.size()) {
            const char16_t last = text_[edge - 1];
            const bool wrapped = line.lineNumber() + 1 < layout_.lineCount();
            if (last == u'\r' || last == u'\n' || (wrapped && QChar(last).isSpace())) --edge;
            if (insideLineBreak(text_, edge)) --edge;
        }
    } else if (insideLineBreak(text_, edge)) {
        ++edge;
    }
    return std::min(edge, text_.size());
}

size_t QtTextView::lineAbove(size_t position, int lines) const {
    ensureLayout();
    const QTextLine line = layout_.lineForTextPosition(int(position));
    if (!line.isValid()) return position;
    const int target = std::clamp(line.lineNumber() + lines, 0, layout_.lineCount() - 1);
    if (target == line.lineNumber()) return position;
    const qreal x = line.cursorToX(int(position));
    size_t found = std::min(size_t(layout_.lineAt(target).xToCursor(x)), text_.size());
    if (insideLineBreak(text_, found)) --found;
    return found;
}

// --- Painting -----------------------------------------------------------------------------------

void QtTextView::paint(QPainter& painter, const QRect& exposed, const Look& look) const {
    painter.fillRect(widget_.rect(), look.background);

    // The frame in four strips that reach past the widget's edges: at any scale of the screen
    // the last row and column of device pixels the widget owns are the frame's.
    const qreal w = widget_.width(), h = widget_.height(), line = kFrameWidth;
    painter.fillRect(QRectF(-line, -line, w + 2 * line, 2 * line), look.frame);
    painter.fillRect(QRectF(-line, h - line, w + 2 * line, 2 * line), look.frame);
    painter.fillRect(QRectF(-line, -line, 2 * line, h + 2 * line), look.frame);
    painter.fillRect(QRectF(w - line, -line, 2 * line, h + 2 * line), look.frame);

    const QRect area = textArea();
    painter.setClipRect(area.adjusted(-kHorizontalMargin, 0, kHorizontalMargin, 0) & exposed);
    const QPointF origin = layoutOrigin();
    painter.setPen(look.text);
    if (text_.empty() && preedit_.isEmpty()) {
        paintEmpty(painter, origin, look);
    } else {
        QList<QTextLayout::FormatRange> selections;
        if (look.selectionShown && anchor_ != caret_ && preedit_.isEmpty()) {
            QTextLayout::FormatRange range;
            range.start = layoutPosition(std::min(anchor_, caret_));
            range.length = layoutPosition(std::max(anchor_, caret_)) - range.start;
            range.format.setBackground(look.highlight);
            range.format.setForeground(look.highlightedText);
            selections.append(range);
        }
        layout_.draw(&painter, origin, selections, QRectF(area));
    }
    if (look.caretShown) {
        painter.setPen(look.text);
        layout_.drawCursor(&painter, origin, caretInLayout(), 1);
    }
}

// The placeholder stands where the text would begin, in the box's alignment: on one line elided to
// the text area, as a line edit shows it, and wrapped on lines.
void QtTextView::paintEmpty(QPainter& painter, QPointF, const Look& look) const {
    if (look.placeholder.isEmpty()) return;
    const QRect area = textArea();
    const Qt::Alignment across = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.save();
    painter.setPen(look.placeholderColor);
    if (multiLine_) {
        painter.drawText(area, int(across | Qt::AlignTop | Qt::TextWordWrap), look.placeholder);
    } else {
        const QString shown = QFontMetrics(widget_.font()).elidedText(look.placeholder, Qt::ElideRight, area.width());
        painter.drawText(area, int(across | Qt::AlignVCenter), shown);
    }
    painter.restore();
}

}  // namespace tamlor::qt
