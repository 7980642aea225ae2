// The Apple Music source's facade: each request goes to the part that serves its kind.
#include "sources/apple_music/apple_music_source.h"

#include "sources/apple_music/apple_music_artist_ids.h"
#include "sources/apple_music/apple_music_cloud_rows.h"
#include "sources/apple_music/apple_music_feed.h"
#include "sources/apple_music/apple_music_item_actions.h"
#include "sources/apple_music/apple_music_pagers.h"
#include "sources/apple_music/apple_music_play.h"
#include "sources/apple_music/apple_music_search.h"
#include "sources/apple_music/apple_music_sections.h"
#include "sources/apple_music/apple_music_track_lists.h"
#include "sources/apple_music/apple_music_view_all.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Owns the parts that do the work and wires them together, so the facade's methods need only pick
// one and hand over their arguments. The parts share a single context, and the pagers and the
// artist id resolver are shared by several of them. Most facade methods are plain functions that
// return the part's task as it is, moving by-value arguments into it. The whole set lives in one
// heap object, so the references between parts stay valid for as long as the source exists.
struct AppleMusicSource::Parts
{
    // Members are built in the order they are declared below, not in the order of this list, so
    // the two must be kept the same.
    explicit Parts(Inputs inputs)
        : context(std::move(inputs))
        , pagers(context.in.services.content)
        , artistIds(context.in.services.content)
        , feed(context)
        , cloudRows(context)
        , trackLists(context, pagers, artistIds)
        , viewAll(context, pagers)
        , sections(context, artistIds)
        , search(context)
        , play(context, trackLists, pagers, artistIds)
        , actions(context, artistIds)
    { }

    // Has to stay first: the constructors below take references to it or to the content service
    // inside it. As the first member it is also destroyed last, after the parts that refer to it.
    AppleMusicSourceContext context;
    // This and the resolver below must come before the track lists, sections, playing and actions,
    // which are given references to them.
    AppleMusicPagers pagers;
    AppleMusicArtistIds artistIds;
    AppleMusicFeed feed;
    AppleMusicCloudRows cloudRows;
    AppleMusicTrackLists trackLists;
    AppleMusicViewAll viewAll;
    AppleMusicDetailSections sections;
    AppleMusicSearch search;
    AppleMusicPlay play;
    AppleMusicItemActions actions;
};

AppleMusicSource::AppleMusicSource(Inputs inputs)
    : m_parts(std::make_unique<Parts>(std::move(inputs)))
{ }

// Defaulted here because the unique_ptr needs the complete Parts type to delete it, and that type
// is defined only in this file.
AppleMusicSource::~AppleMusicSource() = default;

QString AppleMusicSource::providerId() const
{
    return u"apple_music"_s;
}

// The feed.

QCoro::Task<QList<ContentModule>> AppleMusicSource::feed(AppleMusicFeedKind kind)
{
    return m_parts->feed.feed(kind);
}

QCoro::Task<QList<ContentModule>> AppleMusicSource::myCollectionModules()
{
    return m_parts->feed.myCollectionModules();
}

QCoro::Task<QList<ContentItem>> AppleMusicSource::classicEntity(QString path)
{
    return m_parts->feed.classicEntity(std::move(path));
}

QCoro::Task<QString> AppleMusicSource::fetchUserName()
{
    return m_parts->feed.fetchUserName();
}

// Served by the view-all part, although it stands among the feed's methods.
QCoro::Task<QList<ContentItem>> AppleMusicSource::chartPlaylistsByIds(QStringList ids)
{
    return m_parts->viewAll.chartPlaylistsByIds(std::move(ids));
}

// Not to be confused with the overload that takes a feed kind: this one hands out the context's
// section object, while the other fetches modules through the cloud rows.
OrviaLinkedSections *AppleMusicSource::orviaSections()
{
    return m_parts->context.orviaSections();
}

OrviaClassicSections *AppleMusicSource::classicSections()
{
    return m_parts->context.classicSections();
}

// The login.

AppleMusicUser AppleMusicSource::requireUser() const
{
    return m_parts->context.requireUser();
}

QCoro::Task<QString> AppleMusicSource::devToken()
{
    return m_parts->context.devToken();
}

// The context is shared by the parts, so callers get their login from the same place as the feed,
// sections and searches do.
QCoro::Task<std::optional<AppleMusicAuthContext>> AppleMusicSource::authContext()
{
    return m_parts->context.authContext();
}

// Playing.

QCoro::Task<> AppleMusicSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // The empty braces stand for no progress callback; playWithProgress makes the same call with
    // one. Both turn the queue mode into the play type the playing part expects.
    return m_parts->play.play(std::move(item), queuePlayModePlayType(mode), {}, shuffle);
}

