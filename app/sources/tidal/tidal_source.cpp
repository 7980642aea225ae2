/*
 * Answers requests for Tidal content by passing them to the part objects made in the constructor,
 * and keeps no state of its own beyond the pointers to them. The parts share one session object,
 * which also answers directly for the user, favourites, playlist ownership and the subscription.
 * Most methods hand back the part's result untouched. The album and artist page methods work in
 * two steps instead: they build the page's slots, then either gather them into one list or stream
 * them to a listener.
 */
#include "sources/tidal/tidal_source.h"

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

// The parts are initialised in the order the header declares them, not the order written here, so
// the two must agree. Each line dereferences pointers set before it: the session comes first, the
// share part before the details, and the details before the play part. Moving a member up in the
// header would hand out a reference taken from a pointer that is not yet set. Since each part
// lives on the heap, these references keep pointing at the same object.
TidalSource::TidalSource(Inputs inputs)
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

// Defined here because the header only forward-declares most of the parts, and unique_ptr needs
// the complete type to delete one. Members go in reverse order of declaration, so the session goes
// last, after the parts that refer to it.
TidalSource::~TidalSource() = default;

QString TidalSource::providerId() const
{
    return u"tidal"_s;
}

// The session: user access and the cloud's sections.

std::optional<TidalUser> TidalSource::optionalUser() const
{
    return m_session->optionalUser();
}

// Not a task: a missing login throws right at the call, before the caller has anything to await.
TidalUser TidalSource::requireUser() const
{
    return m_session->requireUser();
}

// No coroutine of its own: the session's task is returned as it is, so this object's method has
// finished by the time the caller awaits. The same holds for the other forwarding methods that
// return a task without co_return.
QCoro::Task<std::optional<TidalUser>> TidalSource::catalogUserOrNull()
{
    return m_session->catalogUserOrNull();
}

QCoro::Task<TidalUser> TidalSource::catalogUser()
{
    return m_session->catalogUser();
}

// The reference leads to an object the session keeps, so it must not be used after this source is
// gone. The overload that takes a feed kind is something else: it returns the rows of
// orviaFeedSections.
OrviaLinkedSections &TidalSource::orviaSections()
{
    return m_session->orviaSections();
}

OrviaClassicSections &TidalSource::classicSections()
{
    return m_session->classicSections();
}

// Playing.

