// A NetBIOS node status answer: the first two bytes are the query's transaction id, the rest
// is the datagram. A name is taken only from an answer carrying that id, and is never empty.
#include "data/discovery/smb_host_names.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto id = static_cast<quint16>((data[0] << 8) | data[1]);
    const QByteArray datagram
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const std::optional<QString> name = orvia::discovery::parseNbstatResponse(datagram, id);
    if (!name)
        return 0;
    require(!name->isEmpty());
    require(datagram.size() >= 2 && quint8(datagram[0]) == (id >> 8)
        && quint8(datagram[1]) == (id & 0xff));
    return 0;
}
