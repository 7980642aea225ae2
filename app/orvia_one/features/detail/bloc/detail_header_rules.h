#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "orvia_one/features/detail/bloc/detail_rules.h"

#include <QList>
#include <QString>

#include <optional>

// How a detail page's header keeps what the user saw in the list, follows the covers of the
// member's own playlists, and takes edits made elsewhere in the app; how rows follow tag edits
// and album art the streamer renamed. Pure and never failing.
namespace orvia {

// A playlist of the member's own Tidal or Qobuz account (as those sources mark it), not a cloud
// one (raw "isOrvia" true).
[[nodiscard]] bool detailIsThirdPartyMyPlaylist(const ContentItem &item);
// A playlist the member owns on the cloud: not imported from a service, and under the cloud
// home or a member playlist of the cloud.
[[nodiscard]] bool detailIsOrviaOwnedPlaylist(const ContentItem &item, DetailSourceKind source);
// Whether the header cover waits for the first row: an owned cloud playlist that is not a
// radio page.
[[nodiscard]] bool detailDefersPlaylistCover(const ContentItem &item, DetailSourceKind source);
// Two cover addresses name one picture: equal after trimming (none read as empty), else both
// not empty and of one coverKey.
[[nodiscard]] bool detailSamePlaylistCover(
    const std::optional<QString> &a, const std::optional<QString> &b);

// `record` with the title and subtitle of `fallback` where its own are empty, and the cover the
// user saw: `liveCover` when given (the cover an edit of the member's own service playlist
// reported; the record's when that is the same picture), else the record's for an owned cloud
// playlist (the fallback's when it has none), else the fallback's (the record's when it has
// none). The record itself when nothing changes.
[[nodiscard]] ContentItem detailMergedHeader(const ContentItem &record, const ContentItem &fallback,
    const std::optional<QString> &liveCover, DetailSourceKind source);

// The first http(s) address a thumbnail value gives: a text, a map's "url", "thumbnailUrl" or
// "imgUrl", a list's elements; empty otherwise.
[[nodiscard]] QString detailRawThumbUrl(const Json &raw);
// The video site's id of a row of the video service (raw "type", else "source", "YOUTUBE" or
// "ZIRUZIRUZ") or of a video: six or more of letters, digits, "_" and "-" after the site's
// short-link host or its "/watch?v=", "/shorts/" or "/embed/" in raw "url" (else "playUrl");
// else raw "clientKey", "videoId" or "id" when it is such a run and not a number. Empty
// otherwise.
[[nodiscard]] QString detailVideoSiteId(const ContentItem &row);
// A row's cover: its http(s) image, else a thumbnail of its raw record, else the video site's
// still of its video id, else its image as it is (empty when none).
[[nodiscard]] QString detailTrackCoverUrl(const ContentItem &row);
// `header` showing `url` (empty: no cover); the header itself when it shows that already.
[[nodiscard]] ContentItem detailOrviaPlaylistCover(const ContentItem &header, const QString &url);
// For an owned cloud playlist with rows, the header showing the first row's cover; else the
// header unchanged.
[[nodiscard]] ContentItem detailOrviaPlaylistCoverFromFirstTrack(
    const ContentItem &header, const QList<ContentItem> &rows, DetailSourceKind source);

// The header's artist before a tag edit: the first raw "artists" map's "name", else raw "#art",
// else the subtitle; trimmed.
[[nodiscard]] QString detailHeaderArtistName(const ContentItem &header);
// A track's (or any item's) tags after an edit: title (kept when the given one is empty); a
// track's subtitle the artist; raw "#tit", "#art", "#abm" and "album"; "#gne" and "composer"
// only when given.
[[nodiscard]] ContentItem detailPatchTrackMeta(const ContentItem &item, const QString &album,
    const QString &artist, const QString &composer, const QString &genre, const QString &title);
// An album (or artist) header after an album-level edit: the artist in raw "artist",
// "artists" maps and "#art" and as subtitle; an album also takes the album name as title.
[[nodiscard]] ContentItem detailPatchAlbumHeader(
    const ContentItem &header, const QString &album, const QString &artist);
// A track or video row after an album-level edit: the album name when given; the artist on
// rows that showed the album's old artist (on every row when either is empty).
[[nodiscard]] ContentItem detailPatchTrackAlbum(const ContentItem &row, const QString &album,
    const QString &artist, const QString &headerArtist);

// The header and rows after a tag edit of `edited` (an empty artist is written "Unknown"): an
// album or artist edit renames the album on every row, other edits change the edited row.
struct DetailMetaPatchResult
{
    ContentItem header;
    QList<ContentItem> items;
};
[[nodiscard]] DetailMetaPatchResult detailApplyMetaPatch(const ContentItem &header,
    const QList<ContentItem> &items, const ContentItem &edited, const QString &album,
    const QString &artist, const QString &title, const QString &genre, const QString &composer);

// `item` after the streamer renamed album art: the old path replaced by the new one (first
// occurrence) in raw "album_art", "thumbnailUrl", "imageUrl", "thumbnail" and in the image,
// raw "#abi" and the id moved from the old id to the new one. The item itself when none of it
// applies.
[[nodiscard]] ContentItem detailSwapAlbumArt(const ContentItem &item, const QString &oldId,
    const QString &newId, const QString &oldPath, const QString &newPath);

} // namespace orvia
