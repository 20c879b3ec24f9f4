// What the Widgets and the Qt Quick window fixtures have in common besides the key script: a
// box's text and selection in caret notation, as the control holds it and as its view last
// showed it, and the host's events written as the headless host's log writes them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

#include "support/ControlFixture.h"

namespace tamlor::testing {

// Puts the text and selection into the box directly, with no control logic.
template <typename Box>
void showInBox(Box& box, std::string_view notation) {
    const CaretText wanted = parseCaretText(notation);
    box.setText(wanted.text);
    box.setSelStart(wanted.selStart);
    box.setSelLength(wanted.selLength);
}

template <typename Box>
std::string boxState(Box& box) {
    return renderCaretText(box.Text(), box.SelStart(), box.SelLength());
}

// The text and selection the box's view was last rendered with.
template <typename Box>
std::string shownState(const Box& box) {
    const size_t start = std::min(box.shownAnchor(), box.shownCaret());
    const size_t end = std::max(box.shownAnchor(), box.shownCaret());
    return renderCaretText(box.shownText(), int32_t(start), int32_t(end - start));
}

inline std::string keyEventText(const char* name, int code, int shift) {
    return std::string(name) + "(" + std::to_string(code) + "," + std::to_string(shift) + ")";
}

inline std::string mouseEventText(const char* name, int button, int shift, double x, double y) {
    return std::string(name) + "(" + std::to_string(button) + "," + std::to_string(shift) + "," +
           QString::number(x).toStdString() + "," + QString::number(y).toStdString() + ")";
}

}  // namespace tamlor::testing