QCoro::Task<> AppleMusicSource::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return m_parts->play.play(
        std::move(item), queuePlayModePlayType(mode), std::move(progress), shuffle);
}

// Takes no queue mode, unlike enqueueItems below, which passes one on and has no shuffle.
QCoro::Task<> AppleMusicSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_parts->play.playAll(std::move(items), shuffle, std::move(playlist));
}

// Queues the items from a given position to the end of the list. With five items, a start of 3
// queues the items at 3 and 4, while -1 or 5 does nothing. An empty list has no valid start, so it
// does nothing either.
QCoro::Task<> AppleMusicSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // The early exit is why this method is a coroutine itself, where its neighbours return the
    // part's task: it can finish without one.
    if (start < 0 || start >= items.size())
        co_return;
    // Uses the conversion for QueueFromMode, a different enum from the QueuePlayMode that the
    // other play methods take.
    co_await m_parts->play.queueItems(
        items.mid(start), queueFromModePlayType(mode), std::move(playlist));
}

QCoro::Task<> AppleMusicSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return m_parts->play.queueItems(
        std::move(items), queuePlayModePlayType(mode), std::move(playlist));
}

// Goes to a static method of the playing part, so it uses no login and none of the parts' state.
QList<Json> AppleMusicSource::deviceTracksFromSongItems(const QList<ContentItem> &items)
{
    return AppleMusicPlay::deviceTracksFromSongItems(items);
}

// Track lists.

QCoro::Task<ContentPage> AppleMusicSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // An empty limit is passed on as it is, leaving the page size to the track lists part.
    return m_parts->trackLists.detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<ContentItem> AppleMusicSource::albumDetail(ContentItem item)
{
    return m_parts->trackLists.albumDetail(std::move(item));
}

AppleMusicTracksPage AppleMusicSource::parseTracksPage(const Json &answer)
{
    return AppleMusicTrackLists::parseTracksPage(answer);
}

// Uses the same resolver object as the artist sections and playing, so whatever it keeps is shared
// with them. The caller has to supply the login, as this method does not fetch one.
QCoro::Task<QString> AppleMusicSource::resolveLibraryArtistCatalogId(
    ContentItem item, AppleMusicAuthContext auth)
{
    return m_parts->artistIds.resolve(std::move(item), std::move(auth));
}

// The paged methods from here on go to the one pagers object that the track lists, view-all and
// playing parts also hold. They take a login from the caller instead of asking the context for it.
QCoro::Task<AppleMusicPagerResult> AppleMusicSource::artistViewPagePaged(AppleMusicAuthContext auth,
    QString artistId, QString view, int limit, int offset, PlayProgress progress)
{
    return m_parts->pagers.artistView(
        std::move(auth), std::move(artistId), std::move(view), limit, offset, std::move(progress));
}

QCoro::Task<AppleMusicPagerResult> AppleMusicSource::catalogViewPagePaged(
    AppleMusicAuthContext auth, QString type, QString id, QString view, int limit, int offset)
{
    return m_parts->pagers.catalogView(
        std::move(auth), std::move(type), std::move(id), std::move(view), limit, offset);
}

QCoro::Task<AppleMusicPagerResult> AppleMusicSource::curatorPlaylistsPagePaged(
    AppleMusicAuthContext auth, QString curatorId, int limit, int offset)
{
    return m_parts->pagers.curatorPlaylists(std::move(auth), std::move(curatorId), limit, offset);
}

QCoro::Task<AppleMusicPagerResult> AppleMusicSource::libraryRecentlyAddedPagePaged(
    AppleMusicAuthContext auth, int limit, int offset)
{
    return m_parts->pagers.libraryRecentlyAdded(std::move(auth), limit, offset);
}

// View-all lists.

QCoro::Task<ContentPage> AppleMusicSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    // Needs a definite limit and answers a page; viewAll below accepts an empty limit and answers
    // just the items.
    return m_parts->viewAll.viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<QList<ContentItem>> AppleMusicSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_parts->viewAll.viewAll(std::move(link), limit, offset);
}

// Detail sections.

QCoro::Task<> AppleMusicSource::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    // Hands the sections to the listener while they are being gathered; albumModules runs the same
    // steps but returns only the last list delivered.
    return m_parts->sections.watchAlbumModules(std::move(album), std::move(listener));
}

QCoro::Task<QList<ContentModule>> AppleMusicSource::albumModules(ContentItem album)
{
    return m_parts->sections.albumModules(std::move(album));
}

