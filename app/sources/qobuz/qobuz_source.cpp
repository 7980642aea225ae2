/*
 * Joins the separate Qobuz parts into one source object. Most methods choose a part, move their
 * arguments into it and return its task directly, so results and failures are the part's own. The
 * parts live together in one heap-allocated struct and share a single context, which holds the
 * inputs given at construction. Some parts also build on others, so the order in which the struct
 * declares them matters. Static methods answer from their arguments alone, without touching the
 * parts.
 */
#include "sources/qobuz/qobuz_source.h"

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
struct QobuzSource::Parts
{
    // Only the context takes the inputs. The other parts are built afterwards by their member
    // initialisers, in the order they are declared.
    explicit Parts(QobuzSourceInputs inputs) : context(std::move(inputs)) { }

    // Has to stay the first member: the parts below keep references to it, and since members are
    // destroyed in reverse order it outlives them.
    QobuzSourceContext context;
    // Declared before play, details and viewAll, which are constructed with a reference to it.
    QobuzPlaylistPages playlists{context};
    QobuzPlay play{context, playlists};
    QobuzDetailLists details{context, playlists};
    // Declared before sections and related, which take it in their constructors. Moving it below
    // them would hand them an object not yet built.
    QobuzViewAll viewAll{context, playlists};
    QobuzDetailSections sections{context, viewAll};
    QobuzPlayingRelated related{context, viewAll};
    QobuzSearch search{context};
    QobuzFeed feed{context};
    QobuzCloudSections cloud{context};
    QobuzItemActions actions{context};
    QobuzShare share{context};
};

// The parts sit on the heap and refer to one another by address, so those addresses stay fixed for
// as long as m_parts owns them.
QobuzSource::QobuzSource(Inputs inputs) : m_parts(std::make_unique<Parts>(std::move(inputs)))
{ }

// Defined here because destroying the unique_ptr needs the complete Parts type, which exists only
// in this source file.
QobuzSource::~QobuzSource() = default;

// Lower case, unlike the "QOBUZ" that search and sharing write as "source" into raw records, so
// the two texts do not compare equal.
QString QobuzSource::providerId() const
{
    return u"qobuz"_s;
}

QobuzUser QobuzSource::requireUser() const
{
    return m_parts->context.requireUser();
}

// Playing.

QCoro::Task<> QobuzSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // The empty braces pass a default progress. Otherwise the call is the same as in
    // playWithProgress, so both go through one playing path.
    return m_parts->play.play(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> QobuzSource::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return m_parts->play.play(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> QobuzSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_parts->play.playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> QobuzSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    return m_parts->play.playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> QobuzSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    // The queue mode is translated into a play type first, because queueItems takes that, while
    // play() takes the mode itself.
    return m_parts->play.queueItems(
        std::move(items), queuePlayModePlayType(mode), std::move(playlist));
}

// Playlist track pages.

QCoro::Task<ContentPage> QobuzSource::qobuzOrviaHomePlaylistTracksPage(
    ContentItem playlist, int limit, int offset, QString token)
{
    // The part turns failures into an empty page, so a caller cannot tell a failed playlist from
    // an empty one by the result.
    return m_parts->playlists.anyPlaylistPage(std::move(playlist), limit, offset, std::move(token));
}

QCoro::Task<ContentPage> QobuzSource::playlistTracksPage(
    int limit, int offset, QString playlistId, QString token)
{
    // Unlike the method above, it lets Qobuz's failures through, so the caller has to handle
    // exceptions. It takes a bare Qobuz playlist id and has no item from which a fallback could be
    // found.
    return m_parts->playlists.playlistTracksPage(
        limit, offset, std::move(playlistId), std::move(token));
}

// View-all lists.

QCoro::Task<ContentPage> QobuzSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<QList<ContentItem>> QobuzSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // A missing limit is passed on as missing, with no default put in here. viewAllPage above
    // requires one.
    return m_parts->viewAll.viewAll(std::move(link), limit, offset);
}

// Detail pages.

QCoro::Task<ContentPage> QobuzSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // The optional limit goes through as it is, so what a missing one means is settled by the
    // detail part.
    return m_parts->details.detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<QList<ContentItem>> QobuzSource::detailItems(ContentItem item)
{
    return m_parts->details.detailItems(std::move(item));
}

QCoro::Task<ContentItem> QobuzSource::albumDetail(ContentItem item)
{
    return m_parts->details.albumDetail(std::move(item));
}

QCoro::Task<Json> QobuzSource::trackDetails(ContentItem item)
{
    return m_parts->details.trackDetails(std::move(item));
}

QCoro::Task<QList<ContentItem>> QobuzSource::trackRadio(ContentItem item)
{
    return m_parts->details.trackRadio(std::move(item));
}

QCoro::Task<QList<ContentItem>> QobuzSource::albumRadio(ContentItem item)
{
    return m_parts->details.albumRadio(std::move(item));
}

