// The streamer library source's facade: each request goes to the part that serves its kind.
#include "sources/music/music_source.h"

#include "core/app_error.h"
#include "sources/content_artist_image_fill.h"
#include "sources/music/music_album_pages.h"
#include "sources/music/music_detail_sections.h"
#include "sources/music/music_play.h"
#include "sources/music/music_view_all.h"
#include "sources/music/usb_mount_roots.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The play type playAll() hands over; the other play calls derive theirs from a queue mode.
constexpr int PlayAllType = 15;

} // namespace ORVIA_UNIT
} // namespace

// Defined here so that the header needs only the forward declaration. It lives behind a unique_ptr
// and is never moved, which keeps the address of the shared context stable for the parts.
struct MusicSource::Parts
{
    // The parts are given the member, not the parameter: `shared` has already been moved from and
    // ends with this constructor.
    explicit Parts(MusicSourceContext shared)
        : context(std::move(shared))
        , play(context)
        , pages(context)
        , viewAll(context)
        , search(context)
        , sections(context)
        , files(context)
    { }

    // Must stay the first member. Members are built in declaration order and destroyed in reverse,
    // so the context exists before the parts that take it and outlives them; MusicPlay, for one,
    // keeps a reference to it.
    MusicSourceContext context;
    MusicPlay play;
    MusicAlbumPages pages;
    MusicViewAll viewAll;
    MusicSearch search;
    MusicDetailSections sections;
    MusicFileActions files;
};

MusicSource::MusicSource(BusyController &busy, DeviceGetter device, MusicLibrary &library,
    TokenGetter memberToken, Services services)
    : m_parts(std::make_unique<Parts>(MusicSourceContext{.busy = busy,
        .device = std::move(device),
        .library = library,
        .memberToken = std::move(memberToken),
        .services = services}))
{ }

// Defined here, where Parts is complete, because unique_ptr needs the full type to delete it.
MusicSource::~MusicSource() = default;

QString MusicSource::providerId() const
{
    return music_source::MediaMusic;
}

// Lists and search.

QCoro::Task<MusicPagedItems> MusicSource::viewAllPaged(ContentViewAll link, int limit, int offset)
{
    // Like most methods here, this hands back the part's own task. Results and exceptions reach
    // the caller unchanged, and as nothing of this object is touched after a wait, no lifetime
    // guard is needed.
    return m_parts->viewAll.viewAllPaged(std::move(link), limit, offset);
}

QCoro::Task<LibraryViewAllPage> MusicSource::libraryViewAllPage(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.libraryViewAllPage(std::move(link), limit, offset);
}

QCoro::Task<QList<ContentItem>> MusicSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_parts->viewAll.viewAll(std::move(link), limit, offset);
}

QCoro::Task<std::optional<MusicPagedItems>> MusicSource::letterQuickPage(
    ContentViewAll link, QString letter)
{
    return m_parts->viewAll.letterQuickPage(std::move(link), std::move(letter));
}

QCoro::Task<QList<ContentItem>> MusicSource::fetchRandomTracksForShufflePlay(QString path)
{
    return m_parts->viewAll.fetchRandomTracksForShufflePlay(std::move(path));
}

QCoro::Task<bool> MusicSource::filteredTracksAtLeast(QString path)
{
    return m_parts->viewAll.filteredTracksAtLeast(std::move(path));
}

QCoro::Task<ContentPage> MusicSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // Taken before the first wait. After each wait check() throws OwnerGone if this object has
    // gone, so m_parts is not read through a dead pointer.
    const Lifetime::Guard alive = m_lifetime.guard();
    ContentPage page = co_await m_parts->search.search(std::move(query), kind, limit, offset);
    alive.check();
    // Only people get the picture filling. Composers are included because they travel as artist
    // items.
    if (kind != ContentItemKind::artist && kind != ContentItemKind::composer)
        co_return page;
    const ContentArtistImageFill &images = m_parts->context.services.artistImages;
    QList<ContentItem> filled
        = co_await images.fillMissingArtistImages(*this, std::move(page.items));
    alive.check();
    // The items were moved out of the page, but its total was not touched. It is passed on as the
    // search gave it, since filling pictures changes no count: 50 items out of 120 still report
    // 120.
    co_return ContentPage{std::move(filled), page.total};
}

