/*
 * Exposes a plain record of numbers and colours to QML, which reads them by property name when it
 * lays out the home page. A property line only points at the member of the same name, and that
 * member's initialiser holds the value, so a default-built object is complete. Nothing is computed
 * here: where one size rests on another, such as a card's width and its row's height, the two have
 * to be changed together. The skeleton's card and group counts are numbers of items, not pixels.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes and colours of the home page: its app bar and tab badge, the friends lists with
// their rows, buttons and search box, and the user picks' member rows and skeleton, as
// Theme.home (the QML value type homeMetrics).
struct HomeMetrics
{
    // Q_GADGET opens a private section, so the public label further down has to stay for C++ code
    // to reach the members. CONSTANT makes the properties read-only in QML and promises that they
    // never change, so a binding is not run again if C++ alters a member later.
    Q_GADGET
    QML_VALUE_TYPE(homeMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int helpIconSize MEMBER helpIconSize CONSTANT)
    Q_PROPERTY(int tabSpacing MEMBER tabSpacing CONSTANT)
    Q_PROPERTY(int badgeTextSize MEMBER badgeTextSize CONSTANT)
    Q_PROPERTY(int badgeHeight MEMBER badgeHeight CONSTANT)
    Q_PROPERTY(int badgePaddingH MEMBER badgePaddingH CONSTANT)
    Q_PROPERTY(int badgeGap MEMBER badgeGap CONSTANT)
    Q_PROPERTY(int rowPaddingV MEMBER rowPaddingV CONSTANT)
    Q_PROPERTY(int avatarSize MEMBER avatarSize CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int nameSize MEMBER nameSize CONSTANT)
    Q_PROPERTY(int commentSize MEMBER commentSize CONSTANT)
    Q_PROPERTY(int commentGap MEMBER commentGap CONSTANT)
    Q_PROPERTY(int buttonGap MEMBER buttonGap CONSTANT)
    Q_PROPERTY(int buttonPaddingH MEMBER buttonPaddingH CONSTANT)
    Q_PROPERTY(int buttonPaddingV MEMBER buttonPaddingV CONSTANT)
    Q_PROPERTY(int buttonTextSize MEMBER buttonTextSize CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int listBottom MEMBER listBottom CONSTANT)
    Q_PROPERTY(int titleRowHeight MEMBER titleRowHeight CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int searchHeight MEMBER searchHeight CONSTANT)
    Q_PROPERTY(int searchRadius MEMBER searchRadius CONSTANT)
    Q_PROPERTY(int searchTextSize MEMBER searchTextSize CONSTANT)
    Q_PROPERTY(int searchIconSize MEMBER searchIconSize CONSTANT)
    Q_PROPERTY(int searchPaddingH MEMBER searchPaddingH CONSTANT)
    Q_PROPERTY(int sortIconSize MEMBER sortIconSize CONSTANT)
    Q_PROPERTY(int sortTextSize MEMBER sortTextSize CONSTANT)
    Q_PROPERTY(int groupAvatarSize MEMBER groupAvatarSize CONSTANT)
    Q_PROPERTY(int groupNameSize MEMBER groupNameSize CONSTANT)
    Q_PROPERTY(int groupHeaderHeight MEMBER groupHeaderHeight CONSTANT)
    Q_PROPERTY(int groupGap MEMBER groupGap CONSTANT)
    Q_PROPERTY(int cardRowHeight MEMBER cardRowHeight CONSTANT)
    Q_PROPERTY(int cardWidth MEMBER cardWidth CONSTANT)
    Q_PROPERTY(int cardGap MEMBER cardGap CONSTANT)
    Q_PROPERTY(int skeletonNameWidth MEMBER skeletonNameWidth CONSTANT)
    Q_PROPERTY(int skeletonNameHeight MEMBER skeletonNameHeight CONSTANT)
    Q_PROPERTY(int skeletonCardCount MEMBER skeletonCardCount CONSTANT)
    Q_PROPERTY(int skeletonTitleHeight MEMBER skeletonTitleHeight CONSTANT)
    Q_PROPERTY(int skeletonSubtitleWidth MEMBER skeletonSubtitleWidth CONSTANT)
    Q_PROPERTY(int skeletonSubtitleHeight MEMBER skeletonSubtitleHeight CONSTANT)
    Q_PROPERTY(int skeletonGroupCount MEMBER skeletonGroupCount CONSTANT)
    Q_PROPERTY(int newBadgeIconSize MEMBER newBadgeIconSize CONSTANT)
    Q_PROPERTY(int requestsRowHeight MEMBER requestsRowHeight CONSTANT)
    Q_PROPERTY(int requestColumnWidth MEMBER requestColumnWidth CONSTANT)
    Q_PROPERTY(int requestNameGap MEMBER requestNameGap CONSTANT)
    Q_PROPERTY(int requestGap MEMBER requestGap CONSTANT)
    Q_PROPERTY(int requestNameSize MEMBER requestNameSize CONSTANT)
    Q_PROPERTY(int requestsSidePadding MEMBER requestsSidePadding CONSTANT)
    Q_PROPERTY(int bannerSidePadding MEMBER bannerSidePadding CONSTANT)
    Q_PROPERTY(int bannerTopPadding MEMBER bannerTopPadding CONSTANT)
    Q_PROPERTY(int bannerBottomPadding MEMBER bannerBottomPadding CONSTANT)
    Q_PROPERTY(int bannerCloseArea MEMBER bannerCloseArea CONSTANT)
    Q_PROPERTY(int bannerCloseIcon MEMBER bannerCloseIcon CONSTANT)
    Q_PROPERTY(int bannerCloseOverhang MEMBER bannerCloseOverhang CONSTANT)
    Q_PROPERTY(QColor rowButton MEMBER rowButton CONSTANT)
    Q_PROPERTY(QColor plainButton MEMBER plainButton CONSTANT)
    Q_PROPERTY(QColor searchField MEMBER searchField CONSTANT)
    Q_PROPERTY(QColor hint MEMBER hint CONSTANT)
    Q_PROPERTY(QColor rowDivider MEMBER rowDivider CONSTANT)

public:
    int appBarHeight = 48;
    // Leaves 48 - 30 = 18 of the bar's height, so 9 above and 9 below a centred icon.
    int helpIconSize = 30;
    int tabSpacing = 10;
    int badgeTextSize = 12;
    int badgeHeight = 18;
    int badgePaddingH = 6;
    int badgeGap = 4;
    int rowPaddingV = 12;
    // With rowPaddingV above and below, the avatar makes a row 48 + 2 * 12 = 72 high; the name,
    // gap and comment (16 + 6 + 12 = 34) fit beside it.
    int avatarSize = 48;
    int rowGap = 15;
    int nameSize = 16;
    int commentSize = 12;
    int commentGap = 6;
    int buttonGap = 8;
    int buttonPaddingH = 16;
    int buttonPaddingV = 10;
    int buttonTextSize = 14;
    int buttonRadius = 18;
    int listBottom = 24;
    int titleRowHeight = 58;
    int titleSize = 20;
    int searchHeight = 50;
    // More than half of searchHeight (50 / 2 = 25), so a Rectangle, which limits its radius to
    // half its shorter side, gets fully round ends.
    int searchRadius = 30;
    int searchTextSize = 16;
    int searchIconSize = 24;
    int searchPaddingH = 20;
    int sortIconSize = 30;
    int sortTextSize = 12;
    int groupAvatarSize = 40;
    int groupNameSize = 14;
    int groupHeaderHeight = 56;
    int groupGap = 8;
    int cardRowHeight = 302;
    // A square picture of this width leaves 302 - 230 = 72 of the card row's height for the texts,
    // so a wider card needs a taller row.
    int cardWidth = 230;
    int cardGap = 20;
    int skeletonNameWidth = 120;
    int skeletonNameHeight = 16;
    // Ten placeholders with their gaps span 10 * 230 + 9 * 20 = 2480; a lower count can leave a
    // wide window's row partly empty.
    int skeletonCardCount = 10;
    int skeletonTitleHeight = 12;
    int skeletonSubtitleWidth = 80;
    int skeletonSubtitleHeight = 10;
    int skeletonGroupCount = 3;
    int newBadgeIconSize = 20;
    // The home feed's row of received friend requests.
    int requestsRowHeight = 80;
    int requestColumnWidth = 56;
    // The gap and the name take 8 + 12 = 20 of the row's 80, which leaves 60 above them, enough
    // for a square as wide as the column.
    int requestNameGap = 8;
    int requestGap = 24;
    int requestNameSize = 12;
    int requestsSidePadding = 16;
    // The classical-video service's banner above them, and its close button reaching out of
    // its top right corner.
    int bannerSidePadding = 16;
    int bannerTopPadding = 8;
    int bannerBottomPadding = 12;
    int bannerCloseArea = 44;
    int bannerCloseIcon = 20;
    // An icon centred in the close area sits (44 - 20) / 2 = 12 in from its edges, so with 10 of
    // overhang the icon itself still starts 2 inside the banner's corner.
    int bannerCloseOverhang = 10;
    // A row's plain button, and the one of the profile header (no colour given).
    QColor rowButton = QColor(0x22, 0x22, 0x22);
    QColor plainButton = QColor(0x1c, 0x1c, 0x1e);
    QColor searchField = QColor(0x21, 0x21, 0x21);
    QColor hint = QColor(0x99, 0x99, 0x99);
    // Equal to plainButton but set on its own, so changing one leaves the other as it is.
    QColor rowDivider = QColor(0x1c, 0x1c, 0x1e);
};

} // namespace orvia
