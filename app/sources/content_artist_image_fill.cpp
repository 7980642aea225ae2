/*
 * Looks up missing pictures for artist and composer items, and copies found pictures into other
 * lists. Modules are filled side by side; within one, the items go through a shared list worked
 * off by a bounded number of workers, then the header item follows. All of them share the override
 * store, which remembers both found pictures and misses, so a later run can skip the lookup. The
 * merge functions are a separate, synchronous step that matches items by key.
 */
#include "sources/content_artist_image_fill.h"

#include "core/artist_image_override_store.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "sources/content_repository.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace artist_image_fill_detail {

bool isArtistLike(const ContentItem &item)
{
    return item.kind == ContentItemKind::artist || item.kind == ContentItemKind::composer;
}

QString trimmedImage(const ContentItem &item)
{
    return item.imageUrl.value_or(QString()).trimmed();
}

QString rawSource(const ContentItem &item)
{
    return memberText(item.raw, "source");
}

// Tries the cheapest answer first: the item's own picture, then the store, then a remembered miss,
// and last a lookup at the source. `store` and `source` are plain pointers and must outlive the
// task.
QCoro::Task<ContentItem> fillOne(
    ArtistImageOverrideStore *store, ContentRepository *source, ContentItem item)
{
    if (!isArtistLike(item))
        co_return item;
    // The item's own source comes before the repository's id. The same id and provider pair is
    // used for all store calls below, so what one run writes the next can find.
    QString provider = rawSource(item);
    if (provider.isEmpty())
        provider = source->providerId();
    const QString own = trimmedImage(item);
    // A usable picture is also stored, so the same artist can get it elsewhere when it comes
    // without one. An unusable one falls through and may be replaced.
    if (ArtistImageOverrideStore::isUsableUrl(own)) {
        store->put(item.id, provider, own);
        co_return item;
    }
    if (const auto remembered = store->get(item.id, provider))
        co_return item.copyWith({.imageUrl = *remembered});
    if (store->missed(item.id, provider))
        co_return item;

    std::optional<QString> found;
    bool failed = false;
    try {
        found = co_await source->artistImage(item);
    } catch (...) {
        logCaught(u"artistImageFill.lookUp"_s, std::current_exception());
        failed = true;
    }
    // A lookup that threw is not marked as missed, so a later run tries again. The mark below is
    // for a source that answered without a usable picture.
    if (failed)
        co_return item;
    const QString url = found.value_or(QString()).trimmed();
    if (!ArtistImageOverrideStore::isUsableUrl(url)) {
        store->markMissed(item.id, provider);
        co_return item;
    }
    store->put(item.id, provider, url);
    co_return item.copyWith({.imageUrl = url});
}

// The state shared by the workers of one fillItems call. `next` is the first index not yet
// claimed, and the list keeps its length throughout.
struct FillRun
{
    QList<ContentItem> items;
    qsizetype next = 0;
};

QCoro::Task<> fillWorker(
    ArtistImageOverrideStore *store, ContentRepository *source, std::shared_ptr<FillRun> run)
{
    while (run->next < run->items.size()) {
        // The index is claimed before the await, so no other worker takes it while this one is
        // suspended. The counter has no lock, so the workers must run on one thread.
        const qsizetype index = run->next++;
        ContentItem filled = co_await fillOne(store, source, run->items.at(index));
        // Written back to the claimed index, which keeps the order whichever lookup ends first.
        run->items[index] = std::move(filled);
    }
}

QCoro::Task<QList<ContentItem>> fillItems(ArtistImageOverrideStore *store,
    ContentRepository *source, QList<ContentItem> items, int concurrency)
{
    if (items.isEmpty())
        co_return items;
    // Between 1 and the number of items: a concurrency of 0 gives 1, and 4 for two items gives 2.
    const int bound = std::min(std::max(concurrency, 1), int(items.size()));
    auto run = std::make_shared<FillRun>();
    run->items = std::move(items);
    std::vector<QCoro::Task<>> workers;
    workers.reserve(std::size_t(bound));
    // A QCoro task starts running when it is created, so the workers overlap from here and the
    // loop below merely waits for them. With three items and two workers, the first to finish
    // takes the third.
    for (int i = 0; i < bound; ++i)
        workers.push_back(fillWorker(store, source, run));
    for (auto &worker : workers)
        co_await std::move(worker);
    co_return std::move(run->items);
}

QCoro::Task<ContentModule> fillModule(ArtistImageOverrideStore *store, ContentRepository *source,
    ContentModule module, int concurrency)
{
    const bool anyArtist = std::any_of(module.items.cbegin(), module.items.cend(), isArtistLike);
    const bool artistHeader = module.headerItem && isArtistLike(*module.headerItem);
    if (!anyArtist && !artistHeader)
        co_return module;
    // Items are filled before the header, so an artist found among them can be answered from the
    // store when it is the header too.
    QList<ContentItem> items = module.items;
    if (anyArtist)
        items = co_await fillItems(store, source, std::move(items), concurrency);
    if (!artistHeader)
        co_return module.copyWith({.items = items});
    QList<ContentItem> headerList{*module.headerItem};
    const QList<ContentItem> header
        = co_await fillItems(store, source, std::move(headerList), concurrency);
    // fillItems returns as many items as it was given, so the one-element list still has a first
    // entry.
    const ContentItem headerItem = header.first();
    const QString headerImage = trimmedImage(headerItem);
    ContentModule filled = module.copyWith({.items = items, .headerItem = headerItem});
    // Without a picture for the header item, the module keeps the header image it had.
    if (!headerImage.isEmpty())
        filled.headerImageUrl = headerImage;
    co_return filled;
}

