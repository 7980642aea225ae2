/*
 * Turns screen sizes and progress counts into the heights, bar fractions and text that dialogs
 * show, by functions that keep no state.
 */
#include "ui_kit/orvia_dialog_layout.h"

#include <algorithm>

namespace orvia {

qreal OrviaDialogLayout::heightLimit(qreal screenHeight, qreal keyboardInset)
{
    return std::max<qreal>(0, std::min<qreal>(600, screenHeight - keyboardInset - 48));
}

qreal OrviaDialogLayout::getTrackFraction(int total, int loaded)
{
    qreal fraction = 0;
    // Tested before the division and before the total, so 0 of 0 gives 1, while 3 of 12 gives
    // 0.25.
    if (loaded >= total)
        fraction = 1;
    else if (total > 0)
        fraction = qreal(loaded) / total;
    return std::clamp<qreal>(fraction, 0, 1);
}

qreal OrviaDialogLayout::syncFraction(int done, int total)
{
    if (total < 1)
        return -1;
    return std::clamp<qreal>(qreal(done) / total, 0, 1);
}

QString OrviaDialogLayout::countsText(int count, int total)
{
    return QString::number(count) + QLatin1Char('/') + QString::number(total);
}

} // namespace orvia

#include "moc_orvia_dialog_layout.cpp"
