#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace orvia {

// The base URL of the streamer's control API (port 9283, no path) for whatever the caller
// holds: a base URL keeps its host and its HTTPS scheme (any other scheme becomes plain HTTP;
// port and path are dropped); a bare address (IPv4, IPv6 with or without brackets and zone,
// host name) gets plain HTTP. IPv6 hosts are bracketed. An empty or blank text is returned
// unchanged. Never fails.
[[nodiscard]] QString playControlBase(const QString &address);

// The body of a play queue handed to the streamer (a service's tracks, an added list), before
// deviceSetQueueBody:
// {"playType", "shuffle", <itemsKey>: items, "currentPosition": 0}, in that order.
[[nodiscard]] Json serviceQueueBody(int playType, int shuffle, const char *itemsKey, Json items);

// Finishes the body of a request that hands the streamer a play queue: a copy of `body` with
// "playlist" set (and "currentPosition" removed) when `playlist` is given, and "orviaToken"
// set when `token` is present and not empty. Members keep their order; new ones go last.
[[nodiscard]] Json deviceSetQueueBody(const Json &body, const std::optional<QString> &token,
    const std::optional<Json> &playlist = std::nullopt);

} // namespace orvia
