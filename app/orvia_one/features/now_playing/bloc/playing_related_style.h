#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the now-playing tab's related page (its swipe handle, the card that names
// what plays, the panel's bottom gap and premium picture) and of the Kugou membership strip, as
// the singleton PlayingRelatedStyle.
class PlayingRelatedStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The handle: a strip across the tab, its touch area in the middle, the arrow in it.
    Q_PROPERTY(int handleHeight READ handleHeight CONSTANT)
    Q_PROPERTY(int handleTouchWidth READ handleTouchWidth CONSTANT)
    Q_PROPERTY(int handleArrowSize READ handleArrowSize CONSTANT)
    // The card: its share of the width given, its margin and rounding and fill; the artwork
    // with its rounding, the shade over it and the playing bars; the gaps; the two lines.
    Q_PROPERTY(qreal cardWidthShare READ cardWidthShare CONSTANT)
    Q_PROPERTY(int cardMargin READ cardMargin CONSTANT)
    Q_PROPERTY(int cardPadding READ cardPadding CONSTANT)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(QColor cardFill READ cardFill CONSTANT)
    Q_PROPERTY(int coverSize READ coverSize CONSTANT)
    Q_PROPERTY(int coverRadius READ coverRadius CONSTANT)
    Q_PROPERTY(QColor coverShade READ coverShade CONSTANT)
    Q_PROPERTY(int barsSize READ barsSize CONSTANT)
    Q_PROPERTY(int coverGap READ coverGap CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(int titleLines READ titleLines CONSTANT)
    Q_PROPERTY(int subtitleSize READ subtitleSize CONSTANT)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor CONSTANT)
    Q_PROPERTY(int subtitleIconSize READ subtitleIconSize CONSTANT)
    Q_PROPERTY(int subtitleIconGap READ subtitleIconGap CONSTANT)
    // The Kugou membership strip over the artwork and its picture.
    Q_PROPERTY(int kugouBannerHeight READ kugouBannerHeight CONSTANT)
    Q_PROPERTY(int kugouBannerImageWidth READ kugouBannerImageWidth CONSTANT)
    Q_PROPERTY(int kugouBannerImageHeight READ kugouBannerImageHeight CONSTANT)
    // The panel: the gap under its last section, the premium picture's corner and margin.
    Q_PROPERTY(int bottomGap READ bottomGap CONSTANT)
    Q_PROPERTY(int premiumRadius READ premiumRadius CONSTANT)
    Q_PROPERTY(int premiumMargin READ premiumMargin CONSTANT)

public:
    using QObject::QObject;

    static int handleHeight() { return 50; }
    static int handleTouchWidth() { return 72; }
    static int handleArrowSize() { return 20; }
    static qreal cardWidthShare() { return 0.8; }
    static int cardMargin() { return 12; }
    static int cardPadding() { return 12; }
    static int cardRadius() { return 12; }
    static QColor cardFill() { return QColor(0x1E, 0x1E, 0x20); }
    static int coverSize() { return 60; }
    static int coverRadius() { return 6; }
    static QColor coverShade() { return QColor(0, 0, 0, 128); }
    static int barsSize() { return 22; }
    static int coverGap() { return 12; }
    static int titleSize() { return 18; }
    static int titleLines() { return 2; }
    static int subtitleSize() { return 14; }
    static QColor subtitleColor() { return QColor(0x99, 0x99, 0x99); }
    static int subtitleIconSize() { return 16; }
    static int subtitleIconGap() { return 4; }
    static int kugouBannerHeight() { return 44; }
    static int kugouBannerImageWidth() { return 100; }
    static int kugouBannerImageHeight() { return 20; }
    static int bottomGap() { return 24; }
    static int premiumRadius() { return 12; }
    static int premiumMargin() { return 8; }
};

} // namespace orvia
