#pragma once

#include "models/content_item.h"

#include <QString>

#include <optional>
#include <string_view>

// The item tests the action sheet decides with. Each reads the item's kind and raw record
// and the stated arguments only. "As text" is the lenient text form of a raw value (a number
// as its digits), a missing or null value giving the empty text; comparisons are exact unless
// a rule says it upper- or lower-cases. A `source` argument is an upper-cased source tag.
namespace orvia::MoreActionRules {

[[nodiscard]] bool isPlaylistOrMix(const ContentItem &item);
[[nodiscard]] bool isTrackOrVideo(const ContentItem &item);

// The value is boolean true, or its text, trimmed and lower-cased, is "true" or "1".
[[nodiscard]] bool flagTrue(const Json *value);

// Raw "type" as text is "video" (a Tidal video listed among tracks).
[[nodiscard]] bool isTidalVideoTrack(const ContentItem &item);
// Raw "clientKey" as text, trimmed, is not empty (a cloud member entry).
[[nodiscard]] bool hasClientKey(const ContentItem &item);
// A track or video with a client key: a queue entry of the member's cloud.
[[nodiscard]] bool isOrviaMemberQueueItem(const ContentItem &item);
// Raw "contentType" or raw "type" as text is "extMusic" or "networkMusic": a file on the
// streamer's USB storage or a network share.
[[nodiscard]] bool isFolderOrNetworkItem(const ContentItem &item);
// Raw "mDirectFileInfo" is a map whose "isFile" is true, 1 or "true".
[[nodiscard]] bool isMusicDirectFile(const ContentItem &item);
// Raw "downloadable_format_ids", or raw "album"'s, is a non-empty list.
[[nodiscard]] bool isQobuzPurchasable(const ContentItem &item);
// The source is "QOBUZ", or raw "type" as text, upper-cased, is.
[[nodiscard]] bool isQobuzItem(const ContentItem &item, const QString &source);
// Raw "mvs" is a non-empty list.
[[nodiscard]] bool hasMusicVideos(const ContentItem &item);
// The video service's channel of the item: its channel id when the record is the video
// service's and names one; else none.
[[nodiscard]] std::optional<QString> channelIdFor(const ContentItem &item);

[[nodiscard]] bool canFeedTrack(bool isMusicProvider, bool isSignedIn, const QString &source);
[[nodiscard]] bool canFeedAlbum(const ContentItem &item, bool isSignedIn, const QString &source);
[[nodiscard]] bool canFeedPlaylist(const ContentItem &item, bool canEditPlaylist,
    bool isOrviaPlaylist, bool ownsQobuzPlaylist, bool isSignedIn, const QString &source);

// A Bugs music-PD playlist: raw has "musicpd", or raw "realType" upper-cased is "MUSIC_PD",
// or raw "es_album_id" reads as an id.
[[nodiscard]] bool isBugsMusicPdItem(const ContentItem &item);
// A playlist or mix of the member's own Bugs albums.
[[nodiscard]] bool isBugsMyAlbumItem(const ContentItem &item);
// Only for a playlist or mix: the member's own Apple Music playlists and Bugs playlists that
// are not music-PD playlists are not shared.
[[nodiscard]] bool playlistHidesShare(const ContentItem &item, const QString &source);
[[nodiscard]] bool canShareItem(
    const ContentItem &item, bool isMusicProvider, bool isVideoSource, bool supportsShare);
[[nodiscard]] bool canAddPlaylist(const ContentItem &item, bool isOrviaPlaylist,
    bool parentIsOrviaPlaylist, const QString &source);

// The member's playlists of the video service.
[[nodiscard]] bool isYoutubeMemberPlaylist(const ContentItem &item);
// Raw "isOrvia", or raw "playlist"'s, is a true flag (flagTrue).
[[nodiscard]] bool isOrviaPlaylistFlag(const ContentItem &item);
// Raw "ownerId" when it is there and not blank as text, else raw "playlist"'s; else none.
[[nodiscard]] std::optional<QString> playlistOwnerId(const ContentItem &item);
// The playlist's owner id is the signed-in member's `orviaId` (empty: nobody signed in).
[[nodiscard]] bool orviaOwnerIsCurrentUser(const ContentItem &item, const QString &orviaId);
// A Qobuz playlist of the signed-in Qobuz user `qobuzUserId` (none: nobody signed in), not
// one of Qobuz's own.
[[nodiscard]] bool isOwnedQobuzPlaylist(
    const ContentItem &item, const std::optional<QString> &qobuzUserId);

} // namespace orvia::MoreActionRules
