// A write by code to a field of either Qt runtime (a property's setter, a method that may write
// the text): the field counts the writes under way and finishes once, when the outermost one
// ends, unless one of the user's events is being handled (that event finishes when it ends).
#pragma once

#include <memory>

#include <QPointer>

namespace tamlor::qt {

// Runs write, counted in writes. On every way out, once the count is right again, the field's
// calendar popup (none while it is off) closes unless the field is still a date field (a style
// written by code, say) and the outermost write finishes. A text read that fails in finish goes
// to the caller, as the write's own error would; after a write that raised, finish's error goes
// to the host's handler and the write's on to the caller. A handler that destroyed the field
// meanwhile ends it all: nothing of the field is touched again.
template <typename Field, typename Popup, typename Write, typename Finish>
void writeByCode(Field& field, int& writes, const std::unique_ptr<Popup>& popup, Write&& write, Finish&& finish) {
    const QPointer<Field> alive(&field);
    ++writes;
    try {
        write();
    } catch (...) {
        if (alive) {
            if (popup) popup->closeUnlessDateField();
            if (--writes == 0 && !field.textBox().handlingInput()) field.host().guard(finish);
        }
        throw;
    }
    if (!alive) return;
    if (popup) popup->closeUnlessDateField();
    if (--writes == 0 && !field.textBox().handlingInput()) finish();
}

}  // namespace tamlor::qt
