/*
 * Covers the time in which a playlist listing still reports an older track count than the one just
 * remembered. remember stores a count per playlist id, and apply raises lagging playlists in a
 * listing to it. A hint ends when the listing reaches its count or when it outlives Lifetime.
 */
#include "usecases/playlist/playlist_track_count_hints.h"

#include "core/clock.h"
#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlaylistTrackCountHints::PlaylistTrackCountHints(Clock &clock) : m_clock(&clock)
{ }

void PlaylistTrackCountHints::remember(const QString &id, qint64 count)
{
    const QString key = id.trimmed();
    if (key.isEmpty())
        return;
    // A second call for the same id replaces the count and restarts its lifetime.
    m_hints.insert(key, Hint{.at = m_clock->monotonicNow(), .count = count});
}

QList<ContentItem> PlaylistTrackCountHints::apply(QList<ContentItem> items)
{
    if (m_hints.isEmpty())
        return items;
    const std::chrono::milliseconds now = m_clock->monotonicNow();
    for (auto hint = m_hints.begin(); hint != m_hints.end();) {
        // A hint exactly Lifetime old still applies.
        if (now - hint->at > Lifetime)
            hint = m_hints.erase(hint);
        else
            ++hint;
    }
    if (m_hints.isEmpty())
        return items;
    const QString songs = u" Songs"_s;
    for (ContentItem &item : items) {
        if (item.kind != ContentItemKind::playlist)
            continue;
        const QString key = memberText(item.raw, "id").trimmed();
        const auto hint = m_hints.constFind(key);
        if (hint == m_hints.constEnd())
            continue;
        const qint64 hinted = hint->count;
        const auto listed = integerPartOrDecimalText(presentMember(item.raw, "trackCount"));
        // With a hint of 12, a listed 10 is raised to 12 and the hint stays; a listed 12 or more
        // drops it. A count that cannot be read is treated as lagging.
        if (listed && *listed >= hinted) {
            // The cloud has caught up.
            m_hints.remove(key);
            continue;
        }
        // Only an empty subtitle or one ending in " Songs" is rewritten; other text stays, though
        // "trackCount" is still raised.
        if (item.subtitle.isEmpty() || item.subtitle.endsWith(songs))
            item.subtitle = QString::number(hinted) + songs;
        item.raw["trackCount"] = hinted;
    }
    return items;
}

} // namespace orvia
