/*
 * Gives the rest of the program one object for Tidal content and does almost no work of its own.
 * The constructor builds one session from the inputs, then a set of helpers that hold references
 * to it, so user access and cloud sections are shared through that session. A call goes straight
 * to the helper for its area, with by-value strings, items and lists moved along. Most methods
 * hand back the helper's task without awaiting it, so errors and results reach the caller
 * unchanged. The album and artist page methods differ: they first build slots, then either collect
 * them into a list or stream them to a listener.
 */
#include "sources/tidal/tidal_content_interceptor.h"

#include "sources/cloud/orvia_linked_sections.h"
#include "sources/tidal/tidal_content_cloud_rows.h"
#include "sources/tidal/tidal_content_details.h"
#include "sources/tidal/tidal_content_feeds.h"
#include "sources/tidal/tidal_content_modules.h"
#include "sources/tidal/tidal_content_play.h"
#include "sources/tidal/tidal_content_search.h"
#include "sources/tidal/tidal_content_share.h"
#include "sources/tidal/tidal_content_view_all.h"
#include "sources/tidal/tidal_identity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The order matters: each helper takes a reference to the session, details also needs share, and
// play needs details. Members are initialised in the order the class declares them, whatever the
// order of this list, so the declarations must keep the same sequence or a helper would be built
// on an empty pointer. The inputs are moved into the session and must not be read after that.
TidalContentInterceptor::TidalContentInterceptor(Inputs inputs)
    : m_session(std::make_unique<TidalContentSession>(std::move(inputs)))
    , m_share(std::make_unique<TidalContentShare>(*m_session))
    , m_details(std::make_unique<TidalContentDetails>(*m_session, *m_share))
    , m_play(std::make_unique<TidalContentPlay>(*m_session, *m_details))
    , m_feeds(std::make_unique<TidalContentFeeds>(*m_session))
    , m_viewAll(std::make_unique<TidalContentViewAll>(*m_session))
    , m_search(std::make_unique<TidalContentSearch>(*m_session))
    , m_modules(std::make_unique<TidalContentModules>(*m_session))
    , m_cloudRows(std::make_unique<TidalContentCloudRows>(*m_session))
{ }

// Defaulted here and not in the class, because deleting through a unique_ptr needs the complete
// helper types, which this file includes.
TidalContentInterceptor::~TidalContentInterceptor() = default;

QString TidalContentInterceptor::providerId() const
{
    return u"tidal"_s;
}

// The session: user access and the cloud's sections.

std::optional<TidalUser> TidalContentInterceptor::optionalUser() const
{
    return m_session->optionalUser();
}

// Not a coroutine, so a missing login throws at the call itself and not when a task is awaited.
// Use optionalUser where having no user is a normal case.
TidalUser TidalContentInterceptor::requireUser() const
{
    return m_session->requireUser();
}

QCoro::Task<std::optional<TidalUser>> TidalContentInterceptor::catalogUserOrNull()
{
    return m_session->catalogUserOrNull();
}

QCoro::Task<TidalUser> TidalContentInterceptor::catalogUser()
{
    return m_session->catalogUser();
}

// Gives a reference and no ownership, so the caller must not keep it longer than this object
// lives.
OrviaLinkedSections &TidalContentInterceptor::orviaSections()
{
    return m_session->orviaSections();
}

OrviaClassicSections &TidalContentInterceptor::classicSections()
{
    return m_session->classicSections();
}

// Playing.

