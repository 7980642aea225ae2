#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class OrviaPlaylistDioService;
class OrviaShareDioService;

// Share links of the maker's cloud, and the playlist a shared link names, for every source.
//
// A share parameter names an item as "<source>/<KIND>/<id>": the source tag upper-cased, the
// item kind upper-cased (VIDEO for videos and for every item of "TIDAL_VIDEO", whose tag is
// written "TIDAL"), and the id. A member's cloud playlist is "ORVIA_TOTAL/PLAYLIST/<cloud id>",
// or "<service>/PLAYLIST/<cloud id>" when it is shown under a service. The empty tag, "UNITED",
// "ORVIA", "ORVIA_HOME" and "ORVIA_TOTAL" all name the member's own cloud (united sources).
namespace orvia_share {

// The value as trimmed text when it begins with "http://" or "https://", else empty.
[[nodiscard]] QString httpUrl(const Json *value);
// The first usable picture of a raw record: its picture fields in a fixed order (a list gives
// its first web address), then the sizes of an "image" map, then the same search in "data".
[[nodiscard]] QString thumbFromRaw(const Json &raw);
// The picture a share link shows: the item's image when it is a web address, else one of its
// record, else one of the record's "playlist" map; empty when none.
[[nodiscard]] QString thumbnail(const ContentItem &item);
// The picture of an item completed from its source: the share thumbnail of `completed`, else of
// `original`, else the original's own image; none when neither has one.
[[nodiscard]] std::optional<QString> completedPicture(
    const ContentItem &completed, const ContentItem &original);
// The raw "comment", else "description", else the subtitle, trimmed, at most 1000 characters.
[[nodiscard]] QString description(const ContentItem &item);

[[nodiscard]] bool isUnitedSource(const QString &tag);
// The source a shared playlist is shown under: `source` (a united one read from the item's
// raw "type", "source" or "mediaType" when they name a service), "UNITED" for the cloud itself.
[[nodiscard]] QString displaySource(const ContentItem &item, const QString &source);
// The share parameter of an item shown under `source` (see above). The id of a playlist is the
// one its service knows it by.
[[nodiscard]] QString parameter(const ContentItem &item, const QString &source);
// The link of a connect-link answer: the first present of "link", "url", "shortUrl", else
// (only when none of the three is there) of the same keys in its "data" map; trimmed; none when
// that is empty, so a blank "link" gives none whatever "url" says.
[[nodiscard]] std::optional<QString> linkFromResponse(const Json &answer);

// A link for `item` from the cloud's share service, with its title, share thumbnail and
// description; `param` defaults to parameter(item, source). None without a request when the
// parameter has fewer than three "/" parts or an empty third one, and when the answer names no
// link. Request failures are thrown. `share` must outlive the call.
[[nodiscard]] QCoro::Task<std::optional<QString>> connectLink(ContentItem item, QString source,
    OrviaShareDioService *share, std::optional<QString> param = std::nullopt);

// The item with its raw "source" set to its display source and its raw "isOrvia" to true when
// the record has no such key, else to whether it is the boolean true.
[[nodiscard]] ContentItem withPlaylistShareSource(ContentItem item, const QString &source);

struct PlaylistShareRequest
{
    QString source = {};
    QString playlistId = {};
    std::optional<QString> memberToken = {};
    QString mediaTypes = QStringLiteral("UNITED");
    bool isOrvia = false;
};

// The cloud playlist a shared link names, read with one of its tracks: the cloud's playlist
// map as a playlist item with the owner's name as subtitle, tagged by withPlaylistShareSource
// and with the share thumbnail as its picture. The id goes into the path as one segment and
// must be a whole number, as the cloud's ids are. None without token or usable id, when the
// answer holds no "playlist" map, and on failure. `playlists` must outlive the call.
[[nodiscard]] QCoro::Task<std::optional<ContentItem>> fetchPlaylistItem(
    OrviaPlaylistDioService *playlists, PlaylistShareRequest request);

using PlaylistLookup = std::function<QCoro::Task<std::optional<ContentItem>>()>;
// A shared playlist from a service's own look-up and the cloud's: the cloud first when
// `preferCloud` (then the service, and the cloud is not asked again), else the service first
// and the cloud last. A look-up that fails counts as finding nothing. Never fails.
[[nodiscard]] QCoro::Task<std::optional<ContentItem>> playlistWithCloudFallback(
    PlaylistLookup service, PlaylistLookup cloud, bool preferCloud);

// What a streaming source asks the cloud when its items are shared: the cloud playlist a shared
// link of the source names (read with the member token of the moment; never fails), and a
// share link for an item and parameter (request failures are thrown).
struct SourceShareHooks
{
    std::function<QCoro::Task<std::optional<ContentItem>>(QString playlistId)> sharedPlaylist;
    std::function<QCoro::Task<std::optional<QString>>(ContentItem item, QString param)> shareLink;
};
// The hooks of `source` ("BUGS", "QOBUZ", …) over the cloud's services, which must outlive them.
[[nodiscard]] SourceShareHooks sourceShareHooks(OrviaPlaylistDioService *playlists,
    OrviaShareDioService *share, std::function<std::optional<QString>()> memberToken,
    QString source);

} // namespace orvia_share

} // namespace orvia
