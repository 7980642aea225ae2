#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the 16:9 video card, as Theme.videoCard. In logical pixels.
struct VideoCardMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(videoCardMetrics)

    Q_PROPERTY(int textHeight MEMBER textHeight CONSTANT)
    Q_PROPERTY(int moreSize MEMBER moreSize CONSTANT)
    Q_PROPERTY(int moreIconSize MEMBER moreIconSize CONSTANT)
    Q_PROPERTY(int chipInset MEMBER chipInset CONSTANT)
    Q_PROPERTY(int chipPaddingHorizontal MEMBER chipPaddingHorizontal CONSTANT)
    Q_PROPERTY(int chipPaddingVertical MEMBER chipPaddingVertical CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER chipRadius CONSTANT)

public:
    // The band of the title and subtitle under the thumbnail.
    int textHeight = 40;
    // The square more button at the band's right end, and its icon.
    int moreSize = 40;
    int moreIconSize = 25;
    // The duration chip: its inset from the thumbnail's bottom-left corner, its padding and
    // its corners.
    int chipInset = 6;
    int chipPaddingHorizontal = 6;
    int chipPaddingVertical = 2;
    int chipRadius = 4;

    friend bool operator==(const VideoCardMetrics &, const VideoCardMetrics &) = default;
};

} // namespace orvia
