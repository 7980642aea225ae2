#pragma once

#include "models/content_item.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>

namespace orvia {

class Clock;

// What the member's playlist writes know better than the cloud's lists for a while: the cloud
// lists a playlist with its old track count for some time after a write, so for 5 minutes
// after each write the new count is laid over the playlists it lists. A hint goes once a list
// shows the playlist with at least that many tracks, or once it is older than 5 minutes when a
// list is read. One table serves every list of the app; it is not thread-safe.
class PlaylistTrackCountHints
{
public:
    static constexpr std::chrono::seconds Lifetime{300};

    // `clock` must outlive the table.
    explicit PlaylistTrackCountHints(Clock &clock);

    // Remembers `count` for the playlist `id` (trimmed), replacing an earlier hint; nothing for
    // an empty id.
    void remember(const QString &id, qint64 count);
    // `items` with the hints laid over the playlists among them: "trackCount" becomes the hint,
    // and a subtitle that is empty or ends with " Songs" says the hint's count. Items of other
    // kinds, and playlists without a hint, are unchanged.
    [[nodiscard]] QList<ContentItem> apply(QList<ContentItem> items);

    [[nodiscard]] bool isEmpty() const { return m_hints.isEmpty(); }

private:
    struct Hint
    {
        std::chrono::milliseconds at;
        qint64 count;
    };

    Clock *m_clock;
    QHash<QString, Hint> m_hints;
};

} // namespace orvia
