#pragma once

#include "core/json.h"
#include "models/discovered_device.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The device payload: the small JSON object in which a streamer describes itself, reached by
// the UDP reply, the "/device_name" reply and as the TXT attributes of its mDNS service. The
// readers here decide whether a payload is a streamer's and map it to a DiscoveredDevice.
namespace orvia::discovery {

// The payload of an answer to the search on port 8888: the JSON object of the datagram, or the
// object under its "data"; none for anything else.
[[nodiscard]] std::optional<Json> parseSearchAnswer(const QByteArray &datagram);

// The value under `key` as trimmed text when it is not blank; else the first entry whose key
// equals `key` without regard to case and whose value is not blank; else std::nullopt. A null
// value counts as blank.
[[nodiscard]] std::optional<QString> attr(const Json &attributes, const QString &key);

// Not an amplifier ("deviceType" "AMP", any case, blanks around) and at least one of
// "deviceIP", "deviceID" (or "deviceId" when that is absent), "deviceType", "deviceName" and
// "deviceVersion" not blank.
[[nodiscard]] bool isOrviaDevicePayload(const Json &payload);

// The device the payload describes, or std::nullopt for a non-streamer payload or one that
// leaves no address. The address is chosen from "deviceIP", "connectIP" and `fallback`:
// by default "0.0.0.0" and usable device addresses first; with `preferConnectable` an address
// the app can connect to first.
[[nodiscard]] std::optional<DiscoveredDevice> deviceFromData(
    const Json &payload, const std::optional<QString> &fallback, bool preferConnectable = false);

// deviceFromData's default mapping for the amplifier search, where an amplifier's payload
// counts too (at least one identifying key must still not be blank).
[[nodiscard]] std::optional<DiscoveredDevice> ampDeviceFromData(
    const Json &payload, const std::optional<QString> &fallback);

// The first connectable of `attr` "connectIP", `attr` "deviceIP" and `resolvedHost`.
[[nodiscard]] std::optional<QString> connectHostFromAttrs(
    const Json &attributes, const QString &resolvedHost);

// Puts `host` into a missing or unusable "deviceIP" (when the host is usable itself) and
// accepts the payload when it is a streamer's.
[[nodiscard]] bool acceptDeviceNamePayload(Json &payload, const QString &host);

// The device id a payload or attribute map names: `attr` "deviceID", else `attr` "deviceId";
// empty when neither.
[[nodiscard]] QString payloadDeviceId(const Json &payload);

// The member `key` of the payload as trimmed text; empty when absent or null.
[[nodiscard]] QString payloadText(const Json &payload, std::string_view key);

// A text map (mDNS TXT attributes, in order) as a payload of texts.
[[nodiscard]] Json payloadFromAttributes(const QList<std::pair<QString, QString>> &attributes);

} // namespace orvia::discovery
