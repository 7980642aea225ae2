#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the home banner carousel, as Theme.carousel: the banner's corners and the page
// dots under it. In logical pixels.
struct CarouselMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(carouselMetrics)

    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int currentDotWidth MEMBER currentDotWidth CONSTANT)
    Q_PROPERTY(int dotGap MEMBER dotGap CONSTANT)
    Q_PROPERTY(int dotTop MEMBER dotTop CONSTANT)
    Q_PROPERTY(int wideDotTop MEMBER wideDotTop CONSTANT)
    Q_PROPERTY(int wideMinimumWidth MEMBER wideMinimumWidth CONSTANT)

public:
    int radius = 4;
    // A dot, the current one drawn wider, and the gap between two.
    int dotSize = 10;
    int currentDotWidth = 16;
    int dotGap = 10;
    // From the banner down to the dots; more in a landscape window at least
    // wideMinimumWidth wide.
    int dotTop = 4;
    int wideDotTop = 12;
    int wideMinimumWidth = 600;

    friend bool operator==(const CarouselMetrics &, const CarouselMetrics &) = default;
};

} // namespace orvia
