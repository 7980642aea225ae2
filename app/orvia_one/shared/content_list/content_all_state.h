#pragma once

#include "core/completer.h"
#include "models/content_item.h"
#include "models/tidal_my_collection_sort.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

namespace orvia {

enum class ContentAllStatus { loading, loaded, error };

// The state of one content list. For paged sources `items` is a window of the whole list, and
// for the streamer library's long lists a sparse one: stretches of the source ordered by
// absolute index with gaps between them. Long pages are held packed (ContentItemList).
struct ContentAllState
{
    ContentAllStatus status = ContentAllStatus::loading;
    ContentItemList items = {};
    // A page after the window is being fetched.
    bool loadingMore = false;
    // A refresh, letter seek or re-sort runs while the old items stay visible.
    bool refreshing = false;
    // Nothing follows the window.
    bool hasReachedMax = false;
    // Absolute index of the next item to fetch after the window.
    int offset = 0;
    // Absolute index of the window's first item; above 0, load previous fetches before it.
    int startOffset = 0;
    bool loadingPrevious = false;
    // Items of the whole source, when known.
    std::optional<int> total = {};
    bool deleteMode = false;
    QSet<QString> selectedIds = {};
    bool deleting = false;
    // The text of the list's search field; the screen filters by it.
    QString query = {};
    QString favoriteSortSuffix = QStringLiteral("_RECENT");
    int musicAlbumSortIndex = 1;
    int qobuzReleaseSortIndex = 0;
    std::optional<TidalMyCollectionFilter> tidalMyCollectionFilter = {};
    // Shown once as a toast, then acknowledged.
    std::optional<QString> toastMessage = {};

    struct Patch
    {
        std::optional<ContentAllStatus> status = {};
        std::optional<ContentItemList> items = {};
        std::optional<bool> loadingMore = {};
        std::optional<bool> refreshing = {};
        std::optional<bool> hasReachedMax = {};
        std::optional<int> offset = {};
        std::optional<int> startOffset = {};
        std::optional<bool> loadingPrevious = {};
        std::optional<int> total = {};
        std::optional<bool> deleteMode = {};
        std::optional<QSet<QString>> selectedIds = {};
        std::optional<bool> deleting = {};
        std::optional<QString> query = {};
        std::optional<QString> favoriteSortSuffix = {};
        std::optional<int> musicAlbumSortIndex = {};
        std::optional<int> qobuzReleaseSortIndex = {};
        std::optional<TidalMyCollectionFilter> tidalMyCollectionFilter = {};
        std::optional<QString> toastMessage = {};
        // Empties the toast whatever else is given.
        bool clearToast = false;
    };

    // Sets what the patch gives; `total` can be changed but never reset to none.
    [[nodiscard]] ContentAllState copyWith(const Patch &p) const;

    [[nodiscard]] bool hasPrevious() const { return startOffset > 0; }
    // The items carry more than one kind.
    [[nodiscard]] bool isMultiKind() const;
    [[nodiscard]] bool allSelected() const
    {
        return !items.isEmpty() && selectedIds.size() >= items.size();
    }

    friend bool operator==(const ContentAllState &, const ContentAllState &) = default;
};

// What every page fetch answers. `total` 0 or less means unknown; `endReached`: the source
// said nothing follows (recent-playback lists); `eof`: the streamer's end flag (0 more may
// follow); `lastIdx`: absolute index of the last item the page covers; `deferredTotal`: a count
// of the whole list that arrives later.
struct ContentAllPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    bool endReached = false;
    std::optional<int> eof = {};
    std::optional<int> lastIdx = {};
    std::optional<Completer<std::optional<int>>> deferredTotal = {};

    [[nodiscard]] static ContentAllPage fromTotal(
        QList<ContentItem> items, std::optional<int> total);
    [[nodiscard]] static ContentAllPage fromRecent(
        QList<ContentItem> items, std::optional<int> total, bool end);
};

// The absolute indexes of the source already asked for, so that no gap is asked twice. Ranges
// are inclusive, sorted by start, and never overlap or touch.
class RequestedIdxRanges
{
public:
    // Merges every stored range that overlaps or touches [start, end]; nothing when end < start.
    void add(qint64 start, qint64 end);
    // One stored range alone holds the whole of [left, right].
    [[nodiscard]] bool covers(qint64 left, qint64 right) const;
    void clear() { m_ranges.clear(); }
    [[nodiscard]] const QList<QPair<qint64, qint64>> &ranges() const { return m_ranges; }

private:
    QList<QPair<qint64, qint64>> m_ranges;
};

// Where an item without an absolute index sorts: after every item that has one.
inline constexpr qint64 NoContentListIdx = qint64(1) << 62;

// An item's place in its whole source: its raw "#idx" read as an integer; for a track without
// one, its id read as an integer; otherwise none.
[[nodiscard]] std::optional<qint64> contentListIdx(const ContentItem &item);
// contentListIdx, or NoContentListIdx.
[[nodiscard]] qint64 contentListSortIdx(const ContentItem &item);

// The key that de-duplicates a list and names an item in the selection: "recent::" and the raw
// "_recentRow" when there is one, else the upper-cased raw "source", "::" and the id when that
// source is not empty, else the id.
[[nodiscard]] QString contentSelectionKey(const ContentItem &item);
// The selection keys of `items`.
[[nodiscard]] QSet<QString> contentSelectionKeys(const QList<ContentItem> &items);
[[nodiscard]] QSet<QString> contentSelectionKeys(const ContentItemList &items);

} // namespace orvia
