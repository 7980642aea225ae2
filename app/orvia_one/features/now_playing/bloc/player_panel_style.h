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
    // The mini player's seek bar: the time columns beside the slider (and their text), the
    // end gap, the live badge's dot, the track (its height, ends, the unplayed and buffered
    // shades) and the thumb.
    Q_PROPERTY(QColor liveDot READ liveDot CONSTANT)
    Q_PROPERTY(int seekTimeWidth READ seekTimeWidth CONSTANT)
    Q_PROPERTY(int seekTextSize READ seekTextSize CONSTANT)
    Q_PROPERTY(int seekEndGap READ seekEndGap CONSTANT)
    Q_PROPERTY(int liveDotSize READ liveDotSize CONSTANT)
    Q_PROPERTY(int liveGap READ liveGap CONSTANT)
    Q_PROPERTY(int seekTrackHeight READ seekTrackHeight CONSTANT)
    Q_PROPERTY(int seekTrackRadius READ seekTrackRadius CONSTANT)
    Q_PROPERTY(QColor seekTrack READ seekTrack CONSTANT)
    Q_PROPERTY(QColor seekBuffered READ seekBuffered CONSTANT)
    Q_PROPERTY(int seekThumbWidth READ seekThumbWidth CONSTANT)
    Q_PROPERTY(int seekThumbHeight READ seekThumbHeight CONSTANT)
    // The mini player's volume button (its width, icon, gap and label) and its pop-up panel:
    // the panel's offset from the window's right and bottom edges, its width, its height
    // between a floor and a ceiling (else the window's height less a margin), padding, corner,
    // the gap between its rows, its label and value texts and its step buttons.
    Q_PROPERTY(int volumeButtonWidth READ volumeButtonWidth CONSTANT)
    Q_PROPERTY(int volumeIconSize READ volumeIconSize CONSTANT)
    Q_PROPERTY(int volumeButtonGap READ liveGap CONSTANT)
    Q_PROPERTY(int volumeTextSize READ seekTextSize CONSTANT)
    Q_PROPERTY(int volumePanelRight READ volumePanelRight CONSTANT)
    Q_PROPERTY(int volumePanelBottom READ volumePanelBottom CONSTANT)
    Q_PROPERTY(int volumePanelWidth READ volumePanelWidth CONSTANT)
    Q_PROPERTY(int volumePanelMinHeight READ volumePanelMinHeight CONSTANT)
    Q_PROPERTY(int volumePanelMaxHeight READ volumePanelMaxHeight CONSTANT)
    Q_PROPERTY(int volumePanelWindowMargin READ volumePanelWindowMargin CONSTANT)
    Q_PROPERTY(int volumePanelPadding READ volumePanelPadding CONSTANT)
    Q_PROPERTY(int volumePanelRadius READ volumePanelRadius CONSTANT)
    Q_PROPERTY(int volumePanelGap READ volumePanelGap CONSTANT)
    Q_PROPERTY(int volumeValueSize READ volumeValueSize CONSTANT)
    Q_PROPERTY(int volumeStepSize READ volumeStepSize CONSTANT)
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
    static QColor liveDot() { return QColor(0xE5, 0x39, 0x35); }
    static int seekTimeWidth() { return 45; }
    static int seekTextSize() { return 12; }
    static int seekEndGap() { return 20; }
    static int liveDotSize() { return 6; }
    static int liveGap() { return 4; }
    static int seekTrackHeight() { return 4; }
    static int seekTrackRadius() { return 2; }
    static QColor seekTrack() { return QColor::fromRgbF(1, 1, 1, 0.2f); }
    static QColor seekBuffered() { return QColor::fromRgbF(1, 1, 1, 0.4f); }
    static int seekThumbWidth() { return 25; }
    static int seekThumbHeight() { return 15; }
    static int volumeButtonWidth() { return 64; }
    static int volumeIconSize() { return 24; }
    static int volumePanelRight() { return 10; }
    static int volumePanelBottom() { return 100; }
    static int volumePanelWidth() { return 80; }
    static int volumePanelMinHeight() { return 220; }
    static int volumePanelMaxHeight() { return 500; }
    static int volumePanelWindowMargin() { return 110; }
    static int volumePanelPadding() { return 8; }
    static int volumePanelRadius() { return 12; }
    static int volumePanelGap() { return 6; }
    static int volumeValueSize() { return 16; }
    static int volumeStepSize() { return 40; }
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
