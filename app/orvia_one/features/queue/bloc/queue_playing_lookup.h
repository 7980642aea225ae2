#pragma once

#include "models/playback_state.h"
#include "models/queue_item.h"
#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The queue tab's view of which entry plays, kept with the list it was found in. Finding the
// playing entry reads every entry's keys and record text; a large queue makes that a long
// stall on the GUI thread, and the play state is polled every second. The answer changes only
// when the list, the shown type, the playing track's keys or the reported position change, so
// each of those is looked up once and answered from memory until one of them changes.
//
// The list is held by value (an implicitly shared copy): its identity is the shared data, so
// a list that comes again unchanged is known without a comparison of its entries.
//
// A search reads the entries through an index of their keys kept with the list
// (QueuePlayingIndex): made at once for a short list, on a worker thread for a long one, which
// the search reads through as soon as it is ready; until then it reads every entry, with the
// same answer.
class QueuePlayingLookup
{
public:
    struct Found
    {
        int playing = -1; // findCurrentPlayingQueueIndex
        int highlight = -1; // findQueueHighlightIndex
    };

    // The positions in `items` of the entries `type` shows (QueueBloc::indicesOfType).
    [[nodiscard]] const QList<int> &shownPositions(
        const QList<QueueItem> &items, const QString &type);
    // The row of `position` among the shown positions of the last shownPositions(), or -1.
    [[nodiscard]] int shownRowOf(int position) const;
    // The position shown at `row`, or -1.
    [[nodiscard]] int positionAt(int row) const { return m_shown.value(row, -1); }

    [[nodiscard]] Found find(bool usePosition, int position, const QList<QueueItem> &items,
        const PlaybackState &playback);

    // How many searches over the entries have run: what the memory spared shows here.
    [[nodiscard]] int searches() const { return m_searches; }
    // Whether the searches over the last list searched read its index.
    [[nodiscard]] bool hasIndex() const { return m_index.has_value(); }

    // Lists longer than this have their index made on a worker thread.
    static constexpr int IndexInPlaceEntries = 4096;

private:
    // The play state's fields the search reads.
    struct Keys
    {
        QString playType = {};
        QString subAppJson = {};
        QString trackId = {};
        QString path = {};
        QString title = {};
        bool usePosition = false;
        int position = -1;

        friend bool operator==(const Keys &, const Keys &) = default;
    };

    [[nodiscard]] static bool sameList(const QList<QueueItem> &a, const QList<QueueItem> &b);
    // The index of `items`, once it is made.
    const QueuePlayingIndex *indexOf(const QList<QueueItem> &items);

    QList<QueueItem> m_shownOf;
    QString m_shownType;
    bool m_hasShown = false;
    QList<int> m_shown;
    bool m_shownAreAll = false;

    QList<QueueItem> m_indexedList;
    std::optional<QueuePlayingIndex> m_index;
    QFuture<QueuePlayingIndex> m_indexing;

    QList<QueueItem> m_foundIn;
    std::optional<Keys> m_foundFor;
    Found m_found;
    int m_searches = 0;
};

} // namespace orvia
