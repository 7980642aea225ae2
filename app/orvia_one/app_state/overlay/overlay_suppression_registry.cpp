/*
 * Keeps the set of active overlay keys and answers which overlays they hide. Queries reflect a
 * change at once, while changed() follows after a window frame, so a listener must re-read rather
 * than assume what changed. A key added and removed within that wait still raises the signal, with
 * the answers as before.
 */
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

#include "core/detach.h"
#include "orvia_one/router/window_frame_wait.h"

#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace overlay_keys {
const QString DeviceError = u"device_error"_s;
const QString Search = u"search"_s;
const QString AmpSearch = u"amp_search"_s;
const QString LocationHandoff = u"location_handoff"_s;
const QString CdPlayDialog = u"cd_play_dialog"_s;
const QString GetTrackDialog = u"get_track_dialog"_s;
} // namespace overlay_keys

OverlaySuppressionRegistry::OverlaySuppressionRegistry(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{ }

OverlaySuppressionRegistry::~OverlaySuppressionRegistry() = default;

void OverlaySuppressionRegistry::setFrameWindow(QQuickWindow *window)
{
    m_window = window;
}

void OverlaySuppressionRegistry::add(const QString &key)
{
    if (m_keys.contains(key))
        return;
    m_keys.insert(key);
    scheduleNotification();
}

void OverlaySuppressionRegistry::remove(const QString &key)
{
    if (m_keys.remove(key))
        scheduleNotification();
}

bool OverlaySuppressionRegistry::contains(const QString &key) const
{
    return m_keys.contains(key);
}

bool OverlaySuppressionRegistry::hidesBusyOverlay() const
{
    // A count, not a flag, so scopes can nest: after two enters, one leave still keeps the busy
    // overlay allowed, whatever keys are held.
    if (m_allowBusy > 0)
        return false;
    if (m_keys.contains(overlay_keys::LocationHandoff)
        || m_keys.contains(overlay_keys::CdPlayDialog)
        || m_keys.contains(overlay_keys::GetTrackDialog))
        return true;
    // The error page hides the busy overlay unless a search is open on top: {device_error, search}
    // gives false, but adding cd_play_dialog gives true through the check above.
    return m_keys.contains(overlay_keys::DeviceError) && !m_keys.contains(overlay_keys::Search)
        && !m_keys.contains(overlay_keys::AmpSearch);
}

bool OverlaySuppressionRegistry::hidesGlobalOverlays() const
{
    return m_keys.contains(overlay_keys::DeviceError);
}

void OverlaySuppressionRegistry::enterAllowBusy()
{
    ++m_allowBusy;
    scheduleNotification();
}

void OverlaySuppressionRegistry::leaveAllowBusy()
{
    --m_allowBusy;
    scheduleNotification();
}

void OverlaySuppressionRegistry::scheduleNotification()
{
    // Changes made while a notification is pending share it.
    if (m_notificationScheduled)
        return;
    m_notificationScheduled = true;
    detach(notifyAfterFrame(), u"overlaySuppression.notify"_s);
}

QCoro::Task<> OverlaySuppressionRegistry::notifyAfterFrame()
{
    QPointer self(this);
    QCoro::Task<> frame = awaitWindowFrame(m_window, &m_clock);
    co_await std::move(frame);
    if (!self)
        co_return;
    // Lowered before the signal, so a listener that changes a key in its handler schedules another
    // notification instead of having it swallowed.
    m_notificationScheduled = false;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_overlay_suppression_registry.cpp"
