/*
 * Gives QML the fixed sizes, gaps and colours of the video pages through read-only properties,
 * each backed by a static getter that returns a literal. There is no state and no change signal:
 * the properties are CONSTANT, so bindings do not expect new values and a getter must keep
 * returning the same one. Renaming a getter means changing the READ part of its property as well,
 * and QML that uses the property name.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the channel page and the genre screens, as the QML singleton
// OrviaTubeStyle.
class OrviaTubeStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Channel page.
    Q_PROPERTY(int appBarHeight READ appBarHeight CONSTANT)
    Q_PROPERTY(int backInset READ backInset CONSTANT)
    Q_PROPERTY(int bannerHeight READ bannerHeight CONSTANT)
    Q_PROPERTY(int headerPadding READ headerPadding CONSTANT)
    Q_PROPERTY(int pictureSize READ pictureSize CONSTANT)
    Q_PROPERTY(int pictureRadius READ pictureRadius CONSTANT)
    Q_PROPERTY(int pictureGap READ pictureGap CONSTANT)
    Q_PROPERTY(int nameGap READ nameGap CONSTANT)
    Q_PROPERTY(int pillRadius READ pillRadius CONSTANT)
    Q_PROPERTY(int pillPaddingH READ pillPaddingH CONSTANT)
    Q_PROPERTY(int pillPaddingV READ pillPaddingV CONSTANT)
    Q_PROPERTY(int playRowTop READ playRowTop CONSTANT)
    Q_PROPERTY(int playRowBottom READ playRowBottom CONSTANT)
    Q_PROPERTY(int playRowHeight READ playRowHeight CONSTANT)
    Q_PROPERTY(int playRowGap READ playRowGap CONSTANT)
    Q_PROPERTY(int playIconWidth READ playIconWidth CONSTANT)
    Q_PROPERTY(int gridPadding READ gridPadding CONSTANT)
    Q_PROPERTY(int gridRowGap READ gridRowGap CONSTANT)
    Q_PROPERTY(int gridColumnGap READ gridColumnGap CONSTANT)
    // Height to width of a cell (9 to 8).
    Q_PROPERTY(qreal cellAspect READ cellAspect CONSTANT)
    Q_PROPERTY(int moreSpinnerGap READ moreSpinnerGap CONSTANT)
    Q_PROPERTY(int gridBottomSpace READ gridBottomSpace CONSTANT)
    // Video cell.
    Q_PROPERTY(int thumbRadius READ thumbRadius CONSTANT)
    Q_PROPERTY(int thumbGap READ thumbGap CONSTANT)
    Q_PROPERTY(int markInset READ markInset CONSTANT)
    Q_PROPERTY(int markHeight READ markHeight CONSTANT)
    Q_PROPERTY(int badgeInset READ badgeInset CONSTANT)
    Q_PROPERTY(int badgePaddingH READ badgePaddingH CONSTANT)
    Q_PROPERTY(int badgePaddingV READ badgePaddingV CONSTANT)
    Q_PROPERTY(int badgeRadius READ badgeRadius CONSTANT)
    Q_PROPERTY(QColor badgeFill READ badgeFill CONSTANT)
    Q_PROPERTY(int channelGap READ channelGap CONSTANT)
    Q_PROPERTY(int viewsGap READ viewsGap CONSTANT)
    Q_PROPERTY(int optionTarget READ optionTarget CONSTANT)
    Q_PROPERTY(int optionIcon READ optionIcon CONSTANT)
    // Genre screens.
    Q_PROPERTY(int genreSpacing READ genreSpacing CONSTANT)
    Q_PROPERTY(int genreTileHeight READ genreTileHeight CONSTANT)
    Q_PROPERTY(int genreTileRadius READ genreTileRadius CONSTANT)
    Q_PROPERTY(int genreTilePadding READ genreTilePadding CONSTANT)
    Q_PROPERTY(QColor genreTileFill READ genreTileFill CONSTANT)
    Q_PROPERTY(QColor doneDisabled READ doneDisabled CONSTANT)
    Q_PROPERTY(QColor onboardingDescription READ onboardingDescription CONSTANT)
    Q_PROPERTY(int onboardingPadding READ onboardingPadding CONSTANT)
    Q_PROPERTY(int selectPadding READ selectPadding CONSTANT)
    Q_PROPERTY(int textGap READ textGap CONSTANT)
    Q_PROPERTY(int gridTop READ gridTop CONSTANT)
    // Web pages: the pull indicator's icon (base size and growth), its top (start and travel),
    // the room kept at the bottom outside the shell's content area, the failure panel.
    Q_PROPERTY(int pullIconSize READ pullIconSize CONSTANT)
    Q_PROPERTY(int pullIconGrowth READ pullIconGrowth CONSTANT)
    Q_PROPERTY(int pullTop READ pullTop CONSTANT)
    Q_PROPERTY(int pullTravel READ pullTravel CONSTANT)
    Q_PROPERTY(int webBottomRoom READ webBottomRoom CONSTANT)
    Q_PROPERTY(int loadingSize READ loadingSize CONSTANT)
    Q_PROPERTY(int waitTextGap READ waitTextGap CONSTANT)
    Q_PROPERTY(int failedPadding READ failedPadding CONSTANT)
    Q_PROPERTY(int failedGap READ failedGap CONSTANT)
    // Subscriptions: a channel row's padding, picture and gaps, the unsubscribe button, the
    // room above the empty message.
    Q_PROPERTY(int channelRowPaddingH READ channelRowPaddingH CONSTANT)
    Q_PROPERTY(int channelRowPaddingV READ channelRowPaddingV CONSTANT)
    Q_PROPERTY(int channelPicture READ channelPicture CONSTANT)
    Q_PROPERTY(int channelPictureGap READ channelPictureGap CONSTANT)
    Q_PROPERTY(int channelButtonGap READ channelButtonGap CONSTANT)
    Q_PROPERTY(int channelButtonRadius READ channelButtonRadius CONSTANT)
    Q_PROPERTY(int channelButtonPaddingH READ channelButtonPaddingH CONSTANT)
    Q_PROPERTY(int channelButtonPaddingV READ channelButtonPaddingV CONSTANT)
    Q_PROPERTY(QColor channelButtonFill READ channelButtonFill CONSTANT)
    Q_PROPERTY(int emptyTop READ emptyTop CONSTANT)

public:
    using QObject::QObject;

    // The getters are static, so C++ code can read a value without an instance while the property
    // system still calls them through the singleton.
    static int appBarHeight() { return 48; }
    // This value and waitTextGap belong to the web page properties, although they stand among
    // those of the channel page.
    static int loadingSize() { return 50; }
    static int waitTextGap() { return 16; }
    static int backInset() { return 8; }
    static int bannerHeight() { return 100; }
    static int headerPadding() { return 16; }
    // The radius below is more than half of this size (25), so a shape that limits its radius to
    // half its side, as a Qt Quick Rectangle does, comes out as a circle.
    static int pictureSize() { return 50; }
    static int pictureRadius() { return 32; }
    static int pictureGap() { return 14; }
    static int nameGap() { return 8; }
    // Ends stay fully round up to a height of 40, twice the radius. With 7 of padding above and
    // below, that leaves 26 for the text.
    static int pillRadius() { return 20; }
    static int pillPaddingH() { return 20; }
    static int pillPaddingV() { return 7; }
    // With its space above and below, the play row takes 12 + 40 + 4 = 56 in height.
    static int playRowTop() { return 12; }
    static int playRowBottom() { return 4; }
    static int playRowHeight() { return 40; }
    static int playRowGap() { return 10; }
    static int playIconWidth() { return 14; }
    // Padding and column gap both reduce the cell width. With two columns on a page 360 wide, a
    // cell gets (360 - 2 * 12 - 10) / 2 = 163.
    static int gridPadding() { return 12; }
    static int gridRowGap() { return 20; }
    static int gridColumnGap() { return 10; }
    // Written with decimals because 9 / 8 in integers would give 1 and make square cells. A cell
    // 160 wide becomes 160 * 1.125 = 180 high.
    static qreal cellAspect() { return 9.0 / 8.0; }
    static int moreSpinnerGap() { return 20; }
    static int gridBottomSpace() { return 24; }
    static int thumbRadius() { return 6; }
    static int thumbGap() { return 5; }
    static int markInset() { return 3; }
    static int markHeight() { return 40; }
    static int badgeInset() { return 4; }
    static int badgePaddingH() { return 4; }
    static int badgePaddingV() { return 2; }
    static int badgeRadius() { return 3; }
    // fromRgbF takes parts from 0 to 1, the last being opacity: black at three quarters, so the
    // thumbnail still shows through a little.
    static QColor badgeFill() { return QColor::fromRgbF(0, 0, 0, 0.75); }
    static int channelGap() { return 2; }
    static int viewsGap() { return 1; }
    // The touch area is larger than the icon: a centred icon of 25 has 7.5 free on each side.
    static int optionTarget() { return 40; }
    static int optionIcon() { return 25; }
    static int genreSpacing() { return 15; }
    // With the tile padding of 6 above and below, 38 of the height is left for the content.
    static int genreTileHeight() { return 50; }
    static int genreTileRadius() { return 10; }
    static int genreTilePadding() { return 6; }
    // Without a fourth argument QColor is fully opaque, so nothing behind the tile shows through.
    static QColor genreTileFill() { return QColor(0x33, 0x33, 0x33); }
    // White at 30 percent, which takes on the tone of whatever lies behind it. The description
    // colour below works the same way at 60 percent.
    static QColor doneDisabled() { return QColor::fromRgbF(1, 1, 1, 0.3); }
    static QColor onboardingDescription() { return QColor::fromRgbF(1, 1, 1, 0.6); }
    static int onboardingPadding() { return 16; }
    static int selectPadding() { return 24; }
    static int textGap() { return 8; }
    static int gridTop() { return 12; }
    // The growth is added to this base over the pull: 24 at the start, 28 halfway with even
    // growth, and 24 + 8 = 32 at the end.
    static int pullIconSize() { return 24; }
    static int pullIconGrowth() { return 8; }
    // The travel is added to this start, so the indicator moves from 8 down to 8 + 24 = 32.
    static int pullTop() { return 8; }
    static int pullTravel() { return 24; }
    static int webBottomRoom() { return 95; }
    static int failedPadding() { return 24; }
    static int failedGap() { return 16; }
    // A row is 10 + 52 + 10 = 72 high when the picture is its tallest part, and its text starts at
    // 16 + 52 + 12 = 80 from the edge. Changing the picture size moves both.
    static int channelRowPaddingH() { return 16; }
    static int channelRowPaddingV() { return 10; }
    static int channelPicture() { return 52; }
    static int channelPictureGap() { return 12; }
    static int channelButtonGap() { return 8; }
    // Ends stay fully round up to a height of 56. With 10 of padding above and below, the label
    // may be 36 high.
    static int channelButtonRadius() { return 28; }
    static int channelButtonPaddingH() { return 16; }
    static int channelButtonPaddingV() { return 10; }
    // Opaque and darker than the genre tiles, with slightly more blue than red and green.
    static QColor channelButtonFill() { return QColor(0x1c, 0x1c, 0x1e); }
    static int emptyTop() { return 50; }
};

} // namespace orvia
