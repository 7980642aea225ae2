/*
 * Holds the layout numbers that the library screens read from QML by property name. Each property
 * is bound to the member of the same name, and the member's initialiser is the one place its value
 * is set. The members fall into blocks by screen, with the item rows shared by the edit and
 * content-add screens, so a change there shows on both. No value is derived from another in code:
 * sums such as the width of the thumbnail block are written out and have to be redone by hand when
 * a part changes.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the library tab, its add-folder dialog, the folder order, edit and content-add
// screens, as Theme.library (the QML value type libraryMetrics).
struct LibraryMetrics
{
    // A new size needs two entries, a property line and an initialised public member of the same
    // type; a MEMBER name without a matching field fails to compile in the code that moc
    // generates. The public label has to stay, since Q_GADGET leaves the section private.
    Q_GADGET
    QML_VALUE_TYPE(libraryMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int actionRadius MEMBER actionRadius CONSTANT)
    Q_PROPERTY(int actionIconSize MEMBER actionIconSize CONSTANT)
    Q_PROPERTY(int actionGap MEMBER actionGap CONSTANT)
    Q_PROPERTY(int actionTextSize MEMBER actionTextSize CONSTANT)
    Q_PROPERTY(int actionPaddingH MEMBER actionPaddingH CONSTANT)
    Q_PROPERTY(int actionPaddingV MEMBER actionPaddingV CONSTANT)
    Q_PROPERTY(int actionOuterGap MEMBER actionOuterGap CONSTANT)
    Q_PROPERTY(int gridGap MEMBER gridGap CONSTANT)
    Q_PROPERTY(int gridTop MEMBER gridTop CONSTANT)
    Q_PROPERTY(int gridBottom MEMBER gridBottom CONSTANT)
    Q_PROPERTY(int tileRadius MEMBER tileRadius CONSTANT)
    Q_PROPERTY(qreal tileShade MEMBER tileShade CONSTANT)
    Q_PROPERTY(int tileInset MEMBER tileInset CONSTANT)
    Q_PROPERTY(int tileTypeSize MEMBER tileTypeSize CONSTANT)
    Q_PROPERTY(int tileMarkSize MEMBER tileMarkSize CONSTANT)
    Q_PROPERTY(int tileMarkGap MEMBER tileMarkGap CONSTANT)
    Q_PROPERTY(int tileTitleSize MEMBER tileTitleSize CONSTANT)
    Q_PROPERTY(int tileTitleLines MEMBER tileTitleLines CONSTANT)
    Q_PROPERTY(int pickerHeight MEMBER pickerHeight CONSTANT)
    Q_PROPERTY(int pickerImage MEMBER pickerImage CONSTANT)
    Q_PROPERTY(int pickerGap MEMBER pickerGap CONSTANT)
    Q_PROPERTY(int pickerImageRadius MEMBER pickerImageRadius CONSTANT)
    Q_PROPERTY(int pickerFrameRadius MEMBER pickerFrameRadius CONSTANT)
    Q_PROPERTY(int pickerBorder MEMBER pickerBorder CONSTANT)
    Q_PROPERTY(int dialogTypeGap MEMBER dialogTypeGap CONSTANT)
    Q_PROPERTY(int dialogNameGap MEMBER dialogNameGap CONSTANT)
    Q_PROPERTY(int dropDownRadius MEMBER dropDownRadius CONSTANT)
    Q_PROPERTY(int dropDownPaddingH MEMBER dropDownPaddingH CONSTANT)
    Q_PROPERTY(int dropDownHeight MEMBER dropDownHeight CONSTANT)
    Q_PROPERTY(int dropDownTextSize MEMBER dropDownTextSize CONSTANT)
    Q_PROPERTY(int nameTextSize MEMBER nameTextSize CONSTANT)
    Q_PROPERTY(int orderRowHeight MEMBER orderRowHeight CONSTANT)
    Q_PROPERTY(int orderIconSize MEMBER orderIconSize CONSTANT)
    Q_PROPERTY(int orderRowGap MEMBER orderRowGap CONSTANT)
    Q_PROPERTY(int orderTextSize MEMBER orderTextSize CONSTANT)
    Q_PROPERTY(int sideInset MEMBER sideInset CONSTANT)
    Q_PROPERTY(int editTop MEMBER editTop CONSTANT)
    Q_PROPERTY(int editBottom MEMBER editBottom CONSTANT)
    Q_PROPERTY(int editWideWidth MEMBER editWideWidth CONSTANT)
    Q_PROPERTY(int editSectionGap MEMBER editSectionGap CONSTANT)
    Q_PROPERTY(int editListHeight MEMBER editListHeight CONSTANT)
    Q_PROPERTY(int sectionInset MEMBER sectionInset CONSTANT)
    Q_PROPERTY(int sectionTitleSize MEMBER sectionTitleSize CONSTANT)
    Q_PROPERTY(int blockGap MEMBER blockGap CONSTANT)
    Q_PROPERTY(int thumbnailSize MEMBER thumbnailSize CONSTANT)
    Q_PROPERTY(int thumbnailRadius MEMBER thumbnailRadius CONSTANT)
    Q_PROPERTY(int thumbnailGap MEMBER thumbnailGap CONSTANT)
    Q_PROPERTY(int thumbnailBlockWidth MEMBER thumbnailBlockWidth CONSTANT)
    Q_PROPERTY(int thumbnailBorder MEMBER thumbnailBorder CONSTANT)
    Q_PROPERTY(int titleGap MEMBER titleGap CONSTANT)
    Q_PROPERTY(int counterSize MEMBER counterSize CONSTANT)
    Q_PROPERTY(int nameFieldRadius MEMBER nameFieldRadius CONSTANT)
    Q_PROPERTY(int nameMaxLength MEMBER nameMaxLength CONSTANT)
    Q_PROPERTY(int deleteIconSize MEMBER deleteIconSize CONSTANT)
    Q_PROPERTY(int deleteLoadingSize MEMBER deleteLoadingSize CONSTANT)
    Q_PROPERTY(int deleteTextSize MEMBER deleteTextSize CONSTANT)
    Q_PROPERTY(int doneTextSize MEMBER doneTextSize CONSTANT)
    Q_PROPERTY(int donePaddingH MEMBER donePaddingH CONSTANT)
    Q_PROPERTY(int donePaddingV MEMBER donePaddingV CONSTANT)
    Q_PROPERTY(int rowPaddingH MEMBER rowPaddingH CONSTANT)
    Q_PROPERTY(int rowPaddingV MEMBER rowPaddingV CONSTANT)
    Q_PROPERTY(int rowRadius MEMBER rowRadius CONSTANT)
    Q_PROPERTY(int rowCheckboxSize MEMBER rowCheckboxSize CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int rowCoverSize MEMBER rowCoverSize CONSTANT)
    Q_PROPERTY(int rowCoverRadius MEMBER rowCoverRadius CONSTANT)
    Q_PROPERTY(int rowTitleSize MEMBER rowTitleSize CONSTANT)
    Q_PROPERTY(int rowLineGap MEMBER rowLineGap CONSTANT)
    Q_PROPERTY(int rowBadgeSize MEMBER rowBadgeSize CONSTANT)
    Q_PROPERTY(int rowBadgeGap MEMBER rowBadgeGap CONSTANT)
    Q_PROPERTY(int rowDetailSize MEMBER rowDetailSize CONSTANT)
    Q_PROPERTY(int rowHandleSize MEMBER rowHandleSize CONSTANT)
    Q_PROPERTY(int searchPaddingV MEMBER searchPaddingV CONSTANT)
    Q_PROPERTY(int segmentRadius MEMBER segmentRadius CONSTANT)
    Q_PROPERTY(int segmentInset MEMBER segmentInset CONSTANT)
    Q_PROPERTY(int segmentTop MEMBER segmentTop CONSTANT)
    Q_PROPERTY(int segmentGap MEMBER segmentGap CONSTANT)
    Q_PROPERTY(int segmentButtonRadius MEMBER segmentButtonRadius CONSTANT)
    Q_PROPERTY(int segmentTextSize MEMBER segmentTextSize CONSTANT)
    Q_PROPERTY(int segmentPaddingH MEMBER segmentPaddingH CONSTANT)
    Q_PROPERTY(int segmentPaddingV MEMBER segmentPaddingV CONSTANT)
    Q_PROPERTY(int segmentAnimation MEMBER segmentAnimation CONSTANT)
    Q_PROPERTY(int summaryTop MEMBER summaryTop CONSTANT)
    Q_PROPERTY(int summaryBottom MEMBER summaryBottom CONSTANT)
    Q_PROPERTY(int summaryTextSize MEMBER summaryTextSize CONSTANT)
    Q_PROPERTY(int addButtonRadius MEMBER addButtonRadius CONSTANT)
    Q_PROPERTY(int addButtonHeight MEMBER addButtonHeight CONSTANT)
    Q_PROPERTY(int addButtonPaddingH MEMBER addButtonPaddingH CONSTANT)
    Q_PROPERTY(int addButtonTextSize MEMBER addButtonTextSize CONSTANT)
    Q_PROPERTY(int addLoadingSize MEMBER addLoadingSize CONSTANT)
    Q_PROPERTY(int listTop MEMBER listTop CONSTANT)
    Q_PROPERTY(int listBottom MEMBER listBottom CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)

public:
    // The tab's app bar and its two header buttons (rounded, icon, gap, label, insets; the
    // outer gap beside them).
    int appBarHeight = 48;
    // The icon and the vertical insets make a button 18 + 2 * 8 = 34 high, so 16 is just under
    // half of that and the ends look almost round.
    int actionRadius = 16;
    int actionIconSize = 18;
    int actionGap = 6;
    int actionTextSize = 13;
    int actionPaddingH = 14;
    int actionPaddingV = 8;
    int actionOuterGap = 8;

    // The grid and its tiles: corners, the shade over the picture, the inner inset, the type
    // label, the two marks and the title (three lines at most).
    int gridGap = 20;
    int gridTop = 10;
    int gridBottom = 32;
    int tileRadius = 12;
    // A fraction, which is why it is a qreal: as an int, 0.18 would be cut to 0 and the shade
    // would vanish.
    qreal tileShade = 0.18;
    int tileInset = 10;
    int tileTypeSize = 14;
    int tileMarkSize = 24;
    int tileMarkGap = 6;
    int tileTitleSize = 16;
    int tileTitleLines = 3;

    // The add dialog: its picture row, the type choice and the name field.
    int pickerHeight = 88;
    // Leaves 88 - 72 = 16 of the picker's height, 8 above and 8 below, the same as the gap between
    // pictures.
    int pickerImage = 72;
    int pickerGap = 8;
    int pickerImageRadius = 6;
    // The picture's corner plus the border (6 + 2 = 8), so that the frame's outer curve runs
    // parallel to the picture's.
    int pickerFrameRadius = 8;
    int pickerBorder = 2;
    int dialogTypeGap = 16;
    int dialogNameGap = 12;
    int dropDownRadius = 6;
    int dropDownPaddingH = 12;
    int dropDownHeight = 40;
    int dropDownTextSize = 14;
    int nameTextSize = 13;

    // The folder order screen's rows.
    int orderRowHeight = 56;
    int orderIconSize = 24;
    int orderRowGap = 12;
    int orderTextSize = 15;

    // The edit screen: its page insets, the width from which its two sections stand side by
    // side, the gap between them, the list's height when they stack.
    int sideInset = 16;
    int editTop = 8;
    int editBottom = 24;
    // At this width the side insets and the gap leave 1100 - 2 * 16 - 24 = 1044, or 522 for each
    // of two equal sections. Less a section inset on both sides that is 490, which still holds the
    // 452 thumbnail block; a much lower threshold would squeeze it.
    int editWideWidth = 1100;
    int editSectionGap = 24;
    int editListHeight = 420;
    int sectionInset = 16;
    int sectionTitleSize = 16;
    int blockGap = 16;
    // The 20 pictures, five to a row in a centred block.
    int thumbnailSize = 84;
    int thumbnailRadius = 6;
    int thumbnailGap = 8;
    // Five pictures and the four gaps between them: 5 * 84 + 4 * 8 = 452. It has to follow
    // thumbnailSize and thumbnailGap, because a narrower block no longer fits the fifth picture
    // and a wider one sits off centre.
    int thumbnailBlockWidth = 452;
    int thumbnailBorder = 4;
    int titleGap = 8;
    int counterSize = 14;
    int nameFieldRadius = 10;
    // A limit on the name's length, not a pixel size, so it must not be scaled with the layout.
    int nameMaxLength = 50;
    int deleteIconSize = 32;
    // Smaller than the 32 delete icon, so the indicator can take the icon's place without making
    // the area grow.
    int deleteLoadingSize = 22;
    int deleteTextSize = 14;
    int doneTextSize = 14;
    // Padding rather than a fixed width sets the button's size, so it is its label's width plus
    // 200 and grows with a longer translation.
    int donePaddingH = 100;
    int donePaddingV = 10;

    // The item rows of the edit and content-add screens.
    int rowPaddingH = 8;
    // Above and below the 50 cover this makes a row 50 + 2 * 10 = 70 high.
    int rowPaddingV = 10;
    int rowRadius = 8;
    int rowCheckboxSize = 22;
    int rowGap = 12;
    int rowCoverSize = 50;
    int rowCoverRadius = 4;
    int rowTitleSize = 16;
    int rowLineGap = 4;
    // Taller than the 12 detail text, so a line that holds a badge takes its height from the
    // badge: title, gap and badge line need 16 + 4 + 20 = 40, still within the 50 cover.
    int rowBadgeSize = 20;
    int rowBadgeGap = 6;
    int rowDetailSize = 12;
    int rowHandleSize = 24;

    // The content-add screen: the search field, the playlist segment, the summary row with its
    // add button, and the list.
    int searchPaddingV = 8;
    int segmentRadius = 20;
    int segmentInset = 3;
    int segmentTop = 12;
    int segmentGap = 4;
    // Just under the segment's own corner less its inset (20 - 3 = 17), so the inner and outer
    // curves run nearly parallel.
    int segmentButtonRadius = 16;
    int segmentTextSize = 14;
    int segmentPaddingH = 14;
    int segmentPaddingV = 6;
    // A duration in milliseconds, the unit of Qt Quick animations, not a size.
    int segmentAnimation = 160;
    int summaryTop = 16;
    int summaryBottom = 8;
    int summaryTextSize = 16;
    // Half of addButtonHeight (32 / 2 = 16), which gives round ends; change the two together.
    int addButtonRadius = 16;
    int addButtonHeight = 32;
    int addButtonPaddingH = 16;
    int addButtonTextSize = 14;
    // Fits the fixed button height with 8 to spare above and below, so showing it in place of the
    // label does not change the row's height.
    int addLoadingSize = 16;
    int listTop = 8;
    int listBottom = 16;
    int loadingSize = 50;
};

} // namespace orvia
