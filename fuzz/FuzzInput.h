// A fuzzer's input read as a stream of small decisions, and the values the entry-point fuzzers
// build from it: texts of every kind of UTF-16, variants of every kind and the edges of their
// ranges. Past the end of the input every read gives zero, so any byte string is a whole input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tamlor/value/Variant.h"

namespace tamlor::fuzz {

class FuzzInput {
public:
    explicit FuzzInput(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool empty() const { return at_ >= bytes_.size(); }
    uint8_t byte() { return empty() ? 0 : bytes_[at_++]; }
    // Low byte first, in sequence: the order in which the operands of one expression are read is
    // the compiler's choice, and an input must decode the same under gcc and clang.
    uint16_t u16() {
        const uint16_t low = byte();
        const uint16_t high = byte();
        return uint16_t(low | high << 8);
    }
    uint32_t u32() {
        const uint32_t low = u16();
        const uint32_t high = u16();
        return low | high << 16;
    }
    // A number from 0 to n - 1 (n > 0).
    size_t below(size_t n) { return n <= 256 ? byte() % n : u32() % n; }
    bool oneIn(unsigned n) { return byte() % n == 0; }
    // What the input has left, which a step may take whole.
    std::span<const uint8_t> rest() {
        const auto tail = bytes_.subspan(at_);
        at_ = bytes_.size();
        return tail;
    }

    // A text of up to `maxPieces` pieces: ASCII, digits and signs, Hangul, lone surrogates,
    // surrogate pairs, NUL and controls; now and then a piece repeated to a great length, up to
    // `longest` code units in all.
    std::u16string text(size_t maxPieces, size_t longest);
    // A variant of any kind: Empty, the ends of each numeric range, NaN and the infinities,
    // dates at the ends of the calendar, texts that are numbers, dates or neither.
    Variant variant(size_t longestText);

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace tamlor::fuzz

namespace tamlor::fuzz {

// Reports a broken guarantee with the input in hex, then aborts, as a fuzzer expects of a crash.
[[noreturn]] void reportFinding(const char* target, const std::string& what, std::span<const uint8_t> input);

}  // namespace tamlor::fuzz
