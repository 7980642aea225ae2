#include "sources/kugou/kugou_source.h"

#include "sources/kugou/kugou_content_collection.h"
#include "sources/kugou/kugou_content_details.h"
#include "sources/kugou/kugou_content_feeds.h"
#include "sources/kugou/kugou_content_modules.h"
#include "sources/kugou/kugou_content_play.h"
#include "sources/kugou/kugou_content_search.h"
#include "sources/kugou/kugou_content_view_all.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

KugouSource::KugouSource(Inputs inputs)
    : m_session(std::make_unique<KugouContentSession>(std::move(inputs)))
    , m_collection(std::make_unique<KugouContentCollection>(*m_session))
    , m_details(std::make_unique<KugouContentDetails>(*m_session))
    , m_play(std::make_unique<KugouContentPlay>(*m_session, *m_details))
    , m_feeds(std::make_unique<KugouContentFeeds>(*m_session, *m_collection))
    , m_viewAll(std::make_unique<KugouContentViewAll>(*m_session, *m_collection, *m_feeds))
    , m_search(std::make_unique<KugouContentSearch>(*m_session))
    , m_modules(std::make_unique<KugouContentModules>(*m_session))
{ }

KugouSource::~KugouSource() = default;

QString KugouSource::providerId() const
{
    return u"kugou"_s;
}

// Requests and replies.

Json KugouSource::body(const Json &extra) const
{
    return m_session->body(extra);
}

const Json *KugouSource::dataMap(const Json &reply)
{
    return kugou_content::dataMap(reply);
}

const Json &KugouSource::dataOrEmpty(const Json &reply)
{
    return kugou_content::dataOrEmpty(reply);
}

QList<Json> KugouSource::list(const Json *value)
{
    return kugou_content::list(value);
}

QList<Json> KugouSource::songsRows(const Json &reply)
{
    return kugou_content::songsRows(reply);
}

QString KugouSource::token() const
{
    return m_session->token();
}

QString KugouSource::userId() const
{
    return m_session->userId();
}

std::optional<QString> KugouSource::contentDeviceToken(const DeviceConnection &device)
{
    return KugouContentSession::contentDeviceToken(device);
}

// Playing.

QCoro::Task<> KugouSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    return m_play->play(std::move(item), mode, shuffle);
}

QCoro::Task<> KugouSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_play->playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> KugouSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    return m_play->playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> KugouSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return m_play->enqueueItems(std::move(items), mode, std::move(playlist));
}

QCoro::Task<> KugouSource::reportSearch(
    QString query, QMap<ContentItemKind, QList<ContentItem>> results)
{
    return m_search->reportSearch(std::move(query), std::move(results));
}

Json KugouSource::deviceTrack(const ContentItem &item)
{
    return KugouContentPlay::deviceTrack(item);
}

std::optional<Json> KugouSource::kugouPlaylistBody(const std::optional<ContentItem> &item)
{
    return KugouContentPlay::kugouPlaylistBody(item);
}

Json KugouSource::searchReportFields(
    const QString &query, const QMap<ContentItemKind, QList<ContentItem>> &results)
{
    return KugouContentSearch::searchReportFields(query, results);
}

QCoro::Task<QList<KugouLyricLine>> KugouSource::lyrics(QString songId, QString quality)
{
    return m_play->lyrics(std::move(songId), std::move(quality));
}

// Feed and the member's collection.

QCoro::Task<QList<ContentModule>> KugouSource::feed(KugouFeedKind kind)
{
    return m_feeds->feed(kind);
}

QCoro::Task<QList<ContentModule>> KugouSource::myCollectionModules()
{
    return m_feeds->myCollectionModules();
}

QList<Json> KugouSource::favoriteRows(const Json &reply, std::string_view key)
{
    return kugou_content::favoriteRows(reply, key);
}

qint64 KugouSource::favoriteTotalOf(const Json &reply)
{
    return kugou_content::favoriteTotalOf(reply);
}

