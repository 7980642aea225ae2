// What a media server answers to Browse: the first byte picks the reading (the whole answer as
// the browse client reads it, the listing alone, or an answer whose envelope is broken so that
// the listing is recovered by text), the rest is the body. An answer either reads or fails with
// XmlParseError, the same each time; every name read is cut and free of direction controls,
// and every picture kept is on the server's own host.
#include "core/capped_text.h"
#include "data/discovery/dlna_browse_client.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace {
namespace ORVIA_UNIT {

bool isShownName(const QString &text)
{
    if (text.size() > orvia::MaxNameChars)
        return false;
    for (const QChar c : text) {
        if (orvia::isBidiControl(c.unicode()))
            return false;
    }
    return true;
}

void checkEntries(const QList<orvia::DlnaEntry> &entries)
{
    for (const orvia::DlnaEntry &entry : entries) {
        require(isShownName(entry.title));
        require(!entry.album || isShownName(*entry.album));
        require(!entry.artist || isShownName(*entry.artist));
        require(entry.isContainer ? !entry.url : true);
    }
}

std::optional<orvia::DlnaBrowseResult> envelope(const QString &text, int start)
{
    try {
        return orvia::parseDlnaSoapEnvelope(text, start);
    } catch (const orvia::XmlParseError &) {
        return std::nullopt;
    }
}

std::optional<QList<orvia::DlnaEntry>> listing(const QString &text)
{
    try {
        return orvia::parseDidlLite(text);
    } catch (const orvia::XmlParseError &) {
        return std::nullopt;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString text = orvia::decodeDlnaBody(bytes);
    const int start = data[0] >> 2;
    static const std::optional<QString> host = QStringLiteral("192.168.0.20");
    switch (data[0] % 3) {
    case 0: {
        const std::optional<orvia::DlnaBrowseResult> first = envelope(text, start);
        require(envelope(text, start) == first);
        if (!first)
            return 0;
        checkEntries(first->entries);
        for (const orvia::DlnaEntry &entry : orvia::withArtOfHost(first->entries, host)) {
            const QUrl art(entry.thumbnailUrl.trimmed());
            require(entry.thumbnailUrl.trimmed().isEmpty() || art.host().isEmpty()
                || art.host().compare(*host, Qt::CaseInsensitive) == 0);
        }
        return 0;
    }
    case 1: {
        const std::optional<QList<orvia::DlnaEntry>> first = listing(text);
        require(listing(text) == first);
        if (first)
            checkEntries(*first);
        return 0;
    }
    default: {
        // An envelope that never closes: the listing is looked for by text.
        const QString broken = QStringLiteral("<s:Envelope><u:BrowseResponse><Result>") + text
            + QStringLiteral("</Result><TotalMatches>9</TotalMatches>");
        const std::optional<orvia::DlnaBrowseResult> first = envelope(broken, start);
        require(envelope(broken, start) == first);
        if (first)
            checkEntries(first->entries);
        return 0;
    }
    }
}
