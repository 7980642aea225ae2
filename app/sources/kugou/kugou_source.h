#pragma once

#include "models/content_module_slots.h"
#include "models/kugou_user.h"
#include "models/service_filter_records.h"
#include "sources/content_repository.h"
#include "sources/kugou/kugou_content_session.h"
#include "sources/kugou/kugou_lyrics.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class KugouContentCollection;
class KugouContentDetails;
class KugouContentFeeds;
class KugouContentModules;
class KugouContentPlay;
class KugouContentSearch;
class KugouContentViewAll;

// Kugou as a content source ("kugou"): the feed tabs, the view-all and detail lists, the
// sections of the detail pages, search, favourites and the play requests, which hand the
// streamer Kugou's own track maps at "kugouPlay_set_queue" after its Kugou login was read back.
//
// Every Kugou call starts from the common body with the stored login and the content side's
// device id (the streamer's device token without its last four characters); neither the token
// nor that id is ever logged. It keeps no state between calls: each call reads the stored
// login and the current streamer afresh. Play operations fail with AppError
// "no_connected_device" without a streamer and "no_playable_tracks" when the queue came back
// empty; reading operations answer empty instead of failing.
//
// The object and everything handed to it must outlive its calls (the root keeps them).
class KugouSource final : public ContentRepository,
                          public ItemsQueueable,
                          public PagedViewAll,
                          public CategoryModules,
                          public ServiceFeedTabs<KugouFeedKind>,
                          public MemberCollectionRows
{
public:
    using Inputs = KugouContentInputs;
    using DeviceGetter = Inputs::DeviceGetter;
    using SessionCheck = Inputs::SessionCheck;
    using UserGetter = Inputs::UserGetter;
    using DeviceIdSource = Inputs::DeviceIdSource;
    using FeedTracks = Inputs::FeedTracks;
    using Services = Inputs::Services;
    using Page = KugouPage;
    using SongsPage = KugouSongsPage;

    static constexpr int PlayListLimit = KugouContentLimits::PlayListLimit;
    static constexpr int PerfectionPage = KugouContentLimits::PerfectionPage;

    explicit KugouSource(Inputs inputs);
    ~KugouSource() override;
    KugouSource(const KugouSource &) = delete;
    KugouSource &operator=(const KugouSource &) = delete;

    [[nodiscard]] QString providerId() const override;

    // Request bodies and reply readers.
    [[nodiscard]] Json body(const Json &extra = Json::object()) const;
    [[nodiscard]] static const Json *dataMap(const Json &reply);
    // dataMap, or an empty map.
    [[nodiscard]] static const Json &dataOrEmpty(const Json &reply);
    [[nodiscard]] static QList<Json> list(const Json *value);
    [[nodiscard]] static QList<Json> songsRows(const Json &reply);
    [[nodiscard]] QString token() const;
    [[nodiscard]] QString userId() const;
    // The content side's device id source: the device token without its last four characters.
    [[nodiscard]] static std::optional<QString> contentDeviceToken(const DeviceConnection &device);

    // Playing.
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;
    // The "search" then the "page_click" usage reports of a finished search; never fails.
    [[nodiscard]] QCoro::Task<> reportSearch(
        QString query, QMap<ContentItemKind, QList<ContentItem>> results);
    // The streamer's track map of a record: only the fifteen keys it takes.
    [[nodiscard]] static Json deviceTrack(const ContentItem &item);
    [[nodiscard]] static std::optional<Json> kugouPlaylistBody(
        const std::optional<ContentItem> &item);
    // The search report's own fields.
    [[nodiscard]] static Json searchReportFields(
        const QString &query, const QMap<ContentItemKind, QList<ContentItem>> &results);

    // Lyrics of a playing song; empty when there are none. Never fails.
    [[nodiscard]] QCoro::Task<QList<KugouLyricLine>> lyrics(QString songId, QString quality);

    // Feed.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(KugouFeedKind kind) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules() override;
    // Collection readers.
    [[nodiscard]] static QList<Json> favoriteRows(const Json &reply, std::string_view key);
    [[nodiscard]] static qint64 favoriteTotalOf(const Json &reply);
    [[nodiscard]] static bool isDefaultFavoriteSelfPlaylist(const Json &row);
    // Whether a free song may be listed at `nowMs`.
    [[nodiscard]] static bool isFreeSongOpen(const Json &row, qint64 nowMs);
    [[nodiscard]] QCoro::Task<QString> defaultFavoritePlaylistId();
    [[nodiscard]] QCoro::Task<SongsPage> favoritePlaylistSongs(
        QString playlistId, int size, int beginIdx = 0, int page = 1);

    // Lists. Pages are counted from 1 (page = offset / limit + 1); a limit below 1 answers the
    // empty page before any request, as every source does. Totals beyond an int are kept at
    // INT_MAX.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album) override;

    // Sections, search and item actions.
    [[nodiscard]] ContentModuleSlots albumModuleSlots(const ContentItem &album);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override;
    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener) override;
    // No slots when the service cannot build its requests.
    [[nodiscard]] ContentModuleSlots artistModuleSlots(const ContentItem &artist);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override;
    [[nodiscard]] QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> categoryModules(ContentItem category) override;
    // Fails with the reply's error when Kugou refuses the search.
    [[nodiscard]] QCoro::Task<Page> fetchPerfectionAlbums(
        QList<KugouPerfectionFilterSelection> selection, int page);
    [[nodiscard]] QCoro::Task<QList<KugouPerfectionTagGroup>> fetchPerfectionTagGroups();
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const override;
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;
    [[nodiscard]] bool isOwnedPlaylist(const ContentItem &playlist) const;
    // Fails with AppError "kugou_login_required", "kugou_default_playlist" or
    // "kugou_playlist_id_missing".
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem playlist);
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;
    [[nodiscard]] std::optional<ContentItem> relatedAlbum(const ContentItem &item) const override;
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &item) const override;

private:
    // The parts, each told its requests by kind; they share the session and call each other
    // through references handed in here.
    std::unique_ptr<KugouContentSession> m_session;
    std::unique_ptr<KugouContentCollection> m_collection;
    std::unique_ptr<KugouContentDetails> m_details;
    std::unique_ptr<KugouContentPlay> m_play;
    std::unique_ptr<KugouContentFeeds> m_feeds;
    std::unique_ptr<KugouContentViewAll> m_viewAll;
    std::unique_ptr<KugouContentSearch> m_search;
    std::unique_ptr<KugouContentModules> m_modules;
};

} // namespace orvia
