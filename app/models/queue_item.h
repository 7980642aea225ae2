#pragma once

#include <QString>

#include <optional>

namespace orvia {

// One entry of the streamer's play queue. Compared over all fields, in order.
struct QueueItem
{
    // The source tag the streamer stores under "PLAY_TAG" ("CD", "VIDEO", "TIDAL", …); empty
    // when missing.
    QString playTag = {};
    qint64 addTime = 0; // 0 when missing
    QString title = {};
    QString artist = {}; // empty for local videos
    QString imageUrl = {};
    // The entry's track record as JSON text (empty when none); decoded into a content item's
    // raw record when an action is taken on the entry.
    QString trackJson = {};
    int durationSec = 0; // 0 when unknown
    QString quality = {};
    bool isExplicit = false;
    // The match keys by which the queue views find the entry that is playing.
    std::optional<QString> clientKey = {};
    std::optional<QString> trackKey = {};
    std::optional<QString> path = {};

    // Used to show the polled title, artist and duration on the playing row. It sets what it
    // is given, empty texts and 0 included: the caller passes those as absent so they never
    // blank the row.
    struct Patch
    {
        std::optional<QString> title = {};
        std::optional<QString> artist = {};
        std::optional<int> durationSec = {};
    };

    [[nodiscard]] QueueItem copyWith(const Patch &p) const
    {
        QueueItem next = *this;
        if (p.title)
            next.title = *p.title;
        if (p.artist)
            next.artist = *p.artist;
        if (p.durationSec)
            next.durationSec = *p.durationSec;
        return next;
    }

    friend bool operator==(const QueueItem &, const QueueItem &) = default;
};

} // namespace orvia
