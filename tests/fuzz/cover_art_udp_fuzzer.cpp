// The streamer's answer to an art request over UDP: a message that names a file or a picture
// path, or none.
#include "data/discovery/cover_art_udp.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray datagram
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<orvia::OrviaThumbUdpMessage> message = orvia::parseThumbAnswer(datagram);
    if (message)
        require(!message->filename.value_or(QString()).isEmpty()
            || !message->path.value_or(QString()).isEmpty());
    return 0;
}
