// The queue-file parser: the streamer's whole play queue, read as it came over the LAN. The
// first byte picks the device address the artwork is built on (none, an IPv4 and an IPv6
// address); the rest is the file. A text is a list of items or a QueueFileFormatError, nothing
// else; and the items of one text are the same however often it is read.
#include "data/dtos/queue_item_parser.h"
#include "fuzz_check.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const QString devices[]
        = {QString(), QStringLiteral("192.168.0.20"), QStringLiteral("fe80::1%eth0")};
    const QString &device = devices[data[0] % 3];
    const QByteArray text
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QList<orvia::QueueItem> first;
    bool readable = true;
    try {
        first = orvia::QueueItemParser::parseFile(text, device);
    } catch (const orvia::QueueFileFormatError &) {
        readable = false;
    }
    if (!readable)
        return 0;
    const QList<orvia::QueueItem> again = orvia::QueueItemParser::parseFile(text, device);
    require(again == first);
    return 0;
}
