/*
 * Gives QML fixed layout numbers and two colours by exposing private members directly as
 * properties, with no getters and no change signals. Since the properties are CONSTANT, a binding
 * is never told of a later change, so the members must keep the values they are initialised with.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes and the two chip colours of the Bugs theme screen, as the QML singleton
// BugsThemeMetrics.
class BugsThemeMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int chipBarHeight MEMBER m_chipBarHeight CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER m_chipHeight CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER m_chipRadius CONSTANT)
    Q_PROPERTY(int chipPadding MEMBER m_chipPadding CONSTANT)
    Q_PROPERTY(int chipMaxWidth MEMBER m_chipMaxWidth CONSTANT)
    Q_PROPERTY(int chipGap MEMBER m_chipGap CONSTANT)
    Q_PROPERTY(int chipTextSize MEMBER m_chipTextSize CONSTANT)
    Q_PROPERTY(QColor chipFill MEMBER m_chipFill CONSTANT)
    Q_PROPERTY(QColor chipLabel MEMBER m_chipLabel CONSTANT)
    Q_PROPERTY(int sideInset MEMBER m_sideInset CONSTANT)
    Q_PROPERTY(int tagRowHeight MEMBER m_tagRowHeight CONSTANT)
    Q_PROPERTY(int tagTextSize MEMBER m_tagTextSize CONSTANT)
    Q_PROPERTY(int arrowSize MEMBER m_arrowSize CONSTANT)
    Q_PROPERTY(int skeletonRows MEMBER m_skeletonRows CONSTANT)
    Q_PROPERTY(int dividerHeight MEMBER m_dividerHeight CONSTANT)

public:
    using QObject::QObject;

private:
    int m_chipBarHeight = 56;
    int m_chipHeight = 34;
    // Half of the chip height (34 / 2 = 17), which rounds the ends into full semicircles; change
    // the two together.
    int m_chipRadius = 17;
    int m_chipPadding = 16;
    int m_chipMaxWidth = 220;
    int m_chipGap = 8;
    int m_chipTextSize = 14;
    // Alpha comes first in the value: 0xFF is opaque, then 0x2A for red, green and blue.
    QColor m_chipFill = QColor::fromRgba(0xFF2A2A2A);
    QColor m_chipLabel = QColor::fromRgba(0xFF9E9E9E);
    int m_sideInset = 16;
    int m_tagRowHeight = 52;
    int m_tagTextSize = 15;
    int m_arrowSize = 22;
    int m_skeletonRows = 12;
    int m_dividerHeight = 1;
};

} // namespace orvia
