#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the content list screen and the genre page, as Theme.contentList (the QML value
// type contentListMetrics).
struct ContentListMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(contentListMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int deleteActionSize MEMBER deleteActionSize CONSTANT)
    Q_PROPERTY(int addIconSize MEMBER addIconSize CONSTANT)
    Q_PROPERTY(int backIconSize MEMBER backIconSize CONSTANT)
    Q_PROPERTY(int actionGap MEMBER actionGap CONSTANT)
    Q_PROPERTY(int sortIconSize MEMBER sortIconSize CONSTANT)
    Q_PROPERTY(int sortLabelGap MEMBER sortLabelGap CONSTANT)
    Q_PROPERTY(int sortLabelSize MEMBER sortLabelSize CONSTANT)
    Q_PROPERTY(int sortHeaderLeft MEMBER sortHeaderLeft CONSTANT)
    Q_PROPERTY(int sortHeaderTop MEMBER sortHeaderTop CONSTANT)
    Q_PROPERTY(int sortHeaderRight MEMBER sortHeaderRight CONSTANT)
    Q_PROPERTY(int sortHeaderBottom MEMBER sortHeaderBottom CONSTANT)
    Q_PROPERTY(int searchHeight MEMBER searchHeight CONSTANT)
    Q_PROPERTY(int searchPaddingVertical MEMBER searchPaddingVertical CONSTANT)
    Q_PROPERTY(int countRowHeight MEMBER countRowHeight CONSTANT)
    Q_PROPERTY(int countTextSize MEMBER countTextSize CONSTANT)
    Q_PROPERTY(int modifyTextSize MEMBER modifyTextSize CONSTANT)
    Q_PROPERTY(int playRowHeight MEMBER playRowHeight CONSTANT)
    Q_PROPERTY(int playButtonHeight MEMBER playButtonHeight CONSTANT)
    Q_PROPERTY(int playButtonWidth MEMBER playButtonWidth CONSTANT)
    Q_PROPERTY(int playButtonRadius MEMBER playButtonRadius CONSTANT)
    Q_PROPERTY(int playButtonGap MEMBER playButtonGap CONSTANT)
    Q_PROPERTY(int playButtonIconSize MEMBER playButtonIconSize CONSTANT)
    Q_PROPERTY(int playButtonTextSize MEMBER playButtonTextSize CONSTANT)
    Q_PROPERTY(int playRowGap MEMBER playRowGap CONSTANT)
    Q_PROPERTY(int chipRowHeight MEMBER chipRowHeight CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)
    Q_PROPERTY(int trackRowHeight MEMBER trackRowHeight CONSTANT)
    Q_PROPERTY(int lastItemPadding MEMBER lastItemPadding CONSTANT)
    Q_PROPERTY(int cardTextExtent MEMBER cardTextExtent CONSTANT)
    Q_PROPERTY(int historyTextExtent MEMBER historyTextExtent CONSTANT)
    Q_PROPERTY(int historyTitleSize MEMBER historyTitleSize CONSTANT)
    Q_PROPERTY(int videoTextExtent MEMBER videoTextExtent CONSTANT)
    Q_PROPERTY(int categoryRowHeight MEMBER categoryRowHeight CONSTANT)
    Q_PROPERTY(int categoryTitleSize MEMBER categoryTitleSize CONSTANT)
    Q_PROPERTY(int categoryArrowSize MEMBER categoryArrowSize CONSTANT)
    Q_PROPERTY(int skeletonCount MEMBER skeletonCount CONSTANT)
    Q_PROPERTY(int skeletonRowHeight MEMBER skeletonRowHeight CONSTANT)
    Q_PROPERTY(qreal gridSkeletonAspect MEMBER gridSkeletonAspect CONSTANT)
    Q_PROPERTY(qreal videoAlbumSkeletonAspect MEMBER videoAlbumSkeletonAspect CONSTANT)
    Q_PROPERTY(qreal refreshStroke MEMBER refreshStroke CONSTANT)
    Q_PROPERTY(int selectAllPaddingHorizontal MEMBER selectAllPaddingHorizontal CONSTANT)
    Q_PROPERTY(int selectAllPaddingVertical MEMBER selectAllPaddingVertical CONSTANT)
    Q_PROPERTY(int selectAllCheckSize MEMBER selectAllCheckSize CONSTANT)
    Q_PROPERTY(int selectAllGap MEMBER selectAllGap CONSTANT)
    Q_PROPERTY(int selectAllTextSize MEMBER selectAllTextSize CONSTANT)
    Q_PROPERTY(int selectionOutline MEMBER selectionOutline CONSTANT)
    Q_PROPERTY(int selectionRadius MEMBER selectionRadius CONSTANT)
    Q_PROPERTY(int rowSelectionRadius MEMBER rowSelectionRadius CONSTANT)
    Q_PROPERTY(int rowSelectionSize MEMBER rowSelectionSize CONSTANT)
    Q_PROPERTY(int rowSelectionTop MEMBER rowSelectionTop CONSTANT)
    Q_PROPERTY(int badgeSize MEMBER badgeSize CONSTANT)
    Q_PROPERTY(int rowBadgeSize MEMBER rowBadgeSize CONSTANT)
    Q_PROPERTY(int badgeInset MEMBER badgeInset CONSTANT)
    Q_PROPERTY(int badgeRadius MEMBER badgeRadius CONSTANT)
    Q_PROPERTY(qreal badgeIconShare MEMBER badgeIconShare CONSTANT)
    Q_PROPERTY(int sectionsBottomPadding MEMBER sectionsBottomPadding CONSTANT)
    Q_PROPERTY(int sectionTitleSize MEMBER sectionTitleSize CONSTANT)
    Q_PROPERTY(int sectionHeaderHeight MEMBER sectionHeaderHeight CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int sectionCardWidth MEMBER sectionCardWidth CONSTANT)
    Q_PROPERTY(int sectionViewAllSize MEMBER sectionViewAllSize CONSTANT)
    Q_PROPERTY(int genreBottomPadding MEMBER genreBottomPadding CONSTANT)
    Q_PROPERTY(int genreLoadingSize MEMBER genreLoadingSize CONSTANT)
    Q_PROPERTY(int hoverPlaySize MEMBER hoverPlaySize CONSTANT)

