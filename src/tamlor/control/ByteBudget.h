// A byte budget: the most bytes of the ANSI code page that a text may take, as a database column
// sized in bytes holds it. The text styles keep what the user types and pastes within it.
//
// Sizes are counted as ByteLength counts them, in the code page in force when the edit is made: a
// CR LF line break is two bytes, each half of a surrogate pair is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tamlor/value/Export.h"

namespace tamlor {

// ByteLength of text, for a text of any length (ByteLength itself stops at 32,767).
TAMLOR_ENGINE_API size_t byteCount(std::u16string_view text);

class TAMLOR_ENGINE_API ByteBudget {
public:
    // A limit of 0 is no budget: every edit fits.
    explicit ByteBudget(int16_t limit) : limit_(limit) {}

    bool limits() const { return limit_ > 0; }

    // Whether the text stays within the budget when `inserted` replaces text[start, start +
    // length). An edit fits when its result fits, whatever size the text had before it.
    bool fits(std::u16string_view text, size_t start, size_t length, std::u16string_view inserted) const;

    // Whether one character that the user types may go in place of text[start, start + length):
    // what the box writes for it must fit (typedText: CR LF for Enter). A high surrogate needs
    // room for the low one that completes it, and a low surrogate goes in only right behind its
    // high one, so that a refused pair leaves no half behind. A character that the code page
    // cannot write never fits (CodePageWrites), whatever room is left.
    bool fitsTyped(std::u16string_view text, size_t start, size_t length, char16_t character) const;

    // Whether an input method may go on composing in place of text[start, start + length): the
    // room left must take one double-byte character, the most that a composed character takes.
    bool admitsComposition(std::u16string_view text, size_t start, size_t length) const;

    // The characters of text that the code page writes, in order: what a paste into a column in
    // that code page keeps before the budget cuts it (CodePageWrites).
    static std::u16string writableOnly(std::u16string_view text);

    // The longest front part of `inserted` that fits in place of text[start, start + length). It
    // never ends between the CR and the LF of a line break or between the halves of a surrogate
    // pair; it is empty when not even the first character fits.
    std::u16string_view frontThatFits(std::u16string_view text, size_t start, size_t length,
                                      std::u16string_view inserted) const;

    // The bytes still free once text[start, start + length) is taken out; 0 when the rest of the
    // text alone takes the budget or more. Without a budget there is no end to it (SIZE_MAX).
    size_t room(std::u16string_view text, size_t start, size_t length) const;

private:
    int16_t limit_;
};

}  // namespace tamlor