QCoro::Task<QList<ContentItem>> QobuzSource::artistRadio(ContentItem item)
{
    return m_parts->details.artistRadio(std::move(item));
}

// Related sections.

QCoro::Task<> QobuzSource::watchAlbumModules(ContentItem album, ContentModulesListener listener)
{
    // Item and listener are moved into the sections part, so nothing in this call's own frame has
    // to survive while the task runs.
    return m_parts->sections.watchAlbumModules(std::move(album), std::move(listener));
}

QCoro::Task<QList<ContentModule>> QobuzSource::albumModules(ContentItem album)
{
    return m_parts->sections.albumModules(std::move(album));
}

QCoro::Task<> QobuzSource::watchArtistModules(ContentItem artist, ContentModulesListener listener)
{
    return m_parts->sections.watchArtistModules(std::move(artist), std::move(listener));
}

QCoro::Task<QList<ContentModule>> QobuzSource::artistModules(ContentItem artist)
{
    return m_parts->sections.artistModules(std::move(artist));
}

QCoro::Task<QList<ContentModule>> QobuzSource::playlistModules(ContentItem playlist)
{
    return m_parts->sections.playlistModules(std::move(playlist));
}

QCoro::Task<QList<ContentItem>> QobuzSource::ziruzIruzSearch(QString query)
{
    return m_parts->sections.ziruzIruzSearch(std::move(query));
}

// Search.

QCoro::Task<ContentPage> QobuzSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // Gives an empty page without a login or for a kind other than track, album, artist and
    // playlist. A failed request may still throw, depending on the offset.
    return m_parts->search.search(std::move(query), kind, limit, offset);
}

QCoro::Task<QobuzSource::SearchPreview> QobuzSource::searchPreview(QString query, int limit)
{
    // A failed request gives an empty preview instead of an exception, so callers must expect a
    // pages map without entries.
    return m_parts->search.searchPreview(std::move(query), limit);
}

QCoro::Task<QList<QobuzSearchFilterOption>> QobuzSource::fetchSearchFilters(
    QString languageCode, QString zone)
{
    return m_parts->search.fetchSearchFilters(std::move(languageCode), std::move(zone));
}

QString QobuzSource::qobuzFilterLabel(const Json &info, const QString &languageCode)
{
    // Static, as a label depends only on the filter's info map and the language code.
    return QobuzSearch::filterLabel(info, languageCode);
}

// Related content.

std::optional<ContentItem> QobuzSource::relatedArtist(const ContentItem &track) const
{
    // Reads the track's raw record and sends no request. The result is empty when that record
    // lacks an artist id or name.
    return QobuzSearch::relatedArtist(track);
}

std::optional<ContentItem> QobuzSource::relatedAlbum(const ContentItem &track) const
{
    // Also works without a request. The album carries the track's picture, and its title may be
    // empty.
    return QobuzSearch::relatedAlbum(track);
}

QCoro::Task<std::optional<QString>> QobuzSource::artistImage(ContentItem artist)
{
    // Asks Qobuz for the artist, but a failure gives back the picture the artist came with.
    return m_parts->search.artistImage(std::move(artist));
}

// The now-playing panel and the cross-service album finder.

QCoro::Task<QList<ContentItem>> QobuzSource::playingRelatedArtistAlbums(QString artistId)
{
    // The related part was constructed with the view-all part as well as the context, so a change
    // to view-all lists can affect this panel too.
    return m_parts->related.artistAlbums(std::move(artistId));
}

QCoro::Task<std::optional<QString>> QobuzSource::playingRelatedArtistBio(QString artistId)
{
    return m_parts->related.artistBio(std::move(artistId));
}

QCoro::Task<QobuzSource::AlbumMeta> QobuzSource::playingRelatedAlbumMeta(QString albumId)
{
    return m_parts->related.albumMeta(std::move(albumId));
}

QCoro::Task<QList<ContentItem>> QobuzSource::playingRelatedLabelAlbums(
    QString labelId, QString albumId)
{
    return m_parts->related.labelAlbums(std::move(labelId), std::move(albumId));
}

QCoro::Task<QList<ContentItem>> QobuzSource::searchAlbumsByTitle(QString query, QString title)
{
    return m_parts->related.searchAlbumsByTitle(std::move(query), std::move(title));
}

QCoro::Task<QList<ContentItem>> QobuzSource::albumsByIsrc(QString isrc)
{
    return m_parts->related.albumsByIsrc(std::move(isrc));
}

// Item actions.

bool QobuzSource::favoriteSupported(const ContentItem &item)
{
    // Static, so support can be asked about an item without a source at hand.
    return QobuzItemActions::favoriteSupported(item);
}

bool QobuzSource::favoriteSupportedFor(const ContentItem &item) const
{
    // Calls the same rule as the static favoriteSupported, so asking through an instance gives the
    // same answer.
    return QobuzItemActions::favoriteSupported(item);
}

