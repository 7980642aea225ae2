/*
 * Finds the queue entry that matches the polled play state and lays the polled texts over it. The
 * search turns the play state into a list of keys, strongest first, gathers the entries each key
 * matches, and stops at the first key that settles on one entry. An index made from the same list
 * can narrow the entries to test, but the tests themselves are the same with or without it. The
 * looser single-item match serves the overlay, where one agreeing key is enough.
 */
#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"

#include "core/clamped_number.h"
#include "core/json.h"
#include "orvia_one/shared/queue/queue_types.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What the sub-player's own JSON record says of the playing item.
struct SubAppKeys
{
    QString clientKey = {};
    std::optional<qint64> addTime = {};
};

// Reads a number that may come as an integer, a float or text; zero, negative and unreadable
// values all give none.
std::optional<qint64> positiveInteger(const Json &value)
{
    if (value.is_number_integer() && clampedInteger(value) > 0)
        return clampedInteger(value);
    if (value.is_number_float()) {
        const double whole = std::trunc(value.get<double>());
        // The upper bound stays below the qint64 limit of about 9.223e18, and NaN fails both
        // comparisons. So 12.9 gives 12, while 0.5 truncates to 0 and gives none.
        if (whole > 0 && whole < 9.2e18)
            return clampedInteger(whole);
        return std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        // The whole trimmed text must be an integer in range: " 42 " gives 42, "42.5" gives none.
        const qint64 parsed = value.get<QString>().trimmed().toLongLong(&ok);
        if (ok && parsed > 0)
            return parsed;
    }
    return std::nullopt;
}

SubAppKeys subAppKeys(const QString &subAppJson)
{
    // Each early return hands back empty keys, which the search takes as "nothing reported", not
    // as an error.
    SubAppKeys keys;
    const QString text = subAppJson.trimmed();
    if (text.isEmpty())
        return keys;
    const std::optional<Json> parsed = parseJson(text);
    if (!parsed || !parsed->is_object())
        return keys;
    if (const Json *key = member(*parsed, "clientKey")) {
        // A numeric key is turned into its JSON text, so 123 can equal an entry's key "123".
        if (key->is_string())
            keys.clientKey = key->get<QString>().trimmed();
        else if (key->is_number())
            keys.clientKey = QString::fromStdString(key->dump());
    }
    if (const Json *addTime = member(*parsed, "addTime"))
        keys.addTime = positiveInteger(*addTime);
    return keys;
}

bool playTypesCompatible(const QString &playType, const QString &sourceTag)
{
    const QString type = playType.trimmed().toUpper();
    const QString tag = sourceTag.trimmed().toUpper();
    // This comes before the lenient test below, so a type from outside the queue fits no entry,
    // not even one without a tag.
    if (PlaybackState::isOutsideQueueType(type))
        return false;
    // An unknown type or a missing tag is no evidence against the entry, so it passes.
    if (type.isEmpty() || type == u"NONE"_s || tag.isEmpty())
        return true;
    return type == tag || QueueTypes::of(type) == QueueTypes::of(tag);
}

// Covers a full path against a shorter form of it, such as "/music/a.mp3" and "a.mp3". An empty
// string is contained in every other, so callers must rule out empty values first.
bool eitherContains(const QString &a, const QString &b)
{
    return a == b || a.contains(b) || b.contains(a);
}

using Match = std::function<bool(const QueueItem &)>;