// An empty list can mean signed out, a failed request or an artist without sections; the caller
// can't tell these apart.
QCoro::Task<QList<ContentModule>> AppleMusicSource::artistModules(ContentItem artist)
{
    return m_parts->sections.artistModules(std::move(artist));
}

QCoro::Task<QList<ContentModule>> AppleMusicSource::playlistModules(ContentItem playlist)
{
    return m_parts->sections.playlistModules(std::move(playlist));
}

// Reads only the item it is given, so it can be called without a login and sends no request.
std::optional<ContentItem> AppleMusicSource::relatedArtist(const ContentItem &item) const
{
    return AppleMusicDetailSections::relatedArtist(item);
}

// Searches.

QCoro::Task<ContentPage> AppleMusicSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_parts->search.search(std::move(query), kind, limit, offset);
}

QCoro::Task<QList<ContentItem>> AppleMusicSource::searchAlbumsByTitle(QString query, QString title)
{
    return m_parts->search.searchAlbumsByTitle(std::move(query), std::move(title));
}

QCoro::Task<QList<ContentItem>> AppleMusicSource::albumsByIsrc(QString isrc)
{
    return m_parts->search.albumsByIsrc(std::move(isrc));
}

QCoro::Task<QList<ContentItem>> AppleMusicSource::relatedGenreTracks(QStringList genreNames)
{
    return m_parts->search.relatedGenreTracks(std::move(genreNames));
}

// A static filter over items the caller already has; the list is moved through, so no search is
// started.
QList<ContentItem> AppleMusicSource::filterByTitle(QList<ContentItem> items, const QString &title)
{
    return AppleMusicSearch::filterByTitle(std::move(items), title);
}

// Item actions.

bool AppleMusicSource::favoriteSupportedFor(const ContentItem &item) const
{
    // Decided from the item alone by a static method, while setFavorite below goes through the
    // actions part and its context.
    return AppleMusicItemActions::favoriteSupportedFor(item);
}

QCoro::Task<> AppleMusicSource::setFavorite(ContentItem item, bool favorite)
{
    return m_parts->actions.setFavorite(std::move(item), favorite);
}

QCoro::Task<QString> AppleMusicSource::createLibraryPlaylist(
    QString name, QString description, QList<ContentItem> tracks)
{
    return m_parts->actions.createLibraryPlaylist(
        std::move(name), std::move(description), std::move(tracks));
}

QCoro::Task<std::optional<ContentItem>> AppleMusicSource::shareItem(
    ContentItemKind kind, QString id)
{
    return m_parts->actions.shareItem(kind, std::move(id));
}

QCoro::Task<std::optional<QString>> AppleMusicSource::shareLink(ContentItem item)
{
    return m_parts->actions.shareLink(std::move(item));
}

QCoro::Task<std::optional<QString>> AppleMusicSource::artistImage(ContentItem artist)
{
    return m_parts->actions.artistImage(std::move(artist));
}

QCoro::Task<QHash<QString, QString>> AppleMusicSource::artistNamesByIds(QStringList ids)
{
    return m_parts->actions.artistNamesByIds(std::move(ids));
}

// The maker's cloud rows.

QCoro::Task<QList<ContentModule>> AppleMusicSource::orviaSections(AppleMusicFeedKind kind)
{
    // Fetches modules for one feed kind through the cloud rows part; the overload without
    // arguments only returns the context's section object.
    return m_parts->cloudRows.orviaSections(kind);
}

QCoro::Task<QList<ContentModule>> AppleMusicSource::recentOrviaSections()
{
    return m_parts->cloudRows.recentOrviaSections();
}

// Judges the path text alone, so it can be asked before a delete is offered and without any
// request.
bool AppleMusicSource::isDeletableRecentPath(const QString &path)
{
    return AppleMusicCloudRows::isDeletableRecentPath(path);
}

// Both deletes take the view-all link of the row, not just its path. This one also takes the ids
// to remove, while deleteAllRecent has no id list; each reports its outcome as a bool.
QCoro::Task<bool> AppleMusicSource::deleteRecent(ContentViewAll viewAll, QStringList ids)
{
    return m_parts->cloudRows.deleteRecent(std::move(viewAll), std::move(ids));
}

QCoro::Task<bool> AppleMusicSource::deleteAllRecent(ContentViewAll viewAll)
{
    return m_parts->cloudRows.deleteAllRecent(std::move(viewAll));
}

QCoro::Task<QList<ContentItem>> AppleMusicSource::recentByMonth(QString month)
{
    return m_parts->cloudRows.recentByMonth(std::move(month));
}

} // namespace orvia
