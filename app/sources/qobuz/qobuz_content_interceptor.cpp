/*
 * Gives the app one entry point to everything it does with Qobuz and forwards the calls to the
 * part that does the work. The parts live in one Parts object, share a single QobuzSourceContext
 * for login, settings and services, and some of them build on others, so their declaration order
 * matters. No method here is a coroutine: each asynchronous one moves its arguments into a part's
 * call and hands back that part's task, so errors and results reach the caller unchanged. Static
 * helpers read records without any of this state.
 */
#include "sources/qobuz/qobuz_content_interceptor.h"

#include "sources/cloud/orvia_linked_sections.h"
#include "sources/qobuz/qobuz_cloud_sections.h"
#include "sources/qobuz/qobuz_detail_lists.h"
#include "sources/qobuz/qobuz_detail_sections.h"
#include "sources/qobuz/qobuz_feed.h"
#include "sources/qobuz/qobuz_item_actions.h"
#include "sources/qobuz/qobuz_play.h"
#include "sources/qobuz/qobuz_playlist_pages.h"
#include "sources/qobuz/qobuz_share.h"
#include "sources/qobuz/qobuz_view_all.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The parts, each handed the shared context and the few parts it builds on.
struct QobuzContentInterceptor::Parts
{
    explicit Parts(QobuzSourceInputs inputs) : context(std::move(inputs)) { }

    // Must stay the first member. Members are built in declaration order and the parts below
    // receive a reference to it; destruction runs backwards, so the context also goes last.
    QobuzSourceContext context;
    // Play, details and viewAll take this part by reference, so it has to be declared above them.
    QobuzPlaylistPages playlists{context};
    QobuzPlay play{context, playlists};
    QobuzDetailLists details{context, playlists};
    // Sections and related both build on this part. Moving it below either of them would hand them
    // a reference to an object that is not built yet.
    QobuzViewAll viewAll{context, playlists};
    QobuzDetailSections sections{context, viewAll};
    QobuzPlayingRelated related{context, viewAll};
    QobuzSearch search{context};
    QobuzFeed feed{context};
    QobuzCloudSections cloud{context};
    QobuzItemActions actions{context};
    QobuzShare share{context};
};

// The inputs are moved through Parts into the context, so this object keeps no copy of its own;
// later readers go through m_parts->context.
QobuzContentInterceptor::QobuzContentInterceptor(Inputs inputs)
    : m_parts(std::make_unique<Parts>(std::move(inputs)))
{ }

// Defaulted here and not in the class, because unique_ptr needs the complete Parts type to delete
// it and Parts is defined in this file. Calls of the cloud rows still out then end with OwnerGone
// at their next lifetime check.
QobuzContentInterceptor::~QobuzContentInterceptor() = default;

QString QobuzContentInterceptor::providerId() const
{
    return u"qobuz"_s;
}

// Throws when there is no login. Code that can do without one, such as
// QobuzDetailLists::albumDetail, catches this and carries on.
QobuzUser QobuzContentInterceptor::requireUser() const
{
    return m_parts->context.requireUser();
}

// Playing.

QCoro::Task<> QobuzContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // The same route as playWithProgress with an empty progress, so a change in QobuzPlay::play
    // affects both.
    return m_parts->play.play(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> QobuzContentInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return m_parts->play.play(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> QobuzContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_parts->play.playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> QobuzContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    return m_parts->play.playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> QobuzContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    // The queue takes a play type, not a QueuePlayMode, so the mode is translated first. playAll
    // and playFrom do not pass through this translation.
    return m_parts->play.queueItems(
        std::move(items), queuePlayModePlayType(mode), std::move(playlist));
}

// Playlist track pages.

QCoro::Task<ContentPage> QobuzContentInterceptor::qobuzOrviaHomePlaylistTracksPage(
    ContentItem playlist, int limit, int offset, QString token)
{
    // The token comes from the caller, so no login is looked up at this point. detailItemsPage
    // sends playlists to the same anyPlaylistPage, with the token of the logged-in user.
    return m_parts->playlists.anyPlaylistPage(std::move(playlist), limit, offset, std::move(token));
}

QCoro::Task<ContentPage> QobuzContentInterceptor::playlistTracksPage(
    int limit, int offset, QString playlistId, QString token)
{
    // Limit and offset come before the id and the token. The two numbers, like the two strings,
    // have the same type, so the compiler does not notice a swap.
    return m_parts->playlists.playlistTracksPage(
        limit, offset, std::move(playlistId), std::move(token));
}

// View-all lists.

QCoro::Task<ContentPage> QobuzContentInterceptor::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // A missing limit is passed on as missing and not replaced by a default here, whereas
    // viewAllPage always needs a number.
    return m_parts->viewAll.viewAll(std::move(link), limit, offset);
}

// Detail pages.

