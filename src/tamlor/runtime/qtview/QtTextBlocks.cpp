/*
 * Splits a text into paragraphs and keeps a layout for those that were asked for. The blocks cover
 * the text without gaps, in order of position, and there is at least one even for an empty text;
 * blockOf and update rely on this. reset and update keep the list in step with the text, but the
 * text itself is not stored, so layout must be given the same text that they last saw. A change of
 * format drops the layouts and leaves the paragraph list as it is.
 */
#include "tamlor/runtime/qtview/QtTextBlocks.h"

#include <algorithm>

#include <QFontMetricsF>

namespace tamlor::qt {

namespace {

bool isBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029; }

// The length of the line break at a position: CR LF is one break.
size_t breakAt(const std::u16string& text, size_t position) {
    if (position >= text.size() || !isBreak(text[position])) return 0;
    return text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n' ? 2 : 1;
}

}  // namespace

// An empty text is one empty paragraph, so index 0 exists before the first reset.
QtTextBlocks::QtTextBlocks() { blocks_.push_back(Block{}); }

// Positions are those of the whole text, even when only a part is scanned. For "ab", CR LF, "c"
// the blocks are start 0, length 2, break 2 and start 4, length 1, break 0.
std::vector<QtTextBlocks::Block> QtTextBlocks::scan(const std::u16string& text, size_t from, size_t to) {
    std::vector<Block> found;
    size_t start = from;
    for (size_t i = from; i < to;) {
        const size_t length = breakAt(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        Block block;
        block.start = start;
        block.length = i - start;
        block.breakLength = length;
        found.push_back(std::move(block));
        i += length;
        start = i;
    }
    // The paragraph after the last break: at the end of the text, even an empty one.
    if (start < to || to == text.size()) {
        // When the range ends right after a break in mid-text, no block is added, since the next
        // paragraph already has its own in the list.
        Block block;
        block.start = start;
        block.length = to - start;
        found.push_back(std::move(block));
    }
    return found;
}

void QtTextBlocks::reset(const std::u16string& text) {
    blocks_ = scan(text, 0, text.size());
    changedFirst_ = 0;
    changedOld_ = changedNew_ = blocks_.size();
}

// Finds the touched blocks by their old positions, scans the same stretch of the new text and
// swaps the results in. Removing the line feed at 2 from "ab", LF, "cd" touches blocks 0 and 1,
// scans 0 to 4 and leaves a single block of length 4.
void QtTextBlocks::update(const std::u16string& after, const TextChange& change) {
    // The paragraphs that hold the change, and the one before when it starts at a boundary (the
    // change may join it to the next one or split its line break).
    size_t first = blockOf(change.start);
    if (first > 0 && blocks_[first].start == change.start) --first;
    const size_t last = blockOf(change.start + change.removed);
    const size_t from = blocks_[first].start;
    const ptrdiff_t delta = ptrdiff_t(change.inserted) - ptrdiff_t(change.removed);
    // The end of the last touched block, moved from old to new positions. The difference is signed
    // because a removal makes it negative.
    const size_t to = size_t(ptrdiff_t(blocks_[last].end()) + delta);
    std::vector<Block> made = scan(after, from, to);

    changedFirst_ = first;
    changedOld_ = last + 1 - first;
    changedNew_ = made.size();
    // The untouched blocks are moved along with the layouts they own, so those need no rebuilding.
    blocks_.erase(blocks_.begin() + ptrdiff_t(first), blocks_.begin() + ptrdiff_t(last + 1));
    blocks_.insert(blocks_.begin() + ptrdiff_t(first), std::make_move_iterator(made.begin()),
                   std::make_move_iterator(made.end()));
    if (delta != 0) {
        // Only the start changes for later blocks. Their layouts hold a copy of the paragraph's
        // text and lines placed from 0, so they stay valid.
        for (size_t i = first + changedNew_; i < blocks_.size(); ++i) blocks_[i].start = size_t(ptrdiff_t(blocks_[i].start) + delta);
    }
}

// Blocks that were replaced all map to the first of their replacements. If two blocks became one
// at index 0, the old index 2 is now 2 - 2 + 1 = 1.
size_t QtTextBlocks::shifted(size_t index) const {
    if (index < changedFirst_) return index;
    if (index < changedFirst_ + changedOld_) return changedFirst_;
    return index - changedOld_ + changedNew_;
}

void QtTextBlocks::setFormat(const Format& format) {
    const bool same = format.font == format_.font && format.alignment == format_.alignment &&
                      format.width == format_.width && format.lineHeight == format_.lineHeight &&
                      format.ascent == format_.ascent;
    format_ = format;
    if (same) return;
    for (Block& block : blocks_) block.layout.reset();
}

size_t QtTextBlocks::blockOf(size_t position) const {
    // Finds the first block that starts beyond the position and steps back one. With starts 0 and
    // 3, position 2 gives block 0 and position 3 gives block 1; a position past the end gives the
    // last block.
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), position,
                                        [](size_t at, const Block& block) { return at < block.start; });
    return after == blocks_.begin() ? 0 : size_t(after - blocks_.begin()) - 1;
}

const QTextLayout& QtTextBlocks::layout(size_t index, const std::u16string& text, const QString& preedit,
                                        size_t preeditAt) const {
    Block& block = blocks_[index];
    // The position of the composition matters only while there is one, so a moved caret alone does
    // not cause a rebuild. preeditAt counts from the paragraph's start, not the text's.
    if (block.layout && block.preedit == preedit && (preedit.isEmpty() || block.preeditAt == preeditAt)) {
        return *block.layout;
    }
    if (!block.layout) block.layout = std::make_unique<QTextLayout>();
    QTextLayout& layout = *block.layout;
    layout.setCacheEnabled(true);
    // This constructor copies the characters, so the layout does not depend on the caller's string
    // afterwards.
    layout.setText(QString(reinterpret_cast<const QChar*>(text.data() + block.start), qsizetype(block.length)));
    layout.setFont(format_.font);
    QTextOption option(format_.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(QFontMetricsF(format_.font).horizontalAdvance(QLatin1Char('x')) * 8);
    layout.setTextOption(option);
    if (preedit.isEmpty()) {
        // The layout object is reused, so an earlier composition and its underline have to be
        // cleared explicitly.
        layout.setPreeditArea(-1, QString());
        layout.clearFormats();
    } else {
        layout.setPreeditArea(int(preeditAt), preedit);
        QTextLayout::FormatRange underline;
        underline.start = int(preeditAt);
        underline.length = int(preedit.size());
        underline.format.setFontUnderline(true);
        layout.setFormats({underline});
    }
    block.preedit = preedit;
    block.preeditAt = preeditAt;
    layout.beginLayout();
    int number = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++number) {
        line.setLineWidth(format_.width);
        // Every baseline at the same depth in its line, whatever fallback face a script took.
        line.setPosition(QPointF(0, number * format_.lineHeight + format_.ascent - line.ascent()));
    }
    layout.endLayout();
    return layout;
}

// Paragraphs without a layout add nothing, so the sum can be below the text's real line count and
// drops to 0 after a change of format.
int QtTextBlocks::laidOutLines() const {
    int lines = 0;
    for (const Block& block : blocks_) {
        if (block.layout) lines += block.layout->lineCount();
    }
    return lines;
}

}  // namespace tamlor::qt
