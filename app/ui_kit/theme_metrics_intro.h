/*
 * Gives QML the intro screen's numbers as a read-only value object, each property reading the
 * member of the same name, whose initialiser is the value.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The intro screen's sizes, as Theme.intro (the QML value type introMetrics).
struct IntroMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(introMetrics)

    Q_PROPERTY(int padding MEMBER padding CONSTANT)
    Q_PROPERTY(int textMaxWidth MEMBER textMaxWidth CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int subtitleSize MEMBER subtitleSize CONSTANT)
    Q_PROPERTY(int titleGap MEMBER titleGap CONSTANT)
    Q_PROPERTY(int pictureGap MEMBER pictureGap CONSTANT)
    Q_PROPERTY(int pictureWidth MEMBER pictureWidth CONSTANT)
    Q_PROPERTY(int pictureHeight MEMBER pictureHeight CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int dotSpacing MEMBER dotSpacing CONSTANT)
    Q_PROPERTY(int dotsGap MEMBER dotsGap CONSTANT)
    Q_PROPERTY(int buttonHeight MEMBER buttonHeight CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int buttonTextSize MEMBER buttonTextSize CONSTANT)
    Q_PROPERTY(int turnMs MEMBER turnMs CONSTANT)

public:
    int padding = 24;
    // With the padding of 24 on both sides, the texts stop widening once the screen reaches 600 +
    // 48 = 648.
    int textMaxWidth = 600;
    int titleSize = 24;
    int subtitleSize = 14;
    int titleGap = 12;
    int pictureGap = 40;
    int pictureWidth = 320;
    int pictureHeight = 220;
    int dotSize = 8;
    // As wide as a dot, so dots repeat every 16: three take 3 * 8 + 2 * 8 = 40.
    int dotSpacing = 8;
    int dotsGap = 24;
    int buttonHeight = 52;
    int buttonRadius = 8;
    int buttonTextSize = 16;
    // A duration in milliseconds, not a size.
    int turnMs = 250;
};

} // namespace orvia
