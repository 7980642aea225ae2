#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of a shortcut card (a small cover beside two lines), as Theme.shortcutCard. In
// logical pixels.
struct ShortcutCardMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(shortcutCardMetrics)

    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int padding MEMBER padding CONSTANT)
    Q_PROPERTY(int coverSize MEMBER coverSize CONSTANT)
    Q_PROPERTY(int coverGap MEMBER coverGap CONSTANT)

public:
    int radius = 12;
    // Round the cover and after the texts; the card is the cover and this above and below.
    int padding = 10;
    int coverSize = 56;
    // Between the cover and the texts.
    int coverGap = 12;

    friend bool operator==(const ShortcutCardMetrics &, const ShortcutCardMetrics &) = default;
};

} // namespace orvia
