/*
 * Supplies the behaviour a source inherits for each operation it does not override, plus the
 * destructors of the base and of capability interfaces. The plain defaults keep no state and
 * complete without waiting for anything. The two watch operations are different: they start the
 * virtual album or artist read and pass its task to tellOnce, which reports to the listener. A
 * source that overrides only the plain read therefore gets a working watch too.
 */
#include "sources/content_repository.h"

#include "core/logging.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A list read in one go, told once; a failed read tells no sections.
QCoro::Task<> tellOnce(QCoro::Task<QList<ContentModule>> reading, ContentModulesListener listener)
{
    // Declared outside the try so that it is still there, and empty, when the read throws.
    QList<ContentModule> modules;
    try {
        // A Task is move-only, so it is awaited as an rvalue; an exception stored by the read is
        // rethrown here.
        modules = co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::caught(QStringLiteral("[content] related sections failed"), error);
    }
    // Outside the try, so an exception from the listener is not logged as a failed read and cannot
    // cause a second call.
    listener(std::move(modules));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Defined here rather than inline: under the Itanium C++ ABI this anchors each class's vtable and
// type information, which the dynamic_cast in as() relies on, in one object file.
ContentRepository::~ContentRepository() = default;
ItemsQueueable::~ItemsQueueable() = default;
ProgressPlayable::~ProgressPlayable() = default;
RecentDeletable::~RecentDeletable() = default;
PagedViewAll::~PagedViewAll() = default;
LibraryPagedViewAll::~LibraryPagedViewAll() = default;
LibraryLetterJumps::~LibraryLetterJumps() = default;
ArtistNavItems::~ArtistNavItems() = default;
CloudMemberLists::~CloudMemberLists() = default;
ClassicEntities::~ClassicEntities() = default;
SortedDetailPages::~SortedDetailPages() = default;
CategoryModules::~CategoryModules() = default;
PlaylistDurations::~PlaylistDurations() = default;
FilteredViewAll::~FilteredViewAll() = default;

QString ContentRepository::providerId() const
{
    return {};
}

QCoro::Task<QList<ContentItem>> ContentRepository::viewAll(ContentViewAll, std::optional<int>, int)
{
    co_return QList<ContentItem>{};
}

QCoro::Task<ContentPage> ContentRepository::detailItemsPage(ContentItem, std::optional<int>, int)
{
    // The total stays absent rather than 0, so callers can tell an unknown length from an empty
    // list.
    co_return ContentPage{};
}

QCoro::Task<ContentItem> ContentRepository::albumDetail(ContentItem album)
{
    co_return album;
}

QCoro::Task<QList<ContentModule>> ContentRepository::albumModules(ContentItem)
{
    co_return QList<ContentModule>{};
}

QCoro::Task<QList<ContentModule>> ContentRepository::artistModules(ContentItem)
{
    co_return QList<ContentModule>{};
}

QCoro::Task<QList<ContentModule>> ContentRepository::playlistModules(ContentItem)
{
    co_return QList<ContentModule>{};
}

QCoro::Task<> ContentRepository::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    // The call is virtual, so an overriding source's own read runs; tellOnce's coroutine then owns
    // the task.
    return tellOnce(albumModules(std::move(album)), std::move(listener));
}

QCoro::Task<> ContentRepository::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    return tellOnce(artistModules(std::move(artist)), std::move(listener));
}

QCoro::Task<std::optional<QString>> ContentRepository::artistImage(ContentItem)
{
    co_return std::nullopt;
}

std::optional<ContentItem> ContentRepository::relatedAlbum(const ContentItem &) const
{
    return std::nullopt;
}

std::optional<ContentItem> ContentRepository::relatedArtist(const ContentItem &) const
{
    return std::nullopt;
}

QCoro::Task<ContentPage> ContentRepository::search(
    QString, ContentItemKind, std::optional<int>, int)
{
    co_return ContentPage{};
}

bool ContentRepository::favoriteSupportedFor(const ContentItem &) const
{
    return false;
}

QCoro::Task<> ContentRepository::setFavorite(ContentItem, bool)
{
    co_return;
}

QCoro::Task<std::optional<QString>> ContentRepository::shareLink(ContentItem)
{
    co_return std::nullopt;
}

QCoro::Task<QList<ContentItem>> ContentRepository::recentByMonth(QString)
{
    co_return QList<ContentItem>{};
}

QCoro::Task<> ContentRepository::play(ContentItem, QueuePlayMode, bool)
{
    co_return;
}

QCoro::Task<> ContentRepository::playAll(QList<ContentItem>, bool, std::optional<ContentItem>)
{
    // Completes normally, so a caller cannot tell from the task that nothing was played.
    co_return;
}

QCoro::Task<> ContentRepository::playFrom(
    QList<ContentItem>, int, QueueFromMode, std::optional<ContentItem>)
{
    co_return;
}

} // namespace orvia
