#pragma once

#include "models/content_item.h"
#include "models/content_module.h"

#include <QCoroTask>

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class ArtistImageOverrideStore;
class ContentRepository;

// Look-ups in flight per list unless a caller asks for another bound.
inline constexpr int DefaultArtistImageFillConcurrency = 8;

// Gives artist and composer cards that came without a usable picture the one their source
// finds (ContentRepository::artistImage), a bounded number of look-ups at a time, remembering
// in the override store what was found and what was not.
//
// A state holder fills after it has shown a list, checks that the list it filled is still the
// one on screen, merges the result into its current state (mergeFilledArtistImageModules),
// emits only when the merge changed something, and then stores the merged feed.
//
// The source given to a fill must outlive it; the store must outlive this object and its fills.
class ContentArtistImageFill
{
public:
    explicit ContentArtistImageFill(ArtistImageOverrideStore &store,
        int defaultConcurrency = DefaultArtistImageFillConcurrency);

    // `items` in their order, artists and composers given a picture where one was found. At most
    // `concurrency` (else the default; at least 1) look-ups run at a time. Never fails: a failed
    // look-up leaves its item as it was and is tried again by a later fill.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> fillMissingArtistImages(ContentRepository &source,
        QList<ContentItem> items, std::optional<int> concurrency = std::nullopt) const;
    // Every module filled at the same time, each with its own bound: its artist items and its
    // artist header item. A filled header's picture becomes the module's header image.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> fillMissingArtistImagesInModules(
        ContentRepository &source, QList<ContentModule> modules) const;

private:
    ArtistImageOverrideStore *m_store;
    int m_defaultConcurrency;
};

// The key under which a filled picture is merged: the item's raw "source" upper-cased, "::",
// its id; the id alone when it has no source.
[[nodiscard]] QString artistImageItemKey(const ContentItem &item);

// `target` with the pictures of `filled` copied into its artists and composers (and header
// items) that have none, matched by artistImageItemKey. None when nothing changed, so the
// caller keeps its state and emits nothing.
[[nodiscard]] std::optional<QList<ContentModule>> mergeFilledArtistImageModules(
    const QList<ContentModule> &target, const QList<ContentModule> &filled);
[[nodiscard]] std::optional<QList<ContentItem>> mergeFilledArtistImageItems(
    const QList<ContentItem> &target, const QList<ContentItem> &filled);

} // namespace orvia
