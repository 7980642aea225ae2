/*
 * Puts one face on the Kugou provider by handing calls to seven parts that share a single session.
 * A call goes straight to the part that does the work, and that part's task is returned as it is,
 * so no method here is itself a coroutine. Static helpers go to free functions in kugou_content or
 * to statics of the parts and need no instance. The album and artist module calls do a little
 * more: they build slots through m_modules first, then turn them into a list or a stream.
 */
#include "sources/kugou/kugou_content_interceptor.h"

#include "sources/kugou/kugou_content_collection.h"
#include "sources/kugou/kugou_content_details.h"
#include "sources/kugou/kugou_content_feeds.h"
#include "sources/kugou/kugou_content_modules.h"
#include "sources/kugou/kugou_content_play.h"
#include "sources/kugou/kugou_content_search.h"
#include "sources/kugou/kugou_content_view_all.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The order of construction matters, and C++ takes it from the member declarations in the class,
// not from this list. The session has to come first, since each part is given a reference to it;
// details must exist before play, collection before feeds, and both of these before viewAll.
// Moving a declaration could dereference a unique_ptr that is not built yet. inputs is moved into
// the session, so no later initializer may read it.
KugouContentInterceptor::KugouContentInterceptor(Inputs inputs)
    : m_session(std::make_unique<KugouContentSession>(std::move(inputs)))
    , m_collection(std::make_unique<KugouContentCollection>(*m_session))
    , m_details(std::make_unique<KugouContentDetails>(*m_session))
    , m_play(std::make_unique<KugouContentPlay>(*m_session, *m_details))
    , m_feeds(std::make_unique<KugouContentFeeds>(*m_session, *m_collection))
    , m_viewAll(std::make_unique<KugouContentViewAll>(*m_session, *m_collection, *m_feeds))
    , m_search(std::make_unique<KugouContentSearch>(*m_session))
    , m_modules(std::make_unique<KugouContentModules>(*m_session))
{ }

// Defaulted here, below the includes of the part classes, because unique_ptr needs the complete
// type to delete what it holds.
KugouContentInterceptor::~KugouContentInterceptor() = default;

QString KugouContentInterceptor::providerId() const
{
    // viewAllPage compares this same word with the first part of a link's path, so the two have to
    // change together.
    return u"kugou"_s;
}

// Requests and replies.

Json KugouContentInterceptor::body(const Json &extra) const
{
    return m_session->body(extra);
}

// Callers test the result for null; dataOrEmpty is the form for code that goes straight on to look
// up members.
const Json *KugouContentInterceptor::dataMap(const Json &reply)
{
    return kugou_content::dataMap(reply);
}

// The result is a reference, so keep the reply alive for as long as the result is used.
const Json &KugouContentInterceptor::dataOrEmpty(const Json &reply)
{
    return kugou_content::dataOrEmpty(reply);
}

// Takes a pointer so that the result of presentMember can be passed straight in.
QList<Json> KugouContentInterceptor::list(const Json *value)
{
    return kugou_content::list(value);
}

QList<Json> KugouContentInterceptor::songsRows(const Json &reply)
{
    return kugou_content::songsRows(reply);
}

QString KugouContentInterceptor::token() const
{
    return m_session->token();
}

QString KugouContentInterceptor::userId() const
{
    return m_session->userId();
}

std::optional<QString> KugouContentInterceptor::contentDeviceToken(const DeviceConnection &device)
{
    return KugouContentSession::contentDeviceToken(device);
}

// Playing.

QCoro::Task<> KugouContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // item is moved on because this parameter ends when the function returns, while the part's
    // task may still be running.
    return m_play->play(std::move(item), mode, shuffle);
}

QCoro::Task<> KugouContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_play->playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> KugouContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    return m_play->playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> KugouContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return m_play->enqueueItems(std::move(items), mode, std::move(playlist));
}

QCoro::Task<> KugouContentInterceptor::reportSearch(
    QString query, QMap<ContentItemKind, QList<ContentItem>> results)
{
    return m_search->reportSearch(std::move(query), std::move(results));
}

Json KugouContentInterceptor::deviceTrack(const ContentItem &item)
{
    return KugouContentPlay::deviceTrack(item);
}

std::optional<Json> KugouContentInterceptor::kugouPlaylistBody(
    const std::optional<ContentItem> &item)
{
    return KugouContentPlay::kugouPlaylistBody(item);
}

Json KugouContentInterceptor::searchReportFields(
    const QString &query, const QMap<ContentItemKind, QList<ContentItem>> &results)
{
    return KugouContentSearch::searchReportFields(query, results);
}

QCoro::Task<QList<KugouLyricLine>> KugouContentInterceptor::lyrics(QString songId, QString quality)
{
    return m_play->lyrics(std::move(songId), std::move(quality));
}

