#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the music tab's album grid, its letter index bar, its count row and its filter
// popover, as Theme.music (the QML value type musicMetrics). In logical pixels.
struct MusicMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(musicMetrics)

    Q_PROPERTY(int indexBarWidth MEMBER indexBarWidth CONSTANT)
    Q_PROPERTY(int indexBarTop MEMBER indexBarTop CONSTANT)
    Q_PROPERTY(int indexColumnWidth MEMBER indexColumnWidth CONSTANT)
    Q_PROPERTY(int indexLetterSize MEMBER indexLetterSize CONSTANT)
    Q_PROPERTY(qreal indexLetterLineHeight MEMBER indexLetterLineHeight CONSTANT)
    Q_PROPERTY(int bubbleGap MEMBER bubbleGap CONSTANT)
    Q_PROPERTY(int bubbleMinimumWidth MEMBER bubbleMinimumWidth CONSTANT)
    Q_PROPERTY(int bubblePadding MEMBER bubblePadding CONSTANT)
    Q_PROPERTY(int bubbleRadius MEMBER bubbleRadius CONSTANT)
    Q_PROPERTY(qreal bubbleOpacity MEMBER bubbleOpacity CONSTANT)
    Q_PROPERTY(int bubbleTextSize MEMBER bubbleTextSize CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)
    Q_PROPERTY(int countRowHeight MEMBER countRowHeight CONSTANT)
    Q_PROPERTY(int countTextSize MEMBER countTextSize CONSTANT)
    Q_PROPERTY(int sortIconSize MEMBER sortIconSize CONSTANT)
    Q_PROPERTY(int sortButtonGap MEMBER sortButtonGap CONSTANT)
    Q_PROPERTY(int wideSortGap MEMBER wideSortGap CONSTANT)
    Q_PROPERTY(int wideRightPadding MEMBER wideRightPadding CONSTANT)
    Q_PROPERTY(int narrowSortGap MEMBER narrowSortGap CONSTANT)
    Q_PROPERTY(int narrowSideInset MEMBER narrowSideInset CONSTANT)
    Q_PROPERTY(int popoverGroupGap MEMBER popoverGroupGap CONSTANT)
    Q_PROPERTY(int popoverShadow MEMBER popoverShadow CONSTANT)
    Q_PROPERTY(int placeholderRadius MEMBER placeholderRadius CONSTANT)

public:
    // The index bar: its width at the grid's right edge and its distance from the top, the
    // column of letters inside it, a letter's size and line height.
    int indexBarWidth = 50;
    int indexBarTop = 15;
    int indexColumnWidth = 30;
    int indexLetterSize = 8;
    qreal indexLetterLineHeight = 1.5;
    // The letter bubble left of the bar: its distance from the bar, its least width and its
    // text's padding, corner, opacity and text size.
    int bubbleGap = 50;
    int bubbleMinimumWidth = 50;
    int bubblePadding = 8;
    int bubbleRadius = 4;
    qreal bubbleOpacity = 0.8;
    int bubbleTextSize = 24;

    // The filter chips, and the row with the album count and the order button: its height,
    // its text, the sort icon and the gap to its text; wide: the gap between count and
    // button and the room right of the button; narrow: the gap and the side inset.
    int chipHeight = 37;
    int countRowHeight = 44;
    int countTextSize = 14;
    int sortIconSize = 30;
    int sortButtonGap = 4;
    int wideSortGap = 12;
    int wideRightPadding = 16;
    int narrowSortGap = 8;
    int narrowSideInset = 16;

    // The filter popover: the room between its groups and its shadow's reach.
    int popoverGroupGap = 20;
    int popoverShadow = 12;

    // An album not loaded yet.
    int placeholderRadius = 4;

    friend bool operator==(const MusicMetrics &, const MusicMetrics &) = default;
};

} // namespace orvia
