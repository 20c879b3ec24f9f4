// The box model: what its refresh tells a view of each edit, how the edits between two renders add
// up to one change, and where the caret keys take the caret.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tamlor/boxmodel/TextBoxModel.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// The refreshes of a model, as a view hears them.
struct Listener {
    explicit Listener(TextBoxModel& model) {
        model.setRefresh([this](const std::optional<TextChange>& changed) { heard.push_back(changed); });
    }
    std::vector<std::optional<TextChange>> heard;
};

struct RefreshRow {
    const char* name;
    const char* before;  // caret notation
    std::function<void(TextBoxModel&)> edit;
    std::optional<TextChange> changed;  // none: only the selection moved
    friend void PrintTo(const RefreshRow& row, std::ostream* out) { *out << row.name; }
};

const RefreshRow kRefreshRows[] = {
    {"TypingInsertsAtTheCaret", "ab|cd", [](auto& m) { m.typeCharacter(u'x'); }, TextChange{2, 0, 1}},
    {"TypingReplacesTheSelection", "a[bc]d", [](auto& m) { m.typeCharacter(u'x'); }, TextChange{1, 2, 1}},
    {"EnterInsertsTwoCharacters", "ab|", [](auto& m) { m.typeCharacter(13); }, TextChange{2, 0, 2}},
    {"BackspaceRemovesALineBreakWhole", "ab\r\n|c", [](auto& m) { m.typeCharacter(8); }, TextChange{2, 2, 0}},
    {"DeleteRemovesTheCharacterAfter", "a|bc", [](auto& m) { m.deleteForward(); }, TextChange{1, 1, 0}},
    {"ReplaceNamesItsRange", "abcdef|", [](auto& m) { m.replace(1, 3, u"XY"); }, TextChange{1, 3, 2}},
    {"SetTextReplacesTheWhole", "abc|", [](auto& m) { m.setText(u"wxyz"); }, TextChange{0, 3, 4}},
    {"SelectionAloneChangesNoText", "abc|", [](auto& m) { m.setSelection(0, 2); }, std::nullopt},
};

class BoxModelRefresh : public ::testing::TestWithParam<RefreshRow> {};

TEST_P(BoxModelRefresh, CarriesTheReplacedRange) {
    const RefreshRow& row = GetParam();
    TextBoxModel model;
    const CaretText before = parseCaretText(row.before);
    model.setText(before.text);
    model.setSelection(size_t(before.selStart), size_t(before.selStart + before.selLength));
    Listener listener(model);
    row.edit(model);
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.back(), row.changed);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoxModelRefresh, ::testing::ValuesIn(kRefreshRows), rowName<RefreshRow>);

// The text before, with `change` made to it, from the text after.
std::u16string applied(const std::u16string& before, const std::u16string& after, const TextChange& change) {
    return before.substr(0, change.start) + after.substr(change.start, change.inserted) +
           before.substr(change.start + change.removed);
}

TEST(BoxModelRefresh, EditsAddUpToTheChangeBetweenTheirTexts) {
    std::mt19937 random(27);
    for (int round = 0; round < 400; ++round) {
        TextBoxModel model;
        model.setText(u"0123456789");
        const std::u16string first = model.text();
        std::optional<TextChange> total;
        model.setRefresh([&](const std::optional<TextChange>& changed) {
            if (changed) total = total ? total->then(*changed) : *changed;
        });
        const int edits = 1 + int(random() % 5);
        for (int i = 0; i < edits; ++i) {
            const size_t size = model.text().size();
            const size_t start = random() % (size + 1);
            const size_t length = random() % (size - start + 1);
            model.replace(start, length, std::u16string(random() % 4, char16_t(u'a' + i)));
        }
        ASSERT_TRUE(total);
        ASSERT_LE(total->start + total->removed, first.size());
        ASSERT_LE(total->start + total->inserted, model.text().size());
        EXPECT_EQ(u8(applied(first, model.text(), *total)), u8(model.text())) << "round " << round;
    }
}

// --- The caret keys --------------------------------------------------------------------------------
// Their table (support/NavigationRows.h) is played with the typing table (test_keystroke.cpp).

// Without a layout, a line is the text between two line breaks, and a step up or down keeps the
// column where the line has one.
TEST(CaretKeys, TextLinesKeepTheColumn) {
    const std::u16string text = u"abcd\r\nef\r\nghijk";
    const ShownLines lines = paragraphLines(text, 2);
    EXPECT_EQ(lines.lineEdge(5, false), 0u);
    EXPECT_EQ(lines.lineEdge(7, false), 6u);
    EXPECT_EQ(lines.lineEdge(7, true), 8u);
    EXPECT_EQ(lines.lineAway(3, 2), 13u);   // column 3 of "ghijk"
    EXPECT_EQ(lines.lineAway(3, 1), 8u);    // the end of "ef"
    EXPECT_EQ(lines.lineAway(13, -5), 3u);  // as far as the first line
    EXPECT_EQ(lines.lineAway(13, 1), 13u);  // no line below
}

}  // namespace
