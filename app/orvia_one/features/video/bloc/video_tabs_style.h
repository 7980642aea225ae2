#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the video tabs' grids, as the QML singleton VideoTabsStyle.
class VideoTabsStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(qreal albumCellAspect READ albumCellAspect CONSTANT)
    Q_PROPERTY(qreal cardCellAspect READ cardCellAspect CONSTANT)
    Q_PROPERTY(int albumColumnGap READ albumColumnGap CONSTANT)
    Q_PROPERTY(int cardColumnGap READ cardColumnGap CONSTANT)
    Q_PROPERTY(int rowGap READ rowGap CONSTANT)

public:
    using QObject::QObject;

    static qreal albumCellAspect() { return 0.52; }
    static qreal cardCellAspect() { return 0.72; }
    static int albumColumnGap() { return 30; }
    static int cardColumnGap() { return 12; }
    static int rowGap() { return 16; }
};

} // namespace orvia
