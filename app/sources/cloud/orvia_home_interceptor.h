#pragma once

#include "core/device_connection.h"
#include "core/single_flight.h"
#include "sources/cloud/orvia_home_paths.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
class LibraryFolderInterceptor;
class MusicRepository;
class OrviaFavoriteDioService;
class OrviaLibraryFolderDioService;
class OrviaLinkedSections;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaQueueDioService;
class OrviaRecentDioService;
class OrviaShareDioService;

// One page of a cloud home list with whether it is the last one.
struct OrviaHomePage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    bool isLast = true;

    friend bool operator==(const OrviaHomePage &, const OrviaHomePage &) = default;
};

// A playlist detail page: its tracks, the total when known and the playlist header item (only
// on the first page).
struct OrviaDetailPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    std::optional<ContentItem> header = {};
};

// The content source of the maker's cloud home ("orvia_home"): the home and music-home module
// sets, the member's playlists, favourites and library folders as view-all lists, another
// member's playlists, tag and popular playlists, playlist detail pages, the playlist search,
// and playing the items of a cloud list, which may come from any service: whole albums and
// artists of another service and channel videos of the video service go to their own source,
// everything else to the streamer's generic queue.
//
// Every operation that reads the cloud reads the member token first; without one it answers
// its empty result and sends nothing. Reads answer empty on failure, except the home module
// sets (their errors reach the state holder) and the playlist search's rate limit. Module sets
// asked for again while the same set loads share that load.
//
// Created once by the composition root; the services and the lookups must outlive it.
class OrviaHomeInterceptor : public ContentRepository,
                             public ItemsQueueable,
                             public ProgressPlayable,
                             public RecentDeletable,
                             public PagedViewAll,
                             public CloudMemberLists,
                             public SortedDetailPages
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    using TextGetter = std::function<std::optional<QString>()>;
    // The saved genre filter of a screen ("orviaHome", "homeMyPlaylist"), as saved.
    using FilterGetter = std::function<QString(QString screen)>;
    // The content source of a service tag ("TIDAL", "MUSIC", …), or null.
    using RepositoryLookup = std::function<ContentRepository *(QString service)>;
    // Makes sure the streamer holds the login of a source before its tracks are queued.
    using SessionCheck = std::function<QCoro::Task<>(QString source, QString controlBase)>;
    // The related rows that close the home's second module set, for the media types.
    using RelatedModules = std::function<QCoro::Task<QList<ContentModule>>(QString mediaTypes)>;
    // The member's playlists with the track counts the app changed a moment ago and the cloud
    // may not report yet.
    using TrackCountHints = std::function<QList<ContentItem>(QList<ContentItem> playlists)>;

    struct Services
    {
        OrviaFavoriteDioService &favorite;
        OrviaPlaylistDioService &playlist;
        OrviaRecentDioService &recent;
        OrviaMemberDioService &member;
        OrviaLibraryFolderDioService &folders;
        OrviaQueueDioService &queue;
        MusicRepository &music;
        Clock &clock;
    };

    struct Inputs
    {
        DeviceGetter device;
        TextGetter memberToken;
        TextGetter memberId;
        FilterGetter filter = {};
        RepositoryLookup repositories = {};
        SessionCheck sessionCheck = {};
        RelatedModules related = {};
        BusyController *busy = nullptr;
        // Without it no share link is made.
        OrviaShareDioService *share = nullptr;
        TrackCountHints trackCountHints = {};
    };

    OrviaHomeInterceptor(Inputs inputs, Services services);
    ~OrviaHomeInterceptor() override;

    [[nodiscard]] QString providerId() const override;

    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;
    [[nodiscard]] QCoro::Task<OrviaHomePage> viewAllWithTotal(
        ContentViewAll link, int limit, int offset);

    [[nodiscard]] QCoro::Task<ContentPage> favoriteContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> homeMyPlaylistContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> myPlaylistContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> libraryFolderContentsWithTotal(
        ContentViewAll link, int limit, int offset);
    struct MemberPlaylistsOptions
    {
        bool applyServiceFilter = false;
        int page = 0;
        int size = 12;
    };
    // Always a total: the cloud's, else the number of items; 0 without a token or on failure.
    [[nodiscard]] QCoro::Task<ContentPage> fetchMemberPlaylists(
        qint64 memberId, bool ownerSubtitle, MemberPlaylistsOptions options);

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<OrviaDetailPage> detailItemsPageSorted(
        ContentItem item, int limit, int offset, bool ascending = false);
    [[nodiscard]] QCoro::Task<SortedDetailPage> sortedDetailPage(
        ContentItem item, int limit, int offset, bool ascending) override;

    // Only playlists are searched. The cloud's rate limit (HTTP 429 with the code "429.1")
    // reaches the caller; every other failure gives an empty page.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;
    // The month's recent items of the linked sections that serve `mediaTypes`.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonthScoped(
        QString month, QString mediaTypes = {}) override;
    // The member's list of a cloud key, from the reader of its kind.
    [[nodiscard]] QCoro::Task<CloudListPage> cloudListPage(
        ContentViewAll link, int limit, int offset) override;
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids) override;
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll) override;

    // A link of kind "ORVIA_TOTAL" with the item's share picture; request failures reach the
    // caller.
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;
    // The playlist a shared link names, or none.
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> sharePlaylistById(QString playlistId,
        QString fallbackSource = QStringLiteral("UNITED"), bool isOrvia = false,
        QString mediaTypes = QStringLiteral("UNITED"));
    // The picture the item's own service has for the artist, else the item's own picture.
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;

    // Module sets
    struct ModuleSetOptions
    {
        QString mediaTypes = {};
        QString bannerResolution = QStringLiteral("MOBILE");
    };
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homePrimaryModules(ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeSecondaryModules(ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomePrimaryModules(
        ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomeSecondaryModules(
        ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeRecentModules(
        std::optional<QString> mediaTypes = std::nullopt);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomeRecentModules(QString mediaTypes);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeMyPlaylistModules(QString mediaTypes);

    // The home screen's saved filter, joined ("a, ,b" gives "a,b").
    [[nodiscard]] QString currentMediaTypesFilter() const;
    // The module-set key of a set ("primary", "music-secondary", …) for the options; the music
    // sets read blank media types as "MUSIC".
    [[nodiscard]] static QString moduleSetKey(const QString &set, const ModuleSetOptions &options);

    // Playing
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;

    // Item rules of a mixed cloud list (pure).
    // The upper-cased source of an item's record: "source", "type", "mediaType",
    // "EntityType", then the same keys under "data"; empty when none is set.
    [[nodiscard]] static QString itemSource(const ContentItem &item);
    [[nodiscard]] static bool isNativeHomeSource(const QString &source);
    // The service whose content source plays a source ("TIDAL_VIDEO" gives "TIDAL", …).
    [[nodiscard]] static QString serviceOfSource(const QString &source);
    [[nodiscard]] static bool isTubeTrack(const ContentItem &item);
    [[nodiscard]] static bool isChannelRelatedTubeItem(const ContentItem &item);
    // The record sent to the streamer's queue for one item.
    [[nodiscard]] static Json queueTrack(const ContentItem &item);

private:
    using ModuleSet = SingleFlight<QList<ContentModule>>;
    using ModuleLoad = std::function<QCoro::Task<QList<ContentModule>>()>;

    [[nodiscard]] std::optional<QString> token() const;
    [[nodiscard]] OrviaLinkedSections &sectionsFor(const QString &mediaTypes) const;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> once(QString key, ModuleLoad load);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> loadHomeSecondary(
        QString mediaTypes, QString bannerResolution);
    [[nodiscard]] QCoro::Task<ContentPage> memberPlaylistPage(
        OrviaHomePath path, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> tagPlaylistPage(QString tag, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> popularPlaylistPage(int limit, int offset);

    // detailItemsPageSorted, letting cloud failures through.
    [[nodiscard]] QCoro::Task<OrviaDetailPage> fetchDetailPage(
        ContentItem item, int limit, int offset, bool ascending);
    [[nodiscard]] ContentRepository *foreignRepository(const QString &source) const;
    [[nodiscard]] ContentRepository *tubeRepositoryFor(const QList<ContentItem> &items) const;
    [[nodiscard]] QCoro::Task<> playItem(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] static QCoro::Task<> handOver(ContentRepository *source, ContentItem item,
        QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> loadPlaylistTracks(
        ContentItem playlist, PlayProgress progress);
    struct QueueOptions
    {
        std::optional<ContentItem> playlist = {};
        bool secondsDuration = false;
        bool shuffle = false;
    };
    [[nodiscard]] QCoro::Task<> addToQueue(
        QList<ContentItem> items, int playType, QueueOptions options);
    [[nodiscard]] QCoro::Task<> ensureQueueSessions(QList<ContentItem> items, QString base);

    Inputs m_in;
    Services m_services;
    std::unique_ptr<OrviaLinkedSections> m_allMedia;
    std::unique_ptr<OrviaLinkedSections> m_music;
    // The folder pages of "library_folder:" lists.
    std::unique_ptr<LibraryFolderInterceptor> m_folders;
    std::map<QString, ModuleSet> m_inFlight;
    QString m_lastMediaTypes;
};

} // namespace orvia
