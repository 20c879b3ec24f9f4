// The code pages of the browser build: tables that the build generates from ICU's converters
// (web/tools/make_codepage_tables.cpp), so that the browser needs no converter of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tamlor {

// A code page's table in 64-unit words: word i covers the code units from index i * 64 on, where
// index i is steps[0] + ... + steps[i] (in 16 bits); twoBytes[i] has a bit for each that the
// converter writes with two bytes (without best-fit mappings), writable[i] one for each that the
// code page writes at all (with them). Words whose units are all unwritable are left out. Three
// arrays rather than one of structs, and steps rather than indexes (mostly 1): they compress
// better in the module.
struct GeneratedCodePage {
    int codePage;
    const std::uint16_t* steps;
    const std::uint64_t* twoBytes;
    const std::uint64_t* writable;
    std::size_t wordCount;
};

// Every code page of the generated tables, in ascending order of number.
std::span<const GeneratedCodePage> generatedCodePages();

// The module's own code pages, then those added from their files.
const GeneratedCodePage* findGeneratedCodePage(int codePage);

// Adds a code page from its file (make_codepage_tables --files); a damaged file is refused.
void addCodePageFile(int codePage, std::span<const std::uint8_t> file);

}  // namespace tamlor
