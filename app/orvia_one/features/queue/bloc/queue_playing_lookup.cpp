/*
 * Remembers the shown positions, the key index and the last playing entry found, each beside a
 * copy of the list it came from. A request with the same list and inputs is answered from memory;
 * otherwise that part is worked out again.
 */
#include "orvia_one/features/queue/bloc/queue_playing_lookup.h"

#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"
#include "orvia_one/shared/queue/queue_types.h"

#include <QtConcurrent>

namespace orvia {

// Compares storage, not entries. The copy held here keeps its storage alive and makes a writer
// elsewhere detach, so an equal pointer means unchanged content; equal lists in separate storage
// merely cost a new search.
bool QueuePlayingLookup::sameList(const QList<QueueItem> &a, const QList<QueueItem> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

// The returned reference is to a member that the next call with another list or type overwrites.
const QList<int> &QueuePlayingLookup::shownPositions(
    const QList<QueueItem> &items, const QString &type)
{
    if (m_hasShown && m_shownType == type && sameList(m_shownOf, items))
        return m_shown;
    m_shownOf = items;
    m_shownType = type;
    m_hasShown = true;
    m_shown = QueueBloc::indicesOfType(items, type);
    m_shownAreAll = m_shown.size() == items.size();
    return m_shown;
}

int QueuePlayingLookup::shownRowOf(int position) const
{
    if (position < 0)
        return -1;
    // Every entry shown: the positions are 0, 1, 2, … and a position is its own row.
    if (m_shownAreAll)
        return position < m_shown.size() ? position : -1;
    // With 1, 4 and 6 shown, position 4 is row 1 and position 5 gives -1.
    return int(m_shown.indexOf(position));
}

const QueuePlayingIndex *QueuePlayingLookup::indexOf(const QList<QueueItem> &items)
{
    // The second test is for a first call with an empty list, which equals the initial one
    // although no index was made.
    if (!sameList(m_indexedList, items) || (m_indexedList.isEmpty() && !m_index)) {
        m_indexedList = items;
        m_index.reset();
        m_indexing = {};
        if (items.size() <= IndexInPlaceEntries)
            m_index = QueuePlayingIndex::of(items);
        else
            m_indexing = QtConcurrent::run([items] { return QueuePlayingIndex::of(items); });
    } else if (!m_index && m_indexing.isValid() && m_indexing.isFinished()) {
        // Polled, never waited for: a list of 5000 entries is searched without an index until a
        // later search finds the worker finished. Taking the result empties the future, hence the
        // validity test.
        m_index = m_indexing.takeResult();
        m_indexing = {};
    }
    return m_index ? &*m_index : nullptr;
}

QueuePlayingLookup::Found QueuePlayingLookup::find(
    bool usePosition, int position, const QList<QueueItem> &items, const PlaybackState &playback)
{
    Keys keys{.playType = playback.playType,
        .subAppJson = playback.subAppJson,
        .trackId = playback.trackId,
        .path = playback.path,
        .title = playback.title,
        .usePosition = usePosition,
        .position = position};
    // Artist and duration are not among the keys, so a change in them alone starts no search.
    if (m_foundFor && *m_foundFor == keys && sameList(m_foundIn, items))
        return m_found;
    ++m_searches;
    m_found.playing
        = findCurrentPlayingQueueIndex(usePosition, position, items, playback, indexOf(items));
    // The highlight is the playing entry when there is one; else a radio's reported position.
    m_found.highlight = m_found.playing >= 0                             ? m_found.playing
        : playback.isRadio() && position >= 0 && position < items.size() ? position
                                                                         : -1;
    m_foundIn = items;
    m_foundFor = std::move(keys);
    return m_found;
}

} // namespace orvia