QCoro::Task<ContentPage> QobuzContentInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // The limit has an effect for playlists alone. Albums, artists and radios come whole at offset
    // 0, and a later offset gives an empty page.
    return m_parts->details.detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::detailItems(ContentItem item)
{
    // Returns tracks for an album, a playlist or a radio, but albums for an artist. Other kinds
    // give an empty list.
    return m_parts->details.detailItems(std::move(item));
}

QCoro::Task<ContentItem> QobuzContentInterceptor::albumDetail(ContentItem item)
{
    // Falls back to the item as given when there is no login or Qobuz has no answer, so a page can
    // call it without handling those cases.
    return m_parts->details.albumDetail(std::move(item));
}

QCoro::Task<Json> QobuzContentInterceptor::trackDetails(ContentItem item)
{
    // Does not fall back as albumDetail does: a missing login or a failed request is thrown to the
    // caller.
    return m_parts->details.trackDetails(std::move(item));
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::trackRadio(ContentItem item)
{
    return m_parts->details.trackRadio(std::move(item));
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::albumRadio(ContentItem item)
{
    return m_parts->details.albumRadio(std::move(item));
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::artistRadio(ContentItem item)
{
    return m_parts->details.artistRadio(std::move(item));
}

// Related sections.

QCoro::Task<> QobuzContentInterceptor::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    return m_parts->sections.watchAlbumModules(std::move(album), std::move(listener));
}

QCoro::Task<QList<ContentModule>> QobuzContentInterceptor::albumModules(ContentItem album)
{
    return m_parts->sections.albumModules(std::move(album));
}

QCoro::Task<> QobuzContentInterceptor::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    return m_parts->sections.watchArtistModules(std::move(artist), std::move(listener));
}

QCoro::Task<QList<ContentModule>> QobuzContentInterceptor::artistModules(ContentItem artist)
{
    return m_parts->sections.artistModules(std::move(artist));
}

QCoro::Task<QList<ContentModule>> QobuzContentInterceptor::playlistModules(ContentItem playlist)
{
    return m_parts->sections.playlistModules(std::move(playlist));
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::ziruzIruzSearch(QString query)
{
    return m_parts->sections.ziruzIruzSearch(std::move(query));
}

// Search.

QCoro::Task<ContentPage> QobuzContentInterceptor::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_parts->search.search(std::move(query), kind, limit, offset);
}

QCoro::Task<QobuzContentInterceptor::SearchPreview> QobuzContentInterceptor::searchPreview(
    QString query, int limit)
{
    return m_parts->search.searchPreview(std::move(query), limit);
}

QCoro::Task<QList<QobuzSearchFilterOption>> QobuzContentInterceptor::fetchSearchFilters(
    QString languageCode, QString zone)
{
    return m_parts->search.fetchSearchFilters(std::move(languageCode), std::move(zone));
}

QString QobuzContentInterceptor::qobuzFilterLabel(const Json &info, const QString &languageCode)
{
    // Static, like the other record readers, so a label can be had without an interceptor, a login
    // or a request.
    return QobuzSearch::filterLabel(info, languageCode);
}

// Related content.

std::optional<ContentItem> QobuzContentInterceptor::relatedArtist(const ContentItem &track) const
{
    // Read straight from the track at hand. Returning a plain optional and not a task, it makes no
    // caller wait.
    return QobuzSearch::relatedArtist(track);
}

std::optional<ContentItem> QobuzContentInterceptor::relatedAlbum(const ContentItem &track) const
{
    return QobuzSearch::relatedAlbum(track);
}

QCoro::Task<std::optional<QString>> QobuzContentInterceptor::artistImage(ContentItem artist)
{
    return m_parts->search.artistImage(std::move(artist));
}

// The now-playing panel and the cross-service album finder.

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::playingRelatedArtistAlbums(
    QString artistId)
{
    return m_parts->related.artistAlbums(std::move(artistId));
}

QCoro::Task<std::optional<QString>> QobuzContentInterceptor::playingRelatedArtistBio(
    QString artistId)
{
    return m_parts->related.artistBio(std::move(artistId));
}

QCoro::Task<QobuzContentInterceptor::AlbumMeta> QobuzContentInterceptor::playingRelatedAlbumMeta(
    QString albumId)
{
    return m_parts->related.albumMeta(std::move(albumId));
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::playingRelatedLabelAlbums(
    QString labelId, QString albumId)
{
    return m_parts->related.labelAlbums(std::move(labelId), std::move(albumId));
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::searchAlbumsByTitle(
    QString query, QString title)
{
    return m_parts->related.searchAlbumsByTitle(std::move(query), std::move(title));
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::albumsByIsrc(QString isrc)
{
    return m_parts->related.albumsByIsrc(std::move(isrc));
}

// Item actions.

bool QobuzContentInterceptor::favoriteSupported(const ContentItem &item)
{
    return QobuzItemActions::favoriteSupported(item);
}

bool QobuzContentInterceptor::favoriteSupportedFor(const ContentItem &item) const
{
    // Answers exactly as the static favoriteSupported does; this form serves callers that hold an
    // object. A change of the rule belongs in QobuzItemActions, where both pick it up.
    return QobuzItemActions::favoriteSupported(item);
}

QCoro::Task<> QobuzContentInterceptor::setFavorite(ContentItem item, bool favorite)
{
    return m_parts->actions.setFavorite(std::move(item), favorite);
}

bool QobuzContentInterceptor::isOwnedPlaylist(const ContentItem &item) const
{
    return m_parts->actions.isOwnedPlaylist(item);
}

QCoro::Task<> QobuzContentInterceptor::deletePlaylist(ContentItem item)
{
    return m_parts->actions.deletePlaylist(std::move(item));
}

QCoro::Task<> QobuzContentInterceptor::downloadPurchased(
    ContentItem album, QList<ContentItem> tracks)
{
    return m_parts->actions.downloadPurchased(std::move(album), std::move(tracks));
}

QCoro::Task<int> QobuzContentInterceptor::soundQuality()
{
    return m_parts->actions.soundQuality();
}

QCoro::Task<> QobuzContentInterceptor::setSoundQuality(int quality)
{
    return m_parts->actions.setSoundQuality(quality);
}

QCoro::Task<std::optional<ContentItem>> QobuzContentInterceptor::shareItem(
    ContentItemKind kind, QString id)
{
    return m_parts->share.shareItem(kind, std::move(id));
}

QCoro::Task<std::optional<QString>> QobuzContentInterceptor::shareLink(ContentItem item)
{
    return m_parts->share.shareLink(std::move(item));
}

// The feed tabs.

QCoro::Task<QList<ContentModule>> QobuzContentInterceptor::feed(
    QobuzFeedKind kind, QString genreIds)
{
    return m_parts->feed.feed(kind, std::move(genreIds));
}

QCoro::Task<QList<ContentModule>> QobuzContentInterceptor::myCollectionModules()
{
    return m_parts->feed.myCollectionModules();
}

QString QobuzContentInterceptor::qobuzGenreFilterIds() const
{
    // The filter is kept in the shared context and not in the feed, so other parts handed that
    // context can read the same value.
    return m_parts->context.genreFilterIds();
}

QCoro::Task<QList<Json>> QobuzContentInterceptor::genreList()
{
    return m_parts->feed.genreList();
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::classicEntity(QString path)
{
    return m_parts->feed.classicEntity(std::move(path));
}

// The maker's cloud rows.

QCoro::Task<QList<ContentModule>> QobuzContentInterceptor::orviaSections(QobuzFeedKind kind)
{
    // Any kind other than home gives an empty list without a request.
    return m_parts->cloud.orviaSections(kind);
}

QCoro::Task<QList<ContentModule>> QobuzContentInterceptor::recentOrviaSections()
{
    return m_parts->cloud.recentOrviaSections();
}

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::recentByMonth(QString month)
{
    // Failures are thrown here, while recentOrviaSections answers them with an empty list.
    return m_parts->cloud.recentByMonth(std::move(month));
}

bool QobuzContentInterceptor::isDeletableRecentPath(const QString &path)
{
    // Static, so a view can decide whether to offer deletion before it calls deleteRecent or
    // deleteAllRecent. Neither of those tests the path on its way to the cloud service.
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

QCoro::Task<bool> QobuzContentInterceptor::deleteRecent(ContentViewAll link, QStringList ids)
{
    return m_parts->cloud.deleteRecent(std::move(link), std::move(ids));
}

QCoro::Task<bool> QobuzContentInterceptor::deleteAllRecent(ContentViewAll link)
{
    return m_parts->cloud.deleteAllRecent(std::move(link));
}

OrviaLinkedSections *QobuzContentInterceptor::linkedSections()
{
    // May be null, and the cloud rows test it before each use; callers have to do the same. The
    // pointer does not hand over ownership.
    return m_parts->context.linkedSections();
}

OrviaClassicSections *QobuzContentInterceptor::classicSections()
{
    return m_parts->context.classicSections();
}

// Record readers.

QString QobuzContentInterceptor::albumIdOf(const ContentItem &track)
{
    // Shares its reader with the cloud rows, so a track's album id is the same here as in the rows
    // that drop repeated albums by it. An empty text means no album.
    return qobuz_records::albumIdOf(track);
}

QStringList QobuzContentInterceptor::qobuzAlbumLookupIds(const ContentItem &item)
{
    return qobuz_records::albumLookupIds(item);
}

std::optional<QString> QobuzContentInterceptor::distinctOrviaAlbumId(const ContentItem &item)
{
    // Empty when the item has no separate cloud id. The detail code uses the value to ask the
    // cloud for an album's tracks when Qobuz gives none.
    return qobuz_records::distinctOrviaAlbumId(item);
}

QList<Json> QobuzContentInterceptor::coll(const Json &response, std::string_view key)
{
    return qobuz_records::coll(response, key);
}

} // namespace orvia
