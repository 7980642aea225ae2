#pragma once

#include "core/device_connection.h"
#include "interceptors/content_repository.h"
#include "models/tidal_subscription.h"
#include "models/tidal_user.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
class MusicRepository;
class OrviaClassicDioService;
class OrviaClassicSections;
class OrviaLinkedSections;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaRecentDioService;
class OrviaShareDioService;
class TidalContentDioService;
class TidalPlayDioService;
class ZiruzIruzPlayDioService;

// Tidal as a content source: the object behind every Tidal list, detail page and play request.
// It reads the current streamer and the current Tidal user on every call and keeps neither.
//
// Playing hands the streamer Tidal's own track (or video) records at "tidalPlay_set_queue"
// (".video"), after the streamer's Tidal login was read back (the session check); what an item
// lacks is fetched from Tidal first, lists in batches of 8. Play operations fail with
// AppError("tidal_login_required") without a Tidal login, "no_connected_device" without a
// streamer and "no_playable_tracks" when nothing playable was gathered; Tidal's failures reach
// the caller. Long lists stop at a hard page cap (TidalContentDioService::MaxPages pages).
//
// Detail pages, sharing and favourites need the login too ("tidal_login_required"), except where
// a member below says it falls back. Playlists the maker's cloud keeps read their tracks from
// the cloud first, through `CloudPlaylists`.
//
// The object and everything handed to it must outlive its calls (the root keeps them).
class TidalContentInterceptor final : public ContentRepository,
                                      public ItemsQueueable,
                                      public ProgressPlayable
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    // TidalInterceptor::ensureDeviceSession: never fails.
    using SessionCheck = std::function<QCoro::Task<>(QString base)>;
    // TidalInterceptor::resolveCatalogIdentity.
    using CatalogIdentity = std::function<QCoro::Task<std::optional<TidalUser>>()>;
    using TokenGetter = std::function<std::optional<QString>()>;
    // TidalInterceptor::currentUser: synchronous, country defaulted.
    using UserGetter = std::function<std::optional<TidalUser>()>;

    struct Services
    {
        TidalContentDioService &content;
        TidalPlayDioService &play;
        OrviaShareDioService &share;
        ZiruzIruzPlayDioService &ziruzIruzPlay;
    };

    // What the maker's cloud rows of the Tidal tabs are read with.
    struct SectionServices
    {
        OrviaRecentDioService &recent;
        OrviaPlaylistDioService &playlist;
        OrviaMemberDioService &member;
        OrviaClassicDioService &classic;
        MusicRepository &music;
        Clock &clock;
    };

    // The maker's cloud's own playlist reads. Each may be left empty: it then answers as the
    // cloud does without a member (an empty page, no item).
    struct CloudPlaylists
    {
        struct PageRequest
        {
            ContentItem playlist;
            int limit = 0;
            int offset = 0;
            QString mediaTypes;
            QString source;
            QString sortType;
        };
        // One page of a cloud playlist's tracks, with the total when known.
        std::function<QCoro::Task<ContentPage>(PageRequest request)> tracksPage = {};
        // The tracks of a cloud feed entry, with their count.
        std::function<QCoro::Task<ContentPage>(ContentItem entry)> feedTracks = {};
        // A cloud playlist named by a share link (service "TIDAL"), or none.
        std::function<QCoro::Task<std::optional<ContentItem>>(QString playlistId)> shareItem = {};
    };

    struct Inputs
    {
        BusyController &busy;
        DeviceGetter device;
        SessionCheck sessionCheck;
        CatalogIdentity catalogIdentity;
        TokenGetter memberToken;
        UserGetter currentUser;
        Services services;
        SectionServices sections;
        CloudPlaylists cloud = {};
    };

    static constexpr int PlayBatch = 8;
    static constexpr int PlaylistPlayPage = 100;
    static constexpr int DetailPage = 100;
    static constexpr int DetailAllLimit = 500;

    explicit TidalContentInterceptor(Inputs inputs);
    ~TidalContentInterceptor() override;
    TidalContentInterceptor(const TidalContentInterceptor &) = delete;
    TidalContentInterceptor &operator=(const TidalContentInterceptor &) = delete;

    [[nodiscard]] QString providerId() const override;

    // User access. `optionalUser`: the current user with a token, else none; `requireUser`
    // throws AppError("tidal_login_required") instead of none; `catalogUser` prefers the
    // catalogue identity (id and country completed).
    [[nodiscard]] std::optional<TidalUser> optionalUser() const;
    [[nodiscard]] TidalUser requireUser() const;
    [[nodiscard]] QCoro::Task<std::optional<TidalUser>> catalogUserOrNull();
    [[nodiscard]] QCoro::Task<TidalUser> catalogUser();

    // Playing.
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    // Always play type 15.
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    // A start outside the list fails with "no_playable_tracks".
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;

    // Detail pages. Default limit 100. Radios, artists and plain albums have one page only.
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Every entry at once (a playlist up to 500).
    [[nodiscard]] QCoro::Task<QList<ContentItem>> detailItems(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> trackRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistRadio(ContentItem item);
    // The full record of an album, mix or playlist; the item itself when nothing better is
    // found. Never fails.
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem item) override;
    // One page of a playlist's tracks: the cloud copy first where the cloud keeps it, else
    // Tidal's, 50 a request up to `limit`.
    [[nodiscard]] QCoro::Task<ContentPage> playlistTracksPage(
        ContentItem item, TidalUser user, int limit, int offset);

    // The maker's cloud rows of the Tidal tabs (recent, history, the member's Tidal playlists)
    // and the classical catalogue as Tidal shows it; each made on first use and kept.
    [[nodiscard]] OrviaLinkedSections &orviaSections();
    [[nodiscard]] OrviaClassicSections &classicSections();

    // Sharing.
    // The item a shared (kind, id) names; none when Tidal has none. Fails only without a login.
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;
    // The playlist completed with its Tidal record; the item itself on any failure.
    [[nodiscard]] QCoro::Task<ContentItem> hydratedPlaylist(ContentItem item);

    // Favourites, ownership, subscription.
    [[nodiscard]] static bool favoriteSupported(const ContentItem &item);
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const override;
    // Adds or removes the favourite; nothing for unsupported items and the user's own
    // playlists.
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;
    [[nodiscard]] static bool isVideoFavorite(const ContentItem &item);
    // Marked "_tidalMyPlaylist", or created by the logged-in user (which needs the login).
    [[nodiscard]] bool isOwnedPlaylist(const ContentItem &item) const;
    // A playlist already gone counts as deleted.
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem item);
    [[nodiscard]] QCoro::Task<TidalSubscription> tidalSubscription();