QCoro::Task<> TidalSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // The empty braces stand for a default-made progress, so this and playWithProgress run through
    // the same play routine and differ only in that argument.
    return m_play->play(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> TidalSource::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return m_play->play(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> TidalSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_play->playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> TidalSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    return m_play->playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> TidalSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    // The queue mode is turned into its play type here, because queueItems takes the type and not
    // the mode. playFrom differs: it hands its own kind of mode on unchanged.
    return m_play->queueItems(std::move(items), queuePlayModePlayType(mode), std::move(playlist));
}

// Detail pages.

QCoro::Task<ContentPage> TidalSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // An absent limit is passed on as absent, so the default page size is settled in the details
    // part and not here.
    return m_details->detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<QList<ContentItem>> TidalSource::detailItems(ContentItem item)
{
    return m_details->detailItems(std::move(item));
}

QCoro::Task<QList<ContentItem>> TidalSource::trackRadio(ContentItem item)
{
    return m_details->trackRadio(std::move(item));
}

QCoro::Task<QList<ContentItem>> TidalSource::artistRadio(ContentItem item)
{
    return m_details->artistRadio(std::move(item));
}

QCoro::Task<ContentItem> TidalSource::albumDetail(ContentItem item)
{
    return m_details->albumDetail(std::move(item));
}

// The user comes from the caller and is not looked up here, so one user can serve a run of pages.
QCoro::Task<ContentPage> TidalSource::playlistTracksPage(
    ContentItem item, TidalUser user, int limit, int offset)
{
    return m_details->playlistTracksPage(std::move(item), std::move(user), limit, offset);
}

// Sharing.

QCoro::Task<std::optional<ContentItem>> TidalSource::shareItem(ContentItemKind kind, QString id)
{
    return m_share->shareItem(kind, std::move(id));
}

QCoro::Task<std::optional<QString>> TidalSource::shareLink(ContentItem item)
{
    return m_share->shareLink(std::move(item));
}

QCoro::Task<ContentItem> TidalSource::hydratedPlaylist(ContentItem item)
{
    return m_share->hydratedPlaylist(std::move(item));
}

// Favourites, ownership, subscription.

bool TidalSource::favoriteSupported(const ContentItem &item)
{
    // An item is supported exactly when it maps to a favourite type of Tidal's API, so a new kind
    // of favourite is added in that mapping and not here.
    return tidal_identity::favoriteApiType(item).has_value();
}

// Gives code that holds only the general interface the same answer as the static check, which
// cannot be virtual itself.
bool TidalSource::favoriteSupportedFor(const ContentItem &item) const
{
    return favoriteSupported(item);
}

bool TidalSource::isVideoFavorite(const ContentItem &item)
{
    // Looks only at the item's raw record; the kind set on the item plays no part.
    return tidal_identity::videoEntity(item.raw).has_value();
}

QCoro::Task<> TidalSource::setFavorite(ContentItem item, bool favorite)
{
    return m_session->setFavorite(std::move(item), favorite);
}

bool TidalSource::isOwnedPlaylist(const ContentItem &item) const
{
    return m_session->isOwnedPlaylist(item);
}

QCoro::Task<> TidalSource::deletePlaylist(ContentItem item)
{
    return m_session->deletePlaylist(std::move(item));
}

QCoro::Task<TidalSubscription> TidalSource::tidalSubscription()
{
    return m_session->tidalSubscription();
}

// Feeds.

QCoro::Task<QList<ContentModule>> TidalSource::feed(TidalFeedKind kind)
{
    return m_feeds->feed(kind);
}

QCoro::Task<QList<ContentModule>> TidalSource::myCollectionModules()
{
    return m_feeds->myCollectionModules();
}

QCoro::Task<QList<ContentItem>> TidalSource::classicEntity(QString reference)
{
    return m_feeds->classicEntity(std::move(reference));
}

// Static, so it works without a source object. The request is a task the caller has already made,
// and QCoro tasks start running when they are created, so the list may be on its way before this
// is called. A task cannot be copied, hence the move.
QCoro::Task<std::optional<ContentModule>> TidalSource::section(QCoro::Task<QList<Json>> request,
    QString titleKey, QString itemType, ContentViewAll viewAll, SectionOptions options)
{
    return TidalContentFeeds::section(
        std::move(request), std::move(titleKey), std::move(itemType), std::move(viewAll), options);
}

// View-all lists.

QCoro::Task<QList<ContentItem>> TidalSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_viewAll->viewAll(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> TidalSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    return m_viewAll->viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> TidalSource::myCollectionViewAllPage(
    ContentViewAll link, int limit, int offset)
{
    return m_viewAll->myCollectionViewAllPage(std::move(link), limit, offset);
}

// The path alone decides the answer, so no session or login is involved.
std::optional<TidalAlbumsPath> TidalSource::albumsViewAllFilter(const QString &path)
{
    return TidalContentViewAll::albumsViewAllFilter(path);
}

// Search.

QCoro::Task<ContentPage> TidalSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_search->search(std::move(query), kind, limit, offset);
}

QCoro::Task<TidalSearchPreview> TidalSource::searchPreviewMain(QString query)
{
    return m_search->searchPreviewMain(std::move(query));
}

QCoro::Task<ContentPage> TidalSource::searchPreviewPlaylists(QString query)
{
    return m_search->searchPreviewPlaylists(std::move(query));
}

QCoro::Task<QList<ContentItem>> TidalSource::searchAlbumsByTitle(QString query, QString titleFilter)
{
    return m_search->searchAlbumsByTitle(std::move(query), std::move(titleFilter));
}

QCoro::Task<QList<ContentItem>> TidalSource::albumsByIsrc(QString isrc)
{
    return m_search->albumsByIsrc(std::move(isrc));
}

// Page modules and the items an item's actions open.

ContentModuleSlots TidalSource::albumModuleSlots(ContentItem album)
{
    return m_modules->albumModuleSlots(std::move(album));
}

QCoro::Task<QList<ContentModule>> TidalSource::albumModules(ContentItem album)
{
    // The slots come from the same method that watchAlbumModules uses, so both ways of loading the
    // page show the same rows. This object is used only to build them, before the first wait;
    // nothing of it is touched once the gathering resumes.
    co_return co_await contentModulesFromSlots(albumModuleSlots(std::move(album)));
}

// Streams the slots to the listener, where albumModules answers once with the finished list. The
// returned task stands for the whole stream, so the caller has to keep or await it to learn when
// it ends.
QCoro::Task<> TidalSource::watchAlbumModules(ContentItem album, ContentModulesListener listener)
{
    return contentModuleSlotStream(albumModuleSlots(std::move(album)), std::move(listener));
}

ContentModuleSlots TidalSource::artistModuleSlots(ContentItem artist)
{
    return m_modules->artistModuleSlots(std::move(artist));
}

// Follows the album pair: a row added to artistModuleSlots appears both here and in
// watchArtistModules.
QCoro::Task<QList<ContentModule>> TidalSource::artistModules(ContentItem artist)
{
    co_return co_await contentModulesFromSlots(artistModuleSlots(std::move(artist)));
}

QCoro::Task<> TidalSource::watchArtistModules(ContentItem artist, ContentModulesListener listener)
{
    return contentModuleSlotStream(artistModuleSlots(std::move(artist)), std::move(listener));
}

QCoro::Task<QList<ContentModule>> TidalSource::genreModules(QString genrePath)
{
    return m_modules->genreModules(std::move(genrePath));
}

std::optional<ContentItem> TidalSource::relatedAlbum(const ContentItem &track) const
{
    return m_modules->relatedAlbum(track);
}

std::optional<ContentItem> TidalSource::relatedArtist(const ContentItem &track) const
{
    return m_modules->relatedArtist(track);
}

QCoro::Task<std::optional<QString>> TidalSource::artistImage(ContentItem artist)
{
    return m_modules->artistImage(std::move(artist));
}

std::optional<QString> TidalSource::tidalCoverUrl(const Json &value)
{
    // Static like the function it calls, so a cover can be resolved where no source is at hand.
    return TidalContentModules::tidalCoverUrl(value);
}

// Now-playing panels.

QCoro::Task<QList<TidalCreditLine>> TidalSource::playingRelatedTrackCredits(QString trackId)
{
    return m_modules->playingRelatedTrackCredits(std::move(trackId));
}

QCoro::Task<std::optional<QString>> TidalSource::playingRelatedAlbumReview(QString albumId)
{
    return m_modules->playingRelatedAlbumReview(std::move(albumId));
}

QCoro::Task<QList<ContentItem>> TidalSource::playingRelatedArtistAlbums(QString artistId)
{
    return m_modules->playingRelatedArtistAlbums(std::move(artistId));
}

QCoro::Task<QList<ContentItem>> TidalSource::playingRelatedArtistTopTracks(QString artistId)
{
    return m_modules->playingRelatedArtistTopTracks(std::move(artistId));
}

// The maker's cloud rows.

QCoro::Task<QList<ContentModule>> TidalSource::orviaFeedSections(TidalFeedKind kind)
{
    return m_cloudRows->orviaFeedSections(kind);
}

QCoro::Task<QList<ContentModule>> TidalSource::recentOrviaSections()
{
    return m_cloudRows->recentOrviaSections();
}

QCoro::Task<QList<ContentItem>> TidalSource::recentByMonth(QString month)
{
    return m_cloudRows->recentByMonth(std::move(month));
}

bool TidalSource::isDeletableRecentPath(const QString &path)
{
    // The rule belongs to the class of the linked sections, so it is asked there and not through
    // the cloud rows part, and a list can be checked without a source object.
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

QCoro::Task<bool> TidalSource::deleteRecent(ContentViewAll link, QStringList ids)
{
    return m_cloudRows->deleteRecent(std::move(link), std::move(ids));
}

QCoro::Task<bool> TidalSource::deleteAllRecent(ContentViewAll link)
{
    return m_cloudRows->deleteAllRecent(std::move(link));
}

} // namespace orvia
