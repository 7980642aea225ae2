/*
 * Computes the text and vertical position of the pill shown while a slider is dragged. showSeek()
 * and showVolume() prepare the label and lift, and show() places the pill within the window and
 * signals only real changes. scheduleHide() starts a delayed hide that the next show() cancels.
 */
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"

#include "orvia_one/app_state/util/time_text.h"

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qint64 LongestPillSeconds = qint64(1) << 30;
// Where the pill goes without a laid-out slider, as a share of the window height, and the
// heights assumed while the window has not told its own.
constexpr qreal UnplacedShare = 0.42;
// Two different fallbacks: without a height, an unplaced pill starts from 0.42 × 600 = 252, while
// its lowest position is 800 − 100 = 700.
constexpr qreal UnknownHeightForPlacing = 600;
constexpr qreal UnknownHeightForClamping = 800;
// The pill never comes closer than this to the window's bottom.
constexpr qreal BottomRoom = 100;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<qreal> sliderTopFromQml(qreal top)
{
    // NaN and infinities count as no slider position; they would otherwise spoil the min and max
    // in show().
    return std::isfinite(top) ? std::optional<qreal>(top) : std::nullopt;
}

PlayingDragValueOverlay::PlayingDragValueOverlay(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{ }

void PlayingDragValueOverlay::setWindowHeight(qreal height)
{
    if (qFuzzyCompare(height, m_windowHeight))
        return;
    m_windowHeight = height;
    Q_EMIT geometryChanged();
}

void PlayingDragValueOverlay::setTopPadding(qreal padding)
{
    if (qFuzzyCompare(padding, m_topPadding))
        return;
    m_topPadding = padding;
    Q_EMIT geometryChanged();
}

void PlayingDragValueOverlay::showSeek(std::optional<qreal> sliderTop, qreal seconds)
{
    // Rounds to the nearest second and bounds the result: 61.5 gives 62, and −3 gives 0.
    const qint64 whole = std::clamp<qint64>(std::llround(seconds), 0, LongestPillSeconds);
    show(false, formatTime(whole), sliderTop, SeekLift);
}

void PlayingDragValueOverlay::showVolume(
    std::optional<qreal> sliderTop, qreal value, const QString &label)
{
    // A given label wins over the number.
    const QString text = label.isEmpty() ? QString::number(std::lround(value)) : label;
    show(true, text, sliderTop, VolumeLift);
}

void PlayingDragValueOverlay::show(
    bool volumeKind, const QString &label, std::optional<qreal> sliderTop, qreal lift)
{
    // Comes before the early return below, so even an unchanged value keeps the pill up during a
    // drag.
    m_hideTimer.cancel();
    const bool known = m_windowHeight > 0;
    const qreal top
        = sliderTop.value_or(UnplacedShare * (known ? m_windowHeight : UnknownHeightForPlacing));
    const qreal lowest = (known ? m_windowHeight : UnknownHeightForClamping) - BottomRoom;
    // With height 800, top 790 and lift 40, the pill goes to min(750, 700) = 700. The top padding
    // is applied last and wins if the window is too low for both limits.
    const qreal y = std::max(m_topPadding, std::min(top - lift, lowest));
    if (m_shown && m_volumeKind == volumeKind && m_label == label && qFuzzyCompare(m_top, y))
        return;
    m_shown = true;
    m_volumeKind = volumeKind;
    m_label = label;
    m_top = y;
    Q_EMIT changed();
}

void PlayingDragValueOverlay::scheduleHide()
{
    m_hideTimer = m_clock.singleShot(HideDelay, this, [this] { hide(); });
}

void PlayingDragValueOverlay::hide()
{
    m_hideTimer.cancel();
    if (!m_shown)
        return;
    // The label and position keep their last values, so `m_shown` must be in the comparison in
    // show() for the same pill to appear again.
    m_shown = false;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_playing_drag_value_overlay.cpp"