// Feed and the member's collection.

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::feed(KugouFeedKind kind)
{
    return m_feeds->feed(kind);
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::myCollectionModules()
{
    return m_feeds->myCollectionModules();
}

QList<Json> KugouContentInterceptor::favoriteRows(const Json &reply, std::string_view key)
{
    // key names the array to read; the list pages pass albums, singers, playlists or songs to
    // match what they asked for.
    return kugou_content::favoriteRows(reply, key);
}

qint64 KugouContentInterceptor::favoriteTotalOf(const Json &reply)
{
    // The count is 64 bits wide; the list pages narrow it to int and read a value below 1 as no
    // known total.
    return kugou_content::favoriteTotalOf(reply);
}

bool KugouContentInterceptor::isDefaultFavoriteSelfPlaylist(const Json &row)
{
    return kugou_content::isDefaultFavoriteSelfPlaylist(row);
}

bool KugouContentInterceptor::isFreeSongOpen(const Json &row, qint64 nowMs)
{
    // The time is passed in, so a pass over many rows can judge them all against the same instant.
    return kugou_content::isFreeSongOpen(row, nowMs);
}

QCoro::Task<QString> KugouContentInterceptor::defaultFavoritePlaylistId()
{
    // An empty id has to be checked for: viewAllPageOf then stops with an empty page and asks for
    // no songs.
    return m_collection->defaultFavoritePlaylistId();
}

QCoro::Task<KugouSongsPage> KugouContentInterceptor::favoritePlaylistSongs(
    QString playlistId, int size, int beginIdx, int page)
{
    // beginIdx is a row offset and page the matching number counted from 1, so the third page of
    // 50 rows passes 100 and 3.
    return m_collection->favoritePlaylistSongs(std::move(playlistId), size, beginIdx, page);
}

// Lists.

QCoro::Task<QList<ContentItem>> KugouContentInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_viewAll->viewAll(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> KugouContentInterceptor::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    return m_viewAll->viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> KugouContentInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    return m_details->detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<ContentItem> KugouContentInterceptor::albumDetail(ContentItem album)
{
    return m_details->albumDetail(std::move(album));
}

// Sections, search and item actions.

ContentModuleSlots KugouContentInterceptor::albumModuleSlots(const ContentItem &album)
{
    return m_modules->albumModuleSlots(album);
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::albumModules(ContentItem album)
{
    // The slots are built before the task is returned, and album ends with this call. They must
    // therefore own whatever they need from it and keep no reference to the parameter.
    return contentModulesFromSlots(albumModuleSlots(album));
}

QCoro::Task<> KugouContentInterceptor::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    // Uses the same slots as albumModules, so a section added there reaches both; here they go to
    // the listener instead of into one list.
    return contentModuleSlotStream(albumModuleSlots(album), std::move(listener));
}

ContentModuleSlots KugouContentInterceptor::artistModuleSlots(const ContentItem &artist)
{
    return m_modules->artistModuleSlots(artist);
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::artistModules(ContentItem artist)
{
    // The lifetime rule of albumModules holds for artist too: the slots may not keep a reference
    // to it.
    return contentModulesFromSlots(artistModuleSlots(artist));
}

QCoro::Task<> KugouContentInterceptor::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    return contentModuleSlotStream(artistModuleSlots(artist), std::move(listener));
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::categoryModules(ContentItem category)
{
    return m_modules->categoryModules(std::move(category));
}

QCoro::Task<KugouPage> KugouContentInterceptor::fetchPerfectionAlbums(
    QList<KugouPerfectionFilterSelection> selection, int page)
{
    // page is a page number, unlike the row offset that the viewAll calls take.
    return m_modules->fetchPerfectionAlbums(std::move(selection), page);
}

QCoro::Task<QList<KugouPerfectionTagGroup>> KugouContentInterceptor::fetchPerfectionTagGroups()
{
    return m_modules->fetchPerfectionTagGroups();
}

QCoro::Task<ContentPage> KugouContentInterceptor::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_search->search(std::move(query), kind, limit, offset);
}

bool KugouContentInterceptor::favoriteSupportedFor(const ContentItem &item) const
{
    // Answered at once and not through a task, so it can be asked before setFavorite is started.
    return m_collection->favoriteSupportedFor(item);
}

QCoro::Task<> KugouContentInterceptor::setFavorite(ContentItem item, bool favorite)
{
    return m_collection->setFavorite(std::move(item), favorite);
}

bool KugouContentInterceptor::isOwnedPlaylist(const ContentItem &playlist) const
{
    return m_collection->isOwnedPlaylist(playlist);
}

QCoro::Task<> KugouContentInterceptor::deletePlaylist(ContentItem playlist)
{
    return m_collection->deletePlaylist(std::move(playlist));
}

QCoro::Task<std::optional<QString>> KugouContentInterceptor::artistImage(ContentItem artist)
{
    return m_modules->artistImage(std::move(artist));
}

std::optional<ContentItem> KugouContentInterceptor::relatedAlbum(const ContentItem &item) const
{
    return m_modules->relatedAlbum(item);
}

std::optional<ContentItem> KugouContentInterceptor::relatedArtist(const ContentItem &item) const
{
    return m_modules->relatedArtist(item);
}

} // namespace orvia
