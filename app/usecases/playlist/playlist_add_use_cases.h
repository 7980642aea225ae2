#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/orvia_user.h"
#include "usecases/playlist/playlist_track_count_hints.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
class OrviaFavoriteDioService;
class OrviaPlaylistDioService;
class PlaylistServiceSync;

// The one use case of the member's playlists: creating one from tracks, saving an edited one
// (title, intro, tags, share scope, track order, added and removed tracks), taking one track
// out, deleting playlists, liking a cloud playlist, and loading a playlist's tracks for the
// edit screen. Playlists live on the maker's cloud; while the streamer's playlist-sync mode is
// on, a cloud playlist of Tidal, Qobuz or Bugs mirrors a playlist on that service, and the
// member's own Tidal and Qobuz playlists are saved on the service itself: both through
// `serviceSync`. How a track is keyed and written is in playlist_track_records.h
// (trackIdentity, uniqueByIdentity), the playlist record in playlist_write_body.h.
//
// Every operation reads the stored member when it runs; without one (or with an empty token)
// the member is not signed in. Failures reach the caller as AppError whose key is the message
// ("login_required", "playlist_id_missing", "playlist_not_found_after_create",
// "playlist_copy_not_found", and those of the service side), or as the HTTP client's error of a
// request that still failed after its attempts. The reads say when they answer nothing instead.
//
// Made once by the composition root; the services, the clock and `serviceSync` must outlive it,
// and it every call it answers.
class PlaylistAddUseCases
{
public:
    using MemberGetter = std::function<std::optional<OrviaUser>()>;
    using DeviceGetter = std::function<DeviceConnection()>;

    struct Inputs
    {
        OrviaPlaylistDioService &playlists;
        OrviaFavoriteDioService &favorites;
        Clock &clock;
        // The stored member (the cloud's bearer token and member id), read at each call.
        MemberGetter member;
        // The connected streamer: its device id is the MAC of the streamer's own tracks in a
        // playlist, its address resolves pictures.
        DeviceGetter device;
        // The streaming-service side; null: sync is off and no playlist counts as the member's
        // own service playlist.
        PlaylistServiceSync *serviceSync = nullptr;
    };

    // What the edit screen saves.
    struct Submission
    {
        // The playlist being edited; none for a new one.
        std::optional<ContentItem> existing = {};
        QString intro = {};
        // The tracks new in this edit.
        QList<ContentItem> added = {};
        // All tracks in their final order; when empty, `added` are all.
        QList<ContentItem> tracks = {};
        QString share = {};
        QString type = {};
        QStringList tags = {};
        QString title = {};
    };

    explicit PlaylistAddUseCases(Inputs inputs);
    ~PlaylistAddUseCases();
    PlaylistAddUseCases(const PlaylistAddUseCases &) = delete;
    PlaylistAddUseCases &operator=(const PlaylistAddUseCases &) = delete;

    // The member's playlists, most recent first, labelled "ORVIA"; empty without a request
    // while nobody is signed in. Request failures are thrown.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> fetchAllPlaylists(
        int page = 0, int size = 100, bool resolveImages = true);

    // Deletes one cloud playlist; its service mirror stays.
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem playlist);
    // Takes `removed` (at `index` of `tracks`, when known) out of `playlist`, moves the cover
    // on when it was the removed track's, and answers the playlist with its new count and
    // cover.
    [[nodiscard]] QCoro::Task<ContentItem> removePlaylistTrack(std::optional<int> index,
        ContentItem playlist, QList<ContentItem> tracks, ContentItem removed);
    // Likes or unlikes a cloud playlist; answers `liked`.
    [[nodiscard]] QCoro::Task<bool> setPlaylistThumbup(ContentItem playlist, bool liked);
    // Whether the member likes the playlist; false while signed out and on any failure.
    [[nodiscard]] QCoro::Task<bool> fetchPlaylistThumbup(ContentItem playlist);

    // The new track counts of recent writes laid over a cloud list (see
    // PlaylistTrackCountHints). The table is the app's one: other lists of the member's
    // playlists use it through trackCountHints().
    [[nodiscard]] QList<ContentItem> applyTrackCountHints(QList<ContentItem> items);
    [[nodiscard]] PlaylistTrackCountHints &trackCountHints() { return m_hints; }
    // Tracks with pictures the app can load from where it is now (no request).
    [[nodiscard]] QList<ContentItem> resolveTrackImageUrls(QList<ContentItem> tracks) const;

    // Saves a playlist with its tracks, de-duplicated by identity, and answers it as saved. An
    // own Tidal or Qobuz playlist is saved on the service alone. With sync on, a new playlist's
    // mirror is made first (its failure writes nothing to the cloud) and an edited one's is
    // edited first. Tracks of another type added to a typed playlist save into a copy of it of
    // type "UNITED". A creation is sent again only when it certainly did not reach the cloud;
    // otherwise the member's playlists are searched for its client key first, so one save never
    // makes two playlists.
    [[nodiscard]] QCoro::Task<ContentItem> submitPlaylist(Submission submission);
    // Deletes the cloud playlists among `playlists` (those with a numeric id) in one request
    // and starts the deletion of their mirrors without waiting for it; false, sending nothing,
    // when none has a numeric id.
    [[nodiscard]] QCoro::Task<bool> deletePlaylists(QList<ContentItem> playlists);

    // The whole track list of a playlist being edited, from the side that holds it. Without
    // the streaming-service side nothing can be read: the list is empty and
    // lastTrackLoadComplete() false, so the edit screen saves nothing over the playlist.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> fetchPlaylistTracks(ContentItem playlist);
    // Whether the last fetchPlaylistTracks read the whole list; true before the first.
    [[nodiscard]] bool lastTrackLoadComplete() const;

    // How many times a cloud write is sent at most.
    static constexpr int Attempts = 3;

private:
    enum class RetryWhen { AnyFailure, ServerError };
    using Request = std::function<QCoro::Task<Json>()>;

    // The fields of a save worked out before it is written.
    struct Draft;

    [[nodiscard]] std::optional<OrviaUser> signedIn() const;
    // The signed-in member, else AppError "login_required".
    [[nodiscard]] OrviaUser requireSignedIn() const;
    // The playlist's numeric cloud id, else AppError "playlist_id_missing".
    [[nodiscard]] static qint64 requireCloudId(const ContentItem &playlist);
    [[nodiscard]] QString connectedDeviceId() const;
    [[nodiscard]] static QCoro::Task<Json> withRetry(Request request, RetryWhen when);
    [[nodiscard]] QCoro::Task<> pushPlaylistThumbnail(
        std::optional<qint64> id, QString cover, QString token);
    [[nodiscard]] QCoro::Task<bool> syncEnabled();
    [[nodiscard]] QCoro::Task<Draft> draftForNew(
        Submission submission, QList<ContentItem> unique, QString clientKey, bool syncOn);
    [[nodiscard]] QCoro::Task<Draft> draftForExisting(Submission submission,
        QList<ContentItem> unique, QString clientKey, bool syncOn, QString token);
    [[nodiscard]] QCoro::Task<ContentItem> copyToUnited(QString token, ContentItem playlist);
    // Creates the playlist and answers its id, never twice for one client key.
    [[nodiscard]] QCoro::Task<qint64> createOnce(Json body, QString token, QString clientKey);
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> findByClientKey(QString clientKey);

    Inputs m_in;
    PlaylistTrackCountHints m_hints;
    // Answers lastTrackLoadComplete() while there is no streaming-service side.
    bool m_lastLoadComplete = true;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
