/*
 * Holds the fixed layout numbers that QML reads as one value, with no behaviour of its own. Each
 * member's default reaches QML through the property of the same name, because moc generates the
 * read straight from the member. The properties are CONSTANT, so QML cannot write them and no
 * change signal makes a binding read them again. A new size needs both the member and its
 * Q_PROPERTY line, since a member alone stays invisible to QML.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The streamer radio screen's sizes and shades, as Theme.radio (the QML value type
// radioMetrics): its rows, cards, country popover and add dialog.
struct RadioMetrics
{
    // Gives the struct a meta-object without making it a QObject, so it stays copyable but has no
    // signals. The macro ends in a private section, which is why the members below need the
    // explicit public label.
    Q_GADGET
    QML_VALUE_TYPE(radioMetrics)

    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(int rowPadding MEMBER rowPadding CONSTANT)
    Q_PROPERTY(int nameSize MEMBER nameSize CONSTANT)
    Q_PROPERTY(int favoriteIconSize MEMBER favoriteIconSize CONSTANT)
    Q_PROPERTY(int favoriteInset MEMBER favoriteInset CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int cardPadding MEMBER cardPadding CONSTANT)
    Q_PROPERTY(int cardNameSize MEMBER cardNameSize CONSTANT)
    Q_PROPERTY(qreal veilOpacity MEMBER veilOpacity CONSTANT)
    Q_PROPERTY(qreal selectedVeilOpacity MEMBER selectedVeilOpacity CONSTANT)
    Q_PROPERTY(int selectedBorder MEMBER selectedBorder CONSTANT)
    Q_PROPERTY(int checkInset MEMBER checkInset CONSTANT)
    Q_PROPERTY(qreal cellAspect MEMBER cellAspect CONSTANT)
    Q_PROPERTY(int gridSpacing MEMBER gridSpacing CONSTANT)
    Q_PROPERTY(int gutter MEMBER gutter CONSTANT)
    Q_PROPERTY(int bottomSpace MEMBER bottomSpace CONSTANT)
    Q_PROPERTY(int selectAllHeight MEMBER selectAllHeight CONSTANT)
    Q_PROPERTY(int selectAllGap MEMBER selectAllGap CONSTANT)
    Q_PROPERTY(int actionGap MEMBER actionGap CONSTANT)
    Q_PROPERTY(int fieldLabelSize MEMBER fieldLabelSize CONSTANT)
    Q_PROPERTY(int fieldLabelGap MEMBER fieldLabelGap CONSTANT)
    Q_PROPERTY(int fieldGap MEMBER fieldGap CONSTANT)
    Q_PROPERTY(int dialogWidth MEMBER dialogWidth CONSTANT)
    Q_PROPERTY(int popoverRadius MEMBER popoverRadius CONSTANT)
    Q_PROPERTY(int popoverPadding MEMBER popoverPadding CONSTANT)
    Q_PROPERTY(int popoverTitleSize MEMBER popoverTitleSize CONSTANT)
    Q_PROPERTY(int popoverTextSize MEMBER popoverTextSize CONSTANT)
    Q_PROPERTY(int popoverGap MEMBER popoverGap CONSTANT)
    Q_PROPERTY(int popoverColumns MEMBER popoverColumns CONSTANT)
    Q_PROPERTY(int popoverCellHeight MEMBER popoverCellHeight CONSTANT)
    Q_PROPERTY(int popoverCheckGap MEMBER popoverCheckGap CONSTANT)
    Q_PROPERTY(int footerButtonWidth MEMBER footerButtonWidth CONSTANT)
    Q_PROPERTY(int footerButtonHeight MEMBER footerButtonHeight CONSTANT)
    Q_PROPERTY(int footerButtonRadius MEMBER footerButtonRadius CONSTANT)
    Q_PROPERTY(int footerButtonGap MEMBER footerButtonGap CONSTANT)
    Q_PROPERTY(int popoverElevation MEMBER popoverElevation CONSTANT)

public:
    int rowHeight = 56;
    int rowPadding = 16;
    int nameSize = 15;
    // The 30 of the icon leaves 26 of the row's 56, so 13 above and below when centred.
    int favoriteIconSize = 30;
    int favoriteInset = 6;
    int cardRadius = 8;
    int cardPadding = 10;
    int cardNameSize = 14;
    // Opacities run from 0 to 1: at 0.22 the veil lets 78 % of what lies under it through, at the
    // selected 0.45 only 55 %.
    qreal veilOpacity = 0.22;
    qreal selectedVeilOpacity = 0.45;
    int selectedBorder = 2;
    int checkInset = 8;
    // Cells are this many times as wide as high.
    qreal cellAspect = 1.1;
    int gridSpacing = 12;
    int gutter = 24;
    int bottomSpace = 95;
    int selectAllHeight = 48;
    int selectAllGap = 8;
    int actionGap = 8;
    int fieldLabelSize = 14;
    int fieldLabelGap = 8;
    int fieldGap = 16;
    int dialogWidth = 360;
    int popoverRadius = 12;
    int popoverPadding = 20;
    int popoverTitleSize = 16;
    int popoverTextSize = 14;
    int popoverGap = 12;
    // A count of columns, not a length.
    int popoverColumns = 3;
    int popoverCellHeight = 40;
    int popoverCheckGap = 8;
    int footerButtonWidth = 140;
    int footerButtonHeight = 40;
    // Half of footerButtonHeight (40 / 2 = 20), which makes the button's ends full half circles;
    // change the two together to keep that shape.
    int footerButtonRadius = 20;
    int footerButtonGap = 12;
    int popoverElevation = 24;
};

} // namespace orvia
