#include "tamlor/runtime/qtview/QtTextView.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "tamlor/boxmodel/TextBoxModel.h"
#include "tamlor/common/TextSpans.h"

namespace tamlor::qt {

namespace {

// Whether a position falls between the CR and the LF of a line break, where no caret may stand.
bool insideLineBreak(const std::u16string& text, size_t position) {
    return position > 0 && position < text.size() && isLineBreakAt(text, position - 1);
}

// What the layout draws for a text, character for character, so that the positions of the text
// and of the layout are the same: on lines, a line break is a line separator (its LF, after a CR,
// an invisible character); on one line, CR and LF are blanks, the pair one blank.
QString displayTextOf(std::u16string_view text, bool multiLine) {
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

// A single line is laid out only around the caret: shaping is most of what a key costs, and a
// box shows a few dozen characters. The part reaches this far on either side of the caret at
// least (more when the box is wide), and is laid out anew when the caret comes within a quarter
// of that of its ends.
constexpr size_t kWindowReach = 32;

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

QtTextView::QtTextView() { layout_.setCacheEnabled(true); }

// --- What is shown ------------------------------------------------------------------------------

void QtTextView::releaseLineLayout() const {
    if (multiLine_) return;
    layout_.clearLayout();
    layout_.setText(QString());
    laidOut_ = false;
    lineFormatDue_ = true;
}

void QtTextView::invalidateLayout() {
    laidOut_ = false;
    formatDue_ = true;
    lineFormatDue_ = true;
}

bool QtTextView::setText(const std::u16string& text, const TextChange& change) {
    // Only the replaced part is compared: a write of the text it replaces changes nothing.
    const std::u16string_view removed = std::u16string_view(text_).substr(change.start, change.removed);
    if (change.removed == change.inserted && sameText(removed, std::u16string_view(text).substr(change.start, change.inserted))) {
        return false;
    }
    text_ = text;
    if (multiLine_) {
        // Only the paragraphs the change touches are laid out again; the top line stays.
        blocks_.update(text_, change);
        top_.block = std::min(blocks_.shifted(top_.block), blocks_.count() - 1);
        scrollDue_ = true;
    } else {
        laidOut_ = false;
    }
    return true;
}

void QtTextView::setSelection(size_t anchor, size_t caret) {
    anchor_ = anchor;
    caret_ = caret;
    scrollDue_ = true;
}

void QtTextView::setPreedit(const QString& preedit, int cursor) {
    preedit_ = preedit;
    preeditCursor_ = cursor;
    laidOut_ = false;  // a paragraph's layout follows the composition by itself
    scrollDue_ = true;
}

void QtTextView::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    invalidateLayout();
    scroll_ = {};
    top_ = {};
    if (multiLine_) {
        blocks_.reset(text_);
    } else {
        blocks_.reset(std::u16string());
    }
}

void QtTextView::setAlignment(int32_t alignment) {
    alignment_ = alignment;
    invalidateLayout();
}

void QtTextView::setFont(const QFont& font) {
    font_ = font;
    invalidateLayout();
    measuresDue_ = true;
}

const QtTextView::Measures& QtTextView::measures() const {
    if (measuresDue_) {
        measuresDue_ = false;
        const QFontMetricsF metrics(font_);
        measures_.height = QFontMetrics(font_).height();
        measures_.averageWidth = metrics.averageCharWidth();
        measures_.tabDistance = metrics.horizontalAdvance(QLatin1Char('x')) * 8;
    }
    return measures_;
}

void QtTextView::resized(QSize size) {
    size_ = size;
    formatDue_ = true;
    scrollDue_ = true;
}

void QtTextView::setFrame(QMargins frame) {
    if (frame == frame_) return;
    frame_ = frame;
    formatDue_ = true;
    scrollDue_ = true;
}

QRect QtTextView::textArea() const {
    constexpr int h = kHorizontalMargin, v = kVerticalMargin;
    return QRect(QPoint(0, 0), size_).marginsRemoved(frame_).adjusted(h, v, -h, -v);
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
    const size_t size = text_.size(), margin = windowReach_ / 4;
    const bool nearStart = windowStart_ > 0 && caret_ < windowStart_ + margin;
    const bool nearEnd = windowEnd_ < size && caret_ + margin > windowEnd_;
    return caret_ >= windowStart_ && caret_ <= windowEnd_ && !nearStart && !nearEnd;
}

void QtTextView::ensureLayout() const {
    if (multiLine_) {
        ensureFormat();
        return;
    }
    if (laidOut_ && windowHoldsCaret()) return;
    const QFont& font = font_;
    const qreal width = std::max(textArea().width(), 1);
    // Enough characters on either side that the part is some three times as wide as the box.
    const qreal average = std::max<qreal>(1, measures().averageWidth);
    size_t reach = std::max(kWindowReach, size_t(1.5 * width / average));
    // The part stays where it is while the caret moves about inside it, so that the text does
    // not shift under the caret; a new part keeps the caret where it stood on screen.
    bool keep = windowEnd_ > windowStart_ && windowEnd_ <= text_.size() && windowHoldsCaret();
    for (;;) {
        windowReach_ = reach;
        if (!keep) {
            const size_t start = characterBoundary(text_, caret_ > reach ? caret_ - reach : 0, false);
            if (start != windowStart_ || windowEnd_ == 0) windowMoved_ = true;
            windowStart_ = start;
        }
        windowEnd_ = characterBoundary(text_, std::min(text_.size(), windowStart_ + 2 * reach), true);
        layLine(font);
        const bool whole = windowStart_ == 0 && windowEnd_ == text_.size();
        // Characters narrower than thought (marks, blanks of no width): a wider part.
        if (whole || layout_.lineAt(0).naturalTextWidth() >= 2 * width || reach >= text_.size()) break;
        reach *= 2;
        keep = false;
    }
    laidOut_ = true;
    scrollDue_ = true;
}

void QtTextView::layLine(const QFont& font) const {
    layout_.setText(displayTextOf(std::u16string_view(text_).substr(windowStart_, windowEnd_ - windowStart_), false));
    // The font and the options only when they changed: a new font makes the layout look its
    // faces up again.
    if (std::exchange(lineFormatDue_, false)) {
        layout_.setFont(font);
        QTextOption option(qtAlignmentOf(alignment_));
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(measures().tabDistance);
        layout_.setTextOption(option);
    }
    if (preedit_.isEmpty()) {
        if (std::exchange(linePreedit_, false)) {
            layout_.setPreeditArea(-1, QString());
            layout_.clearFormats();
        }
    } else {
        linePreedit_ = true;
        layout_.setPreeditArea(layoutPosition(caret_), preedit_);
        QTextLayout::FormatRange underline;
        underline.start = layoutPosition(caret_);
        underline.length = int(preedit_.size());
        underline.format.setFontUnderline(true);
        layout_.setFormats({underline});
    }
    layout_.beginLayout();
    layout_.createLine();  // one line as long as the text; endLayout lays it out
    layout_.endLayout();
}

// --- Scrolling ----------------------------------------------------------------------------------

// Keeps the caret inside the text area, moving the text as little as possible; a text that fits
// on one line stands as its alignment puts it.
void QtTextView::scrollToCaret() const {
    ensureLayout();
    if (!scrollDue_) return;
    scrollDue_ = false;
    if (multiLine_) {
        scrollLinesToCaret();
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

QPointF QtTextView::layoutOrigin() const {
    scrollToCaret();
    const QRect area = textArea();
    // Centred in the height as a line edit centres its text.
    const int lineHeight = measures().height;
    return QPointF(area.left() - scroll_.x(), area.top() + (area.height() - lineHeight + 1) / 2);
}

// --- Lines --------------------------------------------------------------------------------------

void QtTextView::ensureFormat() const {
    if (!formatDue_) return;
    formatDue_ = false;
    scrollDue_ = true;  // lines may have wrapped anew: the top line is checked again
    const QFont& font = font_;
    const QFontMetricsF metrics(font);
    QtTextBlocks::Format format;
    format.font = font;
    format.alignment = qtAlignmentOf(alignment_);
    format.width = std::max(textArea().width(), 1);
    format.lineHeight = std::max<qreal>(1, std::ceil(metrics.lineSpacing()));
    format.ascent = std::round(metrics.ascent() + metrics.leading() / 2);
    blocks_.setFormat(format);
}

// The composition stands in the caret's paragraph only.
const QTextLayout& QtTextView::blockLayout(size_t block) const {
    ensureFormat();
    if (!preedit_.isEmpty() && block == blocks_.blockOf(caret_)) {
        const size_t at = std::min(caret_ - blocks_.at(block).start, blocks_.at(block).length);
        return blocks_.layout(block, text_, preedit_, at);
    }
    return blocks_.layout(block, text_);
}

int QtTextView::inBlockLayout(size_t block, size_t position) const {
    const QtTextBlocks::Block& paragraph = blocks_.at(block);
    size_t inLayout = std::min(position - std::min(position, paragraph.start), paragraph.length);
    if (!preedit_.isEmpty() && position > caret_ && block == blocks_.blockOf(caret_)) inLayout += size_t(preedit_.size());
    return int(inLayout);
}

size_t QtTextView::fromBlockLayout(size_t block, int inLayout) const {
    const QtTextBlocks::Block& paragraph = blocks_.at(block);
    size_t position = paragraph.start + size_t(std::max(inLayout, 0));
    if (!preedit_.isEmpty() && position > caret_ && block == blocks_.blockOf(caret_)) {
        const size_t length = size_t(preedit_.size());
        position = position < caret_ + length ? caret_ : position - length;
    }
    return std::min(position, paragraph.start + paragraph.length);
}

QtTextView::LineRef QtTextView::lineOf(size_t position) const {
    ensureFormat();
    const size_t block = blocks_.blockOf(position);
    const int inLayout = inBlockLayout(block, position) + (position == caret_ && !preedit_.isEmpty() ? preeditCursor_ : 0);
    const QTextLine line = blockLayout(block).lineForTextPosition(inLayout);
    return {block, line.isValid() ? line.lineNumber() : 0};
}

int QtTextView::step(LineRef& line, int lines) const {
    int moved = 0;
    for (; lines > 0; --lines, ++moved) {
        if (line.line + 1 < this->lines(line.block)) {
            ++line.line;
        } else if (line.block + 1 < blocks_.count()) {
            ++line.block;
            line.line = 0;
        } else {
            break;
        }
    }
    for (; lines < 0; ++lines, --moved) {
        if (line.line > 0) {
            --line.line;
        } else if (line.block > 0) {
            --line.block;
            line.line = this->lines(line.block) - 1;
        } else {
            break;
        }
    }
    return moved;
}

int QtTextView::linesFromTop(LineRef line) const {
    if (line.block == top_.block) return line.line - top_.line;
    if (line.block > top_.block) {
        int count = lines(top_.block) - top_.line;
        for (size_t block = top_.block + 1; block < line.block; ++block) count += lines(block);
        return count + line.line;
    }
    int count = top_.line;
    for (size_t block = line.block + 1; block < top_.block; ++block) count += lines(block);
    return -(count + lines(line.block) - line.line);
}

int QtTextView::shownLineCount() const {
    ensureFormat();
    return std::max(1, int(textArea().height() / lineHeight()));
}

// Keeps the caret's line among the whole lines the box shows, moving as few lines as possible,
// and leaves no blank below the last line while lines above the box are hidden.
void QtTextView::scrollLinesToCaret() const {
    ensureFormat();
    top_.block = std::min(top_.block, blocks_.count() - 1);
    top_.line = std::clamp(top_.line, 0, lines(top_.block) - 1);
    const int shown = shownLineCount();
    const LineRef caret = lineOf(caret_);
    if (caret < top_) {
        top_ = caret;
    } else {
        LineRef walk = top_;
        int below = 0;
        while (!(walk == caret) && below < shown - 1 && step(walk, 1) == 1) ++below;
        if (!(walk == caret)) {
            top_ = caret;
            step(top_, -(shown - 1));
        }
    }
    LineRef last = top_;
    const int filled = step(last, shown - 1);
    if (filled < shown - 1) step(top_, filled - (shown - 1));
}

int QtTextView::laidOutLines() const { return multiLine_ ? blocks_.laidOutLines() : (laidOut_ ? layout_.lineCount() : 0); }

// --- Positions ----------------------------------------------------------------------------------

int QtTextView::lineCount() const {
    ensureLayout();
    if (!multiLine_) return layout_.lineCount();
    int count = 0;
    for (size_t block = 0; block < blocks_.count(); ++block) count += lines(block);
    return count;
}

int QtTextView::pageLines() const {
    if (multiLine_) return shownLineCount();
    return std::max(1, textArea().height() / std::max(1, measures().height));
}

QRect QtTextView::cursorRect() const {
    scrollToCaret();
    if (multiLine_) {
        const QRect area = textArea();
        const LineRef caret = lineOf(caret_);
        const int inLayout = inBlockLayout(caret.block, caret_) + (preedit_.isEmpty() ? 0 : preeditCursor_);
        const qreal x = blockLayout(caret.block).lineAt(caret.line).cursorToX(inLayout);
        const qreal y = area.top() + linesFromTop(caret) * lineHeight();
        return QRectF(area.left() + x, y, 1, lineHeight()).toAlignedRect();
    }
    const QPointF origin = layoutOrigin();
    const int caret = caretInLayout();
    const QTextLine line = layout_.lineAt(0);
    if (!line.isValid()) return QRect(origin.toPoint(), QSize(1, measures().height));
    const qreal x = line.cursorToX(caret);
    return QRectF(origin.x() + x, origin.y() + line.y(), 1, line.height()).toAlignedRect();
}

size_t QtTextView::positionAt(QPointF point) const {
    if (multiLine_) {
        scrollToCaret();
        const QRect area = textArea();
        LineRef line = top_;
        step(line, int(std::floor((point.y() - area.top()) / lineHeight())));
        const int found = blockLayout(line.block).lineAt(line.line).xToCursor(point.x() - area.left());
        return std::min(fromBlockLayout(line.block, found), text_.size());
    }
    const QPointF origin = layoutOrigin();
    const QPointF at = point - origin;
    if (layout_.lineCount() == 0) return 0;
    const int found = layout_.lineAt(0).xToCursor(at.x());
    size_t position = std::min(textPosition(found), text_.size());
    if (insideLineBreak(text_, position)) --position;
    return position;
}

size_t QtTextView::lineEdge(size_t position, bool end) const {
    if (!multiLine_) return end ? text_.size() : 0;
    const LineRef at = lineOf(position);
    const QtTextBlocks::Block& block = blocks_.at(at.block);
    const QTextLayout& layout = blockLayout(at.block);
    const QTextLine line = layout.lineAt(at.line);
    size_t edge = block.start + size_t(line.textStart());
    if (end) {
        edge += size_t(line.textLength());
        // Before the blank a wrapped line ends with.
        const bool wrapped = at.line + 1 < layout.lineCount();
        if (wrapped && edge > block.start + size_t(line.textStart()) && QChar(text_[edge - 1]).isSpace()) --edge;
        edge = std::min(edge, block.start + block.length);
    }
    return std::min(edge, text_.size());
}

size_t QtTextView::lineAbove(size_t position, int lines) const {
    if (!multiLine_) return position;
    const LineRef from = lineOf(position);
    LineRef to = from;
    if (step(to, lines) == 0) return position;
    const qreal x = blockLayout(from.block).lineAt(from.line).cursorToX(inBlockLayout(from.block, position));
    return fromBlockLayout(to.block, blockLayout(to.block).lineAt(to.line).xToCursor(x));
}

// --- Painting -----------------------------------------------------------------------------------

void QtTextView::paint(QPainter& painter, const QRect& exposed, const Look& look) const {
    // The frame from past the box's edges, and the background inside it, each pixel filled once (a
    // box of lines is large): at any scale of the screen the last row and column of device pixels
    // the box owns are the frame's.
    if (!look.panelDrawn) {
        const qreal w = size_.width(), h = size_.height(), line = kFrameWidth;
        if (w > 2 * line && h > 2 * line) {
            painter.fillRect(QRectF(-line, -line, w + 2 * line, 2 * line), look.frame);
            painter.fillRect(QRectF(-line, h - line, w + 2 * line, 2 * line), look.frame);
            painter.fillRect(QRectF(-line, line, 2 * line, h - 2 * line), look.frame);
            painter.fillRect(QRectF(w - line, line, 2 * line, h - 2 * line), look.frame);
            painter.fillRect(QRectF(line, line, w - 2 * line, h - 2 * line), look.background);
        } else {
            painter.fillRect(QRectF(-line, -line, w + 2 * line, h + 2 * line), look.frame);
        }
    }

    const QRect area = textArea();
    const QRect clip = area.adjusted(-kHorizontalMargin, 0, kHorizontalMargin, 0) & exposed;
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setPen(look.text);
    if (text_.empty() && preedit_.isEmpty()) {
        const QPointF origin = multiLine_ ? QPointF(area.topLeft()) : layoutOrigin();
        paintEmpty(painter, origin, look);
        if (look.caretShown) painter.fillRect(cursorRect(), look.text);
        return;
    }
    if (multiLine_) {
        paintLines(painter, clip, look);
    } else {
        paintLine(painter, clip, look);
    }
}

void QtTextView::paintLine(QPainter& painter, const QRect& clip, const Look& look) const {
    const QPointF origin = layoutOrigin();
    QList<QTextLayout::FormatRange> selections;
    if (look.selectionShown && anchor_ != caret_ && preedit_.isEmpty()) {
        QTextLayout::FormatRange range;
        range.start = layoutPosition(std::min(anchor_, caret_));
        range.length = layoutPosition(std::max(anchor_, caret_)) - range.start;
        range.format.setBackground(look.highlight);
        range.format.setForeground(look.highlightedText);
        selections.append(range);
    }
    layout_.draw(&painter, origin, selections, QRectF(clip));
    if (look.caretShown) {
        painter.setPen(look.text);
        layout_.drawCursor(&painter, origin, caretInLayout(), 1);
    }
}

// The paragraphs from the top line down to the bottom of the box, each with its selection: a
// line's highlight is a band of the line's height, and a selected line break a blank's width.
void QtTextView::paintLines(QPainter& painter, const QRect& clip, const Look& look) const {
    scrollToCaret();
    const QRect area = textArea();
    const bool selecting = look.selectionShown && anchor_ != caret_ && preedit_.isEmpty();
    const size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    qreal top = area.top() - top_.line * lineHeight();
    for (size_t block = top_.block; block < blocks_.count() && top <= clip.bottom(); ++block) {
        const QTextLayout& layout = blockLayout(block);
        const QtTextBlocks::Block& paragraph = blocks_.at(block);
        QList<QTextLayout::FormatRange> selections;
        bool allSelected = false;
        if (selecting && from <= paragraph.start + paragraph.length && to > paragraph.start) {
            paintBlockSelection(painter, block, top, look);
            // A paragraph selected whole is drawn once in the highlighted colour: a selection
            // range makes the layout cut the rest out of the clip and draw the text twice.
            allSelected = from <= paragraph.start && to >= paragraph.start + paragraph.length;
            if (!allSelected) {
                QTextLayout::FormatRange range;
                range.start = inBlockLayout(block, std::max(from, paragraph.start));
                range.length = inBlockLayout(block, std::min(to, paragraph.start + paragraph.length)) - range.start;
                range.format.setForeground(look.highlightedText);
                selections.append(range);
            }
        }
        painter.setPen(allSelected ? look.highlightedText : look.text);
        layout.draw(&painter, QPointF(area.left(), top), selections, QRectF(clip));
        top += layout.lineCount() * lineHeight();
    }
    if (look.caretShown) painter.fillRect(cursorRect(), look.text);
}

void QtTextView::paintBlockSelection(QPainter& painter, size_t block, qreal top, const Look& look) const {
    const QRect area = textArea();
    const QtTextBlocks::Block& paragraph = blocks_.at(block);
    const QTextLayout& layout = blockLayout(block);
    const size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    const int start = inBlockLayout(block, std::max(from, paragraph.start));
    const int end = inBlockLayout(block, std::min(to, paragraph.start + paragraph.length));
    const bool breakSelected = paragraph.breakLength > 0 && to > paragraph.start + paragraph.length;
    const qreal blank = QFontMetricsF(blocks_.format().font).horizontalAdvance(QLatin1Char(' '));
    for (int number = 0; number < layout.lineCount(); ++number) {
        const QTextLine line = layout.lineAt(number);
        const qreal y = top + number * lineHeight();
        if (y > area.bottom() || y + lineHeight() < area.top()) continue;
        const int lineStart = line.textStart(), lineEnd = lineStart + line.textLength();
        const int a = std::max(start, lineStart), b = std::min(end, lineEnd);
        const bool last = number + 1 == layout.lineCount();
        if (a > b || (a == b && !(last && breakSelected))) continue;
        qreal x1 = line.cursorToX(a), x2 = line.cursorToX(b);
        if (x1 > x2) std::swap(x1, x2);
        if (last && breakSelected) x2 += blank;
        painter.fillRect(QRectF(area.left() + x1, y, x2 - x1, lineHeight()), look.highlight);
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
        const QString shown = QFontMetrics(font_).elidedText(look.placeholder, Qt::ElideRight, area.width());
        painter.drawText(area, int(across | Qt::AlignVCenter), shown);
    }
    painter.restore();
}

}  // namespace tamlor::qt
