// The about text of an artist or album as a service sends it: HTML read through libxml2 into
// plain text with its links, and the link parts split out again.
#include "core/about_text.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)orvia::decodeHtmlEntities(html);
    (void)orvia::htmlToPlainText(html);
    (void)orvia::aboutViewPlainText(html);
    const QString about = orvia::aboutTextFromHtml(html);
    require(orvia::aboutTextFromHtml(html) == about);
    for (const orvia::AboutTextPart &part : orvia::splitAboutText(about)) {
        if (part.isLink)
            (void)orvia::parseAboutHref(part.text);
    }
    (void)orvia::parseAboutHref(html);
    return 0;
}
