#pragma once

#include "models/playback_state.h"
#include "models/queue_item.h"

#include <QHash>
#include <QList>
#include <QString>

namespace orvia {

// Which queue entry the streamer plays, told from the polled play state. The reported queue
// position lags behind after a skip, a play request or a reorder, and some sources report none
// that fits the app's list, so the entry is found by the keys the streamer reports for the
// playing track (sub-app client key, track id, path, title: strongest first), and the
// reported position only settles ties or stands in when no key decides.

// The keys the search below looks entries up by, each mapped to the positions that hold it, made
// once per list: with it a search reads only the entries a key names (and, for a track id, those
// with no track key of their own, whose record text is searched), not every entry of a large
// queue. Made from values alone, so it may be made on a worker thread.
//
// A key is held as its hash beside the entry's position (8 bytes an entry), not as a copy of its
// text: a queue at the file cap would hold tens of megabytes of key texts otherwise. A hash names
// the entries that may hold the key; the search tests each of them, so two keys that hash alike
// only cost a test.
struct QueuePlayingIndex
{
    struct Keyed
    {
        quint32 hash = 0;
        int position = 0;

        friend bool operator<(const Keyed &a, const Keyed &b)
        {
            return a.hash != b.hash ? a.hash < b.hash : a.position < b.position;
        }
    };
    // Sorted by hash, then by position.
    QList<Keyed> byClientKey = {};
    QList<Keyed> byTrackKey = {}; // non-empty track keys
    QList<Keyed> byTitle = {}; // trimmed titles
    QList<int> withoutTrackKey = {};

    [[nodiscard]] static QueuePlayingIndex of(const QList<QueueItem> &items);
    // The positions, in order, whose key in `keyed` may be `key`.
    [[nodiscard]] static QList<int> named(const QList<Keyed> &keyed, QStringView key);
    [[nodiscard]] static quint32 hashOf(QStringView key);
};

// The position in `items` of the entry being played, or -1. `usePosition` says whether the
// reported `position` may be used. `index`, when given, must have been made from `items`; the
// answer is the same with it or without it.
[[nodiscard]] int findCurrentPlayingQueueIndex(bool usePosition, int position,
    const QList<QueueItem> &items, const PlaybackState &playback,
    const QueuePlayingIndex *index = nullptr);
// The entry to mark current: the playing one, else for a radio the reported position; or -1.
[[nodiscard]] int findQueueHighlightIndex(
    bool usePosition, int position, const QList<QueueItem> &items, const PlaybackState &playback);
// Whether `item` is the track `playback` reports (a looser test than the search above).
[[nodiscard]] bool queuePlaybackMatches(const QueueItem &item, const PlaybackState &playback);
// The item with the polled title, artist and duration when it is the playing track; else the
// item. Only what was polled replaces the item's own values.
[[nodiscard]] QueueItem queueItemWithPlayback(const QueueItem &item, const PlaybackState &playback);
// The key of a queue row: "<prefix>-<source tag>-<add time>-<index>".
[[nodiscard]] QString queueRowKey(
    const QueueItem &item, int index, const QString &prefix = QStringLiteral("q"));

} // namespace orvia
