#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the player's related panel, as the singleton PlayingRelatedStyle: the
// gap under the last section, and the premium picture's corner and margin.
class PlayingRelatedStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int bottomGap READ bottomGap CONSTANT)
    Q_PROPERTY(int premiumRadius READ premiumRadius CONSTANT)
    Q_PROPERTY(int premiumMargin READ premiumMargin CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int bottomGap() { return 24; }
    [[nodiscard]] static int premiumRadius() { return 12; }
    [[nodiscard]] static int premiumMargin() { return 8; }
};

} // namespace orvia
