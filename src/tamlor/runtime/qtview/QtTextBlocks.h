// The paragraphs of a multi-line text, each laid out on its own when it is first needed, as a
// block-based editor keeps them: a key re-lays out the paragraph it changed, a paint lays out
// the paragraphs it shows, and the rest of the text costs nothing but its place in the list.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QString>
#include <QTextLayout>

#include "tamlor/boxmodel/TextBoxModel.h"
#include "tamlor/value/Export.h"

namespace tamlor::qt {

class TAMLOR_QTVIEW_API QtTextBlocks {
public:
    // How the paragraphs are laid out: every line of every paragraph is `lineHeight` high, its
    // baseline `ascent` below its top, whatever the scripts on it.
    struct Format {
        QFont font;
        Qt::Alignment alignment = Qt::AlignLeft;
        qreal width = 1;
        qreal lineHeight = 1;
        qreal ascent = 0;
    };

    struct Block {
        size_t start = 0;        // of its text
        size_t length = 0;       // of its text, without its line break
        size_t breakLength = 0;  // 0 (the last paragraph), 1, or 2 (CR LF)
        // Built on demand, with the composition it was built with (in the caret's paragraph).
        std::unique_ptr<QTextLayout> layout;
        QString preedit;
        size_t preeditAt = 0;
        size_t end() const { return start + length + breakLength; }
    };

    QtTextBlocks();

    // The whole text anew, or the change from the text the blocks were made for: only the
    // paragraphs the change touches are made again, the others keep their layouts.
    void reset(const std::u16string& text);
    // `after` is the text the blocks were made for with `change` made to it.
    void update(const std::u16string& after, const TextChange& change);
    // A new font, width or alignment: every paragraph is laid out again when next needed.
    void setFormat(const Format& format);
    const Format& format() const { return format_; }

    size_t count() const { return blocks_.size(); }
    const Block& at(size_t index) const { return blocks_[index]; }
    // The paragraph that holds a position (the one that starts there, at a boundary).
    size_t blockOf(size_t position) const;
    // The paragraph's layout, built when missing or when the composition shown in it changed
    // (an empty preedit for none). Its lines stand at whole multiples of the line height.
    const QTextLayout& layout(size_t index, const std::u16string& text, const QString& preedit = QString(),
                              size_t preeditAt = 0) const;
    int lineCount(size_t index, const std::u16string& text) const { return layout(index, text).lineCount(); }
    // How many lines the paragraphs laid out so far hold.
    int laidOutLines() const;
    // The block index after the change of the last update was applied: where a block at or
    // after `index` before it now stands.
    size_t shifted(size_t index) const;

private:
    // The paragraphs of text[from, to), where both are paragraph boundaries (or the text's end).
    static std::vector<Block> scan(const std::u16string& text, size_t from, size_t to);

    mutable std::vector<Block> blocks_;
    Format format_;
    // The last update: blocks [changedFirst_, changedFirst_ + changedOld_) became changedNew_.
    size_t changedFirst_ = 0, changedOld_ = 0, changedNew_ = 0;
};

}  // namespace tamlor::qt
