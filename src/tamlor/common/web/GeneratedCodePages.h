// The code pages of the browser build: tables that the build generates from ICU's converters
// (web/tools/make_codepage_tables.cpp), so that the browser needs no converter of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tamlor {

// 64 code units from index * 64 on: which of them the converter writes with two bytes (without
// best-fit mappings), and which the code page writes at all (with them). Words whose units are
// all unwritable are left out.
struct CodePageWord {
    std::uint16_t index;
    std::uint64_t twoBytes;
    std::uint64_t writable;
};

struct GeneratedCodePage {
    int codePage;
    const CodePageWord* words;
    std::size_t wordCount;
};

// Every code page of the generated tables, in ascending order of number.
std::span<const GeneratedCodePage> generatedCodePages();

const GeneratedCodePage* findGeneratedCodePage(int codePage);

}  // namespace tamlor
