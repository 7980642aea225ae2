// What SSDP discovery reads from the LAN: the first byte picks an answer to the search (its
// headers, and whether its location may be fetched) or a device description at a location.
// Header names come out trimmed and in lower case; a description either names a server with a
// control URL or none, or is malformed XML (XmlParseError), and reads the same each time.
#include "data/discovery/dlna_xml.h"
#include "data/discovery/ssdp_dlna_answers.h"
#include "fuzz_check.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        static const QHostAddress sender(QStringLiteral("192.168.0.20"));
        const QHash<QString, QString> headers = orvia::parseSsdpHeaders(bytes);
        for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
            require(it.key() == it.key().trimmed().toLower());
            require(it.value() == it.value().trimmed());
        }
        (void)orvia::isFetchableLocation(headers.value(QStringLiteral("location")), sender);
        return 0;
    }
    static const QString location = QStringLiteral("http://192.168.0.20:8200/rootDesc.xml");
    const QString text = QString::fromUtf8(bytes);
    std::optional<orvia::DlnaDevice> first;
    try {
        first = orvia::parseDlnaDescription(text, location);
    } catch (const orvia::XmlParseError &) {
        return 0;
    }
    require(orvia::parseDlnaDescription(text, location) == first);
    if (first)
        require(first->location == location && !first->controlUrl.isEmpty());
    return 0;
}