QCoro::Task<> QobuzSource::setFavorite(ContentItem item, bool favorite)
{
    return m_parts->actions.setFavorite(std::move(item), favorite);
}

bool QobuzSource::isOwnedPlaylist(const ContentItem &item) const
{
    return m_parts->actions.isOwnedPlaylist(item);
}

QCoro::Task<> QobuzSource::deletePlaylist(ContentItem item)
{
    return m_parts->actions.deletePlaylist(std::move(item));
}

QCoro::Task<> QobuzSource::downloadPurchased(ContentItem album, QList<ContentItem> tracks)
{
    return m_parts->actions.downloadPurchased(std::move(album), std::move(tracks));
}

QCoro::Task<int> QobuzSource::soundQuality()
{
    return m_parts->actions.soundQuality();
}

QCoro::Task<> QobuzSource::setSoundQuality(int quality)
{
    // The number reaches the actions part unchanged: no range is applied at this level.
    return m_parts->actions.setSoundQuality(quality);
}

QCoro::Task<std::optional<ContentItem>> QobuzSource::shareItem(ContentItemKind kind, QString id)
{
    // An empty result covers both an item that was not found and a request that failed, as the
    // share part catches exceptions.
    return m_parts->share.shareItem(kind, std::move(id));
}

QCoro::Task<std::optional<QString>> QobuzSource::shareLink(ContentItem item)
{
    // An empty result means that no cloud link function is set or that the item has no usable id.
    // For a playlist that is not a cloud member playlist, Qobuz is asked for the full record
    // first. An exception from making the link reaches the caller.
    return m_parts->share.shareLink(std::move(item));
}

// The feed tabs.

QCoro::Task<QList<ContentModule>> QobuzSource::feed(QobuzFeedKind kind, QString genreIds)
{
    return m_parts->feed.feed(kind, std::move(genreIds));
}

QCoro::Task<QList<ContentModule>> QobuzSource::myCollectionModules()
{
    return m_parts->feed.myCollectionModules();
}

QString QobuzSource::qobuzGenreFilterIds() const
{
    // Comes from the shared context instead of the feed part, whereas feed() receives its genre
    // ids as an argument.
    return m_parts->context.genreFilterIds();
}

QCoro::Task<QList<Json>> QobuzSource::genreList()
{
    return m_parts->feed.genreList();
}

QCoro::Task<QList<ContentItem>> QobuzSource::classicEntity(QString path)
{
    return m_parts->feed.classicEntity(std::move(path));
}

// The maker's cloud rows.

QCoro::Task<QList<ContentModule>> QobuzSource::orviaSections(QobuzFeedKind kind)
{
    // Takes the same QobuzFeedKind as feed(), but the cloud part answers, so the two can be
    // requested and can fail independently.
    return m_parts->cloud.orviaSections(kind);
}

QCoro::Task<QList<ContentModule>> QobuzSource::recentOrviaSections()
{
    return m_parts->cloud.recentOrviaSections();
}

QCoro::Task<QList<ContentItem>> QobuzSource::recentByMonth(QString month)
{
    return m_parts->cloud.recentByMonth(std::move(month));
}

bool QobuzSource::isDeletableRecentPath(const QString &path)
{
    // Decides from the path alone through a static call, so it can be asked before any link is
    // built or deletion started.
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

QCoro::Task<bool> QobuzSource::deleteRecent(ContentViewAll link, QStringList ids)
{
    return m_parts->cloud.deleteRecent(std::move(link), std::move(ids));
}

QCoro::Task<bool> QobuzSource::deleteAllRecent(ContentViewAll link)
{
    return m_parts->cloud.deleteAllRecent(std::move(link));
}

OrviaLinkedSections *QobuzSource::linkedSections()
{
    // Passes on the context's raw pointer without a null check of its own. The same holds for
    // classicSections().
    return m_parts->context.linkedSections();
}

OrviaClassicSections *QobuzSource::classicSections()
{
    return m_parts->context.classicSections();
}

// Record readers.

QString QobuzSource::albumIdOf(const ContentItem &track)
{
    // The record readers from here on are static and forward to qobuz_records, so code holding
    // this class reads records by the same rules as the parts.
    return qobuz_records::albumIdOf(track);
}

QStringList QobuzSource::qobuzAlbumLookupIds(const ContentItem &item)
{
    return qobuz_records::albumLookupIds(item);
}

std::optional<QString> QobuzSource::distinctOrviaAlbumId(const ContentItem &item)
{
    // Empty when the item has no such id, so callers have to test the result before using it.
    return qobuz_records::distinctOrviaAlbumId(item);
}

QList<Json> QobuzSource::coll(const Json &response, std::string_view key)
{
    // The same reader supplies the items of each search page, so a change to it affects search
    // results as well as outside callers.
    return qobuz_records::coll(response, key);
}

} // namespace orvia
