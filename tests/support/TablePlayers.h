// The shared tables played on a field of a Qt runtime, by real key and input-method events, and
// by the headless user beside it where the row says what the headless runtime does: the field
// must show the row's result, on screen and to the control, and its host must hear what the
// headless host heard. One player per table, for any runtime's window fixture that has the
// members of WindowForm; each runtime's test binary instantiates them with its fixture.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "support/ByteBudgetRows.h"
#include "support/ClipboardTables.h"
#include "support/ControlFixture.h"
#include "support/EditTables.h"
#include "support/FullWidthRows.h"
#include "support/QtKeyScript.h"
#include "support/ReadOnlyRows.h"
#include "support/TypingRows.h"
#include "support/WordKeyRows.h"
#include "tamlor/value/DateSerial.h"

namespace tamlor::testing {

// A control in a real window: set up, shown a caret text, played a key script or an input
// method's event, and read back (the control's text, what the window shows, the events heard).
template <typename Form>
concept WindowForm = requires(Form form, std::string_view text, int16_t code) {
    form.host().setNow(dateSerial({2002, 4, 10}));
    { form.field().control() } -> std::same_as<ctlTolvek&>;
    form.field().setMaxBytes(code);
    form.field().setSeparator(QString());
    form.field().setProperty("readOnly", true);
    form.configure(0, text, 0);
    form.focusField();
    form.show(text);
    form.keys(text);
    form.commit(text, text);
    form.clearLog();
    form.renderFrame();
    form.onKeyPress(std::function<void(int16_t&)>());
    form.onTextChanged(std::function<void()>());
    { form.state() } -> std::same_as<std::string>;
    { form.screen() } -> std::same_as<std::string>;
    { form.events() } -> std::same_as<std::vector<std::string>>;
    { form.errors() } -> std::convertible_to<std::vector<std::string>>;
    { form.box().Text() } -> std::convertible_to<std::u16string>;
    { form.box().shownText() } -> std::convertible_to<std::u16string>;
    { form.box().shownComposition() } -> std::convertible_to<QString>;
};

inline void setClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(u16(text)));
}

// The window shows `after`, to the control and on screen; its host heard what the headless host
// heard (a real keyboard's Shift, Ctrl and Alt aside), and no error ended a handler.
template <WindowForm Shown>
void expectAsHeadless(Shown& form, const Form& headless, const char* after) {
    EXPECT_EQ(form.state(), after);
    EXPECT_EQ(form.screen(), after);
    EXPECT_EQ(withoutModifierKeys(form.events()), headless.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

// --- Typing ---------------------------------------------------------------------------------------

template <WindowForm Shown>
void playTypingRow(const TypingRow& row) {
    Form headlessForm;
    headlessForm.host.setToday(2002, 4, 10);
    applySetup(headlessForm.control, row.setup);
    headlessForm.show(row.before);
    playKeys(headlessForm.box(), row.keys);

    Shown form;
    form.host().setNow(dateSerial({2002, 4, 10}));
    applySetup(form.field().control(), row.setup);
    form.focusField();
    form.show(row.before);
    form.keys(row.keys);

    EXPECT_EQ(headlessForm.state(), row.after) << "the row does not hold on the headless runtime";
    expectAsHeadless(form, headlessForm, row.after);
    if (!row.events.empty()) {
        EXPECT_EQ(withoutModifierKeys(form.events()), row.events);
    }
}

// --- Paste, clipboard, undo -------------------------------------------------------------------------

// Both runtimes, from the same start: the box focused, then shown as `before`, the clipboard
// holding `clipboard`.
template <WindowForm Shown>
struct BothRuntimes {
    Form headless;
    Shown shown;

    BothRuntimes(const Setup& setup, const char* before, const char* clipboard) {
        configure(headless, setup);
        headless.box().gainFocus();
        headless.show(before);
        headless.host.setClipboard(u16(clipboard));

        shown.host().setNow(dateSerial({2002, 4, 10}));
        applySetup(shown.field().control(), setup);
        shown.focusField();
        shown.show(before);
        setClipboardText(clipboard);
    }

    void play(const char* keys) {
        playKeys(headless.box(), keys);
        shown.keys(keys);
    }

    void expect(const char* after) {
        EXPECT_EQ(headless.state(), after) << "the row does not hold on the headless runtime";
        expectAsHeadless(shown, headless, after);
    }
};

template <WindowForm Shown>
void playPasteRow(const PasteRow& row) {
    BothRuntimes<Shown> both(row.setup, row.before, row.pasted);
    both.play("{C-V}");
    both.expect(row.after);
    EXPECT_EQ(keyPressCodes(both.shown.events()), row.keyPresses);
}

// Copy, cut and select-all by real keys; Qt's clipboard holds a line break as LF.
template <WindowForm Shown>
void playClipboardRow(const ClipboardRow& row) {
    BothRuntimes<Shown> both(row.setup, row.before, kOldClipboard);
    std::vector<int> heard, heardHeadless;
    both.shown.onKeyPress([&](int16_t& keyAscii) {
        heard.push_back(keyAscii);
        if (row.hostCancels) keyAscii = 0;
    });
    both.headless.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        heardHeadless.push_back(args[0].toInteger());
        if (row.hostCancels) args[0] = Variant::integer(0);
    });
    both.play(row.keys);
    if (row.hostCancels) {
        // The two logs differ in the code they show: the window's as heard, the headless one as left.
        EXPECT_EQ(both.shown.state(), row.after);
        EXPECT_EQ(both.shown.screen(), row.after);
        EXPECT_EQ(both.headless.state(), row.after);
    } else {
        both.expect(row.after);
    }
    EXPECT_EQ(heard, row.keyPresses);
    EXPECT_EQ(heardHeadless, row.keyPresses);
    QString clipboard = QString::fromStdU16String(u16(row.clipboard));
    clipboard.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboard);
}

