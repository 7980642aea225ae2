#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the listening-history banner, as Theme.historyCard. In logical pixels.
struct HistoryCardMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(historyCardMetrics)

    Q_PROPERTY(int width MEMBER width CONSTANT)
    Q_PROPERTY(int height MEMBER height CONSTANT)
    Q_PROPERTY(int sideInset MEMBER sideInset CONSTANT)
    Q_PROPERTY(int pictureSize MEMBER pictureSize CONSTANT)
    Q_PROPERTY(int pictureGap MEMBER pictureGap CONSTANT)
    Q_PROPERTY(int discIconSize MEMBER discIconSize CONSTANT)
    Q_PROPERTY(int titleGap MEMBER titleGap CONSTANT)

public:
    // The size of a banner unless its row gives a width.
    int width = 330;
    int height = 131;
    // The inset of the texts on the left and of the picture on the right.
    int sideInset = 30;
    // The square picture, and the gap between it and the texts.
    int pictureSize = 96;
    int pictureGap = 12;
    // The icon in the play disc, and the gap under the disc.
    int discIconSize = 24;
    int titleGap = 12;

    friend bool operator==(const HistoryCardMetrics &, const HistoryCardMetrics &) = default;
};

} // namespace orvia
