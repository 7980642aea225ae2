#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the playlist cards (tinted, recently played and full width), as
// Theme.playlistCard. In logical pixels.
struct PlaylistCardMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(playlistCardMetrics)

    Q_PROPERTY(int width MEMBER width CONSTANT)
    Q_PROPERTY(int height MEMBER height CONSTANT)
    Q_PROPERTY(int sideInset MEMBER sideInset CONSTANT)
    Q_PROPERTY(int coverSize MEMBER coverSize CONSTANT)
    Q_PROPERTY(int titleGap MEMBER titleGap CONSTANT)
    Q_PROPERTY(int recentCoverHeight MEMBER recentCoverHeight CONSTANT)
    Q_PROPERTY(int recentTextInset MEMBER recentTextInset CONSTANT)
    Q_PROPERTY(int recentDiscInset MEMBER recentDiscInset CONSTANT)
    Q_PROPERTY(int recentDiscIconInset MEMBER recentDiscIconInset CONSTANT)
    Q_PROPERTY(int overlayBottomPadding MEMBER overlayBottomPadding CONSTANT)

public:
    // The size of a card unless its row gives one.
    int width = 200;
    int height = 252;
    // The tinted card: the side inset of its column, its cover, and the gap under the cover.
    int sideInset = 16;
    int coverSize = 136;
    int titleGap = 10;
    // The recently played card: the cover on top, the texts' side inset in the band below it,
    // the play disc's inset from the right edge (it sits half over the cover's bottom edge),
    // and the inset of the icon in the disc.
    int recentCoverHeight = 200;
    int recentTextInset = 12;
    int recentDiscInset = 10;
    int recentDiscIconInset = 7;
    // The full-width card: the room under its texts.
    int overlayBottomPadding = 8;

    friend bool operator==(const PlaylistCardMetrics &, const PlaylistCardMetrics &) = default;
};

} // namespace orvia
