// Ctrl+Backspace and Ctrl+Delete, as real keys on the widget: in the text styles they delete a
// word, as in a QLineEdit (the host hears Ctrl+Backspace first, as 127, and may refuse it); in the
// numeric, money and date styles they are Backspace and Delete on one place.
#include <gtest/gtest.h>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

struct WordKeyRow {
    const char* name;
    int style;
    const char* before;  // caret notation
    const char* keys;
    const char* after;
    const char* mask = "";
};

void PrintTo(const WordKeyRow& row, std::ostream* out) { *out << row.name; }

const WordKeyRow kWordKeyRows[] = {
    {"BackspaceTakesTheWordBeforeTheCaret", esSingleLineText, "ab␣cd|", "{C-BS}", "ab␣|"},
    {"BackspaceTakesTheBlanksAndTheWordBeforeThem", esSingleLineText, "ab␣cd␣␣|", "{C-BS}", "ab␣|"},
    {"BackspaceInsideAWordTakesItsFront", esSingleLineText, "ab␣cd|ef", "{C-BS}", "ab␣|ef"},
    {"BackspaceTakesTheSelection", esSingleLineText, "a[b␣c]d", "{C-BS}", "a|d"},
    {"BackspaceAtTheStartTakesNothing", esSingleLineText, "|ab", "{C-BS}", "|ab"},
    {"BackspaceTakesHangulWords", esSingleLineText, "가나␣다라|", "{C-BS}", "가나␣|"},
    {"DeleteTakesTheWordAndTheBlanksAfter", esSingleLineText, "|ab␣cd", "{C-Del}", "|cd"},
    {"DeleteAtTheEndTakesNothing", esSingleLineText, "ab|", "{C-Del}", "ab|"},
    {"MultiLineBackspaceTakesTheLineBreakWithTheWord", esMultiLineText, "ab\r\n|cd", "{C-BS}", "|cd"},
    {"AnUndoBringsTheWordBack", esSingleLineText, "ab␣cd|", "{C-BS}{C-Z}", "ab␣cd|"},
    // The locked styles: one place, as Backspace and Delete.
    {"NumericBackspaceIsOnePlace", esNumeric, "123-45|67", "{C-BS}", "123-4|␣67", "###-####"},
    {"NumericDeleteAtTheStartIsOnePlace", esNumeric, "|123-4567", "{C-Del}", "␣|23-4567", "###-####"},
    {"MoneyBackspaceIsOneDigit", esMoney, "1,234|", "{C-BS}", "123|"},
    {"DateBackspaceIsOnePlace", esDate, "2016/04/1|0", "{C-BS}", "2016/04/|␣0"},
};

class QtWordKeys : public ::testing::TestWithParam<WordKeyRow> {};

TEST_P(QtWordKeys, DeleteAsTheStyleDeletes) {
    const WordKeyRow& row = GetParam();
    QtForm form;
    form.configure(row.style, row.mask);
    form.focusField();
    form.show(row.before);
    form.keys(row.keys);
    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, QtWordKeys, ::testing::ValuesIn(kWordKeyRows), rowName<WordKeyRow>);

// The host hears Ctrl+Backspace as 127 before the word goes; a handler that leaves 0 keeps it.
TEST(QtWordKeysHeard, AHandlerMayRefuseTheWordDeletion) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("ab␣cd|");
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
        if (keyAscii == 127) keyAscii = 0;
    });
    form.keys("{C-BS}");
    EXPECT_EQ(form.state(), "ab␣cd|");
    const std::vector<std::string> heard = withoutModifierKeys(form.events());
    EXPECT_EQ(heard, (std::vector<std::string>{"KeyDown(8,2)", "KeyPress(127)", "KeyUp(8,2)"}));
}

}  // namespace
