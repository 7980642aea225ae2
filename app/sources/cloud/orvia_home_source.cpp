/*
 * Presents the cloud home as one content source while the work is done by the parts held in Parts.
 * Nearly every method passes its arguments to one part and returns that part's task; sharing is
 * the exception, as it prepares its request here. The parts share one OrviaHomeContext, which
 * holds the inputs and services, and playing also uses the details part to read playlists. The
 * static methods need no instance and forward to rules kept elsewhere.
 */
#include "sources/cloud/orvia_home_source.h"

#include "sources/cloud/orvia_home_details.h"
#include "sources/cloud/orvia_home_items.h"
#include "sources/cloud/orvia_home_play.h"
#include "sources/cloud/orvia_home_search.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/cloud/orvia_share.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The parts, each handed the shared context and the parts it builds on.
struct OrviaHomeSource::Parts
{
    // Only the context is built from arguments; the other members are then initialised from it in
    // the order they are declared.
    Parts(OrviaHomeInputs inputs, OrviaHomeServices services) : context(std::move(inputs), services)
    { }

    // Must stay the first member: the parts below are constructed from it and keep using it.
    // Members are destroyed in reverse order, so the context also goes last.
    OrviaHomeContext context;
    OrviaHomeFeed feed{context};
    OrviaHomeViewAll viewAll{context};
    // Must be declared before `play`, which keeps a reference to it.
    OrviaHomeDetails details{context};
    OrviaHomeSearch search{context};
    // Destroyed first, so its Lifetime ends the play calls still out while the details and the
    // context exist.
    OrviaHomePlay play{context, details};
};

// The parts live on the heap at a fixed address, which keeps the references between them valid for
// as long as this object exists.
OrviaHomeSource::OrviaHomeSource(Inputs inputs, Services services)
    : m_parts(std::make_unique<Parts>(std::move(inputs), services))
{ }

// Defined here because the unique_ptr needs the complete Parts type to delete it, and the header
// only declares that type.
OrviaHomeSource::~OrviaHomeSource() = default;

QString OrviaHomeSource::providerId() const
{
    return u"orvia_home"_s;
}

QString OrviaHomeSource::currentMediaTypesFilter() const
{
    return m_parts->context.currentMediaTypesFilter();
}

QString OrviaHomeSource::moduleSetKey(const QString &set, const ModuleSetOptions &options)
{
    return OrviaHomeFeed::moduleSetKey(set, options);
}

// Module sets

QCoro::Task<QList<ContentModule>> OrviaHomeSource::homePrimaryModules(ModuleSetOptions options)
{
    // Like the other forwarders, this is a plain function and not a coroutine: it returns the
    // part's own task. The arguments are moved into the part's parameters, so nothing in the
    // running task depends on this call's stack frame.
    return m_parts->feed.homePrimaryModules(std::move(options));
}

QCoro::Task<QList<ContentModule>> OrviaHomeSource::homeSecondaryModules(ModuleSetOptions options)
{
    return m_parts->feed.homeSecondaryModules(std::move(options));
}

QCoro::Task<QList<ContentModule>> OrviaHomeSource::musicHomePrimaryModules(ModuleSetOptions options)
{
    return m_parts->feed.musicHomePrimaryModules(std::move(options));
}

QCoro::Task<QList<ContentModule>> OrviaHomeSource::musicHomeSecondaryModules(
    ModuleSetOptions options)
{
    return m_parts->feed.musicHomeSecondaryModules(std::move(options));
}

QCoro::Task<QList<ContentModule>> OrviaHomeSource::homeRecentModules(
    std::optional<QString> mediaTypes)
{
    return m_parts->feed.homeRecentModules(std::move(mediaTypes));
}

QCoro::Task<QList<ContentModule>> OrviaHomeSource::musicHomeRecentModules(QString mediaTypes)
{
    return m_parts->feed.musicHomeRecentModules(std::move(mediaTypes));
}

QCoro::Task<QList<ContentModule>> OrviaHomeSource::homeMyPlaylistModules(QString mediaTypes)
{
    return m_parts->feed.homeMyPlaylistModules(std::move(mediaTypes));
}

// View-all lists

