#pragma once

#include "models/content_item.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPlaylistDetailMemory;
class OrviaPlaylistDioService;

// The maker's cloud reads that the root hands the streaming services' content sources: the
// tracks of a feed entry, a page of a playlist the cloud keeps and the first page of a member
// album. Each reads with the member's cloud token (never a device token) and never fails:
// without a token, without an id or on any failure it answers an empty page. The service must
// outlive every call.
namespace cloud_source_reads {

// The tracks of a feed entry of type "TRACK" (its raw "id", else its id), with their count.
// An entry whose raw "mediaType" (else "type") is the video service's ("YOUTUBE",
// "ZIRUZIRUZ") holds videos; any other holds tracks of that media type ("ORVIA" when it has
// none), with videos where the cloud says so. Without token or id, or on failure: no tracks
// and the total 0.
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
    // The cloud-copy flag sent with media types; false when none is given.
    std::optional<bool> isOrvia = {};
    // Where the first page leaves the playlist record it brought; none: nowhere.
    OrviaPlaylistDetailMemory *detail = nullptr;
};

// One page (page offset / limit, 0 for a limit of 0) of a cloud playlist's tracks, with the
// total from "totalCount", else the playlist's "trackCount", else none. The first page
// (offset 0) leaves the playlist record it brought in the request's detail memory.
[[nodiscard]] QCoro::Task<ContentPage> playlistTracksPage(
    OrviaPlaylistDioService *playlists, PlaylistPageRequest request);

// A page of `pageSize` tracks of a member album (its raw "id", else its id) from `offset`
// (page offset / pageSize), tagged with `source`; the total is the album's "trackCount", else
// the number of tracks answered.
[[nodiscard]] QCoro::Task<ContentPage> memberAlbumTracksPage(OrviaPlaylistDioService *playlists,
    ContentItem album, int pageSize, std::optional<QString> token, QString source, int offset = 0);

} // namespace cloud_source_reads

} // namespace orvia
