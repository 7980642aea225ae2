#pragma once

#include "models/queue_item.h"

#include <QString>
#include <QVariantMap>

namespace orvia {

class Clock;

// What a queue row shows of its entry, worked out once in C++ so the row itself only draws:
// the texts, the marks and the pictures. Every queue list (play queue, video queue, CD) hands
// its rows the same map, `toMap()`, as the tile's `face`.
struct QueueTileFace
{
    // The title, or the translated "unknown" when it has none.
    QString title = {};
    // Empty when the artist is missing or is "unknown" in any case.
    QString artist = {};
    // Asset paths; empty for none.
    QString artUrl = {};
    QString placeholder = {};
    QString sourceBadge = {};
    QString playTypeIcon = {};
    // Duration and time added, joined with " · "; a recommended row shows the recommendation
    // label in place of the time added.
    QString metaText = {};
    QString recommendMetaText = {};
    bool hiRes = false;
    // The quality label drawn as a chip; empty when none (and for "Hi-Res", drawn as an icon).
    QString qualityChip = {};
    bool isExplicit = false;
    bool isVideo = false;
    // The meta line shows: an icon, the artist or a quality mark is present (the texts are
    // checked by the row, which knows whether it is a recommendation).
    bool hasMetaMarks = false;

    [[nodiscard]] static QueueTileFace of(const QueueItem &item, const Clock &clock);
    [[nodiscard]] QVariantMap toMap() const;
};

} // namespace orvia
