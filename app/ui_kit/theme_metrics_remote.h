#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the remote control, as Theme.remote: the floating panel and its two columns,
// the streamer's and the amplifier's cards, the tiles and the navigation pad, the volume cards
// and the amplifier's input knob. Its colours are Theme's remote colours.
struct RemoteMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(remoteMetrics)

    // The panel: where it stands in the window and how large it may grow.
    Q_PROPERTY(int panelTop MEMBER panelTop CONSTANT)
    Q_PROPERTY(int panelRight MEMBER panelRight CONSTANT)
    Q_PROPERTY(int panelMaxWidth MEMBER panelMaxWidth CONSTANT)
    Q_PROPERTY(int panelMinSize MEMBER panelMinSize CONSTANT)
    Q_PROPERTY(int panelSideGap MEMBER panelSideGap CONSTANT)
    Q_PROPERTY(int panelBottomGap MEMBER panelBottomGap CONSTANT)
    Q_PROPERTY(int narrowBelow MEMBER narrowBelow CONSTANT)
    Q_PROPERTY(int panelRadius MEMBER panelRadius CONSTANT)
    Q_PROPERTY(int panelPadding MEMBER panelPadding CONSTANT)
    Q_PROPERTY(int closeSize MEMBER closeSize CONSTANT)
    Q_PROPERTY(int closeGap MEMBER closeGap CONSTANT)
    Q_PROPERTY(int fadeInMs MEMBER fadeInMs CONSTANT)
    Q_PROPERTY(int fadeOutMs MEMBER fadeOutMs CONSTANT)
    // The columns.
    Q_PROPERTY(int leftColumnWidth MEMBER leftColumnWidth CONSTANT)
    Q_PROPERTY(int rightColumnWidth MEMBER rightColumnWidth CONSTANT)
    Q_PROPERTY(int columnGap MEMBER columnGap CONSTANT)
    // The version banner and the connection cards.
    Q_PROPERTY(int bannerMinHeight MEMBER bannerMinHeight CONSTANT)
    Q_PROPERTY(int bannerRadius MEMBER bannerRadius CONSTANT)
    Q_PROPERTY(int bannerPadding MEMBER bannerPadding CONSTANT)
    Q_PROPERTY(int bannerTextSize MEMBER bannerTextSize CONSTANT)
    Q_PROPERTY(int bannerCardGap MEMBER bannerCardGap CONSTANT)
    Q_PROPERTY(int cardsGap MEMBER cardsGap CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int cardHeaderHeight MEMBER cardHeaderHeight CONSTANT)
    Q_PROPERTY(int cardHeaderPadding MEMBER cardHeaderPadding CONSTANT)
    Q_PROPERTY(int cardTitleSize MEMBER cardTitleSize CONSTANT)
    Q_PROPERTY(int gearSize MEMBER gearSize CONSTANT)
    Q_PROPERTY(int cardTopGap MEMBER cardTopGap CONSTANT)
    Q_PROPERTY(int cardPictureGap MEMBER cardPictureGap CONSTANT)
    Q_PROPERTY(int cardBottomGap MEMBER cardBottomGap CONSTANT)
    Q_PROPERTY(int cardLineGap MEMBER cardLineGap CONSTANT)
    Q_PROPERTY(int pictureWidth MEMBER pictureWidth CONSTANT)
    Q_PROPERTY(int pictureHeight MEMBER pictureHeight CONSTANT)
    Q_PROPERTY(int nameSize MEMBER nameSize CONSTANT)
    Q_PROPERTY(int modelSize MEMBER modelSize CONSTANT)
    Q_PROPERTY(int addressSize MEMBER addressSize CONSTANT)
    // The tiles, their rows and the navigation pad.
    Q_PROPERTY(int tileWidth MEMBER tileWidth CONSTANT)
    Q_PROPERTY(int tileHeight MEMBER tileHeight CONSTANT)
    Q_PROPERTY(int navTileHeight MEMBER navTileHeight CONSTANT)
    Q_PROPERTY(int tileIconSize MEMBER tileIconSize CONSTANT)
    Q_PROPERTY(int tileGap MEMBER tileGap CONSTANT)
    Q_PROPERTY(int tileRadius MEMBER tileRadius CONSTANT)
    Q_PROPERTY(int tileIconLabelGap MEMBER tileIconLabelGap CONSTANT)
    Q_PROPERTY(int tileSubLabelGap MEMBER tileSubLabelGap CONSTANT)
    Q_PROPERTY(int tileLabelSize MEMBER tileLabelSize CONSTANT)
    Q_PROPERTY(int tileSubLabelSize MEMBER tileSubLabelSize CONSTANT)
    Q_PROPERTY(int tileLabelLines MEMBER tileLabelLines CONSTANT)
    Q_PROPERTY(int tileLabelLinesWithSub MEMBER tileLabelLinesWithSub CONSTANT)
    Q_PROPERTY(int tilePadding MEMBER tilePadding CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int dotRise MEMBER dotRise CONSTANT)
    Q_PROPERTY(int navBoxWidth MEMBER navBoxWidth CONSTANT)
    Q_PROPERTY(int navBoxHeight MEMBER navBoxHeight CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    // The volume cards.
    Q_PROPERTY(int volumeCardRadius MEMBER volumeCardRadius CONSTANT)
    Q_PROPERTY(int volumeCardPadding MEMBER volumeCardPadding CONSTANT)
    Q_PROPERTY(int volumeCardGap MEMBER volumeCardGap CONSTANT)
    Q_PROPERTY(int volumeTitleSize MEMBER volumeTitleSize CONSTANT)
    Q_PROPERTY(int volumeLabelSize MEMBER volumeLabelSize CONSTANT)
    Q_PROPERTY(int volumePillPadding MEMBER volumePillPadding CONSTANT)
    Q_PROPERTY(int volumePillHeight MEMBER volumePillHeight CONSTANT)
    Q_PROPERTY(int volumeMarkWidth MEMBER volumeMarkWidth CONSTANT)
    Q_PROPERTY(int volumeMarkIconSize MEMBER volumeMarkIconSize CONSTANT)
    Q_PROPERTY(int volumeMarkTextSize MEMBER volumeMarkTextSize CONSTANT)
    Q_PROPERTY(int volumeButtonSize MEMBER volumeButtonSize CONSTANT)
    Q_PROPERTY(int volumeTrackHeight MEMBER volumeTrackHeight CONSTANT)
    Q_PROPERTY(int volumeThumbSize MEMBER volumeThumbSize CONSTANT)
    Q_PROPERTY(qreal volumeDimmedOpacity MEMBER volumeDimmedOpacity CONSTANT)
    // The input knob: its bars and name buttons (the rest of its layout follows its width).
    Q_PROPERTY(int knobBarThickness MEMBER knobBarThickness CONSTANT)
    Q_PROPERTY(int knobButtonRadius MEMBER knobButtonRadius CONSTANT)
    Q_PROPERTY(int knobButtonBorder MEMBER knobButtonBorder CONSTANT)
    Q_PROPERTY(int knobButtonPadding MEMBER knobButtonPadding CONSTANT)
    Q_PROPERTY(int knobLabelSize MEMBER knobLabelSize CONSTANT)
    Q_PROPERTY(int knobTurnMs MEMBER knobTurnMs CONSTANT)
    Q_PROPERTY(int knobMaxWidth MEMBER knobMaxWidth CONSTANT)

public:
    int panelTop = 50;
    int panelRight = 10;
    int panelMaxWidth = 950;
    int panelMinSize = 320;
    // A narrow panel is the window less this wide.
    int panelSideGap = 20;
    // 95 and 16 below the panel besides the 50 above it.
    int panelBottomGap = 161;
    // Windows narrower than this stack the two columns.
    int narrowBelow = 980;
    int panelRadius = 10;
    int panelPadding = 24;
    int closeSize = 35;
    int closeGap = 10;
    int fadeInMs = 180;
    int fadeOutMs = 150;

    int leftColumnWidth = 400;
    int rightColumnWidth = 482;
    int columnGap = 20;

    int bannerMinHeight = 35;
    int bannerRadius = 4;
    int bannerPadding = 12;
    int bannerTextSize = 14;
    int bannerCardGap = 24;
    int cardsGap = 32;
    int cardRadius = 4;
    int cardHeaderHeight = 56;
    int cardHeaderPadding = 16;
    int cardTitleSize = 16;
    int gearSize = 24;
    int cardTopGap = 20;
    int cardPictureGap = 12;
    int cardBottomGap = 24;
    int cardLineGap = 4;
    int pictureWidth = 275;
    int pictureHeight = 115;
    int nameSize = 18;
    int modelSize = 16;
    int addressSize = 14;

    int tileWidth = 150;
    int tileHeight = 90;
    int navTileHeight = 143;
    int tileIconSize = 42;
    int tileGap = 16;
    int tileRadius = 4;
    int tileIconLabelGap = 6;
    int tileSubLabelGap = 2;
    int tileLabelSize = 13;
    int tileSubLabelSize = 12;
    int tileLabelLines = 4;
    int tileLabelLinesWithSub = 2;
    int tilePadding = 6;
    int dotSize = 6;
    // The power dot stands this far above the icon's top edge.
    int dotRise = 5;
    int navBoxWidth = 316;
    int navBoxHeight = 302;
    int sectionGap = 16;

    int volumeCardRadius = 4;
    int volumeCardPadding = 16;
    int volumeCardGap = 12;
    int volumeTitleSize = 16;
    int volumeLabelSize = 14;
    int volumePillPadding = 10;
    int volumePillHeight = 26;
    // The choice mark, or the empty space of its width on a card that has none.
    int volumeMarkWidth = 88;
    int volumeMarkIconSize = 18;
    int volumeMarkTextSize = 12;
    int volumeButtonSize = 32;
    int volumeTrackHeight = 4;
    int volumeThumbSize = 16;
    qreal volumeDimmedOpacity = 0.35;

    int knobBarThickness = 6;
    int knobButtonRadius = 16;
    int knobButtonBorder = 2;
    int knobButtonPadding = 10;
    int knobLabelSize = 13;
    int knobTurnMs = 200;
    // The knob's square in its dialog.
    int knobMaxWidth = 350;
};

} // namespace orvia
