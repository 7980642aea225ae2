#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the queue's bars and buttons, as Theme.queue (the QML value type queueMetrics);
// the rows' own stay in QueueStyle. The video queue tab's, as Theme.videoQueue.
struct QueueMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(queueMetrics)

    Q_PROPERTY(int typeTabGap MEMBER typeTabGap CONSTANT)
    Q_PROPERTY(int typeTabTextSize MEMBER typeTabTextSize CONSTANT)
    Q_PROPERTY(int typeTabMarkBottom MEMBER typeTabMarkBottom CONSTANT)
    Q_PROPERTY(int typeTabMarkHeight MEMBER typeTabMarkHeight CONSTANT)
    Q_PROPERTY(int bottomBarPadding MEMBER bottomBarPadding CONSTANT)
    Q_PROPERTY(int bottomBarTextSize MEMBER bottomBarTextSize CONSTANT)
    Q_PROPERTY(int bottomBarDividerHeight MEMBER bottomBarDividerHeight CONSTANT)
    Q_PROPERTY(int recommendTextGap MEMBER recommendTextGap CONSTANT)
    Q_PROPERTY(int recommendTitleSize MEMBER recommendTitleSize CONSTANT)
    Q_PROPERTY(int recommendContextSize MEMBER recommendContextSize CONSTANT)
    Q_PROPERTY(int recommendSwitchWidth MEMBER recommendSwitchWidth CONSTANT)
    Q_PROPERTY(int recommendSwitchHeight MEMBER recommendSwitchHeight CONSTANT)
    Q_PROPERTY(int movePillPadding MEMBER movePillPadding CONSTANT)
    Q_PROPERTY(int movePillHeight MEMBER movePillHeight CONSTANT)
    Q_PROPERTY(int movePillTextSize MEMBER movePillTextSize CONSTANT)
    Q_PROPERTY(int editButtonPadding MEMBER editButtonPadding CONSTANT)
    Q_PROPERTY(int editButtonMinHeight MEMBER editButtonMinHeight CONSTANT)
    Q_PROPERTY(int editButtonGap MEMBER editButtonGap CONSTANT)
    Q_PROPERTY(int editIconSize MEMBER editIconSize CONSTANT)
    Q_PROPERTY(int editTextSize MEMBER editTextSize CONSTANT)
    Q_PROPERTY(int textButtonPadding MEMBER textButtonPadding CONSTANT)
    Q_PROPERTY(int textButtonHeight MEMBER textButtonHeight CONSTANT)
    Q_PROPERTY(int equalizerBarGap MEMBER equalizerBarGap CONSTANT)
    Q_PROPERTY(int equalizerBarWidth MEMBER equalizerBarWidth CONSTANT)
    Q_PROPERTY(int equalizerHeight MEMBER equalizerHeight CONSTANT)

public:
    // The source-type tabs: the gap between tabs, the label's text, the selection mark (its
    // gap to the bottom and its height).
    int typeTabGap = 20;
    int typeTabTextSize = 14;
    int typeTabMarkBottom = 4;
    int typeTabMarkHeight = 2;

    // Sort mode's bottom bar: a button's padding above and below its text, the text, the
    // divider between the buttons.
    int bottomBarPadding = 16;
    int bottomBarTextSize = 16;
    int bottomBarDividerHeight = 24;

    // The recommended tracks' header: the gap between its lines, their texts, the switch.
    int recommendTextGap = 4;
    int recommendTitleSize = 14;
    int recommendContextSize = 12;
    int recommendSwitchWidth = 50;
    int recommendSwitchHeight = 28;

    // The move-to-current pill: its side padding, height and text.
    int movePillPadding = 16;
    int movePillHeight = 36;
    int movePillTextSize = 12;

    // The edit toolbar's buttons: the side padding, the least height, the gap between icon and
    // label, the icon and the label's text.
    int editButtonPadding = 8;
    int editButtonMinHeight = 40;
    int editButtonGap = 6;
    int editIconSize = 23;
    int editTextSize = 14;

    // The video queue's text buttons: their side padding and height.
    int textButtonPadding = 12;
    int textButtonHeight = 36;

    // The playing row's equaliser: the gap between the bars, a bar's width, their height.
    int equalizerBarGap = 2;
    int equalizerBarWidth = 3;
    int equalizerHeight = 22;
};

// The video-queue tab and its rows.
struct VideoQueueMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(videoQueueMetrics)

    Q_PROPERTY(int checkboxSize MEMBER checkboxSize CONSTANT)
    Q_PROPERTY(int gutter MEMBER gutter CONSTANT)
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int toolbarHeight MEMBER toolbarHeight CONSTANT)
    Q_PROPERTY(int fadeMs MEMBER fadeMs CONSTANT)

public:
    int checkboxSize = 22;
    int gutter = 20;
    int gap = 12;
    int titleSize = 14;
    int toolbarHeight = 44;
    int fadeMs = 200;
};

} // namespace orvia
