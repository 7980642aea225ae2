#pragma once

#include "core/device_connection.h"
#include "sources/content_repository.h"
#include "sources/music/music_track_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class ContentArtistImageFill;
class MusicLibrary;
class NewpipeDioService;
class OrviaMusicDioService;
class OrviaQueueDioService;
class UsbMountRoots;
struct MusicAlbum;
struct MusicArtist;
struct MusicTrack;

// The maker's cloud reads of the items it keeps that the library lists show (member albums
// of the "MUSIC" type, playlists, feed posts of one track), each with the member's cloud
// token; they answer an empty page without a token or on any failure. One left empty
// answers the empty page.
struct MusicCloudReads
{
    // A page of `pageSize` tracks of a member album from `offset`, with its total.
    std::function<QCoro::Task<ContentPage>(ContentItem album, int pageSize, int offset)> albumTracks
        = {};
    // A page of a cloud playlist's tracks from `offset`, in `sortType` ("ASC", "DESC").
    std::function<QCoro::Task<ContentPage>(
        ContentItem playlist, int limit, int offset, QString sortType)>
        playlistTracks = {};
    // The tracks of a feed post of one track ("dataType" "TRACK").
    std::function<QCoro::Task<ContentPage>(ContentItem entry)> feedTracks = {};
};

struct MusicSourceServices
{
    OrviaMusicDioService &music;
    OrviaQueueDioService &queue;
    UsbMountRoots &mountRoots;
    // The related videos of album pages.
    NewpipeDioService &newpipe;
    const ContentArtistImageFill &artistImages;
    MusicCloudReads cloud = {};
};

// What the parts of the streamer's library source share: the library, the connected
// streamer and the items made for it.
struct MusicSourceContext
{
    using DeviceGetter = std::function<DeviceConnection()>;
    using TokenGetter = std::function<std::optional<QString>()>;

    // The first tracks of a member album that play (one page), and the page size of a cloud
    // playlist's tracks read to play it.
    static constexpr int CloudAlbumTracksPlayed = 300;
    static constexpr int CloudPlaylistPage = 500;

    BusyController &busy;
    DeviceGetter device;
    MusicLibrary &library;
    TokenGetter memberToken;
    MusicSourceServices services;

    // The connected streamer as the library's items name it.
    [[nodiscard]] music_track_records::LibraryDevice libraryDevice() const;
    [[nodiscard]] QList<ContentItem> trackItemsOf(const QList<MusicTrack> &tracks) const;
    [[nodiscard]] QList<ContentItem> artistItemsOf(const QList<MusicArtist> &artists) const;
    [[nodiscard]] ContentItem albumItem(const MusicAlbum &album) const;
    [[nodiscard]] ContentItem artistItem(const MusicArtist &artist) const;
    [[nodiscard]] QCoro::Task<QStringList> mountRoots(DeviceConnection connection);
    // The items with "_isPlayable" set in their raw records.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> annotatePlayability(QList<ContentItem> items);
    // The album ids of an artist item: its own list, else the library artist's of its id.
    [[nodiscard]] QCoro::Task<QStringList> artistAlbumIdsOf(ContentItem artist);
};

namespace music_source {

extern const QString MediaMusic;

[[nodiscard]] QString deviceAddress(const DeviceConnection &connection);
// An album of the maker's cloud: its record names a type.
[[nodiscard]] bool isCloudMemberAlbum(const ContentItem &item);
// The library album id: "#abi", else the item's id.
[[nodiscard]] QString albumIdOf(const ContentItem &album);
// The album's picture, else its record's "thumbnailUrl".
[[nodiscard]] QString thumbnailOf(const ContentItem &album);
// The tracks by title, the order of equal titles kept.
[[nodiscard]] QList<MusicTrack> sortedByTitle(QList<MusicTrack> tracks);

} // namespace music_source

} // namespace orvia
