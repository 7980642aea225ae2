/*
 * Gathers the sizes and colours of the hardware-equaliser pages in one value, which QML reads by
 * property name and C++ through the same public members. The member initialisers supply the
 * values; the properties are constant, so QML can neither write them nor hear of a change.
 * hw_eq_view.cpp also hands the whole value to a dialog's content as one property.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The hardware-equaliser pages' sizes and colours, as view.metrics (the QML value type
// hwEqMetrics).
struct HwEqMetrics
{
    // A gadget has properties without being a QObject, so the struct stays copyable and can travel
    // in a QVariant. A new member becomes visible to QML only with a Q_PROPERTY line of its own,
    // whose MEMBER names the field.
    Q_GADGET
    QML_VALUE_TYPE(hwEqMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int plotHeight MEMBER plotHeight CONSTANT)
    Q_PROPERTY(int dbAxisWidth MEMBER dbAxisWidth CONSTANT)
    Q_PROPERTY(int axisLabelSize MEMBER axisLabelSize CONSTANT)
    Q_PROPERTY(int gutter MEMBER gutter CONSTANT)
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int smallGap MEMBER smallGap CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int switchHeight MEMBER switchHeight CONSTANT)
    Q_PROPERTY(int actionTextSize MEMBER actionTextSize CONSTANT)
    Q_PROPERTY(int modeButtonHeight MEMBER modeButtonHeight CONSTANT)
    Q_PROPERTY(int modeTextSize MEMBER modeTextSize CONSTANT)
    Q_PROPERTY(int tileGap MEMBER tileGap CONSTANT)
    Q_PROPERTY(double tileAspect MEMBER tileAspect CONSTANT)
    Q_PROPERTY(int radioSize MEMBER radioSize CONSTANT)
    Q_PROPERTY(int tileTextSize MEMBER tileTextSize CONSTANT)
    Q_PROPERTY(int rowTextSize MEMBER rowTextSize CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int dropDownHeight MEMBER dropDownHeight CONSTANT)
    Q_PROPERTY(int dropDownMinWidth MEMBER dropDownMinWidth CONSTANT)
    Q_PROPERTY(int dropDownMaxWidth MEMBER dropDownMaxWidth CONSTANT)
    Q_PROPERTY(int qSliderWidth MEMBER qSliderWidth CONSTANT)
    Q_PROPERTY(int qValueWidth MEMBER qValueWidth CONSTANT)
    Q_PROPERTY(int stepIconSize MEMBER stepIconSize CONSTANT)
    Q_PROPERTY(int stepBoxSize MEMBER stepBoxSize CONSTANT)
    Q_PROPERTY(int thumbSize MEMBER thumbSize CONSTANT)
    Q_PROPERTY(int paramButtonSize MEMBER paramButtonSize CONSTANT)
    Q_PROPERTY(int paramTextSize MEMBER paramTextSize CONSTANT)
    Q_PROPERTY(int hintTextSize MEMBER hintTextSize CONSTANT)
    Q_PROPERTY(int hintInset MEMBER hintInset CONSTANT)
    Q_PROPERTY(int bottomSpace MEMBER bottomSpace CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int tinyGap MEMBER tinyGap CONSTANT)
    Q_PROPERTY(int graphGap MEMBER graphGap CONSTANT)
    Q_PROPERTY(int labelGap MEMBER labelGap CONSTANT)
    Q_PROPERTY(int switchGap MEMBER switchGap CONSTANT)
    Q_PROPERTY(int cornerRadius MEMBER cornerRadius CONSTANT)
    Q_PROPERTY(int trackHeight MEMBER trackHeight CONSTANT)
    Q_PROPERTY(int paramThumbSize MEMBER paramThumbSize CONSTANT)
    Q_PROPERTY(int signTextSize MEMBER signTextSize CONSTANT)
    Q_PROPERTY(int titleTextSize MEMBER titleTextSize CONSTANT)
    Q_PROPERTY(int valueFieldWidth MEMBER valueFieldWidth CONSTANT)
    Q_PROPERTY(int prefixInset MEMBER prefixInset CONSTANT)
    Q_PROPERTY(int separatorHeight MEMBER separatorHeight CONSTANT)
    Q_PROPERTY(int chooserExtra MEMBER chooserExtra CONSTANT)
    Q_PROPERTY(int chooserPopupWidth MEMBER chooserPopupWidth CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor idle MEMBER idle CONSTANT)
    Q_PROPERTY(QColor inactiveText MEMBER inactiveText CONSTANT)
    Q_PROPERTY(QColor field MEMBER field CONSTANT)
    Q_PROPERTY(QColor line MEMBER line CONSTANT)
    Q_PROPERTY(QColor thumb MEMBER thumb CONSTANT)
    Q_PROPERTY(QColor detailBlock MEMBER detailBlock CONSTANT)

public:
    int appBarHeight = 48;
    // With gainToY, a plot of this height has 7.5 units per dB: +20 dB at 0, 0 dB at 150 and -20
    // dB at 300.
    int plotHeight = 300;
    int dbAxisWidth = 24;
    int axisLabelSize = 9;
    int gutter = 16;
    // Equal to gutter but a member of its own, so either can change alone.
    int gap = 16;
    int smallGap = 8;
    int iconSize = 24;
    int switchHeight = 30;
    int actionTextSize = 13;
    int modeButtonHeight = 32;
    int modeTextSize = 12;
    int tileGap = 8;
    // The one size that is not a whole number; declared as an int, here or in its property, it
    // would be cut to 3.
    double tileAspect = 3.2;
    int radioSize = 16;
    int tileTextSize = 13;
    int rowTextSize = 14;
    int dotSize = 16;
    int dropDownHeight = 45;
    // Has to stay at or below dropDownMaxWidth, or no width satisfies both limits; at present they
    // leave 110 to 180.
    int dropDownMinWidth = 110;
    int dropDownMaxWidth = 180;
    int qSliderWidth = 140;
    int qValueWidth = 44;
    int stepIconSize = 15;
    int stepBoxSize = 28;
    int thumbSize = 8;
    int paramButtonSize = 28;
    int paramTextSize = 16;
    int hintTextSize = 12;
    int hintInset = 36;
    int bottomSpace = 100;
    int loadingSize = 40;
    // The gaps run 4 (tinyGap), 6 (graphGap), 8 (smallGap), 10 (labelGap), 12 (switchGap) and 16
    // (gap), so a new distance may already have its member.
    int tinyGap = 4;
    int graphGap = 6;
    int labelGap = 10;
    int switchGap = 12;
    int cornerRadius = 5;
    int trackHeight = 2;
    // Independent of thumbSize, which is 8; changing one does not resize the other.
    int paramThumbSize = 14;
    int signTextSize = 18;
    int titleTextSize = 18;
    int valueFieldWidth = 240;
    int prefixInset = 8;
    int separatorHeight = 31;
    int chooserExtra = 40;
    int chooserPopupWidth = 160;
    // The colours are given as red, green and blue; without a fourth argument QColor makes them
    // fully opaque.
    QColor accent = QColor(0xB1, 0x86, 0x58);
    QColor card = QColor(0x33, 0x33, 0x33);
    QColor idle = QColor(0x3C, 0x3C, 0x3E);
    QColor inactiveText = QColor(0x66, 0x66, 0x66);
    QColor field = QColor(0x1C, 0x1C, 0x1E);
    // The same grey as card, so a line drawn straight onto a card in these colours does not show.
    QColor line = QColor(0x33, 0x33, 0x33);
    QColor thumb = QColor(0xC8, 0xC8, 0xC8);
    QColor detailBlock = QColor(0x22, 0x22, 0x24);
};

} // namespace orvia
