/*
 * Holds a fixed set of lengths and colours as a value type that QML can read by name. Each
 * property reads the public field of the same name, and the field's initialiser is its one source,
 * so a default-constructed object is already complete. A gadget has no signals, and the properties
 * are marked CONSTANT, so QML bindings take a value as it is and are not told of later changes to
 * a field.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The in/out screen's sizes and colours, as view.metrics (the QML value type inOutMetrics).
struct InOutMetrics
{
    // Q_GADGET ends in a private section, even inside a struct, so the `public:` label before the
    // fields is what keeps them open to C++ code. A new entry needs both a field and a property
    // line; with the field alone QML cannot see it.
    Q_GADGET
    QML_VALUE_TYPE(inOutMetrics)

    Q_PROPERTY(int rightExtra MEMBER rightExtra CONSTANT)
    Q_PROPERTY(int bottomSpace MEMBER bottomSpace CONSTANT)
    Q_PROPERTY(int headingSize MEMBER headingSize CONSTANT)
    Q_PROPERTY(int headingTop MEMBER headingTop CONSTANT)
    Q_PROPERTY(int headingBottom MEMBER headingBottom CONSTANT)
    Q_PROPERTY(int legendSize MEMBER legendSize CONSTANT)
    Q_PROPERTY(int legendInset MEMBER legendInset CONSTANT)
    Q_PROPERTY(int legendDot MEMBER legendDot CONSTANT)
    Q_PROPERTY(int legendDotGap MEMBER legendDotGap CONSTANT)
    Q_PROPERTY(int legendGap MEMBER legendGap CONSTANT)
    Q_PROPERTY(int cardTop MEMBER cardTop CONSTANT)
    Q_PROPERTY(int cardBottom MEMBER cardBottom CONSTANT)
    Q_PROPERTY(int boxLeft MEMBER boxLeft CONSTANT)
    Q_PROPERTY(int boxTop MEMBER boxTop CONSTANT)
    Q_PROPERTY(int boxBottom MEMBER boxBottom CONSTANT)
    Q_PROPERTY(int boxBelow MEMBER boxBelow CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int titleGap MEMBER titleGap CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int dotLeft MEMBER dotLeft CONSTANT)
    Q_PROPERTY(int gearSize MEMBER gearSize CONSTANT)
    Q_PROPERTY(int gearInset MEMBER gearInset CONSTANT)
    Q_PROPERTY(int besideGap MEMBER besideGap CONSTANT)
    Q_PROPERTY(int besidePadding MEMBER besidePadding CONSTANT)
    Q_PROPERTY(int boxedGap MEMBER boxedGap CONSTANT)
    Q_PROPERTY(int boxedSide MEMBER boxedSide CONSTANT)
    Q_PROPERTY(int boxedVertical MEMBER boxedVertical CONSTANT)
    Q_PROPERTY(int pairGap MEMBER pairGap CONSTANT)
    Q_PROPERTY(int captionGap MEMBER captionGap CONSTANT)
    Q_PROPERTY(int tileGap MEMBER tileGap CONSTANT)
    Q_PROPERTY(QColor cardColour MEMBER cardColour CONSTANT)
    Q_PROPERTY(QColor borderColour MEMBER borderColour CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor plain MEMBER plain CONSTANT)
    Q_PROPERTY(QColor greyed MEMBER greyed CONSTANT)

public:
    int rightExtra = 32;
    int bottomSpace = 24;
    int headingSize = 24;
    int headingTop = 16;
    int headingBottom = 8;
    int legendSize = 18;
    int legendInset = 16;
    int legendDot = 16;
    int legendDotGap = 6;
    int legendGap = 18;
    // 24 above and 32 below are also the numbers inOutCardSpacing gives for its default layouts.
    // They are separate literals, so a change here does not reach that function.
    int cardTop = 24;
    int cardBottom = 32;
    int boxLeft = 24;
    int boxTop = 36;
    int boxBottom = 16;
    int boxBelow = 24;
    int rowGap = 24;
    int borderWidth = 2;
    int titleSize = 16;
    int titleGap = 10;
    int dotSize = 5;
    int dotLeft = 2;
    int gearSize = 40;
    int gearInset = 4;
    int besideGap = 30;
    int besidePadding = 24;
    int boxedGap = 16;
    int boxedSide = 8;
    int boxedVertical = 40;
    int pairGap = 56;
    int captionGap = 12;
    // The least room between two tiles of a row, a word gap and more, so that two titles side
    // by side read as two.
    int tileGap = 16;
    QColor cardColour = QColor(0x21, 0x21, 0x21);
    QColor borderColour = QColor(0x55, 0x55, 0x55);
    // accent, plain and greyed repeat the shades inOutStateColour returns for on, off and disable
    // (B18658, FFFFFF, 999999). Change both places together, or tiles and titles coloured from the
    // two sources will drift apart.
    QColor accent = QColor(0xB1, 0x86, 0x58);
    QColor plain = QColor(0xFF, 0xFF, 0xFF);
    QColor greyed = QColor(0x99, 0x99, 0x99);
};

} // namespace orvia
