#pragma once

#include "core/device_connection.h"
#include "interceptors/bugs/bugs_stream_resolver.h"
#include "interceptors/content_repository.h"
#include "models/bugs_user.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BugsContentDioService;
class BugsPlayDioService;
class BusyController;
class LocalPlaybackEngine;
struct BugsCaller;

// Bugs as a content source: the object behind Bugs play requests. It reads the current
// streamer, the Bugs login and the playback target on every call and keeps none of them.
//
// Playing gathers Bugs' own track (or music-video) maps for an item or a list and posts them to
// the streamer at "bugs_set_queue" (".video" for music videos, under "mvs"), after the
// streamer's Bugs login was read back (the session check, which never fails the play). When
// this computer is the playback target the same maps are resolved to streams and played here
// instead, replacing the local queue (music videos never play here).
//
// Every Bugs request carries the stored access token (empty when signed out) and the device id
// derived from the streamer's device token: the token without its last four characters, empty
// for a token of four characters or fewer. Both the streamer and Bugs rely on that form.
//
// play() fails with AppError("no_playable_tracks") when the item gives no tracks and with
// "no_connected_device" when the streamer is the target and none is connected; Bugs' and the
// streamer's failures reach the caller. The list operations post nothing for an empty list.
//
// The object and everything handed to it must outlive its calls (the root keeps them).
class BugsContentInterceptor final : public ContentRepository,
                                     public ItemsQueueable,
                                     public ProgressPlayable
{
public:
    // BugsInterceptor::currentUser.
    using UserGetter = std::function<std::optional<BugsUser>()>;
    using DeviceGetter = std::function<DeviceConnection()>;
    // BugsInterceptor::ensureDeviceSession: never fails.
    using SessionCheck = std::function<QCoro::Task<>(QString base)>;
    using TargetGetter = std::function<PlaybackTarget()>;
    using TokenGetter = std::function<std::optional<QString>()>;
    // This computer's own device id for Bugs (created and kept on first use).
    using LocalDeviceId = std::function<QCoro::Task<QString>()>;

    struct Services
    {
        BugsContentDioService &content;
        BugsPlayDioService &play;
    };

    // The maker's cloud's own playlist reads. May be left empty: a cloud playlist then has no
    // tracks.
    struct CloudPlaylists
    {
        struct PageRequest
        {
            ContentItem playlist;
            int limit = 0;
            int offset = 0;
            QString mediaType;
            QString source;
            std::optional<QString> memberToken;
        };
        // One page of a cloud playlist's tracks, with the total when known.
        std::function<QCoro::Task<ContentPage>(PageRequest request)> tracksPage = {};
    };

    struct Inputs
    {
        UserGetter currentUser;
        BusyController &busy;
        DeviceGetter device;
        SessionCheck sessionCheck;
        LocalPlaybackEngine &localEngine;
        TargetGetter playbackTarget;
        TokenGetter memberToken;
        LocalDeviceId localDeviceId;
        Services services;
        CloudPlaylists cloud = {};
    };

    static constexpr int CloudPlaylistPage = 100;
    // A member playlist is read at most this many pages deep.
    static constexpr int MyAlbumPageCap = 100;

    explicit BugsContentInterceptor(Inputs inputs);
    ~BugsContentInterceptor() override;
    BugsContentInterceptor(const BugsContentInterceptor &) = delete;
    BugsContentInterceptor &operator=(const BugsContentInterceptor &) = delete;

    [[nodiscard]] QString providerId() const override;

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    // Progress is told only while a playlist of the maker's cloud loads.
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    // The items themselves, play type 15.
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    // The items from `start` (clamped into the list) on; never shuffled. On this computer
    // every mode but end plays.
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    // Never shuffled. On this computer only replace and directAdd play.
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;

    // The values every Bugs request carries.
    [[nodiscard]] QString token() const;
    [[nodiscard]] QString deviceId() const;
    [[nodiscard]] static QString deviceIdFor(const std::optional<QString> &deviceToken);

    // How playlists are told apart.
    // An editor playlist: "realType" "MUSIC_PD" (also in "data"), an "es_album_id" or a
    // "musicpd" key.
    [[nodiscard]] static bool isMusicPdPlaylist(const ContentItem &item);
    // A playlist the maker's cloud keeps rather than one of Bugs.
    [[nodiscard]] static bool isOrviaPlaylist(const ContentItem &item);
    // The id of a member playlist; empty for a cloud playlist.
    [[nodiscard]] static QString myAlbumId(const ContentItem &item);

    // The queue entry of a track item: the Bugs map it carries (its "data", else "item", else
    // the raw record) without "source", titled with the item's title when it has one.
    [[nodiscard]] static Json deviceTrack(const ContentItem &item);

    // Every track of a member playlist, page after page, until Bugs marks the last page, sends
    // an empty one, names a next page that is not after the current one, or MyAlbumPageCap.
    [[nodiscard]] QCoro::Task<QList<Json>> myAlbumTracksAll(QString playlistId);

private:
    [[nodiscard]] BugsCaller caller() const;
    [[nodiscard]] QString controlBaseOrFail() const;
    [[nodiscard]] bool playsHere() const;

    // Where entries gathered for a request go and how they are queued there.
    struct Delivery
    {
        int playType = 0;
        std::optional<ContentItem> playlist = {};
        bool video = false;
        bool shuffle = false;
        // Whether the request plays on this computer when that is the target.
        bool localAllowed = true;
    };

    // To this computer (music only, when allowed) or to the streamer after the session check.
    [[nodiscard]] QCoro::Task<> deliver(QList<Json> entries, Delivery how);
    [[nodiscard]] QCoro::Task<> playImpl(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<QList<Json>> tracksFor(ContentItem item, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> musicpdOrMyTracks(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> orviaPlaylistTracks(
        ContentItem item, PlayProgress progress);
    [[nodiscard]] QCoro::Task<std::optional<Json>> deviceMvTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<Json>> deviceTracks(QList<ContentItem> items);
    [[nodiscard]] QCoro::Task<> queueItems(QList<ContentItem> items, bool localAllowed,
        int playType, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> sendQueue(QString base, int playType,
        std::optional<ContentItem> playlist, QList<Json> entries, bool video, bool shuffle);
    [[nodiscard]] QCoro::Task<> playLocally(QList<Json> entries);

    Inputs m_in;
    BugsStreamResolver m_resolver;
};

} // namespace orvia
