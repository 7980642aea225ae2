#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The spacing of the kit's grids and feed lists, as Theme.grid. In logical pixels.
struct GridMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(gridMetrics)

    Q_PROPERTY(int sideInset MEMBER sideInset CONSTANT)
    Q_PROPERTY(int padding MEMBER padding CONSTANT)
    Q_PROPERTY(int columnGap MEMBER columnGap CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int minimumBottomInset MEMBER minimumBottomInset CONSTANT)
    Q_PROPERTY(int listBottomMargin MEMBER listBottomMargin CONSTANT)

public:
    // The side inset when no gutter is given.
    int sideInset = 16;
    // Above and below a grid inside a list.
    int padding = 16;
    // Between the columns and between the rows.
    int columnGap = 12;
    int rowGap = 16;
    // The least room under a scrolling grid.
    int minimumBottomInset = 24;
    // The room under the last module of a feed.
    int listBottomMargin = 32;

    friend bool operator==(const GridMetrics &, const GridMetrics &) = default;
};

} // namespace orvia
