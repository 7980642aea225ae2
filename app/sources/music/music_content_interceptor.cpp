// The streamer library source's facade: each request goes to the part that serves its kind.
#include "sources/music/music_content_interceptor.h"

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

// Goes straight to playTrackItems as the play type; the other methods that call it work theirs out
// from a mode.
constexpr int PlayAllType = 15;

} // namespace ORVIA_UNIT
} // namespace

// Holds the shared context and the parts built on it in one heap object, so the address of the
// context stays the same for as long as the parts exist.
struct MusicContentInterceptor::Parts
{
    // Members are initialised in declaration order, not in the order of this list. The parts are
    // given the member context, because shared has been moved from by then and is gone when the
    // constructor returns.
    explicit Parts(MusicSourceContext shared)
        : context(std::move(shared))
        , play(context)
        , pages(context)
        , viewAll(context)
        , search(context)
        , sections(context)
        , files(context)
    { }

    // Has to stay the first member: it is built before the parts that receive it and, since
    // members are destroyed in reverse, outlives them.
    MusicSourceContext context;
    MusicPlay play;
    MusicAlbumPages pages;
    MusicViewAll viewAll;
    MusicSearch search;
    MusicDetailSections sections;
    MusicFileActions files;
};

MusicContentInterceptor::MusicContentInterceptor(BusyController &busy, DeviceGetter device,
    MusicInterceptor &library, TokenGetter memberToken, Services services)
    : m_parts(std::make_unique<Parts>(MusicSourceContext{.busy = busy,
        .device = std::move(device),
        .library = library,
        .memberToken = std::move(memberToken),
        .services = services}))
{ }

// Defaulted here and not in the class, because unique_ptr needs the complete Parts to delete it,
// and Parts is defined in this file.
MusicContentInterceptor::~MusicContentInterceptor() = default;

QString MusicContentInterceptor::providerId() const
{
    return music_source::MediaMusic;
}

// Lists and search.

QCoro::Task<MusicPagedItems> MusicContentInterceptor::viewAllPaged(
    ContentViewAll link, int limit, int offset)
{
    // The part's task is passed on as it is, and this object is not touched once the call has
    // returned, so no lifetime guard is taken. A method that waits here and then goes on using
    // m_parts, as search does, needs one.
    return m_parts->viewAll.viewAllPaged(std::move(link), limit, offset);
}

QCoro::Task<LibraryViewAllPage> MusicContentInterceptor::libraryViewAllPage(
    ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.libraryViewAllPage(std::move(link), limit, offset);
}

QCoro::Task<QList<ContentItem>> MusicContentInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_parts->viewAll.viewAll(std::move(link), limit, offset);
}

QCoro::Task<std::optional<MusicPagedItems>> MusicContentInterceptor::letterQuickPage(
    ContentViewAll link, QString letter)
{
    return m_parts->viewAll.letterQuickPage(std::move(link), std::move(letter));
}

QCoro::Task<QList<ContentItem>> MusicContentInterceptor::fetchRandomTracksForShufflePlay(
    QString path)
{
    return m_parts->viewAll.fetchRandomTracksForShufflePlay(std::move(path));
}

QCoro::Task<bool> MusicContentInterceptor::filteredTracksAtLeast(QString path)
{
    return m_parts->viewAll.filteredTracksAtLeast(std::move(path));
}

QCoro::Task<ContentPage> MusicContentInterceptor::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // Taken before the first wait, since this object may be destroyed while the search runs. The
    // check has to come before m_parts is read again.
    const Lifetime::Guard alive = m_lifetime.guard();
    ContentPage page = co_await m_parts->search.search(std::move(query), kind, limit, offset);
    alive.check();
    if (kind != ContentItemKind::artist && kind != ContentItemKind::composer)
        co_return page;
    const ContentArtistImageFill &images = m_parts->context.services.artistImages;
    QList<ContentItem> filled
        = co_await images.fillMissingArtistImages(*this, std::move(page.items));
    alive.check();
    // Moving the items out leaves page.total intact, so the total is still the one the search
    // gave, not the size of the filled list.
    co_return ContentPage{std::move(filled), page.total};
}

// Page sections.

ContentModuleSlots MusicContentInterceptor::albumModuleSlots(ContentItem album)
{
    return m_parts->sections.albumModuleSlots(std::move(album));
}

QCoro::Task<QList<ContentModule>> MusicContentInterceptor::albumModules(ContentItem album)
{
    // Collects the same slots that watchAlbumModules streams, so a section added to
    // albumModuleSlots reaches both.
    return contentModulesFromSlots(albumModuleSlots(std::move(album)));
}

QCoro::Task<> MusicContentInterceptor::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    return contentModuleSlotStream(albumModuleSlots(std::move(album)), std::move(listener));
}

QCoro::Task<> MusicContentInterceptor::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    return m_parts->sections.watchArtistModules(std::move(artist), std::move(listener));
}

QCoro::Task<QList<ContentModule>> MusicContentInterceptor::artistModules(ContentItem artist)
{
    // Runs the streaming version to its end and keeps its last list, so the sections are put
    // together in one place. The image fill is then added here, on that list.
    const Lifetime::Guard alive = m_lifetime.guard();
    // Shared, because the listener is moved into the stream and may be copied there, while this
    // coroutine reads the list afterwards. Each call replaces the list before it, and with no call
    // the result stays empty.
    auto last = std::make_shared<QList<ContentModule>>();
    ContentModulesListener keepLast
        = [last](QList<ContentModule> modules) { *last = std::move(modules); };
    co_await watchArtistModules(std::move(artist), std::move(keepLast));
    alive.check();
    co_return co_await m_parts->context.services.artistImages.fillMissingArtistImagesInModules(
        *this, *last);
}

