#pragma once

#include "core/content_module_slots.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/queue_play_mode.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

// One window of a list: its items and the number of entries of the whole list, absent when
// the source does not know it.
struct ContentPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};

    friend bool operator==(const ContentPage &, const ContentPage &) = default;
};

// Told while a source collects the tracks of a long list for playing: the number collected so
// far and the list's total when known.
using PlayProgress = std::function<void(int collected, std::optional<int> total)>;

// What every content source (the streamer's music and video library, the maker's cloud home,
// cloud radio, the video service, each streaming service, the file sources) offers the
// screens and the content actions, which hold a source only through this interface.
//
// Every operation answers the empty result unless the source overrides it: an empty list, a
// page with no items and no total, absent for an image, link or related item, false for
// favoriteSupportedFor, and no effect for setFavorite and the play operations. Reading
// operations of most sources answer empty instead of failing; the play operations fail with
// AppError and a translation key ("no_connected_device", "no_playable_tracks").
//
// A limit given as std::nullopt is the source's own default. Optional capabilities
// (ItemsQueueable, ProgressPlayable, and later ones) are separate interfaces that a source
// also derives from; callers find them with as<Capability>(), never by the source's type.
class ContentRepository
{
public:
    virtual ~ContentRepository();

    // The source's id ("MUSIC", "VIDEO", "orvia_home", "tidal" …); callers compare it
    // upper-cased. Empty by default.
    [[nodiscard]] virtual QString providerId() const;

    // One window of a view-all list.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0);
    // One page of the entries under an album, playlist, artist or other container.
    [[nodiscard]] virtual QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0);
    // The album completed with what the source knows; anything else comes back unchanged.
    [[nodiscard]] virtual QCoro::Task<ContentItem> albumDetail(ContentItem album);
    // The extra sections under an album, artist or playlist page.
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> albumModules(ContentItem album);
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist);
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> playlistModules(ContentItem playlist);
    // The sections of an album or artist page as they arrive: `listener` hears those finished
    // so far, in page order, as contentModuleSlotStream tells them. By default it hears once:
    // the whole list, or none when the list fails. Never fails.
    [[nodiscard]] virtual QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener);
    [[nodiscard]] virtual QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener);
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);
    // What the actions "open the album" and "open the artist" of a track open.
    [[nodiscard]] virtual std::optional<ContentItem> relatedAlbum(const ContentItem &track) const;
    [[nodiscard]] virtual std::optional<ContentItem> relatedArtist(const ContentItem &track) const;
    [[nodiscard]] virtual QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0);

    // Whether the source keeps a favourite of its own for `item`. The default is no: a source
    // without favourites of its own keeps its stars on the maker's cloud only.
    [[nodiscard]] virtual bool favoriteSupportedFor(const ContentItem &item) const;
    // Adds `item` to the source's own favourites (true) or removes it (false). Throws when
    // the service reports an error. Only called while favoriteSupportedFor(item) answers true;
    // the default does nothing.
    [[nodiscard]] virtual QCoro::Task<> setFavorite(ContentItem item, bool favorite);

    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> shareLink(ContentItem item);
    // The items the member played in `month` ("2026-05").
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> recentByMonth(QString month);

    // Plays one item (a track, or every track of an album, playlist or artist) in `mode`.
    [[nodiscard]] virtual QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false);
    // Plays the whole list; `playlist` is the playlist it belongs to, if any.
    [[nodiscard]] virtual QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist = std::nullopt);
    // Plays the list from `start` on.
    [[nodiscard]] virtual QCoro::Task<> playFrom(QList<ContentItem> items, int start,
        QueueFromMode mode, std::optional<ContentItem> playlist);

    // The capability C of this source, or null when it has none.
    template<class C>
    [[nodiscard]] C *as()
    {
        return dynamic_cast<C *>(this);
    }
    template<class C>
    [[nodiscard]] const C *as() const
    {
        return dynamic_cast<const C *>(this);
    }

protected:
    ContentRepository() = default;
    ContentRepository(const ContentRepository &) = default;
    ContentRepository &operator=(const ContentRepository &) = default;
};

// A source that can add a list of items to the streamer's queue. The screens offer "add to
// queue" only for such a source.
class ItemsQueueable
{
public:
    virtual ~ItemsQueueable();

    [[nodiscard]] virtual QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
        = 0;

protected:
    ItemsQueueable() = default;
    ItemsQueueable(const ItemsQueueable &) = default;
    ItemsQueueable &operator=(const ItemsQueueable &) = default;
};

// A source that reports progress while it collects a long list for playing. Callers pass a
// progress callback only to such a source.
class ProgressPlayable
{
public:
    virtual ~ProgressPlayable();

    // play() of the same item, calling `progress` as tracks are collected.
    [[nodiscard]] virtual QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false)
        = 0;

protected:
    ProgressPlayable() = default;
    ProgressPlayable(const ProgressPlayable &) = default;
    ProgressPlayable &operator=(const ProgressPlayable &) = default;
};

// A source that deletes entries of the member's recent-play lists on the maker's cloud. The
// lists it deletes from are those OrviaLinkedSections::isDeletableRecentPath accepts
// ("orvia|recent|<kind>|…"); both answer false on any failure.
class RecentDeletable
{
public:
    virtual ~RecentDeletable();

    // The entries of `ids` (the records' "id", else the item ids) of the list `viewAll`.
    [[nodiscard]] virtual QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids)
        = 0;
    // The whole recent list of that kind, also the entries not loaded.
    [[nodiscard]] virtual QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll) = 0;

protected:
    RecentDeletable() = default;
    RecentDeletable(const RecentDeletable &) = default;
    RecentDeletable &operator=(const RecentDeletable &) = default;
};

} // namespace orvia
