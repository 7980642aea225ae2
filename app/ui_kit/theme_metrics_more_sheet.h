#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the item action sheet's desktop popup and of its more button, as
// Theme.moreSheet. In logical pixels.
struct MoreSheetMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(moreSheetMetrics)

    Q_PROPERTY(int width MEMBER width CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int border MEMBER border CONSTANT)
    Q_PROPERTY(int headerLeft MEMBER headerLeft CONSTANT)
    Q_PROPERTY(int headerRight MEMBER headerRight CONSTANT)
    Q_PROPERTY(int headerVertical MEMBER headerVertical CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int subtitleSize MEMBER subtitleSize CONSTANT)
    Q_PROPERTY(int subtitleGap MEMBER subtitleGap CONSTANT)
    Q_PROPERTY(int trailingGap MEMBER trailingGap CONSTANT)
    Q_PROPERTY(int titleMaxLines MEMBER titleMaxLines CONSTANT)
    Q_PROPERTY(int subtitleMaxLines MEMBER subtitleMaxLines CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(int rowPadding MEMBER rowPadding CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int iconGap MEMBER iconGap CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(qreal labelLineHeight MEMBER labelLineHeight CONSTANT)
    Q_PROPERTY(int buttonMinSide MEMBER buttonMinSide CONSTANT)
    Q_PROPERTY(int buttonIconSize MEMBER buttonIconSize CONSTANT)
    Q_PROPERTY(int buttonPadding MEMBER buttonPadding CONSTANT)
    Q_PROPERTY(int fileInfoSide MEMBER fileInfoSide CONSTANT)
    Q_PROPERTY(int fileInfoGap MEMBER fileInfoGap CONSTANT)
    Q_PROPERTY(int fileInfoCellHeight MEMBER fileInfoCellHeight CONSTANT)
    Q_PROPERTY(int fileInfoLoading MEMBER fileInfoLoading CONSTANT)
    Q_PROPERTY(int creditIndent MEMBER creditIndent CONSTANT)
    Q_PROPERTY(int smallSize MEMBER smallSize CONSTANT)
    Q_PROPERTY(int mvDialogWidth MEMBER mvDialogWidth CONSTANT)
    Q_PROPERTY(qreal mvDialogHeightShare MEMBER mvDialogHeightShare CONSTANT)
    Q_PROPERTY(int mvRowGap MEMBER mvRowGap CONSTANT)
    Q_PROPERTY(qreal mvImageWidth MEMBER mvImageWidth CONSTANT)
    Q_PROPERTY(qreal mvImageHeight MEMBER mvImageHeight CONSTANT)
    Q_PROPERTY(int deleteCheckSize MEMBER deleteCheckSize CONSTANT)
    Q_PROPERTY(int deleteRowGap MEMBER deleteRowGap CONSTANT)

public:
    int width = 400;
    int radius = 12;
    int border = 1;
    // The header: its paddings, title and subtitle, and the gap before its heart.
    int headerLeft = 16;
    int headerRight = 6;
    int headerVertical = 12;
    int titleSize = 16;
    int subtitleSize = 14;
    int subtitleGap = 2;
    int trailingGap = 8;
    int titleMaxLines = 100;
    int subtitleMaxLines = 2;
    // One row: its height and side padding, its icon and the gap after it, its label.
    int rowHeight = 48;
    int rowPadding = 16;
    int iconSize = 20;
    int iconGap = 16;
    int labelSize = 16;
    qreal labelLineHeight = 1.3;
    // The more button: its smallest touch square, and its icon and padding unless a screen
    // says otherwise.
    int buttonMinSide = 40;
    int buttonIconSize = 24;
    int buttonPadding = 8;
    // The file information page: its side margin, the gap between its cells, a cell's least
    // height and the loading indicator.
    int fileInfoSide = 16;
    int fileInfoGap = 8;
    int fileInfoCellHeight = 80;
    int fileInfoLoading = 50;
    // The Qobuz credits: the indent of the duration and the performers, the copyright's type.
    int creditIndent = 20;
    int smallSize = 12;
    // The Bugs music-video dialog: its largest width and share of the window's height, the
    // gap between its rows, and a row's 16:9 picture.
    int mvDialogWidth = 420;
    qreal mvDialogHeightShare = 0.55;
    int mvRowGap = 16;
    qreal mvImageWidth = 140;
    qreal mvImageHeight = 78.75;
    // A playlist deletion's question: the box of its linked-copy line and the gaps around it.
    int deleteCheckSize = 20;
    int deleteRowGap = 8;

    friend bool operator==(const MoreSheetMetrics &, const MoreSheetMetrics &) = default;
};

} // namespace orvia
