#pragma once

#include "interceptors/content_repository.h"
#include "models/content_item.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPlaylistDioService;

// The maker's cloud reads that the root hands the streaming services' content sources: the
// tracks of a feed entry, a page of a playlist the cloud keeps and the first page of a member
// album. Each reads with the member's cloud token (never a device token) and never fails:
// without a token, without an id or on any failure it answers an empty page. The service must
// outlive every call.
namespace cloud_source_reads {

// The tracks of a feed entry of type "TRACK" (its raw "id", else its id), with their count;
// videos where the cloud says so, else tracks of the entry's media type ("ORVIA" when it has
// none). Without token or id, or on failure: no tracks and the total 0.
[[nodiscard]] QCoro::Task<ContentPage> feedEntryTracks(
    OrviaPlaylistDioService *playlists, ContentItem entry, std::optional<QString> token);

struct PlaylistPageRequest
{
    ContentItem playlist = {};
    int limit = 0;
    int offset = 0;
    // Sent with the cloud-copy flag off unless empty; left out altogether when empty.
    QString mediaTypes = {};
    // The source the tracks are tagged with.
    QString source = {};
    // "ASC" or "DESC"; empty leaves it to the cloud.
    QString sortType = {};
    std::optional<QString> token = {};
};

// One page (offset / limit) of a cloud playlist's tracks, with the total from "totalCount",
// else the playlist's "trackCount", else none.
[[nodiscard]] QCoro::Task<ContentPage> playlistTracksPage(
    OrviaPlaylistDioService *playlists, PlaylistPageRequest request);

// The first `pageSize` tracks of a member album (its raw "id", else its id), tagged with
// `source`; the total is the album's "trackCount", else the number of tracks.
[[nodiscard]] QCoro::Task<ContentPage> memberAlbumTracksPage(OrviaPlaylistDioService *playlists,
    ContentItem album, int pageSize, std::optional<QString> token, QString source);

} // namespace cloud_source_reads

} // namespace orvia
