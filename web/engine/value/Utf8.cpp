// The browser build transcodes without ICU, with the results ICU gives the native build: each
// ill-formed part of a UTF-8 text (a maximal subpart, as the Unicode standard recommends) becomes
// one U+FFFD, and so does each lone surrogate of a UTF-16 text.
#include <cstdint>

#include "tamlor/value/Utf8.h"

namespace tamlor {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isTrail(unsigned byte) { return byte >= 0x80 && byte <= 0xBF; }

// The range the first trail byte of a sequence may take after its lead byte: the others take
// 0x80 to 0xBF. Leads outside C2..F4 begin no sequence.
struct Lead {
    int trails = 0;
    unsigned firstLow = 0x80, firstHigh = 0xBF;
};

Lead leadOf(unsigned byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1};
    if (byte == 0xE0) return {2, 0xA0, 0xBF};
    if (byte == 0xED) return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {2};
    if (byte == 0xF0) return {3, 0x90, 0xBF};
    if (byte == 0xF4) return {3, 0x80, 0x8F};
    if (byte >= 0xF1 && byte <= 0xF3) return {3};
    return {-1};
}

void appendCodePoint(std::u16string& out, uint32_t codePoint) {
    if (codePoint < 0x10000) {
        out += char16_t(codePoint);
    } else {
        codePoint -= 0x10000;
        out += char16_t(0xD800 + (codePoint >> 10));
        out += char16_t(0xDC00 + (codePoint & 0x3FF));
    }
}

void appendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            out += char16_t(lead);
            continue;
        }
        const Lead shape = leadOf(lead);
        if (shape.trails < 0) {
            out += kReplacement;
            continue;
        }
        uint32_t codePoint = lead & (0x3F >> shape.trails);
        bool whole = true;
        for (int k = 0; k < shape.trails; ++k) {
            const unsigned byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0x100;
            const bool fits = k == 0 ? byte >= shape.firstLow && byte <= shape.firstHigh : isTrail(byte);
            // The byte that breaks the sequence is not part of it: it starts the next one.
            if (!fits) {
                whole = false;
                break;
            }
            codePoint = (codePoint << 6) | (byte & 0x3F);
            ++i;
        }
        if (whole) appendCodePoint(out, codePoint);
        else out += kReplacement;
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace tamlor