// The decision of one key: the candidate's position, or none when the key does not decide.
std::optional<int> resolveMatched(const QList<int> &candidates, const QList<QueueItem> &items,
    const SubAppKeys &keys, bool usePosition, int position)
{
    if (candidates.isEmpty())
        return std::nullopt;
    // A lone candidate decides by itself, even when its add time or the reported position
    // disagrees.
    if (candidates.size() == 1)
        return candidates.first();
    // With candidates 2, 7 and 9, an add time held only by 7 gives 7. If 7 and 9 share it, it
    // settles nothing, and a usable reported position of 9 gives 9, while 4 gives none and leaves
    // the decision to the next key.
    if (keys.addTime) {
        int found = -1;
        int hits = 0;
        for (const int index : candidates) {
            if (items.at(index).addTime() == *keys.addTime) {
                found = index;
                ++hits;
            }
        }
        if (hits == 1)
            return found;
    }
    if (usePosition && position >= 0 && candidates.contains(position))
        return position;
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The seed is fixed so that hashes stored in an index and those made later for a search agree.
quint32 QueuePlayingIndex::hashOf(QStringView key)
{
    return quint32(qHash(key, 0));
}

QueuePlayingIndex QueuePlayingIndex::of(const QList<QueueItem> &items)
{
    QueuePlayingIndex index;
    index.byTitle.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QueueItem &item = items.at(i);
        if (const std::optional<QString> key = item.clientKey())
            index.byClientKey.append({hashOf(*key), i});
        // An entry with a missing or empty track key goes to the separate list; left out of both,
        // it would never have its record text searched for a track id.
        if (const std::optional<QString> key = item.trackKey(); key && !key->isEmpty())
            index.byTrackKey.append({hashOf(*key), i});
        else
            index.withoutTrackKey.append(i);
        index.byTitle.append({hashOf(QStringView(item.title()).trimmed()), i});
    }
    // named() searches by halves and relies on this order.
    for (QList<Keyed> *keyed : {&index.byClientKey, &index.byTrackKey, &index.byTitle}) {
        std::sort(keyed->begin(), keyed->end());
        keyed->squeeze();
    }
    index.withoutTrackKey.squeeze();
    return index;
}

QList<int> QueuePlayingIndex::named(const QList<Keyed> &keyed, QStringView key)
{
    const quint32 hash = hashOf(key);
    // INT_MIN sorts before every position, so the search lands on the first entry with this hash.
    // In {5,1}, {9,0}, {9,4}, hash 9 starts at {9,0} and yields 0 and 4.
    auto at = std::lower_bound(keyed.cbegin(), keyed.cend(), Keyed{hash, INT_MIN});
    QList<int> positions;
    for (; at != keyed.cend() && at->hash == hash; ++at)
        positions.append(at->position);
    return positions;
}

int findCurrentPlayingQueueIndex(bool usePosition, int position, const QList<QueueItem> &items,
    const PlaybackState &playback, const QueuePlayingIndex *index)
{
    if (items.isEmpty() || QueueTypes::isRerovove(playback.playType))
        return -1;
    const SubAppKeys keys = subAppKeys(playback.subAppJson);
    const QString trackId = playback.trackId.trimmed();
    const QString path = playback.path.trimmed();
    const QString title = playback.title.trimmed();

    // Each key: its test of one entry, and the entries the index names for it (those the test
    // can hold for), when there is an index.
    struct Key
    {
        Match matches;
        std::function<QList<int>()> named = {};
    };
    // The order of the appends is the order of strength. The lambdas refer to the locals above, so
    // the list must not outlive this call.
    QList<Key> matchers;
    if (!keys.clientKey.isEmpty()) {
        matchers.append({[&keys](const QueueItem &item) {
                             return item.clientKey() && *item.clientKey() == keys.clientKey;
                         },
            [&] { return QueuePlayingIndex::named(index->byClientKey, keys.clientKey); }});
    }
    if (!trackId.isEmpty()) {
        matchers.append({[&trackId](const QueueItem &item) {
                             // An entry with a track key of its own is judged by that alone; the
                             // record text is searched only when there is none.
                             if (item.trackKey() && !item.trackKey()->isEmpty())
                                 return *item.trackKey() == trackId;
                             return item.trackJsonContains(trackId.toUtf8());
                         },
            [&] {
                // The two lists share no entry, and sorting puts them back in queue order: 6
                // joined with 1 and 9 becomes 1, 6, 9.
                QList<int> named
                    = QueuePlayingIndex::named(index->byTrackKey, trackId) + index->withoutTrackKey;
                std::sort(named.begin(), named.end());
                return named;
            }});
    }
    if (!path.isEmpty()) {
        // This key has no index lookup, because a hash can find equal texts but not contained
        // ones. Reaching it means a walk over all entries even with an index.
        matchers.append({[&path](const QueueItem &item) {
            if (!item.path() || item.path()->isEmpty())
                return item.trackJsonContains(path.toUtf8());
            return eitherContains(*item.path(), path);
        }});
    }
    if (!title.isEmpty()) {
        // A view: trimming every title of a large queue copies none of them.
        matchers.append({[&title](const QueueItem &item) {
                             return QStringView(item.title()).trimmed() == title;
                         },
            [&] { return QueuePlayingIndex::named(index->byTitle, title); }});
    }
    // A queue holds a handful of source tags: each is judged once per search, and only for
    // entries the key matches.
    QHash<QString, bool> compatible;
    const auto fits = [&](const QString &tag) {
        auto known = compatible.constFind(tag);
        if (known == compatible.cend())
            known = compatible.insert(tag, playTypesCompatible(playback.playType, tag));
        return *known;
    };
    for (const Key &key : std::as_const(matchers)) {
        QList<int> candidates;
        // The key's own test runs even on entries the index named, since different keys can share
        // a hash.
        const auto consider = [&](int i) {
            if (key.matches(items.at(i)) && fits(items.at(i).playTag()))
                candidates.append(i);
        };
        // The named functions read through index, so they may run only when one was given.
        if (index && key.named) {
            for (const int i : key.named())
                consider(i);
        } else {
            for (int i = 0; i < items.size(); ++i)
                consider(i);
        }
        // A key that leaves a tie does not narrow the next one: each key gathers its candidates
        // afresh from the whole list.
        if (const std::optional<int> found
            = resolveMatched(candidates, items, keys, usePosition, position))
            return *found;
    }
    // The last resort when no key decided: the reported position, if it lies in the list and its
    // source tag fits the play type.
    if (usePosition && position >= 0 && position < items.size()
        && playTypesCompatible(playback.playType, items.at(position).playTag()))
        return position;
    return -1;
}

