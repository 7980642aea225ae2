#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The fixed card metrics of the desktop UI and the two width rules derived from the window.
struct OrviaCardMetrics
{
    static constexpr int cardWidth = 230; // album, playlist and track cards; music grids
    static constexpr int videoCardWidth = 360; // video cards and grids
    static constexpr int artistCardWidth = 230;
    static constexpr int cardGap = 20; // between neighbouring cards

    // Side gap of content areas for a window `width` wide: 90 above 900, else 30.
    [[nodiscard]] static int contentGapOf(qreal width) { return width > 900 ? 90 : 30; }
};

// The metrics for QML, as the singleton OrviaCardMetrics.
class CardMetricsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(OrviaCardMetrics)
    QML_SINGLETON

    Q_PROPERTY(int cardWidth READ cardWidth CONSTANT)
    Q_PROPERTY(int videoCardWidth READ videoCardWidth CONSTANT)
    Q_PROPERTY(int artistCardWidth READ artistCardWidth CONSTANT)
    Q_PROPERTY(int cardGap READ cardGap CONSTANT)

public:
    using QObject::QObject;

    static int cardWidth() { return OrviaCardMetrics::cardWidth; }
    static int videoCardWidth() { return OrviaCardMetrics::videoCardWidth; }
    static int artistCardWidth() { return OrviaCardMetrics::artistCardWidth; }
    static int cardGap() { return OrviaCardMetrics::cardGap; }

    // `width` is the window's logical width.
    Q_INVOKABLE int contentGapOf(qreal width) const
    {
        return OrviaCardMetrics::contentGapOf(width);
    }
};

} // namespace orvia
