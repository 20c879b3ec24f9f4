// The caret keys, played by the headless user (tests/test_keystroke.cpp) and by real key events on
// the Qt widget and the Qt Quick window (support/TablePlayers.h): the boxes step through the box
// model, so they agree. The texts are short enough that no line wraps.
#pragma once

#include "support/TypingRows.h"

namespace tamlor::testing {

inline const TypingRow kNavigationRows[] = {
    // A character as the user sees it is one step.
    {"LeftStepsOverASurrogatePair", Setup::SingleLine, "a😀|b", "{Left}", "a|😀b"},
    {"RightStepsOverALetterWithItsMark", Setup::SingleLine, "|e\u0301x", "{Right}", "e\u0301|x"},
    {"ShiftRightSelectsASurrogatePairWhole", Setup::SingleLine, "|😀b", "{S-Right}", "[😀]b"},
    {"RightStepsOverALineBreak", Setup::MultiLine, "ab|\r\ncd", "{Right}", "ab\r\n|cd"},
    {"LeftStepsOverALineBreak", Setup::MultiLine, "ab\r\n|cd", "{Left}", "ab|\r\ncd"},
    {"LeftPutsTheCaretAtTheSelectionsStart", Setup::SingleLine, "a[bc]d", "{Left}", "a|bcd"},
    {"RightPutsTheCaretAtTheSelectionsEnd", Setup::SingleLine, "a[bc]d", "{Right}", "abc|d"},
    // Ctrl goes by words: to the start of the next or the previous one.
    {"CtrlRightGoesToTheNextWord", Setup::SingleLine, "|ab␣cd", "{C-Right}", "ab␣|cd"},
    {"CtrlRightAfterTheLastWordGoesToTheEnd", Setup::SingleLine, "ab␣|cd", "{C-Right}", "ab␣cd|"},
    {"CtrlLeftGoesToTheWordsStart", Setup::SingleLine, "ab␣c|d", "{C-Left}", "ab␣|cd"},
    {"CtrlLeftPassesBlanksAndPunctuation", Setup::SingleLine, "(ab)␣cd|", "{C-Left}{C-Left}", "(|ab)␣cd"},
    {"CtrlShiftRightSelectsAWordAndItsBlank", Setup::SingleLine, "|ab␣cd", "{C-S-Right}", "[ab␣]cd"},
    {"CtrlRightGoesOverALineBreak", Setup::MultiLine, "ab|\r\ncd", "{C-Right}", "ab\r\n|cd"},
    {"CtrlLeftGoesOverHangulWords", Setup::SingleLine, "가나␣다라|", "{C-Left}", "가나␣|다라"},
    // Home and End stay on the caret's line; with Ctrl they go to the ends of the text.
    {"SingleLineHomeGoesToTheStartOfTheCaretsLine", Setup::SingleLine, "ab\r\ncd|", "{Home}", "ab\r\n|cd"},
    {"SingleLineEndGoesToTheEndOfTheCaretsLine", Setup::SingleLine, "a|b\r\ncd", "{End}", "ab|\r\ncd"},
    {"MultiLineEndStopsBeforeTheLineBreak", Setup::MultiLine, "|ab\r\ncd", "{End}", "ab|\r\ncd"},
    {"CtrlHomeGoesToTheStartOfTheText", Setup::MultiLine, "ab\r\ncd|", "{C-Home}", "|ab\r\ncd"},
    {"CtrlEndGoesToTheEndOfTheText", Setup::MultiLine, "|ab\r\ncd", "{C-End}", "ab\r\ncd|"},
    {"CtrlShiftEndSelectsToTheEnd", Setup::SingleLine, "a|bc", "{C-S-End}", "a[bc]"},
    // Up and Down go to the line above and below, in a multi-line box only.
    {"UpGoesToTheEndOfAShorterLineAbove", Setup::MultiLine, "a\r\nbcd|", "{Up}", "a|\r\nbcd"},
    {"UpFromALinesStartGoesToTheStartAbove", Setup::MultiLine, "ab\r\n|cd", "{Up}", "|ab\r\ncd"},
    {"DownGoesToTheEndOfAShorterLineBelow", Setup::MultiLine, "abc|\r\nd", "{Down}", "abc\r\nd|"},
    {"DownOnTheLastLineStays", Setup::MultiLine, "ab\r\nc|d", "{Down}", "ab\r\nc|d"},
    {"UpOnTheFirstLineStays", Setup::MultiLine, "a|b\r\ncd", "{Up}", "a|b\r\ncd"},
    {"ShiftDownSelectsToTheLineBelow", Setup::MultiLine, "|ab\r\ncd", "{S-Down}", "[ab\r\n]cd"},
    {"SingleLineUpAndDownStay", Setup::SingleLine, "ab|c", "{Up}{Down}", "ab|c"},
    {"PageDownGoesAsFarAsTheLastLine", Setup::MultiLine, "|a\r\nb", "{PgDn}", "a\r\n|b"},
    {"PageUpGoesAsFarAsTheFirstLine", Setup::MultiLine, "a\r\n|b", "{PgUp}", "|a\r\nb"},
    // The locked styles move the caret the same way.
    {"ArrowsStepInTheLockedNumericBox", Setup::NumericMask, "123-|4567", "{Left}{C-Right}", "123-|4567"},
};

}  // namespace tamlor::testing
