// A shared or deep link as the app takes it in: the text dropped or handed over, its link,
// the service target it names and the outgoing form of a link of the app's own.
#include "fuzz_check.h"
#include "orvia_one/features/links/share_link_parser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<orvia::ShareTarget> target = orvia::ShareLinkParser::parseSharedText(text);
    require(orvia::ShareLinkParser::parseSharedText(text) == target);
    if (target)
        require(orvia::ShareLinkParser::isValidShareId(target->service, target->kind, target->id));
    const QString url = orvia::ShareLinkParser::shareUrl(text);
    (void)orvia::ShareLinkParser::parseTidalShare(url);
    (void)orvia::ShareLinkParser::formatOutgoingOrviaShareLink(text);
    const QUrl parsed(url);
    (void)orvia::ShareLinkParser::isTidalUrl(parsed);
    (void)orvia::ShareLinkParser::isTidalShortUrl(parsed);
    (void)orvia::ShareLinkParser::isOrviaOnePage(parsed);
    return 0;
}