QCoro::Task<QList<ContentModule>> MusicContentInterceptor::genreModules(ContentItem genre)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentModule> modules = co_await m_parts->sections.genreModules(std::move(genre));
    alive.check();
    co_return co_await m_parts->context.services.artistImages.fillMissingArtistImagesInModules(
        *this, std::move(modules));
}

QCoro::Task<QList<ContentItem>> MusicContentInterceptor::relatedGenreTracks(QString genreId,
    int limit, std::optional<QString> albumAbi, std::optional<QString> albumThumbnail)
{
    // The part takes these arguments by value, so its coroutine owns the texts and does not depend
    // on anything that ends with this call.
    return m_parts->sections.relatedGenreTracks(
        std::move(genreId), limit, std::move(albumAbi), std::move(albumThumbnail));
}

std::optional<ContentItem> MusicContentInterceptor::relatedAlbum(const ContentItem &track) const
{
    return m_parts->sections.relatedAlbum(track);
}

std::optional<ContentItem> MusicContentInterceptor::relatedArtist(const ContentItem &track) const
{
    return m_parts->sections.relatedArtist(track);
}

QCoro::Task<ContentItem> MusicContentInterceptor::artistNavItem(QString artistId, QString name)
{
    return m_parts->sections.artistNavItem(std::move(artistId), std::move(name));
}

QCoro::Task<std::optional<QString>> MusicContentInterceptor::artistImage(ContentItem artist)
{
    // Nothing is waited for: the coroutine only wraps a value that is worked out at once, to fit
    // the task the signature asks for.
    co_return m_parts->sections.artistImage(artist);
}

ContentItem MusicContentInterceptor::albumItem(const MusicAlbum &album) const
{
    return m_parts->context.albumItem(album);
}

ContentItem MusicContentInterceptor::artistItem(const MusicArtist &artist) const
{
    return m_parts->context.artistItem(artist);
}

// Album pages.

QCoro::Task<ContentItem> MusicContentInterceptor::albumDetail(ContentItem album)
{
    return m_parts->pages.albumDetail(std::move(album));
}

QCoro::Task<ContentPage> MusicContentInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    return m_parts->pages.detailItemsPage(std::move(item), limit, offset);
}

void MusicContentInterceptor::clearLocalAlbumTrackCache()
{
    m_parts->pages.clear();
    // The mount roots lie in the shared services, outside the parts, and are cleared by a call of
    // their own.
    m_parts->context.services.mountRoots.clear();
}

bool MusicContentInterceptor::hasCachedAlbumTracks(const QString &albumId) const
{
    return m_parts->pages.hasCachedAlbumTracks(albumId);
}

// Playing.

QCoro::Task<> MusicContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // The empty third argument stands for no progress listener; apart from that the call is the
    // one playWithProgress makes.
    return m_parts->play.playCollected(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> MusicContentInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    // Only the cloud's long playlists report progress; library items are read in one go.
    return m_parts->play.playCollected(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> MusicContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_parts->play.playTrackItems(
        std::move(items), ORVIA_UNIT::PlayAllType, shuffle, std::move(playlist));
}

QCoro::Task<> MusicContentInterceptor::playReplacingQueue(QList<ContentItem> items)
{
    return m_parts->play.playTrackItems(
        std::move(items), queuePlayModePlayType(QueuePlayMode::replace), false, std::nullopt);
}

QCoro::Task<> MusicContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // An empty list fails here too, as start 0 is not below size 0. Because of the co_await below
    // this is a coroutine, so the exception is kept in the task and reaches the caller on awaiting
    // it, not on the call.
    if (start < 0 || start >= items.size())
        throw AppError(u"no_playable_tracks"_s);
    // mid drops the tracks before start: of five items with start 2, the last three are sent.
    co_await m_parts->play.playTrackItems(
        items.mid(start), queueFromModePlayType(mode), false, std::move(playlist));
}

QCoro::Task<> MusicContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return m_parts->play.playTrackItems(
        std::move(items), queuePlayModePlayType(mode), false, std::move(playlist));
}

QCoro::Task<bool> MusicContentInterceptor::isTrackPlayable(ContentItem item)
{
    return m_parts->play.isTrackPlayable(std::move(item));
}

QCoro::Task<QList<ContentItem>> MusicContentInterceptor::annotatePlayability(
    QList<ContentItem> items)
{
    return m_parts->context.annotatePlayability(std::move(items));
}

// Tags, files and favourites.

QCoro::Task<bool> MusicContentInterceptor::submitMetaInfoEdit(
    ContentItem item, music_meta_info::MetaInfoEdit edit)
{
    return m_parts->files.submitMetaInfoEdit(std::move(item), std::move(edit));
}

QCoro::Task<Json> MusicContentInterceptor::fetchFileInfo(ContentItem item)
{
    return m_parts->files.fetchFileInfo(std::move(item));
}

QCoro::Task<Json> MusicContentInterceptor::favoriteTracksPayload(ContentItem item)
{
    return m_parts->files.favoriteTracksPayload(std::move(item));
}

QCoro::Task<> MusicContentInterceptor::uploadFavoriteImage(Json record)
{
    return m_parts->files.uploadFavoriteImage(std::move(record));
}

QString MusicContentInterceptor::deviceMac() const
{
    // Comes back as a plain value, unlike the other answers of the file part, so no wait is
    // needed.
    return m_parts->files.deviceMac();
}

} // namespace orvia
