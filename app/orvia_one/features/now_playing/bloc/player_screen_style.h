#pragma once

#include "orvia_one/features/now_playing/bloc/player_panel_style.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the player screen, its tab bar, action bar and signal path dialog, as
// the singleton PlayerScreenStyle.
class PlayerScreenStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // What is current or chosen (the selected tab, a highlighted button, the signal path).
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor pillOutline READ pillOutline CONSTANT)
    Q_PROPERTY(QColor disabledTint READ disabledTint CONSTANT)
    // The cover: its corner; the square behind an input's picture where a cover would be, and
    // the share of it the picture takes; a station's title over its placeholder (the margin
    // on both sides, its text size and lines).
    Q_PROPERTY(QColor coverFill READ coverFill CONSTANT)
    Q_PROPERTY(int coverRadius READ coverRadius CONSTANT)
    Q_PROPERTY(qreal inputIconShare READ inputIconShare CONSTANT)
    Q_PROPERTY(int radioTitleMargin READ radioTitleMargin CONSTANT)
    Q_PROPERTY(int radioTitleSize READ radioTitleSize CONSTANT)
    Q_PROPERTY(int radioTitleLines READ radioTitleLines CONSTANT)
    Q_PROPERTY(qreal disabledOpacity READ disabledOpacity CONSTANT)
    Q_PROPERTY(int headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(int backAreaWidth READ backAreaWidth CONSTANT)
    // The band at the bottom where the mini player bar lies over the player.
    Q_PROPERTY(int miniPlayerBand READ miniPlayerBand CONSTANT)
    // Wider bodies show the now-playing tab and the other tabs side by side.
    Q_PROPERTY(int wideBodyWidth READ wideBodyWidth CONSTANT)
    Q_PROPERTY(int tabGap READ tabGap CONSTANT)
    Q_PROPERTY(int tabPillHeight READ tabPillHeight CONSTANT)
    Q_PROPERTY(int tabAnimationMs READ tabAnimationMs CONSTANT)
    Q_PROPERTY(int actionBox READ actionBox CONSTANT)
    Q_PROPERTY(int actionIcon READ actionIcon CONSTANT)
    Q_PROPERTY(int actionGap READ actionGap CONSTANT)
    Q_PROPERTY(int actionRowHeight READ actionRowHeight CONSTANT)
    Q_PROPERTY(int openMs READ openMs CONSTANT)
    Q_PROPERTY(int closeMs READ closeMs CONSTANT)
    Q_PROPERTY(int signalIcon READ signalIcon CONSTANT)
    Q_PROPERTY(int signalRowGap READ signalRowGap CONSTANT)
    // The recognised song's buttons over the artwork: their size and gap, the panel's padding
    // and shade, its rounded top-left and bottom-right corners, and the artwork's rounding
    // while they show.
    Q_PROPERTY(int recognitionIcon READ recognitionIcon CONSTANT)
    Q_PROPERTY(int recognitionGap READ recognitionGap CONSTANT)
    Q_PROPERTY(int recognitionPadding READ recognitionPadding CONSTANT)
    Q_PROPERTY(QColor recognitionShade READ recognitionShade CONSTANT)
    Q_PROPERTY(int recognitionTopLeftRadius READ recognitionTopLeftRadius CONSTANT)
    Q_PROPERTY(int recognitionCoverRadius READ recognitionCoverRadius CONSTANT)

public:
    using QObject::QObject;

    static QColor accent() { return PlayerPanelStyle::accent(); }
    static QColor pillOutline() { return QColor(0x4D, 0x4D, 0x4D); }
    static QColor disabledTint() { return QColor(0x55, 0x55, 0x55); }
    static QColor coverFill() { return QColor(0x1C, 0x1C, 0x1E); }
    static int coverRadius() { return 8; }
    static qreal inputIconShare() { return 0.72; }
    static int radioTitleMargin() { return 16; }
    static int radioTitleSize() { return 20; }
    static int radioTitleLines() { return 3; }
    static qreal disabledOpacity() { return 0.45; }
    static int headerHeight() { return 50; }
    static int backAreaWidth() { return 80; }
    static int miniPlayerBand() { return 95; }
    static int wideBodyWidth() { return 900; }
    static int tabGap() { return 10; }
    static int tabPillHeight() { return 32; }
    static int tabAnimationMs() { return 180; }
    static int actionBox() { return 30; }
    static int actionIcon() { return 30; }
    static int actionGap() { return 30; }
    static int actionRowHeight() { return 40; }
    // The page's own slide as it opens and closes; the page stack keeps the page for as long
    // (the router's transition of the player overlay).
    static int openMs() { return 420; }
    static int closeMs() { return 360; }
    static int signalIcon() { return 36; }
    static int signalRowGap() { return 18; }
    static int recognitionIcon() { return 25; }
    static int recognitionGap() { return 20; }
    static int recognitionPadding() { return 10; }
    static QColor recognitionShade() { return QColor(0, 0, 0, 128); }
    static int recognitionTopLeftRadius() { return 20; }
    static int recognitionCoverRadius() { return 16; }
};

} // namespace orvia
