/*
 * Holds the layout numbers of the streamer search, error, manual connection and connection test
 * screens as four separate QML value types. They have no methods and share no state: the defaults
 * beside the fields are the values a new object starts with, and QML reads them through the
 * matching properties. The types reuse names such as gap, smallGap and titleSize, but each has its
 * own copy, so a change in one does not carry over to the others.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the streamer screens, as Theme.deviceSearch (search and error screens),
// Theme.deviceError (the error page's card), Theme.connection (manual connection) and
// Theme.pingTest (the connection test panel). Their colours are Theme's device colours.
struct DeviceSearchMetrics
{
    // CONSTANT makes the properties read-only to QML and rules out a change signal, so altering a
    // field later does not by itself update a binding that has already read it.
    Q_GADGET
    QML_VALUE_TYPE(deviceSearchMetrics)

    Q_PROPERTY(int dialogMinWidth MEMBER dialogMinWidth CONSTANT)
    Q_PROPERTY(int dialogMaxWidth MEMBER dialogMaxWidth CONSTANT)
    Q_PROPERTY(int dialogMinHeight MEMBER dialogMinHeight CONSTANT)
    Q_PROPERTY(int dialogMaxHeight MEMBER dialogMaxHeight CONSTANT)
    Q_PROPERTY(int dialogRadius MEMBER dialogRadius CONSTANT)
    Q_PROPERTY(int dialogPadding MEMBER dialogPadding CONSTANT)
    Q_PROPERTY(int bodyMinHeight MEMBER bodyMinHeight CONSTANT)
    Q_PROPERTY(int bodyMaxHeight MEMBER bodyMaxHeight CONSTANT)
    Q_PROPERTY(int headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(int fieldWidth MEMBER fieldWidth CONSTANT)
    Q_PROPERTY(int fieldHeight MEMBER fieldHeight CONSTANT)
    Q_PROPERTY(int doneWidth MEMBER doneWidth CONSTANT)
    Q_PROPERTY(int doneHeight MEMBER doneHeight CONSTANT)
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int smallGap MEMBER smallGap CONSTANT)
    Q_PROPERTY(int cardHeight MEMBER cardHeight CONSTANT)
    Q_PROPERTY(int cardSpacing MEMBER cardSpacing CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int cardPicture MEMBER cardPicture CONSTANT)
    Q_PROPERTY(int selectedBorderWidth MEMBER selectedBorderWidth CONSTANT)
    Q_PROPERTY(int badgeSize MEMBER badgeSize CONSTANT)
    Q_PROPERTY(int badgeSizeTablet MEMBER badgeSizeTablet CONSTANT)
    Q_PROPERTY(int indicatorSize MEMBER indicatorSize CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int textSize MEMBER textSize CONSTANT)
    Q_PROPERTY(int smallTextSize MEMBER smallTextSize CONSTANT)
    Q_PROPERTY(int errorCardMaxWidth MEMBER errorCardMaxWidth CONSTANT)
    Q_PROPERTY(qreal errorCardShare MEMBER errorCardShare CONSTANT)
    Q_PROPERTY(int errorImageSize MEMBER errorImageSize CONSTANT)
    Q_PROPERTY(int buttonHeight MEMBER buttonHeight CONSTANT)
    Q_PROPERTY(int buttonTextSize MEMBER buttonTextSize CONSTANT)
    Q_PROPERTY(int headerRowHeight MEMBER headerRowHeight CONSTANT)
    Q_PROPERTY(int statusDot MEMBER statusDot CONSTANT)
    Q_PROPERTY(int nameSize MEMBER nameSize CONSTANT)
    Q_PROPERTY(int splashLogoSize MEMBER splashLogoSize CONSTANT)
    Q_PROPERTY(int splashTextInset MEMBER splashTextInset CONSTANT)
    Q_PROPERTY(int splashTextOffset MEMBER splashTextOffset CONSTANT)

public:
    // The dialog limits come in pairs, and each minimum must stay at or below its maximum for the
    // range to hold a value: 482 to 600 wide, 389 to 810 high.
    int dialogMinWidth = 482;
    int dialogMaxWidth = 600;
    int dialogMinHeight = 389;
    int dialogMaxHeight = 810;
    int dialogRadius = 16;
    int dialogPadding = 24;
    int bodyMinHeight = 100;
    // With the header and the padding above and below, the tallest body comes to 480 + 49 + 2 * 24
    // = 577, well within dialogMaxHeight. Raising this, headerHeight or dialogPadding uses up that
    // room.
    int bodyMaxHeight = 480;
    int headerHeight = 49;
    int fieldWidth = 200;
    int fieldHeight = 36;
    // Side by side with the field and one gap this takes 200 + 24 + 140 = 364, which fits the
    // narrowest dialog's inner width of 482 - 2 * 24 = 434.
    int doneWidth = 140;
    int doneHeight = 41;
    int gap = 24;
    int smallGap = 8;
    // A column of n cards needs n * 180 + (n - 1) * 16: two take 376 and fit in bodyMaxHeight,
    // three take 572 and do not.
    int cardHeight = 180;
    int cardSpacing = 16;
    int cardRadius = 12;
    int cardPicture = 40;
    // The outline of the chosen streamer's card (others have a hairline).
    int selectedBorderWidth = 2;
    int badgeSize = 16;
    int badgeSizeTablet = 25;
    int indicatorSize = 50;
    int titleSize = 18;
    int textSize = 13;
    int smallTextSize = 11;
    // Error screens
    int errorCardMaxWidth = 500;
    // A fraction rather than a length, hence qreal; an int would cut it to 0. Capped by
    // errorCardMaxWidth, 0.9 of a width of 400 gives 360, while 0.9 of 600 gives 540 and is held
    // to 500. The cap takes over from a width of about 556.
    qreal errorCardShare = 0.9;
    int errorImageSize = 80;
    int buttonHeight = 48;
    int buttonTextSize = 12;
    int headerRowHeight = 56;
    int statusDot = 10;
    int nameSize = 16;
    // The checking splash: the logo (the launch splash draws it at the same size), the
    // connecting text's side inset and its offset below the middle.
    int splashLogoSize = 120;
    int splashTextInset = 24;
    // Counted from the middle, not from the logo's edge: a centred logo reaches 120 / 2 = 60 down,
    // which leaves 100 before this point. A larger logo eats into that space.
    int splashTextOffset = 160;
};

// The device error page beyond the shared sizes of DeviceSearchMetrics.
struct DeviceErrorMetrics
{
    // Several names also exist in DeviceSearchMetrics with other values, for example gap (16 here,
    // 24 there), cardRadius (16 and 12) and textSize (14 and 13), so it matters which of the two a
    // binding reads from.
    Q_GADGET
    QML_VALUE_TYPE(deviceErrorMetrics)

    Q_PROPERTY(int cardPadding MEMBER cardPadding CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int smallGap MEMBER smallGap CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int textSize MEMBER textSize CONSTANT)
    Q_PROPERTY(int lineSize MEMBER lineSize CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)

public:
    int cardPadding = 24;
    int cardRadius = 16;
    int gap = 16;
    int smallGap = 8;
    int titleSize = 18;
    int textSize = 14;
    int lineSize = 13;
    int buttonRadius = 8;
};

// The manual connection screen.
struct ConnectionMetrics
{
    // QML value type names must begin with a lower-case letter, so the registered name differs
    // from the C++ one in its first letter.
    Q_GADGET
    QML_VALUE_TYPE(connectionMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int padding MEMBER padding CONSTANT)
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int smallGap MEMBER smallGap CONSTANT)
    Q_PROPERTY(int descSize MEMBER descSize CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int fieldHeight MEMBER fieldHeight CONSTANT)
    Q_PROPERTY(int fieldTextSize MEMBER fieldTextSize CONSTANT)
    Q_PROPERTY(int fieldPadding MEMBER fieldPadding CONSTANT)
    Q_PROPERTY(int buttonHeight MEMBER buttonHeight CONSTANT)
    Q_PROPERTY(int buttonTextSize MEMBER buttonTextSize CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)

public:
    int appBarHeight = 48;
    int padding = 20;
    int gap = 16;
    int smallGap = 8;
    int descSize = 14;
    int labelSize = 14;
    int fieldHeight = 44;
    int fieldTextSize = 13;
    int fieldPadding = 12;
    // Equal to the buttonHeight of DeviceSearchMetrics but stored apart; changing one leaves the
    // other at 48.
    int buttonHeight = 48;
    int buttonTextSize = 14;
    int radius = 8;
};

// The connection test panel.
struct PingTestMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(pingTestMetrics)

    Q_PROPERTY(int padding MEMBER padding CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int headingSize MEMBER headingSize CONSTANT)
    Q_PROPERTY(int rowTextSize MEMBER rowTextSize CONSTANT)
    Q_PROPERTY(int chipTextSize MEMBER chipTextSize CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER chipRadius CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)
    Q_PROPERTY(int chipPadding MEMBER chipPadding CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)

public:
    int padding = 20;
    int rowGap = 8;
    int sectionGap = 28;
    int headingSize = 16;
    int rowTextSize = 14;
    int chipTextSize = 12;
    // More than half of chipHeight (32 / 2 = 16). A Qt Quick Rectangle limits its corner radius to
    // half its shorter side, so a chip drawn with one gets fully round ends. Above a height of 40
    // the ends would start to show a straight part.
    int chipRadius = 20;
    int chipHeight = 32;
    int chipPadding = 16;
    int chipGap = 8;
};

} // namespace orvia