QCoro::Task<QList<ContentModule>> fillModules(ArtistImageOverrideStore *store,
    ContentRepository *source, QList<ContentModule> modules, int concurrency)
{
    if (modules.isEmpty())
        co_return modules;
    std::vector<QCoro::Task<ContentModule>> runs;
    runs.reserve(std::size_t(modules.size()));
    // The modules start together and the limit applies within each: three modules with a limit of
    // 4 can have 12 lookups open. Awaiting them in order below keeps the module order.
    for (const ContentModule &module : std::as_const(modules))
        runs.push_back(fillModule(store, source, module, concurrency));
    QList<ContentModule> filled;
    filled.reserve(modules.size());
    for (auto &run : runs)
        filled.append(co_await std::move(run));
    co_return filled;
}

// The pictures of the filled artists, by item key; later entries win.
void collectFilled(QHash<QString, QString> &map, const ContentItem &item)
{
    // Items without an id are left out, because those of one source would share a key and take
    // each other's picture.
    if (!isArtistLike(item) || item.id.isEmpty())
        return;
    const QString url = trimmedImage(item);
    if (!url.isEmpty())
        map.insert(artistImageItemKey(item), url);
}

// `item` given its picture from `map` when it is an artist without one; whether it was.
bool mergeItem(ContentItem &item, const QHash<QString, QString> &map)
{
    // Any text already in the picture field is kept, even one the store would not accept as
    // usable.
    if (!isArtistLike(item) || !trimmedImage(item).isEmpty())
        return false;
    const auto found = map.constFind(artistImageItemKey(item));
    if (found == map.cend())
        return false;
    item.imageUrl = *found;
    return true;
}

bool mergeItems(QList<ContentItem> &items, const QHash<QString, QString> &map)
{
    bool changed = false;
    // mergeItem stands on the left of || so that it runs for each item; the other way round, the
    // first change would stop the rest from being merged.
    for (ContentItem &item : items)
        changed = mergeItem(item, map) || changed;
    return changed;
}

} // namespace artist_image_fill_detail

ContentArtistImageFill::ContentArtistImageFill(
    ArtistImageOverrideStore &store, int defaultConcurrency)
    : m_store(&store), m_defaultConcurrency(defaultConcurrency)
{ }

QCoro::Task<QList<ContentItem>> ContentArtistImageFill::fillMissingArtistImages(
    ContentRepository &source, QList<ContentItem> items, std::optional<int> concurrency) const
{
    return artist_image_fill_detail::fillItems(
        m_store, &source, std::move(items), concurrency.value_or(m_defaultConcurrency));
}

QCoro::Task<QList<ContentModule>> ContentArtistImageFill::fillMissingArtistImagesInModules(
    ContentRepository &source, QList<ContentModule> modules) const
{
    return artist_image_fill_detail::fillModules(
        m_store, &source, std::move(modules), m_defaultConcurrency);
}

QString artistImageItemKey(const ContentItem &item)
{
    // Source "tidal" with id "5" gives "TIDAL::5", and without a source the key is "5".
    // Upper-casing lets differently written sources match, but an item with a source never matches
    // one without.
    const QString source = artist_image_fill_detail::rawSource(item);
    if (source.isEmpty())
        return item.id;
    return source.toUpper() + u"::"_s + item.id;
}

std::optional<QList<ContentModule>> mergeFilledArtistImageModules(
    const QList<ContentModule> &target, const QList<ContentModule> &filled)
{
    QHash<QString, QString> map;
    for (const ContentModule &module : filled) {
        for (const ContentItem &item : module.items)
            artist_image_fill_detail::collectFilled(map, item);
        if (module.headerItem)
            artist_image_fill_detail::collectFilled(map, *module.headerItem);
    }
    // An empty result tells the caller that nothing would change, here and after the merge, so
    // `target` can stay in use.
    if (map.isEmpty())
        return std::nullopt;
    QList<ContentModule> merged = target;
    bool changed = false;
    for (ContentModule &module : merged) {
        changed = artist_image_fill_detail::mergeItems(module.items, map) || changed;
        if (module.headerItem && artist_image_fill_detail::mergeItem(*module.headerItem, map)) {
            // The module holds the header picture a second time, so both are set together. A
            // header item that already had a picture leaves this field alone.
            module.headerImageUrl = module.headerItem->imageUrl;
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return merged;
}

std::optional<QList<ContentItem>> mergeFilledArtistImageItems(
    const QList<ContentItem> &target, const QList<ContentItem> &filled)
{
    QHash<QString, QString> map;
    for (const ContentItem &item : filled)
        artist_image_fill_detail::collectFilled(map, item);
    if (map.isEmpty())
        return std::nullopt;
    // The merge works on a copy, so `target` is untouched whether or not a picture is found for
    // it.
    QList<ContentItem> merged = target;
    if (!artist_image_fill_detail::mergeItems(merged, map))
        return std::nullopt;
    return merged;
}

} // namespace orvia
