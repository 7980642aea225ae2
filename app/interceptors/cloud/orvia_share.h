#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPlaylistDioService;
class OrviaShareDioService;

// Share links of the maker's cloud, and the playlist a shared link names.
namespace orvia_share {

// The picture a share link shows: the item's image when it is an http(s) address, else a
// thumbnail field of its record or of the record's "playlist" map; empty when none.
[[nodiscard]] QString thumbnail(const ContentItem &item);

// The share parameter of an item: <kind>/<item kind, upper case>/<cloud id of the item>.
[[nodiscard]] QString parameter(const ContentItem &item, const QString &kind);

// A link for `item` from the cloud's share service, with the item's title, thumbnail and
// subtitle as description; `param` defaults to parameter(item, kind). None without a request
// when the parameter has fewer than three "/" parts or an empty third one, and when the reply
// names no link. Request failures are thrown. `share` must outlive the call.
[[nodiscard]] QCoro::Task<std::optional<QString>> connectLink(ContentItem item, QString kind,
    OrviaShareDioService *share, std::optional<QString> param = std::nullopt);

struct PlaylistShareRequest
{
    QString source = {};
    QString playlistId = {};
    std::optional<QString> memberToken = {};
    QString mediaTypes = QStringLiteral("UNITED");
    bool isOrvia = false;
};

// The playlist a shared link names, read with one of its tracks: the cloud's playlist map as a
// playlist item with the owner's name as subtitle, the share source as its source and the
// share thumbnail as its picture. None without token or id, when the reply holds no
// "playlist" map, and on failure. `playlists` must outlive the call.
[[nodiscard]] QCoro::Task<std::optional<ContentItem>> fetchPlaylistItem(
    OrviaPlaylistDioService *playlists, PlaylistShareRequest request);

} // namespace orvia_share

} // namespace orvia
