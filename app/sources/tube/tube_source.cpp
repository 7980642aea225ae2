// The video service as a content source: a facade over its parts (lists, detail pages,
// searches, channels, playing), which share one session.

#include "sources/tube/tube_source.h"

#include "data/dtos/ziruz_iruz_dto.h"
#include "sources/tube/tube_content_channels.h"
#include "sources/tube/tube_content_details.h"
#include "sources/tube/tube_content_lists.h"
#include "sources/tube/tube_content_play.h"
#include "sources/tube/tube_content_search.h"

namespace orvia {

// The session is built first, then each part gets references to it and to the parts it works with:
// the details need the lists, and playing needs both. Members are built in the order the header
// declares them, whatever order is written here, so declaring m_details above m_lists there would
// make this dereference a pointer that is not set yet. Destruction runs the other way, with m_play
// first and the session last, so no part outlives what it was handed.
TubeSource::TubeSource(Inputs inputs, Services services)
    : m_session(std::make_unique<TubeContentSession>(std::move(inputs), services))
    , m_lists(std::make_unique<TubeContentLists>(*m_session))
    , m_details(std::make_unique<TubeContentDetails>(*m_session, *m_lists))
    , m_search(std::make_unique<TubeContentSearch>(*m_session))
    , m_channels(std::make_unique<TubeContentChannels>(*m_session))
    , m_play(std::make_unique<TubeContentPlay>(*m_session, *m_lists, *m_details))
{ }

// Defaulted here and not in the header, because deleting the unique_ptr members needs the full
// part classes, and the header merely forward-declares five of them.
TubeSource::~TubeSource() = default;

// The same id that the two classic repositories return and write into their items' "source", so
// their items count as this source's own.
QString TubeSource::providerId() const
{
    return ZiruzIruzDto::Source;
}

// Pure rules

int TubeSource::collectionTotal(const Json &reply, int count, int size, int page)
{
    // The static rules need no session, so they can be called without a TubeSource. The arguments
    // here are two counts and a page number, all int, so the compiler will not catch a swapped
    // order.
    return tube_content::collectionTotal(reply, count, size, page);
}

QString TubeSource::absoluteDeviceImage(const QString &value, const QString &address)
{
    return tube_content::absoluteDeviceImage(value, address);
}

QString TubeSource::playlistApiId(const ContentItem &item)
{
    return tube_content::playlistApiId(item);
}

bool TubeSource::isYoutubePlaylistUrl(const QString &text)
{
    return tube_content::isYoutubePlaylistUrl(text);
}

// Hands on the shared rule from tube_content; the header describes how a reply with a single track
// is read.
QList<Json> TubeSource::trackItems(const Json &reply)
{
    return tube_content::trackItems(reply);
}

// This rule and the three entry builders below live as statics in their parts, unlike the ones
// above, which are free functions of tube_content.
QList<ContentItem> TubeSource::searchPlaylistItems(const QList<Json> &entries)
{
    return TubeContentSearch::searchPlaylistItems(entries);
}

Json TubeSource::videoEntry(const ContentItem &item)
{
    return TubeContentPlay::videoEntry(item);
}

Json TubeSource::playAllEntry(const ContentItem &item)
{
    return TubeContentPlay::playAllEntry(item);
}

Json TubeSource::memberEntry(const Json &track)
{
    return TubeContentPlay::memberEntry(track);
}

// View-all lists and the member's lists

QCoro::Task<QList<ContentItem>> TubeSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // Not a coroutine: the task made by the list part is returned as it is, so results and
    // failures reach the awaiting caller unchanged. An absent limit stays absent here, and the
    // list part decides what it means.
    return m_lists->viewAll(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> TubeSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    return m_lists->viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<TubeRecordPage> TubeSource::myFavoritesPage(int page, int size)
{
    return m_lists->myFavoritesPage(page, size);
}

QCoro::Task<QList<Json>> TubeSource::myFavorites()
{
    // Takes no page or size, unlike myFavoritesPage(), so how much is read is settled in the list
    // part.
    return m_lists->myFavorites();
}

QCoro::Task<TubeRecordPage> TubeSource::myPlaylistsPage(int page, int size)
{
    return m_lists->myPlaylistsPage(page, size);
}

QCoro::Task<QList<Json>> TubeSource::myPlaylists()
{
    return m_lists->myPlaylists();
}

QCoro::Task<TubeRecordPage> TubeSource::cacheContentsPage(int page, int pageSize)
{
    return m_lists->cacheContentsPage(page, pageSize);
}

QCoro::Task<QList<Json>> TubeSource::cacheContents()
{
    return m_lists->cacheContents();
}

QCoro::Task<TubePlaylistTracks> TubeSource::playlistTracks(
    QString playlistId, bool memberPlaylist, int page, int size, QString sortType)
{
    // An empty sortType, the header's default, is passed on as it stands. This and
    // playlistTracksOrThrow() take the same arguments and differ in how a failed read ends, so a
    // caller that must tell an empty playlist from a failure needs the other one.
    return m_lists->playlistTracks(
        std::move(playlistId), memberPlaylist, page, size, std::move(sortType));
}

QCoro::Task<TubePlaylistTracks> TubeSource::playlistTracksOrThrow(
    QString playlistId, bool memberPlaylist, int page, int size, QString sortType)
{
    return m_lists->playlistTracksOrThrow(
        std::move(playlistId), memberPlaylist, page, size, std::move(sortType));
}

// Detail pages and the video site's links

QCoro::Task<ContentPage> TubeSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // Has no sort direction to give; callers that need one use detailItemsPageSorted(), which also
    // requires a limit.
    return m_details->detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<ContentPage> TubeSource::detailItemsPageSorted(
    ContentItem item, int limit, int offset, bool ascending)
{
    return m_details->detailItemsPageSorted(std::move(item), limit, offset, ascending);
}

QCoro::Task<SortedDetailPage> TubeSource::sortedDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    // Calls the detail part directly and not detailItemsPageSorted() above, so a change made in
    // that forwarder would not reach this one.
    return m_details->sortedDetailPage(std::move(item), limit, offset, ascending);
}

QCoro::Task<QList<Json>> TubeSource::youtubePlaylistItems(QString url)
{
    return m_details->youtubePlaylistItems(std::move(url));
}

QCoro::Task<QList<Json>> TubeSource::youtubeTrackItems(QString url)
{
    return m_details->youtubeTrackItems(std::move(url));
}

QCoro::Task<std::optional<Json>> TubeSource::youtubeShortTrack(QString videoId)
{
    // Takes a video id, where the two calls above take a whole link.
    return m_details->youtubeShortTrack(std::move(videoId));
}

// Searches

QCoro::Task<ContentPage> TubeSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_search->search(std::move(query), kind, limit, offset);
}