QCoro::Task<> TidalContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // The empty braces pass a default-made PlayProgress, so this and playWithProgress run through
    // the same helper method and differ only in progress reporting.
    return m_play->play(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> TidalContentInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return m_play->play(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> TidalContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_play->playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> TidalContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // The start index is passed on as given, with no range check at this level. It counts into the
    // items as handed over, so the list must not be filtered or reordered here.
    return m_play->playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> TidalContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    // queueItems works with a play type number, not a mode, so the mode is translated first. This
    // path has no shuffle argument.
    return m_play->queueItems(std::move(items), queuePlayModePlayType(mode), std::move(playlist));
}

// Detail pages.

QCoro::Task<ContentPage> TidalContentInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // An empty limit stays empty on the way through, which leaves the choice of the default page
    // size to the helper.
    return m_details->detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::detailItems(ContentItem item)
{
    return m_details->detailItems(std::move(item));
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::trackRadio(ContentItem item)
{
    return m_details->trackRadio(std::move(item));
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::artistRadio(ContentItem item)
{
    return m_details->artistRadio(std::move(item));
}

QCoro::Task<ContentItem> TidalContentInterceptor::albumDetail(ContentItem item)
{
    return m_details->albumDetail(std::move(item));
}

QCoro::Task<ContentPage> TidalContentInterceptor::playlistTracksPage(
    ContentItem item, TidalUser user, int limit, int offset)
{
    return m_details->playlistTracksPage(std::move(item), std::move(user), limit, offset);
}

// Sharing.

QCoro::Task<std::optional<ContentItem>> TidalContentInterceptor::shareItem(
    ContentItemKind kind, QString id)
{
    return m_share->shareItem(kind, std::move(id));
}

QCoro::Task<std::optional<QString>> TidalContentInterceptor::shareLink(ContentItem item)
{
    return m_share->shareLink(std::move(item));
}

QCoro::Task<ContentItem> TidalContentInterceptor::hydratedPlaylist(ContentItem item)
{
    return m_share->hydratedPlaylist(std::move(item));
}

// Favourites, ownership, subscription.

bool TidalContentInterceptor::favoriteSupported(const ContentItem &item)
{
    // Only whether an API type exists for the item counts here; the type itself is dropped. An
    // item without one gives false.
    return tidal_identity::favoriteApiType(item).has_value();
}

// The virtual form of the static check above, for callers that hold only a base class reference.
// Both must give the same answer, so the rule stays in one place.
bool TidalContentInterceptor::favoriteSupportedFor(const ContentItem &item) const
{
    return favoriteSupported(item);
}

bool TidalContentInterceptor::isVideoFavorite(const ContentItem &item)
{
    // Judged by the raw record, not by the item's kind: if no video entity is found in it, the
    // answer is false.
    return tidal_identity::videoEntity(item.raw).has_value();
}

QCoro::Task<> TidalContentInterceptor::setFavorite(ContentItem item, bool favorite)
{
    // The flag is the state wanted, not a toggle: true adds the favourite and false removes it.
    return m_session->setFavorite(std::move(item), favorite);
}

bool TidalContentInterceptor::isOwnedPlaylist(const ContentItem &item) const
{
    return m_session->isOwnedPlaylist(item);
}

QCoro::Task<> TidalContentInterceptor::deletePlaylist(ContentItem item)
{
    return m_session->deletePlaylist(std::move(item));
}

QCoro::Task<TidalSubscription> TidalContentInterceptor::tidalSubscription()
{
    return m_session->tidalSubscription();
}

// Feeds.

QCoro::Task<QList<ContentModule>> TidalContentInterceptor::feed(TidalFeedKind kind)
{
    return m_feeds->feed(kind);
}

QCoro::Task<QList<ContentModule>> TidalContentInterceptor::myCollectionModules()
{
    return m_feeds->myCollectionModules();
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::classicEntity(QString reference)
{
    return m_feeds->classicEntity(std::move(reference));
}

// Static, so it needs no interceptor and no session. QCoro tasks start when they are called, so
// the request is already under way when it arrives here. A task can't be copied, so it has to be
// moved, and the caller must not await it afterwards.
QCoro::Task<std::optional<ContentModule>> TidalContentInterceptor::section(
    QCoro::Task<QList<Json>> request, QString titleKey, QString itemType, ContentViewAll viewAll,
    SectionOptions options)
{
    return TidalContentFeeds::section(
        std::move(request), std::move(titleKey), std::move(itemType), std::move(viewAll), options);
}

// View-all lists.

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_viewAll->viewAll(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> TidalContentInterceptor::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    return m_viewAll->viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> TidalContentInterceptor::myCollectionViewAllPage(
    ContentViewAll link, int limit, int offset)
{
    return m_viewAll->myCollectionViewAllPage(std::move(link), limit, offset);
}

// Works on the path alone, so it can be called without an object or a login.
std::optional<TidalAlbumsPath> TidalContentInterceptor::albumsViewAllFilter(const QString &path)
{
    return TidalContentViewAll::albumsViewAllFilter(path);
}

// Search.

QCoro::Task<ContentPage> TidalContentInterceptor::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_search->search(std::move(query), kind, limit, offset);
}

// Playlists are not part of this answer; they come from searchPreviewPlaylists as a separate task,
// so neither has to wait for the other.
QCoro::Task<TidalSearchPreview> TidalContentInterceptor::searchPreviewMain(QString query)
{
    return m_search->searchPreviewMain(std::move(query));
}

QCoro::Task<ContentPage> TidalContentInterceptor::searchPreviewPlaylists(QString query)
{
    return m_search->searchPreviewPlaylists(std::move(query));
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::searchAlbumsByTitle(
    QString query, QString titleFilter)
{
    // Both arguments are QStrings, so swapping them would still compile. The first is searched
    // for, the second only narrows the albums found.
    return m_search->searchAlbumsByTitle(std::move(query), std::move(titleFilter));
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::albumsByIsrc(QString isrc)
{
    return m_search->albumsByIsrc(std::move(isrc));
}

// Page modules and the items an item's actions open.

ContentModuleSlots TidalContentInterceptor::albumModuleSlots(ContentItem album)
{
    return m_modules->albumModuleSlots(std::move(album));
}

QCoro::Task<QList<ContentModule>> TidalContentInterceptor::albumModules(ContentItem album)
{
    // The slots are built before the first suspension, and that is the only use of this object in
    // the coroutine. Nothing of it is touched after the await, so it may be destroyed while the
    // rows load.
    co_return co_await contentModulesFromSlots(albumModuleSlots(std::move(album)));
}

QCoro::Task<> TidalContentInterceptor::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    // Starts from the same slots as albumModules, so a change in albumModuleSlots shows up in
    // both. The rows go to the listener and the task itself carries no value.
    return contentModuleSlotStream(albumModuleSlots(std::move(album)), std::move(listener));
}

ContentModuleSlots TidalContentInterceptor::artistModuleSlots(ContentItem artist)
{
    return m_modules->artistModuleSlots(std::move(artist));
}

QCoro::Task<QList<ContentModule>> TidalContentInterceptor::artistModules(ContentItem artist)
{
    // Follows albumModules: the object is used only to build the slots, before the coroutine first
    // waits.
    co_return co_await contentModulesFromSlots(artistModuleSlots(std::move(artist)));
}

QCoro::Task<> TidalContentInterceptor::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    return contentModuleSlotStream(artistModuleSlots(std::move(artist)), std::move(listener));
}

QCoro::Task<QList<ContentModule>> TidalContentInterceptor::genreModules(QString genrePath)
{
    return m_modules->genreModules(std::move(genrePath));
}

// Synchronous, unlike artistImage, so nothing can be awaited here to complete the track.
std::optional<ContentItem> TidalContentInterceptor::relatedAlbum(const ContentItem &track) const
{
    return m_modules->relatedAlbum(track);
}

std::optional<ContentItem> TidalContentInterceptor::relatedArtist(const ContentItem &track) const
{
    return m_modules->relatedArtist(track);
}

QCoro::Task<std::optional<QString>> TidalContentInterceptor::artistImage(ContentItem artist)
{
    return m_modules->artistImage(std::move(artist));
}

std::optional<QString> TidalContentInterceptor::tidalCoverUrl(const Json &value)
{
    return TidalContentModules::tidalCoverUrl(value);
}

// Now-playing panels.

QCoro::Task<QList<TidalCreditLine>> TidalContentInterceptor::playingRelatedTrackCredits(
    QString trackId)
{
    return m_modules->playingRelatedTrackCredits(std::move(trackId));
}

// Takes an album id, while the credits take a track id and the two methods below an artist id. All
// are plain QStrings, so the compiler won't catch a mix-up.
QCoro::Task<std::optional<QString>> TidalContentInterceptor::playingRelatedAlbumReview(
    QString albumId)
{
    return m_modules->playingRelatedAlbumReview(std::move(albumId));
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::playingRelatedArtistAlbums(
    QString artistId)
{
    return m_modules->playingRelatedArtistAlbums(std::move(artistId));
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::playingRelatedArtistTopTracks(
    QString artistId)
{
    return m_modules->playingRelatedArtistTopTracks(std::move(artistId));
}

// The maker's cloud rows.

QCoro::Task<QList<ContentModule>> TidalContentInterceptor::orviaFeedSections(TidalFeedKind kind)
{
    return m_cloudRows->orviaFeedSections(kind);
}

QCoro::Task<QList<ContentModule>> TidalContentInterceptor::recentOrviaSections()
{
    return m_cloudRows->recentOrviaSections();
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::recentByMonth(QString month)
{
    return m_cloudRows->recentByMonth(std::move(month));
}

// A static test of the path alone, so a view can ask it before it offers deletion.
bool TidalContentInterceptor::isDeletableRecentPath(const QString &path)
{
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

// The helper's bool is passed on unread: a false result is not turned into an error here, so the
// caller has to look at it.
QCoro::Task<bool> TidalContentInterceptor::deleteRecent(ContentViewAll link, QStringList ids)
{
    return m_cloudRows->deleteRecent(std::move(link), std::move(ids));
}

// The link alone says what is cleared, with no ids to narrow it.
QCoro::Task<bool> TidalContentInterceptor::deleteAllRecent(ContentViewAll link)
{
    return m_cloudRows->deleteAllRecent(std::move(link));
}

} // namespace orvia