// Page sections.

ContentModuleSlots MusicSource::albumModuleSlots(ContentItem album)
{
    return m_parts->sections.albumModuleSlots(std::move(album));
}

QCoro::Task<QList<ContentModule>> MusicSource::albumModules(ContentItem album)
{
    // Built from the same slots as watchAlbumModules(), so the collected list and the stream
    // cannot differ in which sections they ask for.
    return contentModulesFromSlots(albumModuleSlots(std::move(album)));
}

QCoro::Task<> MusicSource::watchAlbumModules(ContentItem album, ContentModulesListener listener)
{
    return contentModuleSlotStream(albumModuleSlots(std::move(album)), std::move(listener));
}

QCoro::Task<> MusicSource::watchArtistModules(ContentItem artist, ContentModulesListener listener)
{
    return m_parts->sections.watchArtistModules(std::move(artist), std::move(listener));
}

QCoro::Task<QList<ContentModule>> MusicSource::artistModules(ContentItem artist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Shared between this coroutine and the listener, so a listener that lives longer than this
    // frame still writes to a live list.
    auto last = std::make_shared<QList<ContentModule>>();
    // Each call replaces the list instead of adding to it, so what remains after the stream is its
    // latest state. If the listener is never called, the list stays empty.
    ContentModulesListener keepLast
        = [last](QList<ContentModule> modules) { *last = std::move(modules); };
    co_await watchArtistModules(std::move(artist), std::move(keepLast));
    // The stream may take long, and m_parts is read again next, so the check has to stand between
    // the two.
    alive.check();
    co_return co_await m_parts->context.services.artistImages.fillMissingArtistImagesInModules(
        *this, *last);
}

QCoro::Task<QList<ContentModule>> MusicSource::genreModules(ContentItem genre)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentModule> modules = co_await m_parts->sections.genreModules(std::move(genre));
    // Same rule as in artistModules(): check after the wait, before m_parts is used for the
    // pictures. Nothing of this object is used after the last wait, so no second check follows.
    alive.check();
    co_return co_await m_parts->context.services.artistImages.fillMissingArtistImagesInModules(
        *this, std::move(modules));
}

QCoro::Task<QList<ContentItem>> MusicSource::relatedGenreTracks(QString genreId, int limit,
    std::optional<QString> albumAbi, std::optional<QString> albumThumbnail)
{
    return m_parts->sections.relatedGenreTracks(
        std::move(genreId), limit, std::move(albumAbi), std::move(albumThumbnail));
}

std::optional<ContentItem> MusicSource::relatedAlbum(const ContentItem &track) const
{
    // Answered at once rather than through a task, so callers can use it while building a menu or
    // a page.
    return m_parts->sections.relatedAlbum(track);
}

std::optional<ContentItem> MusicSource::relatedArtist(const ContentItem &track) const
{
    return m_parts->sections.relatedArtist(track);
}

QCoro::Task<ContentItem> MusicSource::artistNavItem(QString artistId, QString name)
{
    return m_parts->sections.artistNavItem(std::move(artistId), std::move(name));
}

QCoro::Task<std::optional<QString>> MusicSource::artistImage(ContentItem artist)
{
    // The part answers without waiting; co_return only wraps that answer in the task the interface
    // asks for.
    co_return m_parts->sections.artistImage(artist);
}

ContentItem MusicSource::albumItem(const MusicAlbum &album) const
{
    // Made by the context that the parts share, so items built here follow the same rules as items
    // built there.
    return m_parts->context.albumItem(album);
}

