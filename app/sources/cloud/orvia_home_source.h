#pragma once

#include "core/device_connection.h"
#include "sources/cloud/orvia_home_context.h"
#include "sources/cloud/orvia_home_feed.h"
#include "sources/cloud/orvia_home_paths.h"
#include "sources/cloud/orvia_home_view_all.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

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
// The work is done by small parts, one per kind of request (feed, view-all, detail pages,
// search, play), which share one OrviaHomeContext; this object forwards to them. The item rules
// are orvia_home_items.
//
// Created once by the composition root; the services and the lookups must outlive it.
class OrviaHomeSource : public ContentRepository,
                        public ItemsQueueable,
                        public ProgressPlayable,
                        public RecentDeletable,
                        public PagedViewAll,
                        public CloudMemberLists,
                        public SortedDetailPages
{
public:
    using Inputs = OrviaHomeInputs;
    using Services = OrviaHomeServices;
    using DeviceGetter = Inputs::DeviceGetter;
    using TextGetter = Inputs::TextGetter;
    using FilterGetter = Inputs::FilterGetter;
    using RepositoryLookup = Inputs::RepositoryLookup;
    using SessionCheck = Inputs::SessionCheck;
    using RelatedModules = Inputs::RelatedModules;
    using TrackCountHints = Inputs::TrackCountHints;

    OrviaHomeSource(Inputs inputs, Services services);
    ~OrviaHomeSource() override;
    OrviaHomeSource(const OrviaHomeSource &) = delete;
    OrviaHomeSource &operator=(const OrviaHomeSource &) = delete;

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
    using MemberPlaylistsOptions = OrviaMemberPlaylistsOptions;
    // Always a total: the cloud's, else the number of items; 0 without a token or on failure.
    [[nodiscard]] QCoro::Task<ContentPage> fetchMemberPlaylists(
        qint64 memberId, bool ownerSubtitle, MemberPlaylistsOptions options) override;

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
    using ModuleSetOptions = OrviaHomeModuleSetOptions;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homePrimaryModules(ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeSecondaryModules(ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomePrimaryModules(
        ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomeSecondaryModules(
        ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeRecentModules(
        std::optional<QString> mediaTypes = std::nullopt);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomeRecentModules(QString mediaTypes);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeMyPlaylistModules(
        QString mediaTypes) override;

    // The home screen's saved filter, joined ("a, ,b" gives "a,b").
    [[nodiscard]] QString currentMediaTypesFilter() const override;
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

    // Item rules of a mixed cloud list (pure): those of orvia_home_items.
    [[nodiscard]] static QString itemSource(const ContentItem &item);
    [[nodiscard]] static bool isNativeHomeSource(const QString &source);
    [[nodiscard]] static QString serviceOfSource(const QString &source);
    [[nodiscard]] static bool isTubeTrack(const ContentItem &item);
    [[nodiscard]] static bool isChannelRelatedTubeItem(const ContentItem &item);
    [[nodiscard]] static Json queueTrack(const ContentItem &item);

private:
    struct Parts;

    std::unique_ptr<Parts> m_parts;
};

} // namespace orvia
