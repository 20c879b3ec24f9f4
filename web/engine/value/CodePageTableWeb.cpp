// The browser build's code pages: the generated tables in place of ICU's converters.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedCodePages.h"
#include "tamlor/value/CodePageTable.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

// A code page the page loaded from its file, kept for the module's life (a page loads a few).
struct LoadedCodePage {
    // Differences between successive word indexes, the form the generated tables use, so one
    // reader serves both.
    std::vector<std::uint16_t> steps;
    std::vector<std::uint64_t> twoBytes, writable;
    // Its pointers lead into the three vectors above and hold only while those keep their storage.
    GeneratedCodePage page;
};

// Holding each page by pointer keeps its address fixed when the vector grows, so a page handed out
// earlier stays valid.
std::vector<std::unique_ptr<LoadedCodePage>>& loadedCodePages() {
    static std::vector<std::unique_ptr<LoadedCodePage>> pages;
    return pages;
}

LoadedCodePage* loadedCodePage(int codePage) {
    for (const auto& loaded : loadedCodePages())
        if (loaded->page.codePage == codePage) return loaded.get();
    return nullptr;
}

// Starts at the last, highest byte: 34 12 in hexadecimal becomes 0x1234. The caller makes sure
// that count bytes are there, at most 8.
std::uint64_t readLittleEndian(const std::uint8_t* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

}  // namespace

// The binary search relies on the generated pages' ascending order. They come first, so a loaded
// page of the same number is not reached.
const GeneratedCodePage* findGeneratedCodePage(int codePage) {
    const auto pages = generatedCodePages();
    const auto found = std::lower_bound(pages.begin(), pages.end(), codePage,
                                        [](const GeneratedCodePage& page, int number) { return page.codePage < number; });
    if (found != pages.end() && found->codePage == codePage) return &*found;
    const LoadedCodePage* loaded = loadedCodePage(codePage);
    return loaded ? &loaded->page : nullptr;
}

void addCodePageFile(int codePage, std::span<const std::uint8_t> file) {
    const auto invalid = [codePage] {
        raise(ErrorKind::InvalidArgument, "the file of code page " + std::to_string(codePage) + " is damaged");
    };
    if (file.size() < 4) invalid();
    const std::size_t words = readLittleEndian(file.data(), 4);
    // Rounds the two-byte indexes up to a multiple of 8: 3 words take 6 bytes, padded to 8, for a
    // file of 4 + 8 + 48 = 60 bytes.
    const std::size_t indexBytes = (2 * words + 7) / 8 * 8;
    if (words > 1024 || file.size() != 4 + indexBytes + 16 * words) invalid();
    LoadedCodePage loaded;
    const std::uint8_t* at = file.data() + 4;
    std::uint16_t previous = 0;
    for (std::size_t i = 0; i < words; ++i) {
        const auto index = std::uint16_t(readLittleEndian(at + 2 * i, 2));
        // readCodePageTable uses the index as an array position without a check of its own.
        if (index >= 1024) invalid();
        // Wraps in 16 bits, as does the sum that undoes it: from 5 to 3 the step is 65534, and 5 +
        // 65534 gives 3 again.
        loaded.steps.push_back(std::uint16_t(index - previous));
        previous = index;
    }
    at += indexBytes;
    for (std::size_t i = 0; i < words; ++i) loaded.twoBytes.push_back(readLittleEndian(at + 8 * i, 8));
    at += 8 * words;
    for (std::size_t i = 0; i < words; ++i) loaded.writable.push_back(readLittleEndian(at + 8 * i, 8));
    // Only a fully read file gets here, so a damaged one leaves an earlier page untouched.
    LoadedCodePage* kept = loadedCodePage(codePage);
    if (!kept) kept = loadedCodePages().emplace_back(std::make_unique<LoadedCodePage>()).get();
    *kept = std::move(loaded);
    // Set after the move, so that the pointers refer to the kept vectors.
    kept->page = {codePage, kept->steps.data(), kept->twoBytes.data(), kept->writable.data(), words};
}

std::unique_ptr<CodePageTable> readCodePageTable(int codePage) {
    const GeneratedCodePage* page = findGeneratedCodePage(codePage);
    if (!page)
        raise(ErrorKind::InvalidArgument,
              "code page " + std::to_string(codePage) + " is not known to the converter");
    auto table = std::make_unique<CodePageTable>();
    table->codePage = codePage;
    std::uint16_t index = 0;
    for (std::size_t i = 0; i < page->wordCount; ++i) {
        // Steps 0, 1, 5 lead to words 0, 1 and 6; the words between are skipped.
        index = std::uint16_t(index + page->steps[i]);
        table->countsTwo[index] = page->twoBytes[i];
        table->writes[index] = page->writable[i];
    }
    table->setTwo(u'\0');
    table->setWrites(u'\0');
    table->findRanges();
    return table;
}

}  // namespace tamlor