QCoro::Task<QStringList> TubeSource::searchSuggestions(
    QString text, std::shared_ptr<CancelToken> cancelToken)
{
    // The token is shared, so a caller that kept its own copy can still cancel while the request
    // runs. The default is a null token, for a request nobody will cancel.
    return m_search->searchSuggestions(std::move(text), std::move(cancelToken));
}

// Channels, the player's panels, genres, subscriptions and sharing

QCoro::Task<Json> TubeSource::channelDetail(QString channel)
{
    return m_channels->channelDetail(std::move(channel));
}

QCoro::Task<Json> TubeSource::channelDetailMore(QString channel, Json nextPage)
{
    // nextPage is a Json value that the caller supplies; it is handed on without being read or
    // checked here.
    return m_channels->channelDetailMore(std::move(channel), std::move(nextPage));
}

QCoro::Task<TubeRelatedChannel> TubeSource::playingRelatedChannel(QString channel)
{
    return m_channels->playingRelatedChannel(std::move(channel));
}

QCoro::Task<QList<ContentItem>> TubeSource::playingRelatedVideos(QString videoId)
{
    return m_channels->playingRelatedVideos(std::move(videoId));
}

QCoro::Task<QList<Json>> TubeSource::genreList()
{
    return m_channels->genreList();
}

QCoro::Task<QList<qint64>> TubeSource::genrePreference()
{
    return m_channels->genrePreference();
}

QCoro::Task<> TubeSource::saveGenrePreference(QList<qint64> genreIds)
{
    return m_channels->saveGenrePreference(std::move(genreIds));
}

QCoro::Task<Json> TubeSource::subscribeChannels(int page)
{
    return m_channels->subscribeChannels(page);
}

QCoro::Task<> TubeSource::subscribe(QString channelId)
{
    return m_channels->subscribe(std::move(channelId));
}

QCoro::Task<> TubeSource::unsubscribe(QString channelId)
{
    return m_channels->unsubscribe(std::move(channelId));
}

QCoro::Task<bool> TubeSource::channelSubscribeStatus(QString channelId)
{
    return m_channels->channelSubscribeStatus(std::move(channelId));
}

QCoro::Task<std::optional<QString>> TubeSource::shareLink(ContentItem item)
{
    // Sharing belongs to the repository interface but is answered by the channel part, so changes
    // to share links go there.
    return m_channels->shareLink(std::move(item));
}

// Playing

QCoro::Task<> TubeSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // Plain playing is playing with a default-built PlayProgress, so both entry points run the
    // same code in the play part. The progress comes before shuffle in that call.
    return m_play->playWithProgress(std::move(item), mode, PlayProgress(), shuffle);
}

QCoro::Task<> TubeSource::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return m_play->playWithProgress(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> TubeSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_play->playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> TubeSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // The start index is passed on unchecked against the size of items; an empty list or an index
    // out of range is for the play part to handle.
    return m_play->playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> TubeSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return m_play->enqueueItems(std::move(items), mode, std::move(playlist));
}

QCoro::Task<> TubeSource::playItems(QList<ContentItem> items, QueuePlayMode mode, bool shuffle)
{
    return m_play->playItems(std::move(items), mode, shuffle);
}

QCoro::Task<> TubeSource::setQueue(
    QList<Json> entries, int playType, int shuffle, std::optional<Json> playlist)
{
    // Takes finished queue entries, such as videoEntry(), playAllEntry() or memberEntry() build,
    // and not content items. Here shuffle is an int with 0 as its default, while the item-based
    // calls above take a bool.
    return m_play->setQueue(std::move(entries), playType, shuffle, std::move(playlist));
}

QCoro::Task<ResultValue<bool>> TubeSource::requestSetQueue(QString controlBase, int playType,
    std::optional<QString> deviceToken, QList<Json> entries, int shuffle,
    std::optional<Json> playlist)
{
    // Unlike setQueue(), the caller names the streamer and its token, and the outcome comes back
    // as a ResultValue, so it has to be looked at and not just awaited.
    return m_play->requestSetQueue(std::move(controlBase), playType, std::move(deviceToken),
        std::move(entries), shuffle, std::move(playlist));
}

} // namespace orvia
