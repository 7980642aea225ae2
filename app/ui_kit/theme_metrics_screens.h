#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the app's smaller shared screens and parts, as Theme.screens (the QML value type
// screenMetrics): the stand-in and not-found pages, the in-app browser's error panel, the hint
// of a dragged link, the track list's loading rows and the favourite heart.
struct ScreenMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(screenMetrics)

    Q_PROPERTY(int placeholderTitleSize MEMBER placeholderTitleSize CONSTANT)
    Q_PROPERTY(int placeholderTextSize MEMBER placeholderTextSize CONSTANT)
    Q_PROPERTY(int placeholderGap MEMBER placeholderGap CONSTANT)
    Q_PROPERTY(int notFoundTextSize MEMBER notFoundTextSize CONSTANT)
    Q_PROPERTY(int notFoundGap MEMBER notFoundGap CONSTANT)
    Q_PROPERTY(int webErrorInset MEMBER webErrorInset CONSTANT)
    Q_PROPERTY(int webErrorGap MEMBER webErrorGap CONSTANT)
    Q_PROPERTY(int retryButtonWidth MEMBER retryButtonWidth CONSTANT)
    Q_PROPERTY(int retryButtonHeight MEMBER retryButtonHeight CONSTANT)
    Q_PROPERTY(int retryButtonRadius MEMBER retryButtonRadius CONSTANT)
    Q_PROPERTY(int rerovoveBarHeight MEMBER rerovoveBarHeight CONSTANT)
    Q_PROPERTY(int rerovoveGateIconSize MEMBER rerovoveGateIconSize CONSTANT)
    Q_PROPERTY(int dropHintMaxWidth MEMBER dropHintMaxWidth CONSTANT)
    Q_PROPERTY(int dropHintInset MEMBER dropHintInset CONSTANT)
    Q_PROPERTY(int dropHintRadius MEMBER dropHintRadius CONSTANT)
    Q_PROPERTY(int dropHintGap MEMBER dropHintGap CONSTANT)
    Q_PROPERTY(int dropBadgeSize MEMBER dropBadgeSize CONSTANT)
    Q_PROPERTY(int dropIconSize MEMBER dropIconSize CONSTANT)
    Q_PROPERTY(int skeletonRowPadding MEMBER skeletonRowPadding CONSTANT)
    Q_PROPERTY(int skeletonRowGap MEMBER skeletonRowGap CONSTANT)
    Q_PROPERTY(int skeletonCoverSize MEMBER skeletonCoverSize CONSTANT)
    Q_PROPERTY(int skeletonRadius MEMBER skeletonRadius CONSTANT)
    Q_PROPERTY(int skeletonLineGap MEMBER skeletonLineGap CONSTANT)
    Q_PROPERTY(int skeletonTitleHeight MEMBER skeletonTitleHeight CONSTANT)
    Q_PROPERTY(int skeletonSubtitleWidth MEMBER skeletonSubtitleWidth CONSTANT)
    Q_PROPERTY(int skeletonSubtitleHeight MEMBER skeletonSubtitleHeight CONSTANT)
    Q_PROPERTY(int heartAreaWidth MEMBER heartAreaWidth CONSTANT)
    Q_PROPERTY(int heartAreaHeight MEMBER heartAreaHeight CONSTANT)
    Q_PROPERTY(int heartIconSize MEMBER heartIconSize CONSTANT)

public:
    // The page that stands in for a screen not built yet, and the not-found page: their texts
    // and the gap between their lines.
    int placeholderTitleSize = 24;
    int placeholderTextSize = 14;
    int placeholderGap = 8;
    int notFoundTextSize = 16;
    int notFoundGap = 12;

    // The in-app browser's error panel: its side inset, the gap between the text and the
    // retry button, the button's size and corner.
    int webErrorInset = 24;
    int webErrorGap = 16;
    int retryButtonWidth = 120;
    int retryButtonHeight = 40;
    int retryButtonRadius = 5;
    // The classical-music web app's title bar and the install gate's icon.
    int rerovoveBarHeight = 48;
    int rerovoveGateIconSize = 100;

    // The hint while a link is dragged over the window: its widest, its inset (from the window
    // and around its text), corner, the gap between its lines, the round badge and its icon.
    int dropHintMaxWidth = 360;
    int dropHintInset = 24;
    int dropHintRadius = 12;
    int dropHintGap = 12;
    int dropBadgeSize = 64;
    int dropIconSize = 32;

    // A track list's loading row: its padding above and below, the gap between the cover and
    // the lines, the cover, the corners, the gap between the lines, the title line's height and
    // the shorter line's size.
    int skeletonRowPadding = 6;
    int skeletonRowGap = 12;
    int skeletonCoverSize = 48;
    int skeletonRadius = 8;
    int skeletonLineGap = 8;
    int skeletonTitleHeight = 14;
    int skeletonSubtitleWidth = 120;
    int skeletonSubtitleHeight = 12;

    // The favourite heart beside an item: the area that takes the tap and the icon in it.
    int heartAreaWidth = 44;
    int heartAreaHeight = 35;
    int heartIconSize = 30;
};

} // namespace orvia
