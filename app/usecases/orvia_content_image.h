#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The one URL the app can load for an item's picture, whatever shape the cloud, the streamer's
// database or a service gave it in: a web URL (moved onto the current streamer when it names
// the streamer's ports at another address), a file path on the streamer's storage (its file
// server, port 8080), an album-art path or id of the streamer's music database (`musicApiBase`),
// a Tidal image id, a size template. The item's image URL is tried first, then the picture
// fields of its raw record. None when nothing can be made. Pure; never fails.
[[nodiscard]] std::optional<QString> resolveOrviaContentImageUrl(const ContentItem &item,
    const std::optional<QString> &deviceHost, const std::optional<QString> &musicApiBase);

// Every item whose resolved picture differs from its image URL, given that picture.
[[nodiscard]] QList<ContentItem> withOrviaContentImages(QList<ContentItem> items,
    const std::optional<QString> &deviceHost, const std::optional<QString> &musicApiBase);
// The same for the streamer `connection` names (its trimmed address and its music database);
// without a streamer only web URLs and Tidal ids resolve.
[[nodiscard]] QList<ContentItem> withOrviaContentImages(
    QList<ContentItem> items, const DeviceConnection &connection);

// An album-art URL on `base` from an album-art path or a database album id; none when neither
// gives one.
[[nodiscard]] std::optional<QString> orviaAlbumArtUrl(
    const std::optional<QString> &base, const std::optional<QString> &pathOrId);

} // namespace orvia