int findQueueHighlightIndex(
    bool usePosition, int position, const QList<QueueItem> &items, const PlaybackState &playback)
{
    const int playing = findCurrentPlayingQueueIndex(usePosition, position, items, playback);
    if (playing >= 0)
        return playing;
    // The radio fallback does not ask usePosition, unlike the search. QueuePlayingLookup::find()
    // repeats this rule, so the two must change together.
    if (playback.isRadio() && position >= 0 && position < items.size())
        return position;
    return -1;
}

bool queuePlaybackMatches(const QueueItem &item, const PlaybackState &playback)
{
    if (!playback.hasTrack())
        return false;
    // The keys are tried in turn and one agreeing is enough, so an equal title matches even when
    // path and track id differ.
    const QString title = playback.title.trimmed();
    if (!title.isEmpty() && QStringView(item.title()).trimmed() == title)
        return true;
    const QString path = playback.path.trimmed();
    if (!path.isEmpty()) {
        if (item.path() && !item.path()->isEmpty() && eitherContains(*item.path(), path))
            return true;
        // The record text is searched even when the entry has a path that did not match, which the
        // search above does not do.
        if (item.trackJsonContains(path.toUtf8()))
            return true;
    }
    const QString trackId = playback.trackId.trimmed();
    if (trackId.isEmpty())
        return false;
    return (item.trackKey() && *item.trackKey() == trackId)
        || item.trackJsonContains(trackId.toUtf8());
}

QueueItem queueItemWithPlayback(const QueueItem &item, const PlaybackState &playback)
{
    if (!queuePlaybackMatches(item, playback))
        return item;
    const QString title = playback.title.trimmed();
    const QString artist = playback.artist.trimmed();
    const int duration = playback.durationSec;
    // Nothing usable was polled, so the item goes back without a patched copy.
    if (title.isEmpty() && artist.isEmpty() && duration <= 0)
        return item;
    QueueItem::Patch patch;
    if (!title.isEmpty())
        patch.title = title;
    if (!artist.isEmpty())
        patch.artist = artist;
    if (duration >= 1)
        patch.durationSec = duration;
    return item.copyWith(patch);
}

// The index keeps rows with the same tag and add time apart, and it also means that an entry's key
// changes when the entry moves.
QString queueRowKey(const QueueItem &item, int index, const QString &prefix)
{
    return prefix + u'-' + item.playTag() + u'-' + QString::number(item.addTime()) + u'-'
        + QString::number(index);
}

} // namespace orvia
