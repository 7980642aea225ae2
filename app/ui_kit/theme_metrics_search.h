/*
 * Holds the search page's fixed sizes and two colours as plain defaults and exposes them to QML as
 * read-only properties. Nothing is computed here: each property reads the member of the same name,
 * so a new value needs both a member with its default and a Q_PROPERTY line.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The global search page's sizes and colours, as Theme.search (the QML value type
// searchMetrics): its source chips, the suggestion and history rows, and the radio tab's
// filter pills.
struct SearchMetrics
{
    // A gadget has properties but no signals, so the type stays a copyable value. The macro also
    // leaves the access private, which is why public: has to come before the members.
    Q_GADGET
    QML_VALUE_TYPE(searchMetrics)

    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int stripHeight MEMBER stripHeight CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER chipRadius CONSTANT)
    Q_PROPERTY(int chipPadding MEMBER chipPadding CONSTANT)
    Q_PROPERTY(int chipCountGap MEMBER chipCountGap CONSTANT)
    Q_PROPERTY(QColor chipSelected MEMBER chipSelected CONSTANT)
    Q_PROPERTY(QColor chipFill MEMBER chipFill CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(int rowIcon MEMBER rowIcon CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int listBottomPadding MEMBER listBottomPadding CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int pillHeight MEMBER pillHeight CONSTANT)
    Q_PROPERTY(int pillRadius MEMBER pillRadius CONSTANT)
    Q_PROPERTY(int filterTagGap MEMBER filterTagGap CONSTANT)
    Q_PROPERTY(int filterChipGap MEMBER filterChipGap CONSTANT)
    Q_PROPERTY(int filterRowGap MEMBER filterRowGap CONSTANT)
    Q_PROPERTY(int filterCheckSize MEMBER filterCheckSize CONSTANT)
    Q_PROPERTY(int cardGap MEMBER cardGap CONSTANT)
    Q_PROPERTY(int cardTextHeight MEMBER cardTextHeight CONSTANT)

public:
    int gap = 10;
    int stripHeight = 44;
    int chipGap = 16;
    int chipRadius = 18;
    int chipPadding = 16;
    int chipCountGap = 10;
    // fromRgba reads 0xAARRGGBB and keeps the alpha: FF is opaque, then red 177, green 134, blue
    // 88. Without the leading FF the alpha would be 0 and the colour invisible.
    QColor chipSelected = QColor::fromRgba(0xFFB18658);
    QColor chipFill = QColor::fromRgba(0xFF1C1C1E);
    int rowHeight = 50;
    int rowIcon = 24;
    int rowGap = 10;
    int listBottomPadding = 100;
    int loadingSize = 50;
    int pillHeight = 35;
    // Half of pillHeight, rounded up (35 / 2 = 17.5, so 18), for fully round ends; change the two
    // together.
    int pillRadius = 18;
    int filterTagGap = 20;
    int filterChipGap = 8;
    int filterRowGap = 12;
    int filterCheckSize = 20;
    int cardGap = 12;
    int cardTextHeight = 70;
};

} // namespace orvia
