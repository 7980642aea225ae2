#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The services hub's sizes, as Theme.services (the QML value type servicesMetrics): the rows of
// the hub and of the manage screen, the hub's header and the streamer's menu editor.
struct ServicesMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(servicesMetrics)

    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(int badgeSize MEMBER badgeSize CONSTANT)
    Q_PROPERTY(int sideInset MEMBER sideInset CONSTANT)
    Q_PROPERTY(int labelGap MEMBER labelGap CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int arrowSize MEMBER arrowSize CONSTANT)
    Q_PROPERTY(int switchHeight MEMBER switchHeight CONSTANT)
    Q_PROPERTY(int headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(int headerTitleSize MEMBER headerTitleSize CONSTANT)
    Q_PROPERTY(int customizeHeight MEMBER customizeHeight CONSTANT)
    Q_PROPERTY(int customizeRadius MEMBER customizeRadius CONSTANT)
    Q_PROPERTY(int customizePadding MEMBER customizePadding CONSTANT)
    Q_PROPERTY(int customizeTextSize MEMBER customizeTextSize CONSTANT)
    Q_PROPERTY(int noteSize MEMBER noteSize CONSTANT)
    Q_PROPERTY(int notePadding MEMBER notePadding CONSTANT)
    Q_PROPERTY(int orderRowHeight MEMBER orderRowHeight CONSTANT)
    Q_PROPERTY(int menuIconSize MEMBER menuIconSize CONSTANT)
    Q_PROPERTY(int handleSize MEMBER handleSize CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER chipRadius CONSTANT)
    Q_PROPERTY(int chipPadding MEMBER chipPadding CONSTANT)
    Q_PROPERTY(int chipTextSize MEMBER chipTextSize CONSTANT)
    Q_PROPERTY(int markSize MEMBER markSize CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int panelPadding MEMBER panelPadding CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)

public:
    int rowHeight = 74;
    int badgeSize = 50;
    int sideInset = 20;
    int labelGap = 16;
    int labelSize = 16;
    int arrowSize = 20;
    int switchHeight = 30;
    int headerHeight = 64;
    int headerTitleSize = 20;
    int customizeHeight = 30;
    int customizeRadius = 15;
    int customizePadding = 14;
    int customizeTextSize = 13;
    int noteSize = 14;
    int notePadding = 20;
    // The menu editor: its order panel (whose padding is the drag's margin round the fixed
    // rows) and its grid of chips.
    int orderRowHeight = 56;
    int menuIconSize = 32;
    int handleSize = 28;
    int chipHeight = 64;
    int chipRadius = 12;
    int chipPadding = 12;
    int chipTextSize = 14;
    int markSize = 22;
    int sectionGap = 16;
    int panelPadding = 16;
    int chipGap = 12;
};

} // namespace orvia