template <WindowForm Shown>
void playUndoRow(const UndoRow& row) {
    BothRuntimes<Shown> both(row.setup, row.before, row.clipboard);
    both.play(row.keys);
    both.expect(row.after);
}

// --- The byte budget ----------------------------------------------------------------------------------

template <WindowForm Shown>
void playBudgetRow(const BudgetRow& row) {
    const CodePageScope codePage(row.codePage);

    Form headlessForm;
    prepareBudget(headlessForm, row);
    playKeys(headlessForm.box(), row.keys);

    Shown form;
    form.configure(row.style, row.mask);
    form.focusField();
    form.show(row.before);
    form.keys(row.typedEarlier);
    form.field().setMaxBytes(row.maxBytes);
    form.clearLog();
    form.keys(row.keys);

    expectAsHeadless(form, headlessForm, row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
}

template <WindowForm Shown>
void playBudgetPasteRow(const BudgetPasteRow& row) {
    const CodePageScope codePage(row.codePage);

    Shown form;
    form.configure(row.style);
    form.field().setMaxBytes(row.maxBytes);
    form.focusField();
    form.show(row.before);
    setClipboardText(row.pasted);
    form.keys("{C-V}");

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(heardKeys(form.events()), "^V");
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

template <WindowForm Shown>
void playCompositionRow(const CompositionRow& row) {
    Shown form;
    form.configure(esSingleLineText);
    form.field().setMaxBytes(row.maxBytes);
    form.focusField();
    form.show(row.before);

    for (const ImeEvent& event : row.events) form.commit(event.commit, event.preedit);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(form.box().shownComposition().toStdString(), row.composing);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

// --- Full-width characters ------------------------------------------------------------------------------

template <WindowForm Shown>
void playFullWidthRow(const FullWidthRow& row) {
    Form headless;
    prepareFullWidth(headless, row);
    playKeys(headless.box(), fullWidthScript(row));

    Shown form;
    form.host().setNow(dateSerial({2002, 4, 10}));
    applySetup(form.field().control(), row.setup);
    form.focusField();
    form.show(row.before);
    form.clearLog();
    if (row.entry == Entry::Pasted) setClipboardText(row.text);
    form.keys(fullWidthScript(row));

    expectAsHeadless(form, headless, row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
}

// --- Ctrl+Backspace and Ctrl+Delete ----------------------------------------------------------------------

template <WindowForm Shown>
void playWordKeyRow(const WordKeyRow& row) {
    Form headless;
    prepareWordKeys(headless, row);
    playKeys(headless.box(), row.keys);

    Shown form;
    form.configure(row.style, row.mask);
    form.focusField();
    form.show(row.before);
    form.keys(row.keys);
    expectAsHeadless(form, headless, row.after);
}

// --- Read only ---------------------------------------------------------------------------------------------

// The field set up, made read-only through its "readOnly" property, focused and shown `before`;
// the clipboard holds kReadOnlyClipboard.
template <WindowForm Shown>
void prepareReadOnly(Shown& form, const Setup& setup, const char* before) {
    form.configure(setup.style, setup.mask, setup.decPlace);
    if (setup.style == esDate) form.field().setSeparator(QString::fromUtf8(setup.separator));
    ASSERT_TRUE(form.field().setProperty("readOnly", true));
    form.focusField();
    form.show(before);
    form.screen();  // the text shown is announced now, before the keys
    form.clearLog();
    setClipboardText(kReadOnlyClipboard);
}

template <WindowForm Shown>
void playReadOnlyRow(const ReadOnlyRow& row) {
    Shown form;
    prepareReadOnly(form, row.setup, row.before);
    int changes = 0;
    form.onTextChanged([&] { ++changes; });

    form.keys(row.script);

    const std::string before = u8(parseCaretText(row.before).text);
    EXPECT_EQ(u8(form.box().Text()), before);
    form.renderFrame();
    EXPECT_EQ(u8(form.box().shownText()), before);
    EXPECT_EQ(keyPressCodes(form.events()), row.keyPresses);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kReadOnlyClipboard) << "nothing was cut";
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

}  // namespace tamlor::testing
