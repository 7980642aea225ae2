/*
 * Holds the colours and sizes that QML reads by name from one singleton, which the QML engine
 * creates through the default constructor. Each Q_PROPERTY reads its field directly through
 * MEMBER, so a field and its property line must be renamed or removed together. The properties are
 * CONSTANT and have no change signal: a value assigned at run time would not reach bindings
 * already evaluated, so the initialisers below are the place to change the design.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the streamer's own settings panes (my device, display, audio, source
// volume, receivers, support and events), as the QML singleton DevicePaneStyle.
class DevicePaneStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor cardBackground MEMBER cardBackground CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder CONSTANT)
    Q_PROPERTY(QColor connectedDot MEMBER connectedDot CONSTANT)
    Q_PROPERTY(QColor greyButton MEMBER greyButton CONSTANT)
    Q_PROPERTY(QColor quietText MEMBER quietText CONSTANT)
    Q_PROPERTY(int sectionTitleSize MEMBER sectionTitleSize CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int sideMargin MEMBER sideMargin CONSTANT)
    Q_PROPERTY(int cardHeight MEMBER cardHeight CONSTANT)
    Q_PROPERTY(int connectedCardWidth MEMBER connectedCardWidth CONSTANT)
    Q_PROPERTY(int registeredCardWidth MEMBER registeredCardWidth CONSTANT)
    Q_PROPERTY(int connectedDetailsMinWidth MEMBER connectedDetailsMinWidth CONSTANT)
    Q_PROPERTY(int cardGap MEMBER cardGap CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int cardPadding MEMBER cardPadding CONSTANT)
    Q_PROPERTY(int cardImageHeight MEMBER cardImageHeight CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int lineGap MEMBER lineGap CONSTANT)
    Q_PROPERTY(int textSize MEMBER textSize CONSTANT)
    Q_PROPERTY(int nameSize MEMBER nameSize CONSTANT)
    Q_PROPERTY(int smallTextSize MEMBER smallTextSize CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int buttonHeight MEMBER buttonHeight CONSTANT)
    Q_PROPERTY(int buttonWidth MEMBER buttonWidth CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int rcRowHeight MEMBER rcRowHeight CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int communityIconSize MEMBER communityIconSize CONSTANT)
    Q_PROPERTY(int fieldTextSize MEMBER fieldTextSize CONSTANT)
    Q_PROPERTY(int fieldHeight MEMBER fieldHeight CONSTANT)
    Q_PROPERTY(int historyHeight MEMBER historyHeight CONSTANT)
    Q_PROPERTY(int historyGap MEMBER historyGap CONSTANT)
    Q_PROPERTY(int historyTextSize MEMBER historyTextSize CONSTANT)
    Q_PROPERTY(int historyNameSize MEMBER historyNameSize CONSTANT)
    Q_PROPERTY(int historyPadding MEMBER historyPadding CONSTANT)
    Q_PROPERTY(int historyEmptySize MEMBER historyEmptySize CONSTANT)
    Q_PROPERTY(int eventMargin MEMBER eventMargin CONSTANT)
    Q_PROPERTY(int eventBottomPadding MEMBER eventBottomPadding CONSTANT)
    Q_PROPERTY(int eventGap MEMBER eventGap CONSTANT)
    Q_PROPERTY(int eventTopGap MEMBER eventTopGap CONSTANT)
    Q_PROPERTY(int eventWideGap MEMBER eventWideGap CONSTANT)
    Q_PROPERTY(int eventImageHeight MEMBER eventImageHeight CONSTANT)
    Q_PROPERTY(int eventTextSize MEMBER eventTextSize CONSTANT)
    Q_PROPERTY(qreal eventLineHeight MEMBER eventLineHeight CONSTANT)
    Q_PROPERTY(qreal eventBoxShare MEMBER eventBoxShare CONSTANT)
    Q_PROPERTY(int couponBoxHeight MEMBER couponBoxHeight CONSTANT)
    Q_PROPERTY(int couponTextSize MEMBER couponTextSize CONSTANT)
    Q_PROPERTY(int eventButtonRadius MEMBER eventButtonRadius CONSTANT)
    Q_PROPERTY(int eventButtonPadding MEMBER eventButtonPadding CONSTANT)
    Q_PROPERTY(int eventButtonTextSize MEMBER eventButtonTextSize CONSTANT)

public:
    using QObject::QObject;

    // Colours are written as 0xAARRGGBB, here red 28, green 28, blue 30. This QColor constructor
    // ignores the alpha byte and makes the colour opaque, so a translucent value needs another
    // constructor, such as fromRgba.
    QColor cardBackground{0xFF1C1C1E};
    // Lighter than the fill (58 against 28 in red), which is what lets the edge stand out from the
    // card.
    QColor cardBorder{0xFF3A3A3C};
    // Mostly green: red 52, green 199, blue 89.
    QColor connectedDot{0xFF34C759};
    QColor greyButton{0xFF48484A};
    // The lightest of the greys here, at 142 in red against 72 for greyButton.
    QColor quietText{0xFF8E8E93};
    int sectionTitleSize = 16;
    int sectionGap = 16;
    int sideMargin = 24;
    // Equal to registeredCardWidth, which makes a registered card square; changing one alone ends
    // that.
    int cardHeight = 240;
    // Half of this is 280, above the 200 of connectedDetailsMinWidth, so at full width an even
    // split does not reach that minimum.
    int connectedCardWidth = 560;
    int registeredCardWidth = 240;
    // The least room of the connected card's right half (names, buttons, address) in a card
    // narrower than its design width; the picture's half gives way first.
    int connectedDetailsMinWidth = 200;
    int cardGap = 16;
    int cardRadius = 10;
    int cardPadding = 16;
    // Two paddings of 16 and this picture leave 98 of the card's 240 for everything else, so a
    // taller picture or larger padding takes room from the text and buttons.
    int cardImageHeight = 110;
    int dotSize = 8;
    int lineGap = 6;
    int textSize = 14;
    int nameSize = 16;
    int smallTextSize = 12;
    int iconSize = 24;
    int buttonHeight = 30;
    int buttonWidth = 120;
    // Half of buttonHeight, which gives fully rounded ends; a new height of 36 would need a radius
    // of 18 to keep them.
    int buttonRadius = 15;
    int rcRowHeight = 72;
    int loadingSize = 50;
    int communityIconSize = 65;
    int fieldTextSize = 13;
    int fieldHeight = 40;
    // The connection history dialog.
    int historyHeight = 400;
    int historyGap = 12;
    int historyTextSize = 13;
    int historyNameSize = 14;
    int historyPadding = 14;
    int historyEmptySize = 14;
    // The event list and the event page.
    int eventMargin = 16;
    int eventBottomPadding = 24;
    int eventGap = 16;
    int eventTopGap = 20;
    int eventWideGap = 24;
    int eventImageHeight = 200;
    int eventTextSize = 13;
    // A factor, not a size, hence qreal; as an int it would be cut to 1.
    qreal eventLineHeight = 1.1;
    // Also a fraction: 0.8 of 500 is 400. As an int it would become 0.
    qreal eventBoxShare = 0.8;
    int couponBoxHeight = 50;
    int couponTextSize = 14;
    int eventButtonRadius = 30;
    int eventButtonPadding = 10;
    int eventButtonTextSize = 13;
};

} // namespace orvia
