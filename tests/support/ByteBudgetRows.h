// The byte budget's tables, played by the headless user (test_bytebudget.cpp) and by real Qt key
// and input-method events on the widget and the Qt Quick window (support/TablePlayers.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tamlor/common/Global.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/Utf8.h"
#include "tamlor/value/Variant.h"
#include "support/ControlFixture.h"

namespace tamlor::testing {

struct BudgetRow {
    const char* name;
    int32_t style;
    int16_t maxBytes;
    const char* before;  // caret notation
    const char* keys;    // a key script (playKeys)
    const char* after;
    const char* heard;  // heardKeys of the host's events
    int codePage = 949;
    const char* mask = "";  // numeric style
    // Keys the user typed before code wrote the budget, with none in force: the budget's write
    // forgets their steps, as every write by code does.
    const char* typedEarlier = "";
};

inline void PrintTo(const BudgetRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.keys << " -> " << row.after << " within "
         << row.maxBytes << " bytes of code page " << row.codePage;
}

// The row on a headless form, up to its keys: the style, the text before, the keys typed
// earlier, then the budget.
inline void prepareBudget(Form& form, const BudgetRow& row) {
    form.control.setEditStyle(row.style);
    if (row.style == esNumeric) form.control.setMask(u16(row.mask));
    form.show(row.before);
    playKeys(form.box(), row.typedEarlier);
    form.control.setMaxBytes(row.maxBytes);
    form.clearLog();
}

// What the host heard: the characters of the KeyPress events in order, "✗" for a 0 (a refused
// character), "⌫" for backspace, "⏎" for Enter, "^A" for Ctrl with a letter.
inline std::string heardKeys(const std::vector<std::string>& events) {
    std::u16string heard;
    for (const std::string& event : events) {
        if (!event.starts_with("KeyPress(")) continue;
        const char16_t code = char16_t(uint16_t(int16_t(std::stoi(event.substr(9)))));
        if (code == 0) heard += u'✗';
        else if (code == 8) heard += u'⌫';
        else if (code == 13) heard += u'⏎';
        else if (code < 0x20) heard += std::u16string{u'^', char16_t(u'A' + code - 1)};
        else heard += code;
    }
    return toUtf8(heard);
}

// The code page a row counts in, for the life of the scope; the process's choice comes back after.
class CodePageScope {
public:
    explicit CodePageScope(int codePage) : previous_(AnsiCodePage()) { SetAnsiCodePage(codePage); }
    ~CodePageScope() { SetAnsiCodePage(previous_); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;

private:
    int previous_;
};

inline const BudgetRow kBudgetRows[] = {
    {"LatinStopsAtTheBudget", esSingleLineText, 5, "abc|", "def", "abcde|", "de✗"},
    // 19 syllables and a letter: 39 bytes.
    {"SyllableRefusedAtOneByteLeftLetterAccepted", esSingleLineText, 40, "가나다라마바사아자차카타파하가나다라마a|",
     "가b", "가나다라마바사아자차카타파하가나다라마ab|", "✗b"},
    {"SyllableTakesTheLastTwoBytes", esSingleLineText, 40, "가나다라마바사아자차카타파하가나다라마|", "아",
     "가나다라마바사아자차카타파하가나다라마아|", "아"},
    {"HanjaCountsTwo", esSingleLineText, 4, "ab|", "漢字", "ab漢|", "漢✗"},
    {"MultiLineEnterNeedsTwoBytes", esMultiLineText, 4, "abc|", "{Enter}d", "abcd|", "✗d"},
    {"MultiLineEnterFitsTheLastTwoBytes", esMultiLineText, 4, "ab|", "{Enter}c", "ab\r\n|", "⏎✗"},
    // Enter never goes into a single-line box, so the budget has nothing to refuse.
    {"SingleLineEnterStaysSwallowed", esSingleLineText, 2, "ab|", "{Enter}", "ab|", "⏎"},
    {"TypingOverASelectionCountsWhatItFrees", esSingleLineText, 4, "가[나]", "ab", "가ab|", "ab"},
    {"SyllableOverALetterNeedsOneMoreByte", esSingleLineText, 4, "가[a]b", "나", "가[a]b", "✗"},
    {"ABudgetBelowTheSizeCutsNothing", esSingleLineText, 3, "abcde|", "x{BS}x{BS}{BS}x", "abx|",
     "✗⌫✗⌫⌫x"},
    {"ControlKeysAreNeverRefused", esSingleLineText, 2, "가|", "{C-A}", "[가]", "^A"},
    {"NoBudgetAtZero", esSingleLineText, 0, "가나|", "다라마", "가나다라마|", "다라마"},
    // The budget written by code is a write by code: the steps of the keys before it go, so undo
    // and redo bring back no text that the new budget has no room for.
    {"ALoweredBudgetLeavesNothingToRedo", esSingleLineText, 3, "|", "{C-Z}{C-Z}{C-Y}{C-Y}", "abcde|", "^Z^Z^Y^Y",
     949, "", "abcde"},
    {"ALoweredBudgetLeavesNoDeletionToUndo", esMultiLineText, 4, "ab|", "{C-Z}{C-Z}", "ab|", "^Z^Z",
     949, "", "{Enter}가{BS}{BS}"},
    // Hangul is no character of the Japanese code page: a column in it could not store a syllable.
    {"AnotherCodePageRefusesWhatItCannotWrite", esSingleLineText, 4, "|", "가a", "a|", "✗a", 932},
    {"KanaCountsTwoInTheJapaneseCodePage", esSingleLineText, 4, "a|", "かｶa", "aかｶ|", "かｶ✗", 932},
    // What the code page cannot write does not fit the column, however much room is left: an
    // emoji (both halves of its pair), a Thai letter; nor does a character that the code page
    // writes only by a best fit (Ⓑ as ⓑ, é as e; in 932 the minus sign as －), since the column
    // would keep another character than the one typed.
    {"AnEmojiIsRefusedWithRoomLeft", esSingleLineText, 10, "ab|", "😀c", "abc|", "✗✗c"},
    {"AnEmojiIsRefusedAtTheBoundary", esSingleLineText, 3, "ab|", "😀c", "abc|", "✗✗c"},
    {"ALetterOutsideTheCodePageIsRefused", esSingleLineText, 10, "|", "กa", "a|", "✗a"},
    {"ABestFitIsRefusedWithRoomLeft", esSingleLineText, 10, "|", "Ⓑa", "a|", "✗a"},
    {"ABestFitIsRefusedInTheMultiLineStyle", esMultiLineText, 10, "a|", "Ⓑⓑ", "aⓑ|", "✗ⓑ"},
    {"AJapaneseBestFitIsRefused", esSingleLineText, 10, "|", "\u2212か", "か|", "✗か", 932},
    {"WithoutABudgetEveryCharacterGoesIn", esSingleLineText, 0, "|", "😀ก", "😀ก|", "😀ก"},
    // The masks fix the size of the other styles: they ignore the budget.
    {"NumericStyleIgnoresTheBudget", esNumeric, 1, "|␣␣␣-␣␣␣␣", "1234", "123-4|␣␣␣", "1234", 949,
     "###-####"},
};

// A paste by Ctrl+V of `pasted` (UTF-8, line breaks as written) keeps the longest front part
// that fits; the host hears the paste key alone.
struct BudgetPasteRow {
    const char* name;
    int32_t style;
    int16_t maxBytes;
    const char* before;
    const char* pasted;
    const char* after;
    int codePage = 949;
};

inline void PrintTo(const BudgetPasteRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + paste \"" << row.pasted << "\" -> " << row.after << " within "
         << row.maxBytes << " bytes of code page " << row.codePage;
}

inline const BudgetPasteRow kBudgetPasteRows[] = {
    {"CutAtTheLastWholeLetter", esSingleLineText, 5, "ab|", "cdefg", "abcde|"},
    {"CutBeforeASyllableWithOneByteLeft", esSingleLineText, 5, "abc|", "d가나", "abcd|"},
    {"CutAfterTheLastWholeSyllable", esSingleLineText, 40, "가나다라마바사아자차카타파하가나다라마|", "아자",
     "가나다라마바사아자차카타파하가나다라마아|"},
    {"ASelectionFreesItsBytes", esSingleLineText, 6, "a[가나]b", "다라마", "a다라|b"},
    {"ALineBreakIsNeverSplit", esMultiLineText, 4, "ab|", "c\r\nd", "abc|"},
    {"ALoneLineFeedIsALineBreakOfTwoBytes", esMultiLineText, 4, "a|", "b\nc", "ab\r\n|"},
    {"ASurrogatePairIsNeverSplit", esSingleLineText, 4, "ab|", "c😀", "abc|"},
    // What does not fit is nothing at all: the selection stays, as for an empty clipboard.
    {"NothingFitsKeepsTheSelection", esSingleLineText, 2, "a[b]", "가", "a[b]"},
    {"ATextOverItsBudgetTakesNothing", esSingleLineText, 3, "abcde|", "x", "abcde|"},
    {"NoBudgetTakesEverything", esMultiLineText, 0, "|", "가나다\r\n라마", "가나다\r\n라마|"},
    {"AnotherCodePageCountsItsOwnWay", esSingleLineText, 4, "a|", "かなa", "aか|", 932},
    // What the code page cannot write is skipped; the rest is cut to the budget as ever.
    {"SkipsWhatTheCodePageCannotWrite", esSingleLineText, 10, "a|", "b😀cกd", "abcd|"},
    {"SkippedCharactersTakeNoRoom", esMultiLineText, 4, "|", "😀😀가😀나다", "가나|"},
    {"AnotherCodePageSkipsHangul", esSingleLineText, 6, "|", "가かa나", "かa|", 932},
    {"SkipsWhatOnlyABestFitWrites", esSingleLineText, 10, "|", "café°", "caf°|"},
    {"TheJapaneseCodePageSkipsItsBestFits", esSingleLineText, 10, "|", "¥100か", "100か|", 932},
    {"WithoutABudgetNothingIsSkipped", esSingleLineText, 0, "|", "a😀ก", "a😀ก|"},
};

// --- Input methods at the budget's edge --------------------------------------------------------------

// One input-method event: the text it commits and the composition it then shows.
struct ImeEvent {
    const char* commit;
    const char* preedit;
};

// A commit is typed like keys and held to the budget; a composition goes on only while the
// budget has room for a double-byte character, and is ended uncommitted otherwise.
struct CompositionRow {
    const char* name;
    int16_t maxBytes;
    const char* before;
    std::vector<ImeEvent> events;
    const char* after;
    const char* composing;  // what the box shows of the composition at the end
    const char* heard;
};

inline void PrintTo(const CompositionRow& row, std::ostream* out) { *out << row.name; }

inline const CompositionRow kCompositionRows[] = {
    {"ComposingWithRoomForASyllable", 6, "ab가|", {{"", "ㅎ"}, {"", "하"}}, "ab가|", "하", ""},
    {"TheSyllableCommittedIntoTheLastTwoBytes", 6, "ab가|", {{"", "ㅎ"}, {"", "한"}, {"한", ""}}, "ab가한|", "", "한"},
    {"NoCompositionWithOneByteLeft", 5, "ab가|", {{"", "ㅎ"}}, "ab가|", "", ""},
    {"NoCompositionInAFullText", 4, "ab가|", {{"", "ㅎ"}}, "ab가|", "", ""},
    // The commit takes the last two bytes; the next syllable's composition is ended at once.
    {"ACommitThatFillsTheBudgetEndsTheNextComposition", 6, "ab가|", {{"한", "ㄱ"}}, "ab가한|", "", "한"},
    {"ACommitThatDoesNotFitIsRefused", 5, "ab가|", {{"한", ""}}, "ab가|", "", "✗"},
    {"ASelectionFreesRoomForAComposition", 4, "ab[가]", {{"", "ㅎ"}, {"한", ""}}, "ab한|", "", "한"},
    {"NoBudgetComposesFreely", 0, "ab가|", {{"한", "ㄱ"}}, "ab가한|", "ㄱ", "한"},
    // A commit of what the code page cannot write is refused however much room is left.
    {"ACommitOfAnEmojiIsRefused", 10, "ab|", {{"😀", ""}}, "ab|", "", "✗✗"},
    {"ACommitOutsideTheCodePageIsRefusedAndTheRestKept", 10, "ab|", {{"가ก나", ""}}, "ab가나|", "", "가✗나"},
};

}  // namespace tamlor::testing