ContentItem MusicSource::artistItem(const MusicArtist &artist) const
{
    return m_parts->context.artistItem(artist);
}

// Album pages.

QCoro::Task<ContentItem> MusicSource::albumDetail(ContentItem album)
{
    return m_parts->pages.albumDetail(std::move(album));
}

QCoro::Task<ContentPage> MusicSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    return m_parts->pages.detailItemsPage(std::move(item), limit, offset);
}

void MusicSource::clearLocalAlbumTrackCache()
{
    // Both caches describe the connected streamer and must be dropped together. Mount roots left
    // over from another streamer would make reachable tracks look unreachable, or the reverse.
    m_parts->pages.clear();
    m_parts->context.services.mountRoots.clear();
}

bool MusicSource::hasCachedAlbumTracks(const QString &albumId) const
{
    return m_parts->pages.hasCachedAlbumTracks(albumId);
}

// Playing.

QCoro::Task<> MusicSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // One item is given and its tracks are collected by the part. The empty braces stand for no
    // progress reporting; playWithProgress() is the same call with it.
    return m_parts->play.playCollected(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> MusicSource::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    // Only the cloud's long playlists report progress; library items are read in one go.
    return m_parts->play.playCollected(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> MusicSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    // The items are already tracks, so nothing is collected first. This is the one list call that
    // passes the caller's shuffle choice on; the others below send false.
    return m_parts->play.playTrackItems(
        std::move(items), ORVIA_UNIT::PlayAllType, shuffle, std::move(playlist));
}

QCoro::Task<> MusicSource::playReplacingQueue(QList<ContentItem> items)
{
    return m_parts->play.playTrackItems(
        std::move(items), queuePlayModePlayType(QueuePlayMode::replace), false, std::nullopt);
}

// A coroutine, unlike its neighbours, so the error for a bad start is delivered through the task
// rather than thrown at the call.
QCoro::Task<> MusicSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // Also covers the empty list, where even start 0 is out of range.
    if (start < 0 || start >= items.size())
        throw AppError(u"no_playable_tracks"_s);
    // Items before the start are left out, not queued and skipped: with five items and start 3,
    // the last two are sent.
    co_await m_parts->play.playTrackItems(
        items.mid(start), queueFromModePlayType(mode), false, std::move(playlist));
}

QCoro::Task<> MusicSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    // The queue mode decides only the play type; collecting nothing and filtering unreachable
    // tracks work as in the other list calls.
    return m_parts->play.playTrackItems(
        std::move(items), queuePlayModePlayType(mode), false, std::move(playlist));
}

QCoro::Task<bool> MusicSource::isTrackPlayable(ContentItem item)
{
    return m_parts->play.isTrackPlayable(std::move(item));
}

QCoro::Task<QList<ContentItem>> MusicSource::annotatePlayability(QList<ContentItem> items)
{
    // Goes to the context rather than the play part. It marks the items and returns them, while
    // the play calls drop what cannot be played.
    return m_parts->context.annotatePlayability(std::move(items));
}

// Tags, files and favourites.

QCoro::Task<bool> MusicSource::submitMetaInfoEdit(
    ContentItem item, music_meta_info::MetaInfoEdit edit)
{
    return m_parts->files.submitMetaInfoEdit(std::move(item), std::move(edit));
}

QCoro::Task<Json> MusicSource::fetchFileInfo(ContentItem item)
{
    return m_parts->files.fetchFileInfo(std::move(item));
}

QCoro::Task<Json> MusicSource::favoriteTracksPayload(ContentItem item)
{
    return m_parts->files.favoriteTracksPayload(std::move(item));
}

QCoro::Task<> MusicSource::uploadFavoriteImage(Json record)
{
    return m_parts->files.uploadFavoriteImage(std::move(record));
}

QString MusicSource::deviceMac() const
{
    // Read from the part on each call and not stored here, so a change of streamer needs no update
    // in this class.
    return m_parts->files.deviceMac();
}

} // namespace orvia