bool KugouSource::isDefaultFavoriteSelfPlaylist(const Json &row)
{
    return kugou_content::isDefaultFavoriteSelfPlaylist(row);
}

bool KugouSource::isFreeSongOpen(const Json &row, qint64 nowMs)
{
    return kugou_content::isFreeSongOpen(row, nowMs);
}

QCoro::Task<QString> KugouSource::defaultFavoritePlaylistId()
{
    return m_collection->defaultFavoritePlaylistId();
}

QCoro::Task<KugouSongsPage> KugouSource::favoritePlaylistSongs(
    QString playlistId, int size, int beginIdx, int page)
{
    return m_collection->favoritePlaylistSongs(std::move(playlistId), size, beginIdx, page);
}

// Lists.

QCoro::Task<QList<ContentItem>> KugouSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_viewAll->viewAll(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> KugouSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    return m_viewAll->viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> KugouSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    return m_details->detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<ContentItem> KugouSource::albumDetail(ContentItem album)
{
    return m_details->albumDetail(std::move(album));
}

// Sections, search and item actions.

ContentModuleSlots KugouSource::albumModuleSlots(const ContentItem &album)
{
    return m_modules->albumModuleSlots(album);
}

QCoro::Task<QList<ContentModule>> KugouSource::albumModules(ContentItem album)
{
    return contentModulesFromSlots(albumModuleSlots(album));
}

QCoro::Task<> KugouSource::watchAlbumModules(ContentItem album, ContentModulesListener listener)
{
    return contentModuleSlotStream(albumModuleSlots(album), std::move(listener));
}

ContentModuleSlots KugouSource::artistModuleSlots(const ContentItem &artist)
{
    return m_modules->artistModuleSlots(artist);
}

QCoro::Task<QList<ContentModule>> KugouSource::artistModules(ContentItem artist)
{
    return contentModulesFromSlots(artistModuleSlots(artist));
}

QCoro::Task<> KugouSource::watchArtistModules(ContentItem artist, ContentModulesListener listener)
{
    return contentModuleSlotStream(artistModuleSlots(artist), std::move(listener));
}

QCoro::Task<QList<ContentModule>> KugouSource::categoryModules(ContentItem category)
{
    return m_modules->categoryModules(std::move(category));
}

QCoro::Task<KugouPage> KugouSource::fetchPerfectionAlbums(
    QList<KugouPerfectionFilterSelection> selection, int page)
{
    return m_modules->fetchPerfectionAlbums(std::move(selection), page);
}

QCoro::Task<QList<KugouPerfectionTagGroup>> KugouSource::fetchPerfectionTagGroups()
{
    return m_modules->fetchPerfectionTagGroups();
}

QCoro::Task<ContentPage> KugouSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_search->search(std::move(query), kind, limit, offset);
}

bool KugouSource::favoriteSupportedFor(const ContentItem &item) const
{
    return m_collection->favoriteSupportedFor(item);
}

QCoro::Task<> KugouSource::setFavorite(ContentItem item, bool favorite)
{
    return m_collection->setFavorite(std::move(item), favorite);
}

bool KugouSource::isOwnedPlaylist(const ContentItem &playlist) const
{
    return m_collection->isOwnedPlaylist(playlist);
}

QCoro::Task<> KugouSource::deletePlaylist(ContentItem playlist)
{
    return m_collection->deletePlaylist(std::move(playlist));
}

QCoro::Task<std::optional<QString>> KugouSource::artistImage(ContentItem artist)
{
    return m_modules->artistImage(std::move(artist));
}

std::optional<ContentItem> KugouSource::relatedAlbum(const ContentItem &item) const
{
    return m_modules->relatedAlbum(item);
}

std::optional<ContentItem> KugouSource::relatedArtist(const ContentItem &item) const
{
    return m_modules->relatedArtist(item);
}

} // namespace orvia