private:
    struct Gathered
    {
        QList<Json> records;
        bool videos = false;
    };

    [[nodiscard]] QCoro::Task<> playImpl(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<std::optional<Gathered>> gather(ContentItem item, TidalUser user,
        PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> playlistRecords(
        ContentItem item, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> allArtistTopTracks(
        QString artistId, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<std::optional<Json>> hydratedDeviceTrack(
        ContentItem item, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<Json>> fetchVideoTrack(
        ContentItem item, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<Json>> recordFor(
        ContentItem item, TidalUser user, bool video);
    [[nodiscard]] QCoro::Task<QList<Json>> deviceTracksForPlay(
        QList<ContentItem> items, bool video);
    [[nodiscard]] QCoro::Task<> queueItems(
        QList<ContentItem> items, int playType, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> sendQueue(QString base, int playType,
        std::optional<ContentItem> playlist, QList<Json> records, bool video, bool shuffle);
    [[nodiscard]] QString controlBaseOrFail() const;

    [[nodiscard]] QCoro::Task<ContentPage> nativePlaylistPage(QString id, QString collection,
        QString orderDirection, TidalUser user, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> feedExternalTrack(ContentItem item);
    [[nodiscard]] std::optional<QString> playlistItemsOrderDirection(const ContentItem &item) const;

    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> sharePlaylist(
        QString uuid, TidalUser user);
    [[nodiscard]] QCoro::Task<Json> hydratePlaylistCoverArt(Json entity, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<QString>> connectShareLink(
        ContentItem item, QString param);

    Inputs m_in;
    std::unique_ptr<OrviaLinkedSections> m_orvia;
    std::unique_ptr<OrviaClassicSections> m_classicSections;
};

} // namespace orvia
