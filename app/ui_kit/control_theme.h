/*
 * Gives the kit's controls their fixed sizes, durations and colours. A read from QML goes through
 * a property to the static getter of the same name, which returns a literal, so C++ can call the
 * getter without an instance and the order of calls does not matter. The properties are CONSTANT,
 * so bindings are never told of a change: a value that varied at run time would need a NOTIFY
 * signal. A new value needs both the getter and its Q_PROPERTY line, as QML does not see the
 * getter alone.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the kit's tab bars, chips, marquee, app bars, buttons, headers, scroll
// thumb and service pages, as the QML singleton ControlTheme. The app-wide values (brand,
// text colours, background) stay in Theme.
class ControlTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Colours
    Q_PROPERTY(QColor chipOutline READ chipOutline CONSTANT)
    Q_PROPERTY(QColor filterButtonFill READ filterButtonFill CONSTANT)
    Q_PROPERTY(QColor darkBackground READ darkBackground CONSTANT)
    Q_PROPERTY(QColor actionButtonFill READ actionButtonFill CONSTANT)

    // Shared
    Q_PROPERTY(qreal disabledOpacity READ disabledOpacity CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int iconButtonPadding READ iconButtonPadding CONSTANT)
    Q_PROPERTY(int focusRingWidth READ focusRingWidth CONSTANT)

    // Tab bars
    Q_PROPERTY(int tabInset READ tabInset CONSTANT)
    Q_PROPERTY(int tabLabelPadding READ tabLabelPadding CONSTANT)
    Q_PROPERTY(int tabIndicatorHeight READ tabIndicatorHeight CONSTANT)
    Q_PROPERTY(int tabAnimationMs READ tabAnimationMs CONSTANT)
    Q_PROPERTY(int underlineTabHeight READ underlineTabHeight CONSTANT)
    Q_PROPERTY(int underlineHeight READ underlineHeight CONSTANT)

    // Filter chips
    Q_PROPERTY(int filterBarHeight READ filterBarHeight CONSTANT)
    Q_PROPERTY(int filterBarMargin READ filterBarMargin CONSTANT)
    Q_PROPERTY(int filterButtonSize READ filterButtonSize CONSTANT)
    Q_PROPERTY(int filterIconSize READ filterIconSize CONSTANT)
    Q_PROPERTY(int filterButtonGap READ filterButtonGap CONSTANT)
    Q_PROPERTY(int filterPillPadding READ filterPillPadding CONSTANT)
    Q_PROPERTY(int filterPillGap READ filterPillGap CONSTANT)
    Q_PROPERTY(int selectChipRadius READ selectChipRadius CONSTANT)
    Q_PROPERTY(int selectChipPaddingH READ selectChipPaddingH CONSTANT)
    Q_PROPERTY(int selectChipPaddingV READ selectChipPaddingV CONSTANT)
    Q_PROPERTY(int applyBarHeight READ applyBarHeight CONSTANT)
    Q_PROPERTY(int selectBarHeight READ selectBarHeight CONSTANT)
    Q_PROPERTY(int selectPillHeight READ selectPillHeight CONSTANT)
    Q_PROPERTY(int selectPillGap READ selectPillGap CONSTANT)
    Q_PROPERTY(int badgeOverhang READ badgeOverhang CONSTANT)
    Q_PROPERTY(int friendBadgeSize READ friendBadgeSize CONSTANT)

    // Marquee
    Q_PROPERTY(qreal marqueeVelocity READ marqueeVelocity CONSTANT)
    Q_PROPERTY(qreal marqueeGap READ marqueeGap CONSTANT)
    Q_PROPERTY(qreal marqueeTolerance READ marqueeTolerance CONSTANT)

    // App bar and buttons
    Q_PROPERTY(int appBarHeight READ appBarHeight CONSTANT)
    Q_PROPERTY(int appBarLeadingWidth READ appBarLeadingWidth CONSTANT)
    Q_PROPERTY(int appBarTitleSpacing READ appBarTitleSpacing CONSTANT)
    Q_PROPERTY(int actionButtonHeight READ actionButtonHeight CONSTANT)
    Q_PROPERTY(int actionButtonPadding READ actionButtonPadding CONSTANT)
    Q_PROPERTY(int actionButtonFontSize READ actionButtonFontSize CONSTANT)
    Q_PROPERTY(int pcActionRadius READ pcActionRadius CONSTANT)
    Q_PROPERTY(int pcActionPaddingH READ pcActionPaddingH CONSTANT)
    Q_PROPERTY(int pcActionPaddingV READ pcActionPaddingV CONSTANT)
    Q_PROPERTY(int pcActionIconSize READ pcActionIconSize CONSTANT)
    Q_PROPERTY(int pcActionGap READ pcActionGap CONSTANT)
    Q_PROPERTY(int togglePaddingH READ togglePaddingH CONSTANT)
    Q_PROPERTY(int togglePaddingV READ togglePaddingV CONSTANT)
    Q_PROPERTY(int loadingSize READ loadingSize CONSTANT)
    Q_PROPERTY(int checkboxSize READ checkboxSize CONSTANT)

    // Section header and empty message
    Q_PROPERTY(int sectionPaddingH READ sectionPaddingH CONSTANT)
    Q_PROPERTY(int sectionPaddingTop READ sectionPaddingTop CONSTANT)
    Q_PROPERTY(int sectionPaddingBottom READ sectionPaddingBottom CONSTANT)
    Q_PROPERTY(int sectionImageSize READ sectionImageSize CONSTANT)
    Q_PROPERTY(int sectionImageGap READ sectionImageGap CONSTANT)
    Q_PROPERTY(int sectionCountGap READ sectionCountGap CONSTANT)
    Q_PROPERTY(int sectionActionPadding READ sectionActionPadding CONSTANT)
    Q_PROPERTY(int emptyPadding READ emptyPadding CONSTANT)
    Q_PROPERTY(int emptyActionGap READ emptyActionGap CONSTANT)
    Q_PROPERTY(int emptyCompactLift READ emptyCompactLift CONSTANT)
    Q_PROPERTY(int emptyButtonHeight READ emptyButtonHeight CONSTANT)
    Q_PROPERTY(int emptyButtonRadius READ emptyButtonRadius CONSTANT)

    // Fast-scroll thumb
    Q_PROPERTY(int thumbWidth READ thumbWidth CONSTANT)
    Q_PROPERTY(int thumbHeight READ thumbHeight CONSTANT)
    Q_PROPERTY(int thumbColumnInset READ thumbColumnInset CONSTANT)
    Q_PROPERTY(int thumbRightInset READ thumbRightInset CONSTANT)
    Q_PROPERTY(int thumbFadeMs READ thumbFadeMs CONSTANT)

    // Pull-to-refresh indicator: a disc with the accent arc, resting this far below the top
    Q_PROPERTY(int refreshIndicatorSize READ refreshIndicatorSize CONSTANT)
    Q_PROPERTY(qreal refreshStrokeWidth READ refreshStrokeWidth CONSTANT)
    Q_PROPERTY(int refreshIndicatorRest READ refreshIndicatorRest CONSTANT)
    Q_PROPERTY(QColor refreshIndicatorFill READ refreshIndicatorFill CONSTANT)

    // Service pages
    Q_PROPERTY(int signInSideInset READ signInSideInset CONSTANT)
    Q_PROPERTY(int signInLogoWidth READ signInLogoWidth CONSTANT)
    Q_PROPERTY(int signInGap READ signInGap CONSTANT)
    Q_PROPERTY(int signInBottomGap READ signInBottomGap CONSTANT)
    Q_PROPERTY(int signInButtonRadius READ signInButtonRadius CONSTANT)
    Q_PROPERTY(int signInButtonPaddingV READ signInButtonPaddingV CONSTANT)
    Q_PROPERTY(int settingListPaddingTop READ settingListPaddingTop CONSTANT)
    Q_PROPERTY(int settingListPaddingBottom READ settingListPaddingBottom CONSTANT)
    Q_PROPERTY(int settingHeaderPadding READ settingHeaderPadding CONSTANT)
    Q_PROPERTY(int settingSubtitleGap READ settingSubtitleGap CONSTANT)
    Q_PROPERTY(int settingRowGap READ settingRowGap CONSTANT)
    Q_PROPERTY(int settingLogoutPadding READ settingLogoutPadding CONSTANT)
    Q_PROPERTY(int settingSectionGap READ settingSectionGap CONSTANT)
    Q_PROPERTY(int settingRowPadding READ settingRowPadding CONSTANT)
    Q_PROPERTY(int settingSwitchHeight READ settingSwitchHeight CONSTANT)
    Q_PROPERTY(int settingSyncNowGap READ settingSyncNowGap CONSTANT)
    Q_PROPERTY(int settingHelpPadding READ settingHelpPadding CONSTANT)
    Q_PROPERTY(int remoteDotSize READ remoteDotSize CONSTANT)
    Q_PROPERTY(int remoteDotOverhang READ remoteDotOverhang CONSTANT)

public:
    using QObject::QObject;

    // Colours
    static QColor chipOutline() { return QColor::fromRgba(0xFF333333u); }
    // The top byte is the alpha, and fromRgba keeps it, so FF here means opaque. Leaving it out,
    // as in 0x222222, would give a fully transparent colour.
    static QColor filterButtonFill() { return QColor::fromRgba(0xFF222222u); }
    static QColor darkBackground() { return QColor::fromRgba(0xFF171717u); }
    // The same value as CardTheme::shortcutFill, but written out separately: changing one leaves
    // the other as it is.
    static QColor actionButtonFill() { return QColor::fromRgba(0xFF1C1C1Eu); }

    // Shared
    static qreal disabledOpacity() { return 0.38; }
    // With iconButtonPadding on both sides this makes 24 + 2 * 8 = 40, the same as
    // actionButtonHeight. Changing either number breaks that match.
    static int iconSize() { return 24; }
    static int iconButtonPadding() { return 8; }
    // The keyboard focus ring drawn around a control.
    static int focusRingWidth() { return 2; }

    // Tab bars
    static int tabInset() { return 10; }
    static int tabLabelPadding() { return 12; }
    static int tabIndicatorHeight() { return 2; }
    // QML animations take their duration in milliseconds, so this value can be used without
    // conversion.
    static int tabAnimationMs() { return 150; }
    static int underlineTabHeight() { return 48; }
    static int underlineHeight() { return 2; }

    // Filter chips
    static int filterBarHeight() { return 40; }
    static int filterBarMargin() { return 16; }
    // Leaves 40 - 36 = 4 of filterBarHeight, or 2 above and 2 below when centred. A size over 40
    // would stick out of the bar.
    static int filterButtonSize() { return 36; }
    // Centred in filterButtonSize it leaves (36 - 24) / 2 = 6 on each side.
    static int filterIconSize() { return 24; }
    static int filterButtonGap() { return 6; }
    static int filterPillPadding() { return 16; }
    static int filterPillGap() { return 6; }
    // A radius of 28 is half of 56, so a chip lower than 56 has less than that to round; where the
    // radius is capped at half the height, its ends are half circles.
    static int selectChipRadius() { return 28; }
    static int selectChipPaddingH() { return 16; }
    static int selectChipPaddingV() { return 6; }
    static int applyBarHeight() { return 56; }
    static int selectBarHeight() { return 60; }
    // An odd height, so halving it differs by language: 39 / 2 is 19 between C++ ints but 19.5 in
    // QML. Centred in selectBarHeight, it leaves 60 - 39 = 21, or 10.5 on each side.
    static int selectPillHeight() { return 39; }
    static int selectPillGap() { return 16; }
    // A quarter of friendBadgeSize: a badge of 20 pushed out by 5 keeps 15 over what it sits on.
    // The two need to be changed together to keep that share.
    static int badgeOverhang() { return 5; }
    static int friendBadgeSize() { return 20; }

    // Marquee
    static qreal marqueeVelocity() { return 35; }
    // At marqueeVelocity this gap alone takes 50 / 35, about 1.4 units of time. If a round covers
    // the text and the gap, a text 300 wide takes (300 + 50) / 35 = 10.
    static qreal marqueeGap() { return 50; }
    // Has to stay a qreal: returned as an int, 0.5 would become 0 and leave no tolerance.
    static qreal marqueeTolerance() { return 0.5; }

    // App bar and buttons
    static int appBarHeight() { return 56; }
    // Holds an icon button of 24 + 2 * 8 = 40 with 8 to spare. Larger icons or padding use up that
    // room first.
    static int appBarLeadingWidth() { return 48; }
    static int appBarTitleSpacing() { return 16; }
    static int actionButtonHeight() { return 40; }
    static int actionButtonPadding() { return 8; }
    static int actionButtonFontSize() { return 12; }
    // Half of 40, so it gives fully round ends up to that height. With pcActionIconSize and
    // pcActionPaddingV the content comes to 18 + 2 * 8 = 34, which is within it.
    static int pcActionRadius() { return 20; }
    static int pcActionPaddingH() { return 14; }
    static int pcActionPaddingV() { return 8; }
    static int pcActionIconSize() { return 18; }
    static int pcActionGap() { return 6; }
    static int togglePaddingH() { return 18; }
    static int togglePaddingV() { return 8; }
    static int loadingSize() { return 50; }
    static int checkboxSize() { return 20; }

    // Section header and empty message
    static int sectionPaddingH() { return 16; }
    // Larger than the bottom padding of 12. Around an image of sectionImageSize the two give a
    // header of 20 + 40 + 12 = 72.
    static int sectionPaddingTop() { return 20; }
    static int sectionPaddingBottom() { return 12; }
    static int sectionImageSize() { return 40; }
    static int sectionImageGap() { return 10; }
    static int sectionCountGap() { return 6; }
    static int sectionActionPadding() { return 8; }
    static int emptyPadding() { return 20; }
    static int emptyActionGap() { return 16; }
    static int emptyCompactLift() { return 120; }
    static int emptyButtonHeight() { return 36; }
    // Half of emptyButtonHeight, which makes the ends half circles. A new height needs a new
    // radius, as neither is worked out from the other.
    static int emptyButtonRadius() { return 18; }

    // Fast-scroll thumb
    static int thumbWidth() { return 30; }
    static int thumbHeight() { return 48; }
    static int thumbColumnInset() { return 4; }
    // Together with thumbWidth this takes 30 + 2 = 32 from the right edge, which is the strip the
    // thumb covers.
    static int thumbRightInset() { return 2; }
    static int thumbFadeMs() { return 200; }

    // Pull-to-refresh indicator
    static int refreshIndicatorSize() { return 40; }
    // A qreal for its fraction: as an int it would be cut to 2.
    static qreal refreshStrokeWidth() { return 2.5; }
    // The distance from the top at rest; with refreshIndicatorSize the disc then reaches down to
    // 16 + 40 = 56, the same as appBarHeight.
    static int refreshIndicatorRest() { return 16; }
    static QColor refreshIndicatorFill() { return QColor::fromRgba(0xFF262626u); }

    // Service pages
    static int signInSideInset() { return 32; }
    // With signInSideInset on both sides the logo needs 180 + 2 * 32 = 244 of width; in a narrower
    // page it would run into the insets.
    static int signInLogoWidth() { return 180; }
    static int signInGap() { return 40; }
    static int signInBottomGap() { return 24; }
    static int signInButtonRadius() { return 10; }
    // Counts twice in the button's height, above and below the label: a label 20 high gives 20 + 2
    // * 10 = 40.
    static int signInButtonPaddingV() { return 10; }
    static int settingListPaddingTop() { return 8; }
    static int settingListPaddingBottom() { return 24; }
    static int settingHeaderPadding() { return 16; }
    static int settingSubtitleGap() { return 4; }
    static int settingRowGap() { return 12; }
    static int settingLogoutPadding() { return 16; }
    static int settingSectionGap() { return 10; }
    static int settingRowPadding() { return 14; }
    // With settingRowPadding above and below, a row holding a switch comes to 28 + 2 * 14 = 56.
    static int settingSwitchHeight() { return 28; }
    static int settingSyncNowGap() { return 8; }
    static int settingHelpPadding() { return 4; }
    static int remoteDotSize() { return 7; }
    // Of the dot's 7, 2 stick out and 5 stay over what it marks. An overhang of 7 or more would
    // detach the dot.
    static int remoteDotOverhang() { return 2; }

private:
    // States outright that the object is not copied or moved; QObject already rules out copying.
    Q_DISABLE_COPY_MOVE(ControlTheme)
};

} // namespace orvia
