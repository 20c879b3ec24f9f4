/*
 * Translates between Qt's input and the terms a box works in: keys with modifiers become edit
 * commands or a claim over application shortcuts, text changes its line-break form on the way in
 * and out, and a position becomes a word's range. The functions share no state and need no order
 * of calls. Positions count UTF-16 code units.
 */
#include "tamlor/runtime/qtview/QtBoxInput.h"

#include <algorithm>

#include <QTextBoundaryFinder>

#include "tamlor/platform/TextBox.h"

namespace tamlor::qt {

namespace {

QTextBoundaryFinder finderOver(const std::u16string& text, QTextBoundaryFinder::BoundaryType type) {
    // The finder reads the string's own buffer, so text must outlive it unchanged.
    return QTextBoundaryFinder(type, reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

}  // namespace

EditCommand editCommandOf(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // AltGr can arrive as Ctrl+Alt, so with Alt held a letter is no command and can still type a
    // character.
    const bool control = (held & Qt::ControlModifier) && !(held & (Qt::AltModifier | Qt::MetaModifier));
    if (key == Qt::Key_Insert && held == Qt::ShiftModifier) return EditCommand::Paste;
    if (key == Qt::Key_Insert && held == Qt::ControlModifier) return EditCommand::Copy;
    if (key == Qt::Key_Delete && held == Qt::ShiftModifier) return EditCommand::Cut;
    if (!control) return EditCommand::None;
    switch (key) {
    case Qt::Key_V: return EditCommand::Paste;
    case Qt::Key_C: return EditCommand::Copy;
    case Qt::Key_X: return EditCommand::Cut;
    case Qt::Key_A: return EditCommand::SelectAll;
    case Qt::Key_Z: return held & Qt::ShiftModifier ? EditCommand::Redo : EditCommand::Undo;
    case Qt::Key_Y: return EditCommand::Redo;
    default: return EditCommand::None;
    }
}

bool isBoxShortcut(int code, Qt::KeyboardModifiers keyModifiers) {
    // Shift is dropped here, so Shift+Tab needs its own exclusion below as Key_Backtab.
    const Qt::KeyboardModifiers modifiers = keyModifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier && code != Qt::Key_Tab && code != Qt::Key_Backtab &&
                       code != Qt::Key_Escape && (code < Qt::Key_F1 || code > Qt::Key_F35);
    const bool editing = modifiers == Qt::ControlModifier &&
                         (code == Qt::Key_A || code == Qt::Key_C || code == Qt::Key_V || code == Qt::Key_X ||
                          code == Qt::Key_Z || code == Qt::Key_Y || code == Qt::Key_Left || code == Qt::Key_Right ||
                          code == Qt::Key_Home || code == Qt::Key_End || code == Qt::Key_Backspace ||
                          code == Qt::Key_Insert);
    return plain || editing;
}

std::u16string withLineBreaks(const QString& text) {
    std::u16string result = text.toStdU16String();
    std::replace_if(result.begin(), result.end(), [](char16_t c) { return c == 0x2028 || c == 0x2029; }, u'\n');
    // Qualified, since the QString overload in this namespace hides the outer one.
    return tamlor::withLineBreaks(result);
}

QString withNewlines(const std::u16string& text) {
    QString result = QString::fromStdU16String(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

std::pair<size_t, size_t> wordAround(const std::u16string& text, size_t position) {
    if (text.empty()) return {0, 0};
    const qsizetype at = qsizetype(std::min(position, text.size()));
    QTextBoundaryFinder finder = finderOver(text, QTextBoundaryFinder::Word);
    finder.setPosition(at);
    // A position already on a boundary starts the range: in "ab cd", 4 gives [3, 5), but 2 gives
    // [2, 3), the space.
    qsizetype start = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
    // toPreviousBoundary may have moved the finder, so the search for the end starts again from
    // the position.
    finder.setPosition(at);
    qsizetype end = finder.toNextBoundary();
    if (start < 0) start = 0;
    if (end < 0) end = qsizetype(text.size());
    return {size_t(start), size_t(end)};
}

}  // namespace tamlor::qt
