/*
 * Holds what a volume card shows while the user's value and the device's differ. Drags and
 * releases are rounded to whole steps, kept as the local value unless the card is direct, and
 * emitted as send when the throttle lets them pass. A new volume from outside then drops the local
 * value, unless a drag is under way. The setters return early on an unchanged value, so rebinding
 * the same input neither signals nor disturbs a drag.
 */
#include "orvia_one/features/remote/bloc/remote_volume_card_state.h"

#include "core/clock.h"
#include "ui_kit/app_clock.h"

#include <algorithm>
#include <cmath>

namespace orvia {

RemoteVolumeCardState::RemoteVolumeCardState(QObject *parent) : QObject(parent)
{ }

RemoteVolumeCardState::RemoteVolumeCardState(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

VolumeDragThrottle::Ms RemoteVolumeCardState::now()
{
    return clockFor(*this, m_clock).monotonicNow();
}

void RemoteVolumeCardState::setLocal(std::optional<int> value)
{
    if (m_localValue == value)
        return;
    m_localValue = value;
    Q_EMIT shownChanged();
}

// Ends the drag, its throttle state and its local value together, so a value dragged under the
// former title or selection is not shown under the next.
void RemoteVolumeCardState::forget()
{
    m_throttle.reset();
    m_dragging = false;
    setLocal(std::nullopt);
}

void RemoteVolumeCardState::remakeThrottle()
{
    m_throttle = VolumeDragThrottle(VolumeDragThrottle::Ms(m_dragIntervalMs),
        m_commitIntervalMs >= 0 ? std::optional(VolumeDragThrottle::Ms(m_commitIntervalMs))
                                : std::nullopt);
}

void RemoteVolumeCardState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    forget();
    Q_EMIT inputsChanged();
}

void RemoteVolumeCardState::setVolume(int volume)
{
    if (volume == m_volume)
        return;
    m_volume = volume;
    // During a drag the new volume is stored but stays hidden: with 40 dragged and 35 arriving,
    // shownValue remains 40.
    if (!m_dragging)
        setLocal(std::nullopt);
    Q_EMIT inputsChanged();
    // Needed besides setLocal, which stays silent when there was no local value to drop although
    // the shown volume has changed.
    Q_EMIT shownChanged();
}

void RemoteVolumeCardState::setMaxVolume(qreal maxVolume)
{
    if (maxVolume == m_maxVolume)
        return;
    m_maxVolume = maxVolume;
    Q_EMIT inputsChanged();
    Q_EMIT shownChanged();
}

void RemoteVolumeCardState::setVolumeLabel(const QString &label)
{
    if (label == m_volumeLabel)
        return;
    m_volumeLabel = label;
    Q_EMIT inputsChanged();
    Q_EMIT shownChanged();
}

void RemoteVolumeCardState::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    forget();
    Q_EMIT inputsChanged();
}

void RemoteVolumeCardState::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT inputsChanged();
}

void RemoteVolumeCardState::setDirect(bool direct)
{
    if (direct == m_direct)
        return;
    m_direct = direct;
    Q_EMIT inputsChanged();
}

void RemoteVolumeCardState::setPreviews(bool previews)
{
    if (previews == m_previews)
        return;
    m_previews = previews;
    Q_EMIT inputsChanged();
    Q_EMIT shownChanged();
}

void RemoteVolumeCardState::setDragIntervalMs(int ms)
{
    if (ms == m_dragIntervalMs)
        return;
    m_dragIntervalMs = ms;
    remakeThrottle();
    Q_EMIT inputsChanged();
}

void RemoteVolumeCardState::setCommitIntervalMs(int ms)
{
    if (ms == m_commitIntervalMs)
        return;
    m_commitIntervalMs = ms;
    remakeThrottle();
    Q_EMIT inputsChanged();
}

int RemoteVolumeCardState::shownValue() const
{
    // The floor of 0 keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A maximum of 99.6 gives 100, and a local value of 120 is then shown as 100.
    const int top = std::max(0, int(std::lround(m_maxVolume)));
    return std::clamp(m_localValue.value_or(m_volume), 0, top);
}

QString RemoteVolumeCardState::shownLabel() const
{
    if (!m_localValue || m_previews)
        return m_volumeLabel;
    return QString::number(*m_localValue);
}

void RemoteVolumeCardState::drag(qreal value)
{
    if (!isInteractive())
        return;
    const int v = int(std::lround(value));
    if (m_direct) {
        if (m_throttle.passDrag(v, now()))
            Q_EMIT send(v);
        return;
    }
    m_dragging = true;
    setLocal(v);
    // Previews bypass the throttle, so the steps of a drag are all emitted; such a card sends only
    // on release.
    if (m_previews) {
        Q_EMIT preview(v);
        return;
    }
    if (m_throttle.passDrag(v, now()))
        Q_EMIT send(v);
}

void RemoteVolumeCardState::release(qreal value)
{
    if (!isInteractive())
        return;
    const int v = int(std::lround(value));
    if (!m_direct) {
        // Cleared while the local value stays: the released value remains shown, and the next
        // changed volume may replace it.
        m_dragging = false;
        setLocal(v);
    }
    if (m_throttle.passCommit(v, now()))
        Q_EMIT send(v);
}

} // namespace orvia

#include "moc_remote_volume_card_state.cpp"
