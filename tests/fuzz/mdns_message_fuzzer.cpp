// The mDNS message decoder, fed with datagrams as any host on the link may send them.
#include "platform/mdns_message.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace orvia::mdns;
    const std::optional<Message> message = decodeMessage(QByteArrayView(data, qsizetype(size)));
    if (!message)
        return 0;
    for (const ResourceRecord &record : message->allRecords()) {
        (void)nameText(record.name);
        (void)txtAttributes(record.txt);
    }
    // A decoded message that can be written again (its labels may have grown past 63 bytes
    // where bad UTF-8 was replaced) reads back, and writes again to the same bytes.
    const QByteArray encoded = encodeMessage(*message);
    if (encoded.isEmpty())
        return 0;
    const std::optional<Message> again = decodeMessage(encoded);
    if (!again || encodeMessage(*again) != encoded)
        std::abort();
    return 0;
}
