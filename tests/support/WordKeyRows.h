// Ctrl+Backspace and Ctrl+Delete, played by the headless user (test_word_keys.cpp) and by real Qt
// key events on the widget and the Qt Quick window (support/TablePlayers.h). In the text styles
// they delete a word, as a line edit does (the host hears Ctrl+Backspace first, as 127); in the
// numeric, money and date styles they are Backspace and Delete on one place.
#pragma once

#include <ostream>

#include "tamlor/control/ctlTolvek.h"
#include "support/ControlFixture.h"

namespace tamlor::testing {

struct WordKeyRow {
    const char* name;
    int style;
    const char* before;  // caret notation
    const char* keys;    // a key script (playKeys)
    const char* after;
    const char* mask = "";
};

inline void PrintTo(const WordKeyRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.keys << " -> " << row.after;
}

// The row's start on the headless runtime: the style (and mask), the box focused and shown
// `before`.
inline void prepareWordKeys(Form& form, const WordKeyRow& row) {
    form.control.setEditStyle(row.style);
    if (row.style == esNumeric) form.control.setMask(u16(row.mask));
    form.box().gainFocus();
    form.show(row.before);
}

inline const WordKeyRow kWordKeyRows[] = {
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

}  // namespace tamlor::testing
