// An answer to the device search on port 8888, from 192.168.0.20: its payload, then the
// streamer or amplifier it describes. A payload is always a JSON object; what the readers make
// of it does not depend on how often they read it.
#include "data/discovery/device_payload.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::optional<QString> sender = QStringLiteral("192.168.0.20");
    const QByteArray datagram
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<orvia::Json> payload = orvia::discovery::parseSearchAnswer(datagram);
    if (!payload)
        return 0;
    require(payload->is_object());
    namespace d = orvia::discovery;
    (void)d::isOrviaDevicePayload(*payload);
    const auto device = d::deviceFromData(*payload, sender);
    require(d::deviceFromData(*payload, sender) == device);
    (void)d::deviceFromData(*payload, std::nullopt, true);
    (void)d::ampDeviceFromData(*payload, sender);
    (void)d::payloadDeviceId(*payload);
    orvia::Json named = *payload;
    (void)d::acceptDeviceNamePayload(named, *sender);
    return 0;
}
