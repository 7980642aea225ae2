/*
 * Supplies fixed layout numbers for QML to bind to; nothing here computes or checks them. The
 * property list and the field list mirror each other by name, and an entry has to be renamed or
 * removed in both, because MEMBER refers to the field directly. Equal values, such as edge and
 * cardRadius at 8, are independent fields and can be changed apart.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The VuruzIrido screens' sizes, as Theme.vuruzIrido (the QML value type vuruzIridoMetrics):
// its channel tiles and cards, the home sections, the explore tiles and the member's grid.
struct VuruzIridoMetrics
{
    // The registered name starts with a small letter because QML requires that of value types;
    // capitals are for object types.
    Q_GADGET
    QML_VALUE_TYPE(vuruzIridoMetrics)

    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int lineGap MEMBER lineGap CONSTANT)
    Q_PROPERTY(int edge MEMBER edge CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int smallRadius MEMBER smallRadius CONSTANT)
    Q_PROPERTY(int squareRadius MEMBER squareRadius CONSTANT)
    Q_PROPERTY(int onAirSize MEMBER onAirSize CONSTANT)
    Q_PROPERTY(int onAirGap MEMBER onAirGap CONSTANT)
    Q_PROPERTY(int onAirInset MEMBER onAirInset CONSTANT)
    Q_PROPERTY(int favoriteMargin MEMBER favoriteMargin CONSTANT)
    Q_PROPERTY(int thumbTitleInset MEMBER thumbTitleInset CONSTANT)
    Q_PROPERTY(int listTileHeight MEMBER listTileHeight CONSTANT)
    Q_PROPERTY(int listTileGap MEMBER listTileGap CONSTANT)
    Q_PROPERTY(int selectedBorder MEMBER selectedBorder CONSTANT)
    Q_PROPERTY(int pcTileHeight MEMBER pcTileHeight CONSTANT)
    Q_PROPERTY(int pcTileTextLeft MEMBER pcTileTextLeft CONSTANT)
    Q_PROPERTY(int pcTileStarEdge MEMBER pcTileStarEdge CONSTANT)
    Q_PROPERTY(int wideCardWidth MEMBER wideCardWidth CONSTANT)
    Q_PROPERTY(int wideCardHeight MEMBER wideCardHeight CONSTANT)
    Q_PROPERTY(int wideStarMargin MEMBER wideStarMargin CONSTANT)
    Q_PROPERTY(int wideRowSpacing MEMBER wideRowSpacing CONSTANT)
    Q_PROPERTY(int squareCardWidth MEMBER squareCardWidth CONSTANT)
    Q_PROPERTY(int squareRowHeight MEMBER squareRowHeight CONSTANT)
    Q_PROPERTY(int squareRowSpacing MEMBER squareRowSpacing CONSTANT)
    Q_PROPERTY(int playButtonSize MEMBER playButtonSize CONSTANT)
    Q_PROPERTY(int sectionSpacing MEMBER sectionSpacing CONSTANT)
    Q_PROPERTY(int sectionHeaderHeight MEMBER sectionHeaderHeight CONSTANT)
    Q_PROPERTY(int sectionHeaderInset MEMBER sectionHeaderInset CONSTANT)
    Q_PROPERTY(int emptySectionHeight MEMBER emptySectionHeight CONSTANT)
    Q_PROPERTY(int exploreRadius MEMBER exploreRadius CONSTANT)
    Q_PROPERTY(int exploreInset MEMBER exploreInset CONSTANT)
    Q_PROPERTY(int exploreTextGap MEMBER exploreTextGap CONSTANT)
    Q_PROPERTY(int exploreSide MEMBER exploreSide CONSTANT)
    Q_PROPERTY(qreal exploreAspect MEMBER exploreAspect CONSTANT)
    Q_PROPERTY(int categoryIconSize MEMBER categoryIconSize CONSTANT)
    Q_PROPERTY(int myGridLeft MEMBER myGridLeft CONSTANT)
    Q_PROPERTY(int myCellHeight MEMBER myCellHeight CONSTANT)
    Q_PROPERTY(int myTileInset MEMBER myTileInset CONSTANT)
    Q_PROPERTY(int myCellTrailing MEMBER myCellTrailing CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int sortRowHeight MEMBER sortRowHeight CONSTANT)
    Q_PROPERTY(int sortIconSize MEMBER sortIconSize CONSTANT)
    Q_PROPERTY(int sortSideInset MEMBER sortSideInset CONSTANT)
    Q_PROPERTY(int categoryRowHeight MEMBER categoryRowHeight CONSTANT)
    Q_PROPERTY(int categoryArrowSize MEMBER categoryArrowSize CONSTANT)
    Q_PROPERTY(int chipRowHeight MEMBER chipRowHeight CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)
    Q_PROPERTY(int chipPadding MEMBER chipPadding CONSTANT)
    Q_PROPERTY(int editPictureSize MEMBER editPictureSize CONSTANT)
    Q_PROPERTY(int editPlaceholderSize MEMBER editPlaceholderSize CONSTANT)
    Q_PROPERTY(int editFieldGap MEMBER editFieldGap CONSTANT)
    Q_PROPERTY(int editRowHeight MEMBER editRowHeight CONSTANT)
    Q_PROPERTY(int editFormWidth MEMBER editFormWidth CONSTANT)

public:
    int gap = 12;
    int lineGap = 3;
    int edge = 8;
    // Three separate corner sizes, 8, 4 and 6; none is derived from another.
    int cardRadius = 8;
    int smallRadius = 4;
    int squareRadius = 6;
    int onAirSize = 18;
    int onAirGap = 4;
    int onAirInset = 8;
    int favoriteMargin = 8;
    int thumbTitleInset = 16;
    int listTileHeight = 70;
    int listTileGap = 15;
    int selectedBorder = 2;
    int pcTileHeight = 120;
    int pcTileTextLeft = 14;
    int pcTileStarEdge = 10;
    // A fixed size of 290 by 100, so this card does not grow with its texts or the window.
    int wideCardWidth = 290;
    int wideCardHeight = 100;
    int wideStarMargin = 4;
    int wideRowSpacing = 16;
    int squareCardWidth = 230;
    // Taller than squareCardWidth by 302 - 230 = 72, the height left over beside a square as wide
    // as the card. A wider card needs a higher row to keep that space.
    int squareRowHeight = 302;
    int squareRowSpacing = 20;
    int playButtonSize = 48;
    int sectionSpacing = 28;
    int sectionHeaderHeight = 32;
    int sectionHeaderInset = 16;
    // A section without entries still has a height of its own, 60, rather than falling to zero.
    int emptySectionHeight = 60;
    int exploreRadius = 10;
    int exploreInset = 14;
    int exploreTextGap = 6;
    int exploreSide = 24;
    // A ratio and not a length, the one qreal in this struct; as an int it would be cut to 1.
    qreal exploreAspect = 1.7;
    int categoryIconSize = 45;
    int myGridLeft = 20;
    // Exceeds pcTileHeight by 144 - 120 = 24. Raising the tile's height alone eats into that
    // difference.
    int myCellHeight = 144;
    int myTileInset = 16;
    int myCellTrailing = 24;
    int loadingSize = 50;
    // A centred sortIconSize of 16 leaves (40 - 16) / 2 = 12 above and below.
    int sortRowHeight = 40;
    int sortIconSize = 16;
    int sortSideInset = 32;
    int categoryRowHeight = 56;
    int categoryArrowSize = 16;
    // The row is 10 higher than its chips (44 - 34), which is 5 above and below when they are
    // centred. Keep it at least as large as chipHeight.
    int chipRowHeight = 44;
    int chipHeight = 34;
    int chipPadding = 16;
    // The placeholder's 65 is separate from the picture's 250, so resizing the picture does not
    // scale it.
    int editPictureSize = 250;
    int editPlaceholderSize = 65;
    int editFieldGap = 48;
    int editRowHeight = 55;
    // Room for the 250 picture and the 48 gap with 480 - 250 - 48 = 182 to spare, should they
    // stand side by side.
    int editFormWidth = 480;
};

} // namespace orvia
