/*
 * Carries a group of fixed numbers and colours to QML as a value type without methods. The member
 * initialisers are the one place the values are set, because Theme::ampSetting() returns a
 * value-initialised struct on each read. Each property names its field through MEMBER, so a field
 * that is renamed or removed needs its Q_PROPERTY line changed too, or the build fails. Some sizes
 * depend on one another and have to be changed together.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes and colours of the amplifier settings and status, as Theme.ampSetting: the popup
// frame, its sections and rows, the two sliders, the auto power-off dialog's controls, the
// progress bar and the panel artworks.
struct AmpSettingMetrics
{
    // A gadget has properties but no signals and no QObject identity, which suits a struct that is
    // copied on each read.
    Q_GADGET
    QML_VALUE_TYPE(ampSettingMetrics)

    Q_PROPERTY(int popupMaxWidth MEMBER popupMaxWidth CONSTANT)
    Q_PROPERTY(int popupMaxHeight MEMBER popupMaxHeight CONSTANT)
    Q_PROPERTY(int popupInset MEMBER popupInset CONSTANT)
    Q_PROPERTY(int popupRadius MEMBER popupRadius CONSTANT)
    Q_PROPERTY(int headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(int headerSide MEMBER headerSide CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int closeIcon MEMBER closeIcon CONSTANT)
    Q_PROPERTY(int closeArea MEMBER closeArea CONSTANT)
    Q_PROPERTY(int fadeMs MEMBER fadeMs CONSTANT)
    Q_PROPERTY(int sectionTitleSize MEMBER sectionTitleSize CONSTANT)
    Q_PROPERTY(int sectionTitleTop MEMBER sectionTitleTop CONSTANT)
    Q_PROPERTY(int sectionTitleBottom MEMBER sectionTitleBottom CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int cardSide MEMBER cardSide CONSTANT)
    Q_PROPERTY(int dividerHeight MEMBER dividerHeight CONSTANT)
    Q_PROPERTY(int rowPadding MEMBER rowPadding CONSTANT)
    Q_PROPERTY(int rowTextSize MEMBER rowTextSize CONSTANT)
    Q_PROPERTY(int arrowSize MEMBER arrowSize CONSTANT)
    Q_PROPERTY(int listEnd MEMBER listEnd CONSTANT)
    Q_PROPERTY(int keyValueGap MEMBER keyValueGap CONSTANT)
    Q_PROPERTY(int keyValueRadius MEMBER keyValueRadius CONSTANT)
    Q_PROPERTY(int keyValuePadding MEMBER keyValuePadding CONSTANT)
    Q_PROPERTY(int keyValueTextSize MEMBER keyValueTextSize CONSTANT)
    Q_PROPERTY(int labelGap MEMBER labelGap CONSTANT)
    Q_PROPERTY(int sliderInset MEMBER sliderInset CONSTANT)
    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(int trackTop MEMBER trackTop CONSTANT)
    Q_PROPERTY(int trackHeight MEMBER trackHeight CONSTANT)
    Q_PROPERTY(int needleWidth MEMBER needleWidth CONSTANT)
    Q_PROPERTY(int tickHeight MEMBER tickHeight CONSTANT)
    Q_PROPERTY(double tickWidth MEMBER tickWidth CONSTANT)
    Q_PROPERTY(int smallTextSize MEMBER smallTextSize CONSTANT)
    Q_PROPERTY(int speedTrackHeight MEMBER speedTrackHeight CONSTANT)
    Q_PROPERTY(int speedLineTop MEMBER speedLineTop CONSTANT)
    Q_PROPERTY(int speedTickHeight MEMBER speedTickHeight CONSTANT)
    Q_PROPERTY(int thumbSize MEMBER thumbSize CONSTANT)
    Q_PROPERTY(int thumbTop MEMBER thumbTop CONSTANT)
    Q_PROPERTY(int numberSize MEMBER numberSize CONSTANT)
    Q_PROPERTY(int stepButtonSize MEMBER stepButtonSize CONSTANT)
    Q_PROPERTY(int stepTextSize MEMBER stepTextSize CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int dotInner MEMBER dotInner CONSTANT)
    Q_PROPERTY(int hoursBoxWidth MEMBER hoursBoxWidth CONSTANT)
    Q_PROPERTY(int helpIcon MEMBER helpIcon CONSTANT)
    Q_PROPERTY(int progressHeight MEMBER progressHeight CONSTANT)
    Q_PROPERTY(int panelMaxWidth MEMBER panelMaxWidth CONSTANT)
    Q_PROPERTY(int panelCardRadius MEMBER panelCardRadius CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int dotRing MEMBER dotRing CONSTANT)
    // The gaps of the full status panel, top to bottom.
    Q_PROPERTY(int phonoGap MEMBER phonoGap CONSTANT)
    Q_PROPERTY(int knobsGap MEMBER knobsGap CONSTANT)
    Q_PROPERTY(int modeGap MEMBER modeGap CONSTANT)
    Q_PROPERTY(int togglesGap MEMBER togglesGap CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor valueGrey MEMBER valueGrey CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor trackOff MEMBER trackOff CONSTANT)
    Q_PROPERTY(QColor mark MEMBER mark CONSTANT)

public:
    // A limit, reached when the window has room for it and the inset: 800 + 2 * 16 = 832 wide, and
    // likewise 750 + 32 = 782 high. Smaller windows shrink the popup.
    int popupMaxWidth = 800;
    int popupMaxHeight = 750;
    int popupInset = 16;
    int popupRadius = 12;
    int headerHeight = 60;
    int headerSide = 48;
    int titleSize = 18;
    int closeIcon = 24;
    // The clickable square round the icon of 24, which leaves 12 on each side. It must not exceed
    // headerHeight; at 60 there are 6 to spare above and below.
    int closeArea = 48;
    int fadeMs = 200;
    int sectionTitleSize = 16;
    int sectionTitleTop = 20;
    // Smaller than the 20 above the title, so a title sits closer to the rows it heads than to the
    // section before it.
    int sectionTitleBottom = 8;
    int cardRadius = 20;
    int cardSide = 16;
    int dividerHeight = 2;
    int rowPadding = 20;
    int rowTextSize = 13;
    int arrowSize = 20;
    int listEnd = 24;
    int keyValueGap = 3;
    int keyValueRadius = 6;
    int keyValuePadding = 8;
    int keyValueTextSize = 14;
    int labelGap = 24;
    int sliderInset = 10;
    int barHeight = 65;
    // Measured from the top of the bar: the track runs from 20 to 40 and leaves 25 of the 65 under
    // it. Raising trackTop or trackHeight uses up that space unless barHeight grows as well.
    int trackTop = 20;
    int trackHeight = 20;
    int needleWidth = 45;
    int tickHeight = 10;
    // A double, unlike the other sizes here, because an int would cut 1.5 down to 1. Its property
    // is declared double for the same reason.
    double tickWidth = 1.5;
    int smallTextSize = 11;
    int speedTrackHeight = 36;
    int speedLineTop = 16;
    int speedTickHeight = 6;
    int thumbSize = 14;
    // Follows from two other fields: speedLineTop - thumbSize / 2 = 16 - 7 = 9, which puts the
    // thumb's centre at the line's top. Recompute it when either changes, or the thumb sits off
    // the line.
    int thumbTop = 9;
    int numberSize = 12;
    int stepButtonSize = 25;
    int stepTextSize = 14;
    int dotSize = 18;
    // Has to fit inside the ring: 18 less 2 * 2 for dotRing leaves 14, so a dot of 10 has 2 free
    // all round.
    int dotInner = 10;
    int hoursBoxWidth = 72;
    int helpIcon = 24;
    int progressHeight = 8;
    // Equal to popupMaxWidth but independent of it; widening the popup does not widen the panel.
    int panelMaxWidth = 800;
    int panelCardRadius = 8;
    int buttonRadius = 14;
    int dotRing = 2;
    int phonoGap = 36;
    int knobsGap = 16;
    int modeGap = 8;
    // Together with the three gaps above, 36 + 16 + 8 + 50 = 110 of the panel's height is spacing.
    int togglesGap = 50;
    QColor accent = QColor(0xB1, 0x86, 0x58);
    QColor valueGrey = QColor(0x99, 0x99, 0x99);
    // The greys rise in brightness from here: surface 1E, card 2A, border 4A, trackOff 55, mark
    // 88. Keep that order, or cards and their borders stop standing out from what lies behind
    // them.
    QColor surface = QColor(0x1E, 0x1E, 0x1E);
    QColor card = QColor(0x2A, 0x2A, 0x2A);
    QColor border = QColor(0x4A, 0x4A, 0x4A);
    QColor trackOff = QColor(0x55, 0x55, 0x55);
    QColor mark = QColor(0x88, 0x88, 0x88);
};

} // namespace orvia
