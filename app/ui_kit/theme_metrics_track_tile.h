#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the desktop track row, as Theme.trackTile: a cover (or number) slot, the texts
// in two lines with their marks, and an optional trailing control. In logical pixels.
struct TrackTileMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(trackTileMetrics)

    Q_PROPERTY(int height MEMBER height CONSTANT)
    Q_PROPERTY(int sidePadding MEMBER sidePadding CONSTANT)
    Q_PROPERTY(int trailingGap MEMBER trailingGap CONSTANT)
    Q_PROPERTY(int leadingGap MEMBER leadingGap CONSTANT)
    Q_PROPERTY(int coverSize MEMBER coverSize CONSTANT)
    Q_PROPERTY(int coverGap MEMBER coverGap CONSTANT)
    Q_PROPERTY(int numberIndicatorSize MEMBER numberIndicatorSize CONSTANT)
    Q_PROPERTY(int coverIndicatorSize MEMBER coverIndicatorSize CONSTANT)
    Q_PROPERTY(int stateIconSize MEMBER stateIconSize CONSTANT)
    Q_PROPERTY(int playTypeIconSize MEMBER playTypeIconSize CONSTANT)
    Q_PROPERTY(int explicitGap MEMBER explicitGap CONSTANT)
    Q_PROPERTY(int lineGap MEMBER lineGap CONSTANT)
    Q_PROPERTY(int markGap MEMBER markGap CONSTANT)
    Q_PROPERTY(int titleBadgeGap MEMBER titleBadgeGap CONSTANT)
    Q_PROPERTY(int badgeHeight MEMBER badgeHeight CONSTANT)
    Q_PROPERTY(int sourceBadgeWidth MEMBER sourceBadgeWidth CONSTANT)
    Q_PROPERTY(int sourceBadgeHeight MEMBER sourceBadgeHeight CONSTANT)
    Q_PROPERTY(int durationGap MEMBER durationGap CONSTANT)
    Q_PROPERTY(int sampleGap MEMBER sampleGap CONSTANT)
    Q_PROPERTY(int subtitleReserve MEMBER subtitleReserve CONSTANT)

public:
    int height = 90;
    // The row's side padding unless its list gives one, and the gap before a trailing control.
    int sidePadding = 16;
    int trailingGap = 8;
    // After a leading control.
    int leadingGap = 12;
    // The cover slot (the number takes its place), and the gap after it.
    int coverSize = 60;
    int coverGap = 12;
    // The playing bars in place of the number, and over the cover.
    int numberIndicatorSize = 26;
    int coverIndicatorSize = 22;
    // The not-playable icon over the cover, and the play-type icon after the slot.
    int stateIconSize = 32;
    int playTypeIconSize = 26;
    // Before the texts when the explicit mark shows.
    int explicitGap = 5;
    // Between the title line and the second line.
    int lineGap = 4;
    // Before a quality pill or a source, hi-res or title mark.
    int markGap = 3;
    int titleBadgeGap = 4;
    // The height the hi-res and sample marks are drawn at, and the source badge's box.
    int badgeHeight = 15;
    int sourceBadgeWidth = 18;
    int sourceBadgeHeight = 14;
    // Before the duration, and before the sample mark.
    int durationGap = 8;
    int sampleGap = 5;
    // The width the subtitle leaves to the marks after it.
    int subtitleReserve = 200;

    friend bool operator==(const TrackTileMetrics &, const TrackTileMetrics &) = default;
};

} // namespace orvia
