#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The equaliser pages' sizes and colours, as view.metrics (the QML value type
// equalizerMetrics).
struct EqualizerMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(equalizerMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(int switchHeight MEMBER switchHeight CONSTANT)
    Q_PROPERTY(int bottomSpace MEMBER bottomSpace CONSTANT)
    Q_PROPERTY(int gainBoxHeight MEMBER gainBoxHeight CONSTANT)
    Q_PROPERTY(int gainLabelWidth MEMBER gainLabelWidth CONSTANT)
    Q_PROPERTY(int gainValueWidth MEMBER gainValueWidth CONSTANT)
    Q_PROPERTY(int gutter MEMBER gutter CONSTANT)
    Q_PROPERTY(int labelBoxWidth MEMBER labelBoxWidth CONSTANT)
    Q_PROPERTY(int labelBoxHeight MEMBER labelBoxHeight CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int textSize MEMBER textSize CONSTANT)
    Q_PROPERTY(int compactTextSize MEMBER compactTextSize CONSTANT)
    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(int turnMs MEMBER turnMs CONSTANT)
    Q_PROPERTY(int trackHeight MEMBER trackHeight CONSTANT)
    Q_PROPERTY(int trackBoxHeight MEMBER trackBoxHeight CONSTANT)
    Q_PROPERTY(int trackTop MEMBER trackTop CONSTANT)
    Q_PROPERTY(int handleTop MEMBER handleTop CONSTANT)
    Q_PROPERTY(int handleSize MEMBER handleSize CONSTANT)
    Q_PROPERTY(int stepButtonSize MEMBER stepButtonSize CONSTANT)
    Q_PROPERTY(int sideMargin MEMBER sideMargin CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor track MEMBER track CONSTANT)
    Q_PROPERTY(QColor faint MEMBER faint CONSTANT)
    Q_PROPERTY(QColor peakLow MEMBER peakLow CONSTANT)
    Q_PROPERTY(QColor peakHigh MEMBER peakHigh CONSTANT)

public:
    int appBarHeight = 48;
    int headerHeight = 48;
    int switchHeight = 28;
    int bottomSpace = 95;
    int gainBoxHeight = 236;
    int gainLabelWidth = 80;
    int gainValueWidth = 56;
    int gutter = 24;
    int labelBoxWidth = 100;
    int labelBoxHeight = 30;
    int labelSize = 12;
    int titleSize = 14;
    int textSize = 13;
    int compactTextSize = 12;
    int barHeight = 56;
    int turnMs = 420;
    int trackHeight = 12;
    int trackBoxHeight = 100;
    int trackTop = 55;
    int handleTop = 46;
    int handleSize = 30;
    int stepButtonSize = 24;
    int sideMargin = 30;
    QColor accent = QColor(0xB1, 0x86, 0x58);
    QColor track = QColor(0x55, 0x55, 0x55);
    QColor faint = QColor(0x3A, 0x3A, 0x3C);
    QColor peakLow = QColor(0xD8, 0xB0, 0x4C);
    QColor peakHigh = QColor(0xD8, 0x3A, 0x3A);
};

} // namespace orvia
