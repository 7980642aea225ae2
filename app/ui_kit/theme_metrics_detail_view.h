#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the desktop detail page's frame, item list and sticky bar, as Theme.detailView
// (the QML value type detailViewMetrics). In logical pixels.
struct DetailViewMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(detailViewMetrics)

    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(qreal cardAspect MEMBER cardAspect CONSTANT)
    Q_PROPERTY(int videoTextHeight MEMBER videoTextHeight CONSTANT)
    Q_PROPERTY(qreal videoAspect MEMBER videoAspect CONSTANT)
    Q_PROPERTY(int cellGap MEMBER cellGap CONSTANT)
    Q_PROPERTY(int discHeaderTop MEMBER discHeaderTop CONSTANT)
    Q_PROPERTY(int discHeaderBottom MEMBER discHeaderBottom CONSTANT)
    Q_PROPERTY(int discIconSize MEMBER discIconSize CONSTANT)
    Q_PROPERTY(int discIconGap MEMBER discIconGap CONSTANT)
    Q_PROPERTY(int discTitleSize MEMBER discTitleSize CONSTANT)
    Q_PROPERTY(int workTitleSize MEMBER workTitleSize CONSTANT)
    Q_PROPERTY(int emptyGap MEMBER emptyGap CONSTANT)
    Q_PROPERTY(int bottomGap MEMBER bottomGap CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int stickyHeight MEMBER stickyHeight CONSTANT)
    Q_PROPERTY(int stickyCover MEMBER stickyCover CONSTANT)
    Q_PROPERTY(int stickyCoverRadius MEMBER stickyCoverRadius CONSTANT)
    Q_PROPERTY(int stickySidePadding MEMBER stickySidePadding CONSTANT)
    Q_PROPERTY(int stickyGap MEMBER stickyGap CONSTANT)
    Q_PROPERTY(int stickyTitleSize MEMBER stickyTitleSize CONSTANT)
    Q_PROPERTY(int stickySubtitleSize MEMBER stickySubtitleSize CONSTANT)
    Q_PROPERTY(int stickyButtonHeight MEMBER stickyButtonHeight CONSTANT)
    Q_PROPERTY(int stickyButtonPadding MEMBER stickyButtonPadding CONSTANT)
    Q_PROPERTY(int stickyIconSize MEMBER stickyIconSize CONSTANT)

public:
    // A plain track row's fixed height, a card cell's width to height, the text under a video
    // grid picture, a video picture's height to width, the room between grid cells.
    int rowHeight = 80;
    qreal cardAspect = 0.72;
    int videoTextHeight = 84;
    qreal videoAspect = 9.0 / 16.0;
    int cellGap = 16;
    // A disc header: room above and below, the disc icon and its gap, the title and the work.
    int discHeaderTop = 16;
    int discHeaderBottom = 8;
    int discIconSize = 20;
    int discIconGap = 8;
    int discTitleSize = 16;
    int workTitleSize = 14;
    // Around the empty message; under the last part of the body; the loading indicator.
    int emptyGap = 32;
    int bottomGap = 24;
    int loadingSize = 50;
    // The sticky bar: its height, its cover and corner, side room, gaps, texts and buttons.
    int stickyHeight = 72;
    int stickyCover = 48;
    int stickyCoverRadius = 4;
    int stickySidePadding = 24;
    int stickyGap = 12;
    int stickyTitleSize = 16;
    int stickySubtitleSize = 13;
    int stickyButtonHeight = 36;
    int stickyButtonPadding = 16;
    int stickyIconSize = 20;

    friend bool operator==(const DetailViewMetrics &, const DetailViewMetrics &) = default;
};

} // namespace orvia
