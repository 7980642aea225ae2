#pragma once

#include "models/queue_item.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

class Clock;

// What a queue row shows of its entry, worked out once in C++ so the row itself only draws:
// the texts, the marks and the pictures. Every queue list (play queue, video queue, CD) hands
// its rows the same value as the tile's `face` (the QML value type queueTileFace); a
// default-made one draws an empty row.
struct QueueTileFace
{
    Q_GADGET
    QML_VALUE_TYPE(queueTileFace)

    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString artist MEMBER artist CONSTANT)
    Q_PROPERTY(QString artUrl MEMBER artUrl CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QString sourceBadge MEMBER sourceBadge CONSTANT)
    Q_PROPERTY(QString playTypeIcon MEMBER playTypeIcon CONSTANT)
    Q_PROPERTY(QString metaText MEMBER metaText CONSTANT)
    Q_PROPERTY(QString recommendMetaText MEMBER recommendMetaText CONSTANT)
    Q_PROPERTY(bool hiRes MEMBER hiRes CONSTANT)
    Q_PROPERTY(QString qualityChip MEMBER qualityChip CONSTANT)
    Q_PROPERTY(bool isExplicit MEMBER isExplicit CONSTANT)
    Q_PROPERTY(bool isVideo MEMBER isVideo CONSTANT)
    Q_PROPERTY(bool hasMetaMarks MEMBER hasMetaMarks CONSTANT)

public:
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

    friend bool operator==(const QueueTileFace &, const QueueTileFace &) = default;
};

} // namespace orvia
