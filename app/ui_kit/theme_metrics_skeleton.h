#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the loading skeletons (content grid, content list, feed modules), as
// Theme.skeleton: the grey bars stand where the texts will. In logical pixels.
struct SkeletonMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(skeletonMetrics)

    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int top MEMBER top CONSTANT)
    Q_PROPERTY(int gridBottom MEMBER gridBottom CONSTANT)
    Q_PROPERTY(int gridRowGap MEMBER gridRowGap CONSTANT)
    Q_PROPERTY(int gridTitleGap MEMBER gridTitleGap CONSTANT)
    Q_PROPERTY(int gridTitleHeight MEMBER gridTitleHeight CONSTANT)
    Q_PROPERTY(int gridSubtitleGap MEMBER gridSubtitleGap CONSTANT)
    Q_PROPERTY(int gridSubtitleWidth MEMBER gridSubtitleWidth CONSTANT)
    Q_PROPERTY(int gridSubtitleHeight MEMBER gridSubtitleHeight CONSTANT)
    Q_PROPERTY(int listRowPadding MEMBER listRowPadding CONSTANT)
    Q_PROPERTY(int listLeadingSize MEMBER listLeadingSize CONSTANT)
    Q_PROPERTY(int listLeadingGap MEMBER listLeadingGap CONSTANT)
    Q_PROPERTY(int listLineGap MEMBER listLineGap CONSTANT)
    Q_PROPERTY(int listTitleHeight MEMBER listTitleHeight CONSTANT)
    Q_PROPERTY(int listSubtitleWidth MEMBER listSubtitleWidth CONSTANT)
    Q_PROPERTY(int listSubtitleHeight MEMBER listSubtitleHeight CONSTANT)
    Q_PROPERTY(int feedBottom MEMBER feedBottom CONSTANT)
    Q_PROPERTY(int feedHeaderTop MEMBER feedHeaderTop CONSTANT)
    Q_PROPERTY(int feedHeaderBottom MEMBER feedHeaderBottom CONSTANT)
    Q_PROPERTY(int feedTitleWidth MEMBER feedTitleWidth CONSTANT)
    Q_PROPERTY(int feedTitleHeight MEMBER feedTitleHeight CONSTANT)
    Q_PROPERTY(int feedActionWidth MEMBER feedActionWidth CONSTANT)
    Q_PROPERTY(int feedActionHeight MEMBER feedActionHeight CONSTANT)
    Q_PROPERTY(int feedSectionGap MEMBER feedSectionGap CONSTANT)
    Q_PROPERTY(int feedWideCardWidth MEMBER feedWideCardWidth CONSTANT)
    Q_PROPERTY(int feedWideCardHeight MEMBER feedWideCardHeight CONSTANT)

public:
    // The corners of a bar or box unless it is round.
    int radius = 8;
    // Above the first row of a grid or list.
    int top = 8;
    // The grid: the room under it, between its rows, and its cells' bars: the title bar (as
    // wide as the cell) and the shorter subtitle bar, with the gaps above them.
    int gridBottom = 32;
    int gridRowGap = 16;
    int gridTitleGap = 8;
    int gridTitleHeight = 12;
    int gridSubtitleGap = 6;
    int gridSubtitleWidth = 80;
    int gridSubtitleHeight = 10;
    // The list: the padding above and below a row's content, the leading box and the gap after
    // it, and the two bars with the gap between them.
    int listRowPadding = 8;
    int listLeadingSize = 48;
    int listLeadingGap = 12;
    int listLineGap = 8;
    int listTitleHeight = 14;
    int listSubtitleWidth = 140;
    int listSubtitleHeight = 12;
    // The feed: the room under it; each module's header (the title bar on the left, the
    // shorter action bar centred beside it on the right) with the room above and below it;
    // the gap after a module; and the cards of the last, wide carousel.
    int feedBottom = 24;
    int feedHeaderTop = 16;
    int feedHeaderBottom = 12;
    int feedTitleWidth = 140;
    int feedTitleHeight = 18;
    int feedActionWidth = 56;
    int feedActionHeight = 14;
    int feedSectionGap = 8;
    int feedWideCardWidth = 200;
    int feedWideCardHeight = 264;

    friend bool operator==(const SkeletonMetrics &, const SkeletonMetrics &) = default;
};

} // namespace orvia