public:
    // The app bar: its height, the delete action's text size, the add button's icon, the
    // delete mode's back arrow and the gap between the actions.
    int appBarHeight = 48;
    int deleteActionSize = 14;
    int addIconSize = 24;
    int backIconSize = 24;
    int actionGap = 8;

    // The sort button (its icon, the gap to its label and the label) and the row of its own
    // above a body (its padding).
    int sortIconSize = 30;
    int sortLabelGap = 4;
    int sortLabelSize = 14;
    int sortHeaderLeft = 16;
    int sortHeaderTop = 8;
    int sortHeaderRight = 16;
    int sortHeaderBottom = 2;

    // The header rows: the search field and the count row.
    int searchHeight = 44;
    int searchPaddingVertical = 8;
    int countRowHeight = 40;
    int countTextSize = 14;
    int modifyTextSize = 14;

    // The play-all and shuffle row, the gap below it, the disc chips' row.
    int playRowHeight = 48;
    int playButtonHeight = 36;
    int playButtonWidth = 140;
    int playButtonRadius = 18;
    int playButtonGap = 10;
    int playButtonIconSize = 18;
    int playButtonTextSize = 14;
    int playRowGap = 10;
    int chipRowHeight = 44;
    int chipGap = 8;

    // The bodies: a track row, the room under the last row, the texts under a card's cover,
    // a history month's and a video's, the category rows.
    int trackRowHeight = 64;
    int lastItemPadding = 24;
    int cardTextExtent = 60;
    int historyTextExtent = 56;
    int historyTitleSize = 18;
    int videoTextExtent = 84;
    int categoryRowHeight = 60;
    int categoryTitleSize = 18;
    int categoryArrowSize = 20;

    // The loading skeletons and the pull-to-refresh arc.
    int skeletonCount = 12;
    int skeletonRowHeight = 56;
    qreal gridSkeletonAspect = 0.72;
    qreal videoAlbumSkeletonAspect = 0.52;
    qreal refreshStroke = 2.5;

    // Delete mode's select-all bar and selection marks: the outline, its corners on covers and
    // on rows, a row's outlined square and its place, the check badge on cards and on rows,
    // its inset, its corners and the share of the tick.
    int selectAllPaddingHorizontal = 16;
    int selectAllPaddingVertical = 8;
    int selectAllCheckSize = 22;
    int selectAllGap = 10;
    int selectAllTextSize = 13;
    int selectionOutline = 2;
    int selectionRadius = 6;
    int rowSelectionRadius = 4;
    int rowSelectionSize = 48;
    int rowSelectionTop = 8;
    int badgeSize = 28;
    int rowBadgeSize = 24;
    int badgeInset = 8;
    int badgeRadius = 6;
    qreal badgeIconShare = 0.65;

    // The sections of a list of several kinds and of the genre page: the room under the last,
    // the header (title size, height), the gap between sections, a card's width in a row, the
    // view-all text; the genre page's room under its list and its loading indicator.
    int sectionsBottomPadding = 24;
    int sectionTitleSize = 20;
    int sectionHeaderHeight = 48;
    int sectionGap = 20;
    int sectionCardWidth = 230;
    int sectionViewAllSize = 14;
    int genreBottomPadding = 32;
    int genreLoadingSize = 50;

    // The play button over a card's cover while the pointer is over it, on a half-black veil.
    int hoverPlaySize = 48;
};

} // namespace orvia
