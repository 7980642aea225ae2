#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "core/result_value.h"
#include "sources/content_repository.h"
#include "sources/tube/tube_content_session.h"
#include "sources/tube/tube_content_types.h"
#include "sources/tube_member_content.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class CancelToken;
class TubeContentChannels;
class TubeContentDetails;
class TubeContentLists;
class TubeContentPlay;
class TubeContentSearch;

// The content source of the maker's video service ("ZIRUZIRUZ"): the member's favourite
// videos and playlists, the videos cached on the streamer, the video and playlist searches
// (the video search pages by the proxy's next-page ids, remembered per query), playlist and
// single-track detail pages, suggestions, channels, genres and subscriptions, and share links.
// Its playing side hands video entries, or a cloud playlist of them, to the streamer's video
// queue.
//
// Every operation that reads the cloud reads the member token first; without one it answers
// its empty result and sends nothing. The reads named in each comment answer empty on failure;
// the others let failures through to the screen that asked.
//
// Created once by the composition root; the services must outlive it.
class TubeSource : public ContentRepository,
                   public ItemsQueueable,
                   public ProgressPlayable,
                   public PagedViewAll,
                   public SortedDetailPages,
                   public TubeMemberContent
{
public:
    using Inputs = TubeContentInputs;
    using Services = TubeContentServices;
    using DeviceGetter = Inputs::DeviceGetter;
    using TextGetter = Inputs::TextGetter;

    TubeSource(Inputs inputs, Services services);
    ~TubeSource() override;

    [[nodiscard]] QString providerId() const override;

    // The paths "my/playlists", "my/favorites" and "my/cache"; any other path is empty.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // A single track ("dataType" "TRACK" or "EXTERNAL_TRACK") on its first page; a playlist of
    // the video site whole on every page; a cloud playlist by pages.
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPageSorted(
        ContentItem item, int limit, int offset, bool ascending = false);
    // detailItemsPageSorted(), without a header.
    [[nodiscard]] QCoro::Task<SortedDetailPage> sortedDetailPage(
        ContentItem item, int limit, int offset, bool ascending) override;

    // Playlists (pages counted from 1 by the proxy) and videos (by remembered next pages); a
    // failed first page throws (the search failed), a failed later page gives the empty page.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Absent on failure.
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;

    // The member's lists; failures reach the caller.
    [[nodiscard]] QCoro::Task<TubeRecordPage> myFavoritesPage(int page, int size);
    [[nodiscard]] QCoro::Task<QList<Json>> myFavorites() override;
    [[nodiscard]] QCoro::Task<TubeRecordPage> myPlaylistsPage(int page, int size);
    [[nodiscard]] QCoro::Task<QList<Json>> myPlaylists() override;
    // The videos cached on the streamer, their pictures made absolute; empty on failure.
    [[nodiscard]] QCoro::Task<TubeRecordPage> cacheContentsPage(int page, int pageSize = 50);
    [[nodiscard]] QCoro::Task<QList<Json>> cacheContents() override;
    // One page of a cloud playlist's tracks; empty on failure.
    [[nodiscard]] QCoro::Task<TubePlaylistTracks> playlistTracks(
        QString playlistId, bool memberPlaylist, int page, int size, QString sortType = {});
    // The same page; a failed read is thrown.
    [[nodiscard]] QCoro::Task<TubePlaylistTracks> playlistTracksOrThrow(
        QString playlistId, bool memberPlaylist, int page, int size, QString sortType = {});

    // The video site's links through the proxy; failures reach the caller.
    [[nodiscard]] QCoro::Task<QList<Json>> youtubePlaylistItems(QString url) override;
    [[nodiscard]] QCoro::Task<QList<Json>> youtubeTrackItems(QString url) override;
    [[nodiscard]] QCoro::Task<std::optional<Json>> youtubeShortTrack(QString videoId) override;

    // Empty on any failure, a cancellation included.
    [[nodiscard]] QCoro::Task<QStringList> searchSuggestions(
        QString text, std::shared_ptr<CancelToken> cancelToken = nullptr);
    [[nodiscard]] QCoro::Task<Json> channelDetail(QString channel) override;
    [[nodiscard]] QCoro::Task<Json> channelDetailMore(QString channel, Json nextPage) override;
    // Empty on failure.
    [[nodiscard]] QCoro::Task<TubeRelatedChannel> playingRelatedChannel(QString channel) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedVideos(QString videoId) override;

    [[nodiscard]] QCoro::Task<QList<Json>> genreList() override;
    [[nodiscard]] QCoro::Task<QList<qint64>> genrePreference() override;
    [[nodiscard]] QCoro::Task<> saveGenrePreference(QList<qint64> genreIds) override;
    [[nodiscard]] QCoro::Task<Json> subscribeChannels(int page) override;
    [[nodiscard]] QCoro::Task<> subscribe(QString channelId) override;
    [[nodiscard]] QCoro::Task<> unsubscribe(QString channelId) override;
    // False without a member and on failure.
    [[nodiscard]] QCoro::Task<bool> channelSubscribeStatus(QString channelId) override;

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
    [[nodiscard]] QCoro::Task<> playItems(
        QList<ContentItem> items, QueuePlayMode mode, bool shuffle);
    // Sends `entries` to the current streamer's video queue as one busy send; nothing for an
    // empty list. Throws AppError "no_connected_device" or "set_queue_failed".
    [[nodiscard]] QCoro::Task<> setQueue(
        QList<Json> entries, int playType, int shuffle = 0, std::optional<Json> playlist = {});
    // One send to the streamer at `controlBase`, counted as busy; never throws for a failing
    // send.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> requestSetQueue(QString controlBase, int playType,
        std::optional<QString> deviceToken, QList<Json> entries, int shuffle = 0,
        std::optional<Json> playlist = {}) override;

    // Pure rules, for tests and the callers that build entries themselves.
    // The total of a member list page: the reply's own, else one more than seen while pages
    // come back full.
    [[nodiscard]] static int collectionTotal(const Json &reply, int count, int size, int page);
    // A streamer picture path made absolute on the streamer's port 8080.
    [[nodiscard]] static QString absoluteDeviceImage(const QString &value, const QString &address);
    // The id a cloud playlist is asked for by.
    [[nodiscard]] static QString playlistApiId(const ContentItem &item);
    // Whether a text is a link to the video site (its main or its short host).
    [[nodiscard]] static bool isYoutubePlaylistUrl(const QString &text);
    // The tracks of a proxy reply: its "tracks", else the reply itself when it is one track.
    [[nodiscard]] static QList<Json> trackItems(const Json &reply);
    // Playlist items of a playlist search reply, first of each link kept.
    [[nodiscard]] static QList<ContentItem> searchPlaylistItems(const QList<Json> &entries);
    // The three entry forms of the streamer's video queue.
    [[nodiscard]] static Json videoEntry(const ContentItem &item);
    [[nodiscard]] static Json playAllEntry(const ContentItem &item);
    [[nodiscard]] static Json memberEntry(const Json &track);

private:
    // The parts, each told its requests by kind; they share the session and call each other
    // through references handed in here.
    std::unique_ptr<TubeContentSession> m_session;
    std::unique_ptr<TubeContentLists> m_lists;
    std::unique_ptr<TubeContentDetails> m_details;
    std::unique_ptr<TubeContentSearch> m_search;
    std::unique_ptr<TubeContentChannels> m_channels;
    std::unique_ptr<TubeContentPlay> m_play;
};

} // namespace orvia