QCoro::Task<QList<ContentItem>> OrviaHomeSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_parts->viewAll.viewAll(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> OrviaHomeSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<OrviaHomePage> OrviaHomeSource::viewAllWithTotal(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.viewAllWithTotal(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> OrviaHomeSource::favoriteContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.favoriteContentsWithTotal(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> OrviaHomeSource::homeMyPlaylistContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.homeMyPlaylistContentsWithTotal(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> OrviaHomeSource::myPlaylistContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.myPlaylistContentsWithTotal(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> OrviaHomeSource::libraryFolderContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.libraryFolderContentsWithTotal(std::move(link), limit, offset);
}

QCoro::Task<ContentPage> OrviaHomeSource::fetchMemberPlaylists(
    qint64 memberId, bool ownerSubtitle, MemberPlaylistsOptions options)
{
    return m_parts->viewAll.fetchMemberPlaylists(memberId, ownerSubtitle, options);
}

QCoro::Task<CloudListPage> OrviaHomeSource::cloudListPage(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.cloudListPage(std::move(link), limit, offset);
}

// Detail pages and search

QCoro::Task<ContentPage> OrviaHomeSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // An absent limit is passed on as it is, which leaves the choice of a default to the part. The
    // same part supplies the tracks when a playlist is played.
    return m_parts->details.detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<OrviaDetailPage> OrviaHomeSource::detailItemsPageSorted(
    ContentItem item, int limit, int offset, bool ascending)
{
    return m_parts->details.detailItemsPageSorted(std::move(item), limit, offset, ascending);
}

QCoro::Task<SortedDetailPage> OrviaHomeSource::sortedDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    return m_parts->details.sortedDetailPage(std::move(item), limit, offset, ascending);
}

QCoro::Task<std::optional<QString>> OrviaHomeSource::artistImage(ContentItem artist)
{
    return m_parts->details.artistImage(std::move(artist));
}

QCoro::Task<ContentPage> OrviaHomeSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // The part uses 20 for an absent limit and gives an empty page for any kind but playlists, for
    // a limit below 1 and without a member token.
    return m_parts->search.search(std::move(query), kind, limit, offset);
}

// Recent lists, kept by the rows of all media (or of the media types' rows)

QCoro::Task<QList<ContentItem>> OrviaHomeSource::recentByMonth(QString month)
{
    // Reads from the rows of all media, whatever filter is in force; recentByMonthScoped is the
    // variant that narrows by media types.
    return m_parts->context.allMedia().recentByMonth(std::move(month));
}

QCoro::Task<QList<ContentItem>> OrviaHomeSource::recentByMonthScoped(
    QString month, QString mediaTypes)
{
    // The media types choose the sections object to ask; the month is then read from it by the
    // same call as in the unscoped variant.
    return m_parts->context.sectionsFor(mediaTypes).recentByMonth(std::move(month));
}

bool OrviaHomeSource::isDeletableRecentPath(const QString &path)
{
    // Static, so a caller can decide from the path alone whether to offer deletion.
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

QCoro::Task<bool> OrviaHomeSource::deleteRecent(ContentViewAll viewAll, QStringList ids)
{
    // Deleting goes through the rows of all media, also for items that were listed by media type.
    // The bool is the answer of those rows, passed on unchanged.
    return m_parts->context.allMedia().deleteRecent(std::move(viewAll), std::move(ids));
}

QCoro::Task<bool> OrviaHomeSource::deleteAllRecent(ContentViewAll viewAll)
{
    return m_parts->context.allMedia().deleteAllRecent(std::move(viewAll));
}

// Sharing

QCoro::Task<std::optional<QString>> OrviaHomeSource::shareLink(ContentItem item)
{
    // The item is this method's own copy, so changing its picture does not touch the caller's.
    // When there is no share picture, the item keeps the image it came with.
    const QString picture = orvia_share::thumbnail(item);
    if (!picture.isEmpty())
        item.imageUrl = picture;
    return orvia_share::connectLink(std::move(item), u"ORVIA_TOTAL"_s, m_parts->context.in().share);
}

QCoro::Task<std::optional<ContentItem>> OrviaHomeSource::sharePlaylistById(
    QString playlistId, QString fallbackSource, bool isOrvia, QString mediaTypes)
{
    // The fallback source goes into the request as its source. The token is read when the method
    // is called and passed on without a test here, so a missing one does not end the call at this
    // point.
    orvia_share::PlaylistShareRequest request{.source = std::move(fallbackSource),
        .playlistId = std::move(playlistId),
        .memberToken = m_parts->context.token(),
        .mediaTypes = std::move(mediaTypes),
        .isOrvia = isOrvia};
    // The task receives a pointer to the playlist service, not a copy, which is one reason why the
    // services must outlive this object and its requests.
    return orvia_share::fetchPlaylistItem(
        &m_parts->context.services().playlist, std::move(request));
}

// Playing

QCoro::Task<> OrviaHomeSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // The empty callback means no progress: pages of a playlist are read without reports, and an
    // item handed to its own source goes through play() instead of playWithProgress().
    return m_parts->play.play(std::move(item), mode, PlayProgress(), shuffle);
}

QCoro::Task<> OrviaHomeSource::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    // The callback reports the pages of a playlist as they are read, or goes along to a foreign
    // source that supports progress. A single item sent to the generic queue makes no reports.
    return m_parts->play.play(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> OrviaHomeSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_parts->play.playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> OrviaHomeSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // `start` counts within the full list, so the list must be passed uncut. An index outside it,
    // which includes any index into an empty list, is refused.
    return m_parts->play.playFrom(std::move(items), start, mode, std::move(playlist));
}

QCoro::Task<> OrviaHomeSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return m_parts->play.enqueueItems(std::move(items), mode, std::move(playlist));
}

// Item rules

QString OrviaHomeSource::itemSource(const ContentItem &item)
{
    // The play part calls the orvia_home_items functions directly and not these wrappers, so a
    // rule has to be changed there to take effect in both places.
    return orvia_home_items::itemSource(item);
}

bool OrviaHomeSource::isNativeHomeSource(const QString &source)
{
    return orvia_home_items::isNativeHomeSource(source);
}

QString OrviaHomeSource::serviceOfSource(const QString &source)
{
    return orvia_home_items::serviceOfSource(source);
}

bool OrviaHomeSource::isTubeTrack(const ContentItem &item)
{
    return orvia_home_items::isTubeTrack(item);
}

bool OrviaHomeSource::isChannelRelatedTubeItem(const ContentItem &item)
{
    return orvia_home_items::isChannelRelatedTubeItem(item);
}

Json OrviaHomeSource::queueTrack(const ContentItem &item)
{
    // Gives the track as the item rules build it. The duration that playAll rewrites for the video
    // service's tracks is set later, in the play part, and is not part of this result.
    return orvia_home_items::queueTrack(item);
}

} // namespace orvia
