// The browser build's code pages: the generated tables in place of ICU's converters.
#include <algorithm>
#include <string>

#include "GeneratedCodePages.h"
#include "tamlor/value/CodePageTable.h"
#include "tamlor/value/Error.h"

namespace tamlor {

const GeneratedCodePage* findGeneratedCodePage(int codePage) {
    const auto pages = generatedCodePages();
    const auto found = std::lower_bound(pages.begin(), pages.end(), codePage,
                                        [](const GeneratedCodePage& page, int number) { return page.codePage < number; });
    return found != pages.end() && found->codePage == codePage ? &*found : nullptr;
}

std::unique_ptr<CodePageTable> readCodePageTable(int codePage) {
    const GeneratedCodePage* page = findGeneratedCodePage(codePage);
    if (!page)
        raise(ErrorKind::InvalidArgument,
              "code page " + std::to_string(codePage) + " is not known to the converter");
    auto table = std::make_unique<CodePageTable>();
    table->codePage = codePage;
    for (std::size_t i = 0; i < page->wordCount; ++i) {
        table->countsTwo[page->indexes[i]] = page->twoBytes[i];
        table->writes[page->indexes[i]] = page->writable[i];
    }
    table->setTwo(u'\0');
    table->setWrites(u'\0');
    table->findRanges();
    return table;
}

}  // namespace tamlor
