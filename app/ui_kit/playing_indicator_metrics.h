#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The geometry of the now-playing bars, as the singleton PlayingIndicatorMetrics. Four bars
// stand on the bottom of a size x size square, the first and last at its edges.
class PlayingIndicatorMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int barCount READ barCount CONSTANT)
    Q_PROPERTY(int periodMs READ periodMs CONSTANT)

public:
    using QObject::QObject;

    static int barCount() { return 4; }
    static int periodMs() { return 1000; }

    // size / 7, clamped to 2..6.
    Q_INVOKABLE static qreal barWidth(qreal size);
    // Left edge of bar `index`, with equal space between the bars.
    Q_INVOKABLE static qreal barX(qreal size, int index);
    // Height of bar `index` at animation value `t` (0..1): a wave between 30 % and 100 % of
    // the size while playing, half the size otherwise.
    Q_INVOKABLE static qreal barHeight(qreal size, qreal t, int index, bool playing);
};

} // namespace orvia
