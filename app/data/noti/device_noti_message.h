#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace orvia {

// One notification the streamer pushed: a POST to one of the app's notification ports.
struct DeviceNotiMessage
{
    QString path = {}; // the request path, beginning with "/", without the query
    QString remoteIp = {}; // the sender, normalised (normalizeIp); empty when unknown
    QString messageType = {}; // the body's "messageType" as text, untrimmed; "" when none
    Json payload = Json::object(); // the body object; {} for an empty body or another JSON kind

    // The "dataObj" entry as decoded; none when absent.
    [[nodiscard]] std::optional<Json> dataObj() const;
    // "playerType" as text; none when absent or null.
    [[nodiscard]] std::optional<QString> playerType() const;
    // "position" (the mute flag of a mute notification) truncated to an integer; none when
    // absent, null or not a number.
    [[nodiscard]] std::optional<int> position() const;
    // "volume": a number truncated, or a text read as an integer; none when absent, null or
    // unreadable.
    [[nodiscard]] std::optional<int> volume() const;

    // An address as the notification code compares it: trimmed, without an "::ffff:" prefix,
    // brackets or a zone suffix. Empty text for none.
    [[nodiscard]] static QString normalizeIp(const std::optional<QString> &address);

    friend bool operator==(const DeviceNotiMessage &, const DeviceNotiMessage &) = default;
};

} // namespace orvia
