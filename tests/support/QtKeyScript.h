// The key script of the tables (support/ControlFixture.h, playKeys) as real Qt key events, for
// any receiver QTest can press keys on: a widget, or a window of Qt Quick items. Plain characters
// are typed with their text (a capital with Shift; a non-ASCII one as a key event carrying it);
// {BS} {Del} {Enter} {Esc} {Left} {Right} {Home} {End} {Up} {Down} {Tab} {Space} {Ins} {PgUp}
// {PgDn} {F4} name keys; {S-...} holds Shift, {C-...} Ctrl, {A-...} Alt, and they combine
// ({C-S-Z}); {Out} moves the focus away from the field and {In} gives it back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include "support/ControlFixture.h"

namespace tamlor::testing {

namespace keyscript {

struct NamedKey {
    const char* name;
    Qt::Key key;
};

inline constexpr NamedKey kNamedKeys[] = {
    {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete}, {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},
    {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Home", Qt::Key_Home},    {"End", Qt::Key_End},
    {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},  {"Tab", Qt::Key_Tab},      {"Space", Qt::Key_Space},
    {"Ins", Qt::Key_Insert},   {"F4", Qt::Key_F4},      {"PgUp", Qt::Key_PageUp},  {"PgDn", Qt::Key_PageDown},
};

template <typename Target>
void pressNamed(Target& target, std::string_view name) {
    Qt::KeyboardModifiers modifiers;
    while (name.size() > 2 && (name.starts_with("S-") || name.starts_with("C-") || name.starts_with("A-"))) {
        modifiers |= name[0] == 'S' ? Qt::ShiftModifier : name[0] == 'C' ? Qt::ControlModifier : Qt::AltModifier;
        name.remove_prefix(2);
    }
    if (name.size() == 1) {
        QTest::keyClick(&target, name[0], modifiers);
        return;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) {
            QTest::keyClick(&target, named.key, modifiers);
            return;
        }
    }
    ADD_FAILURE() << "no key named {" << name << "}";
}

// A key whose character QTest cannot name: the key event carries the text, and the key is the
// character itself, as Qt reports keys of other scripts.
inline void typeCharacter(QObject& target, char16_t character) {
    const QString text(QChar{character});
    QKeyEvent press(QEvent::KeyPress, int(character), Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, int(character), Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

}  // namespace keyscript

// Plays the script on the target; focusOut and focusIn carry out {Out} and {In}.
template <typename Target, typename FocusOut, typename FocusIn>
void playKeyScript(Target& target, std::string_view script, FocusOut focusOut, FocusIn focusIn) {
    const std::u16string text = u16(script);  // "␣" is a blank
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'{') {
            const size_t close = text.find(u'}', i);
            if (close == std::u16string::npos) {
                ADD_FAILURE() << "unclosed key name in " << script;
                return;
            }
            const std::string name = u8(text.substr(i + 1, close - i - 1));
            if (name == "Out") {
                focusOut();
            } else if (name == "In") {
                focusIn();
            } else {
                keyscript::pressNamed(target, name);
            }
            i = close;
        } else if (c >= u'A' && c <= u'Z') {
            QTest::keyClick(&target, char(c), Qt::ShiftModifier);
        } else if (c >= 0x20 && c < 0x7F) {
            QTest::keyClick(&target, char(c));
        } else {
            keyscript::typeCharacter(target, c);
        }
    }
}

// The events without Shift, Ctrl and Alt going down and up, which a real keyboard reports and
// the headless user does not.
inline std::vector<std::string> withoutModifierKeys(std::vector<std::string> events) {
    std::erase_if(events, [](const std::string& event) {
        for (const char* key : {"KeyDown(16,", "KeyUp(16,", "KeyDown(17,", "KeyUp(17,", "KeyDown(18,", "KeyUp(18,"}) {
            if (event.starts_with(key)) return true;
        }
        return false;
    });
    return events;
}

}  // namespace tamlor::testing
