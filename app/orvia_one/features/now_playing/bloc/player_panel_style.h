#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the player's video, subtitle and lyrics panels, as the singleton
// PlayerPanelStyle.
class PlayerPanelStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // What is current or chosen in the player, and what is not.
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor inactive READ inactive CONSTANT)
    Q_PROPERTY(QColor lyricsBackground READ lyricsBackground CONSTANT)
    Q_PROPERTY(int lyricsActiveSize READ lyricsActiveSize CONSTANT)
    Q_PROPERTY(int lyricsLineSize READ lyricsLineSize CONSTANT)
    Q_PROPERTY(int lyricsActiveWeight READ lyricsActiveWeight CONSTANT)
    Q_PROPERTY(int lyricsLineWeight READ lyricsLineWeight CONSTANT)
    Q_PROPERTY(qreal lyricsLineHeight READ lyricsLineHeight CONSTANT)
    Q_PROPERTY(int lyricsLineGap READ lyricsLineGap CONSTANT)
    // Where the sung line is kept, as a share of the list's height from its top.
    Q_PROPERTY(qreal lyricsFocusShare READ lyricsFocusShare CONSTANT)
    Q_PROPERTY(int lyricsMarginLeft READ lyricsMarginLeft CONSTANT)
    Q_PROPERTY(int lyricsMarginRight READ lyricsMarginRight CONSTANT)
    // Where the fade over the lyrics starts, where it is at 40 %, as shares of the height.
    Q_PROPERTY(qreal lyricsFadeStart READ lyricsFadeStart CONSTANT)
    Q_PROPERTY(qreal lyricsFadeMiddle READ lyricsFadeMiddle CONSTANT)
    Q_PROPERTY(QColor lyricsFadeColor READ lyricsFadeColor CONSTANT)
    Q_PROPERTY(int scaleButtonSize READ scaleButtonSize CONSTANT)
    Q_PROPERTY(int scaleButtonRadius READ scaleButtonRadius CONSTANT)
    Q_PROPERTY(int scaleButtonTextSize READ scaleButtonTextSize CONSTANT)
    Q_PROPERTY(int panelMargin READ panelMargin CONSTANT)
    Q_PROPERTY(int iconButtonSize READ iconButtonSize CONSTANT)
    Q_PROPERTY(int menuRowHeight READ menuRowHeight CONSTANT)
    Q_PROPERTY(int menuTextSize READ menuTextSize CONSTANT)
    Q_PROPERTY(int delayValueSize READ delayValueSize CONSTANT)
    Q_PROPERTY(int delayRowGap READ delayRowGap CONSTANT)
    // A held delay button repeats after the press is recognised.
    Q_PROPERTY(int longPressMs READ longPressMs CONSTANT)

public:
    using QObject::QObject;

    static QColor accent() { return QColor(0xB1, 0x86, 0x58); }
    static QColor inactive() { return QColor(0x99, 0x99, 0x99); }
    static QColor lyricsBackground() { return Qt::black; }
    static int lyricsActiveSize() { return 22; }
    static int lyricsLineSize() { return 20; }
    static int lyricsActiveWeight() { return 800; }
    static int lyricsLineWeight() { return 700; }
    static qreal lyricsLineHeight() { return 1.35; }
    static int lyricsLineGap() { return 18; }
    static qreal lyricsFocusShare() { return 0.45; }
    static int lyricsMarginLeft() { return 24; }
    static int lyricsMarginRight() { return 64; }
    static qreal lyricsFadeStart() { return 0.68; }
    static qreal lyricsFadeMiddle() { return 0.88; }
    // Black over 60 %: the lines show at 40 % there.
    static QColor lyricsFadeColor() { return QColor(0, 0, 0, 153); }
    static int scaleButtonSize() { return 36; }
    static int scaleButtonRadius() { return 8; }
    static int scaleButtonTextSize() { return 13; }
    static int panelMargin() { return 12; }
    static int iconButtonSize() { return 32; }
    static int menuRowHeight() { return 52; }
    static int menuTextSize() { return 16; }
    static int delayValueSize() { return 18; }
    static int delayRowGap() { return 24; }
    static int longPressMs() { return 500; }
};

} // namespace orvia
