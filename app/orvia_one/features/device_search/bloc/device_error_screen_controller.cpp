/*
 * Turns each device health state into the content, device and addresses that the error page draws,
 * and closes the page once the device is back. Health changes enter through onHealthChanged and
 * reconnect events through applyPlaceToastDevice. Both update the remembered kind, device and
 * phone address and emit changed, after which the getters combine those values with the live
 * health state. The pin flags decide which of the two wins. Busy periods, the pop block and the
 * suppression keys are shared with the rest of the app, so whatever is taken here has to be given
 * back. close takes effect once and leaves the navigation to closeSteps.
 */
#include "orvia_one/features/device_search/bloc/device_error_screen_controller.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "orvia_one/features/device_search/bloc/device_error_steps.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto DeviceErrorKey = "device_error";
// Registered while the error is standby or a connection failure. Unlike the other key it can
// outlive the controller, see the destructor.
constexpr auto LocationHandoffKey = "location_handoff";

// Online alone is not enough: the state must also come from a finished check and carry no error.
// This is the condition for closing the page.
bool isConfirmedHealthy(const DeviceHealthState &state)
{
    return state.checked && state.status == DeviceHealthStatus::Online
        && state.errorKind() == DeviceErrorKind::None;
}

// Either signal is enough. Callers test this before the status, which puts Wi-Fi off ahead of the
// other errors.
bool isWifiOff(const DeviceHealthState &state)
{
    return state.wifiOff || state.errorKind() == DeviceErrorKind::Wifi;
}

// An absent text and one made of spaces both come out empty, so callers need a single isEmpty
// test.
QString trimmedText(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

// Wi-Fi off wins over the status: an Online state with wifiOff set gives red, not green.
QColor dotColorOf(const DeviceHealthState &state)
{
    static const QColor red(0xFF, 0x3B, 0x30);
    static const QColor green(0x00, 0xFF, 0x47);
    if (isWifiOff(state))
        return red;
    switch (state.status) {
    case DeviceHealthStatus::Unknown:
        return QColor(0x8E, 0x8E, 0x93);
    case DeviceHealthStatus::Online:
    case DeviceHealthStatus::Sleep:
        return green;
    case DeviceHealthStatus::Degraded:
        return QColor(0xFF, 0x95, 0x00);
    case DeviceHealthStatus::Offline:
        return red;
    }
    // Reached for a status value that no case above names.
    return red;
}

} // namespace ORVIA_UNIT
} // namespace

// Handles the health state found on opening, because onHealthChanged skips a state equal to
// m_lastHealth. The overlay key, the shown mark and the pop block are set before anything here can
// lead to close, which undoes the last two.
DeviceErrorScreenController::DeviceErrorScreenController(
    DeviceErrorScreenInputs inputs, int pageKey, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_clock(m_in.clock)
    , m_pageKey(pageKey)
    , m_suppression(m_in.suppression)
    , m_tracker(m_in.tracker)
    , m_events(m_in.events)
    , m_locationHistory(m_in.locationHistory)
{
    Q_ASSERT(m_clock);
    // Filled in once so that closeAfterFirstFrame and closeSteps can call it untested. It captures
    // the clock and not this, as the copy given to closeSteps can outlive the controller.
    if (!m_in.nextFrame) {
        Clock *clock = m_clock;
        m_in.nextFrame = [clock] { return clock->delay(0ms); };
    }

    if (m_suppression)
        m_suppression->add(QString::fromLatin1(ORVIA_UNIT::DeviceErrorKey));
    if (m_tracker)
        m_tracker->markShown();
    setPopBlocked(true);

    const DeviceHealthState state = healthState();
    m_lastHealth = state;
    m_phoneIp = state.connectIp.trimmed();
    // A check already running on opening counts as started: onHealthChanged then sees no new start
    // and takes no second snapshot, but still notices the end.
    m_checkingPinned = m_lastLocationChecking = m_snapshotPinned = state.locationChecking;

    // The device the location check set out from comes first; the location history and the current
    // connection are used only without it.
    if (const auto origin = m_in.health ? m_in.health->locationCheckOrigin() : std::nullopt)
        m_previousDevice = origin;
    else
        m_previousDevice = orviaForCurrentLocation();
    if (state.locationChecking && !m_previousDevice)
        snapshotPreviousDevice();

    const DeviceErrorKind errorKind = state.errorKind();
    const bool standby
        = state.status == DeviceHealthStatus::Sleep || errorKind == DeviceErrorKind::Sleep;
    const bool failure
        = errorKind == DeviceErrorKind::ConnectFail || state.status == DeviceHealthStatus::Offline;
    // Any other state removes the key, including one that an earlier page left behind.
    setLocationHandoff(standby || failure);

    // Busy periods are left alone while a location check runs. Otherwise one still counting from
    // before the page opened is reset.
    if (failure && !state.locationChecking)
        stopAllBusyOnConnectFail();
    else if (!state.locationChecking)
        resetBusyIfCounting();

    // Standby is decided by status or error kind. A checked state without an error kind that is
    // not Online, such as Degraded, counts as a connection failure; an unchecked one stays None,
    // so nothing is drawn for it.
    if (standby)
        m_kind = DeviceErrorKind::Sleep;
    else if (errorKind == DeviceErrorKind::None && state.checked
        && state.status != DeviceHealthStatus::Online)
        m_kind = DeviceErrorKind::ConnectFail;
    else
        m_kind = errorKind;

    // The page is still being made at this point, so closing waits for a frame instead of calling
    // close directly.
    if (ORVIA_UNIT::isConfirmedHealthy(state))
        detach(closeAfterFirstFrame(), u"deviceError.close"_s);

    if (m_events) {
        m_notiSubscription
            = m_events->subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &) {
                  // The event's content is not used; it only prompts another look at the live
                  // health state.
                  if (ORVIA_UNIT::isConfirmedHealthy(healthState()))
                      close();
              });
        m_reconnectedSubscription = m_events->subscribe<DeviceReconnectedEvent>(
            this, [this](const DeviceReconnectedEvent &event) {
                // Applied before close, so the page names the reconnected device while it is on
                // its way out. confirmedOnline is enough to close even if the health state has not
                // caught up yet.
                applyPlaceToastDevice(event);
                if (event.confirmedOnline || ORVIA_UNIT::isConfirmedHealthy(healthState()))
                    close();
            });
    }
    if (m_in.health) {
        connect(m_in.health, &DeviceHealthBloc::stateChanged, this,
            &DeviceErrorScreenController::onHealthChanged);
    }
    if (m_in.connection)
        connect(m_in.connection, &ConnectionBloc::stateChanged, this,
            &DeviceErrorScreenController::changed);
}

DeviceErrorScreenController::~DeviceErrorScreenController()
{
    // Subscriptions go first, so no event arrives during the rest of the teardown. The busy period
    // is then completed, because only m_checkingBusy can end it from here.
    m_notiSubscription = {};
    m_reconnectedSubscription = {};
    syncCheckingBusy(false);
    // Left after a navigation elsewhere: the health monitor sets or removes the key again when
    // its location check ends.
    const bool keepHandoff = !m_closing
        && (m_kind == DeviceErrorKind::Sleep || m_kind == DeviceErrorKind::ConnectFail);
    if (!keepHandoff)
        setLocationHandoff(false);
    if (m_suppression)
        m_suppression->remove(QString::fromLatin1(ORVIA_UNIT::DeviceErrorKey));
}

// Without a health bloc this is a default-constructed state, so callers need no null test.
DeviceHealthState DeviceErrorScreenController::healthState() const
{
    return m_in.health ? m_in.health->state() : DeviceHealthState{};
}

std::optional<DeviceConnection> DeviceErrorScreenController::currentConnection() const
{
    return m_in.connection ? loadedConnection(m_in.connection->state()) : std::nullopt;
}

// A device remembered for the phone's present address wins over the current connection, which
// serves when the address is empty or the history does not know it.
std::optional<DeviceConnection> DeviceErrorScreenController::orviaForCurrentLocation() const
{
    const QString connectIp = healthState().connectIp.trimmed();
    if (!connectIp.isEmpty() && m_locationHistory) {
        if (auto remembered = m_locationHistory->deviceForLocation(connectIp))
            return remembered;
    }
    return currentConnection();
}

// True when there is an error to keep and the new state neither confirms health nor names an error
// of its own. With m_kind None there is nothing to hold.
bool DeviceErrorScreenController::isErrorRecheckHold(const DeviceHealthState &state) const
{
    return m_kind != DeviceErrorKind::None && !ORVIA_UNIT::isConfirmedHealthy(state)
        && !ORVIA_UNIT::isWifiOff(state) && state.errorKind() == DeviceErrorKind::None;
}

// The two flags change only when a signal or event is handled; the live state also covers a check
// that has begun before its signal got here.
bool DeviceErrorScreenController::pinDeviceUi() const
{
    return m_checkingPinned || m_snapshotPinned || healthState().locationChecking;
}

int DeviceErrorScreenController::busyCount() const
{
    return m_in.busy ? m_in.busy->activeCount() : 0;
}

// ---- what is drawn ------------------------------------------------------------------------

DeviceErrorKind DeviceErrorScreenController::shownKind() const
{
    // The last content stays while the page leaves. The healthy state that caused the closing
    // would otherwise blank it.
    if (m_closing)
        return m_kind;
    const DeviceHealthState state = healthState();
    if (ORVIA_UNIT::isWifiOff(state))
        return DeviceErrorKind::Wifi;
    if (state.status == DeviceHealthStatus::Sleep)
        return DeviceErrorKind::Sleep;
    // No error is named: the remembered kind is drawn during a hold or a pinned check, and nothing
    // otherwise.
    if (state.errorKind() == DeviceErrorKind::None)
        return isErrorRecheckHold(state) || pinDeviceUi() ? m_kind : DeviceErrorKind::None;
    return state.errorKind();
}

QString DeviceErrorScreenController::kindName() const
{
    return deviceErrorKindName(shownKind());
}

std::optional<DeviceConnection> DeviceErrorScreenController::displayedDevice() const
{
    // Wi-Fi off lifts the pin. A pinned device is returned even when it is empty: deviceName then
    // falls back to the current connection, while the address and id lines show their empty forms.
    const bool pinned = shownKind() != DeviceErrorKind::Wifi && pinDeviceUi();
    if (pinned)
        return m_previousDevice;
    if (auto location = orviaForCurrentLocation())
        return location;
    return m_previousDevice;
}

QString DeviceErrorScreenController::displayedPhoneIp() const
{
    const bool pinned = shownKind() != DeviceErrorKind::Wifi && pinDeviceUi();
    const QString connectIp = healthState().connectIp.trimmed();
    if (!pinned && !connectIp.isEmpty())
        return connectIp;
    // Serves both the pinned case and an empty live address, so the last known address stays
    // visible.
    return m_phoneIp;
}

// The first non-empty text wins: the name, then the address in its softApDisplayIp form, then the
// plain address.
QString DeviceErrorScreenController::deviceName() const
{
    std::optional<DeviceConnection> device = displayedDevice();
    if (!device)
        device = currentConnection();
    if (!device)
        return {};
    const QString name = ORVIA_UNIT::trimmedText(device->name);
    if (!name.isEmpty())
        return name;
    const QString shown = ORVIA_UNIT::trimmedText(DeviceConnection::softApDisplayIp(device->ip));
    if (!shown.isEmpty())
        return shown;
    return ORVIA_UNIT::trimmedText(device->ip);
}

QColor DeviceErrorScreenController::dotColor() const
{
    return ORVIA_UNIT::dotColorOf(healthState());
}

QString DeviceErrorScreenController::deviceIpLine() const
{
    const std::optional<DeviceConnection> device = displayedDevice();
    const QString shown = device
        ? ORVIA_UNIT::trimmedText(DeviceConnection::softApDisplayIp(device->ip))
        : QString();
    return u"Orvia IP : "_s + (shown.isEmpty() ? QString::fromLatin1(NoPhoneLanIp) : shown);
}

QString DeviceErrorScreenController::deviceIdLine() const
{
    // The streamer's own device id. The device token is a secret and never shown, not even in
    // part.
    const std::optional<DeviceConnection> device = displayedDevice();
    const QString id = device ? ORVIA_UNIT::trimmedText(device->deviceId) : QString();
    return id.isEmpty() ? QString() : u"Device ID : "_s + id;
}

QString DeviceErrorScreenController::phoneIpLine() const
{
    return u"Orvia One IP : "_s + displayPhoneLanIp(displayedPhoneIp());
}

// ---- health states ------------------------------------------------------------------------

void DeviceErrorScreenController::onHealthChanged()
{
    const DeviceHealthState state = healthState();
    // Signals that bring no difference stop here, so a held busy period is not touched again and
    // the start and end of a check are each seen once.
    if (state == m_lastHealth)
        return;
    m_lastHealth = state;

    // m_kind is left as it is, because shownKind goes on drawing it while the page closes.
    if (ORVIA_UNIT::isConfirmedHealthy(state)) {
        m_checkingPinned = m_snapshotPinned = false;
        syncCheckingBusy(false);
        setLocationHandoff(false);
        close();
        Q_EMIT changed();
        return;
    }
    const bool wifiOff = ORVIA_UNIT::isWifiOff(state);
    if (wifiOff) {
        m_kind = DeviceErrorKind::Wifi;
        m_checkingPinned = false;
        syncCheckingBusy(false);
        setLocationHandoff(false);
    } else if (state.status == DeviceHealthStatus::Sleep) {
        m_kind = DeviceErrorKind::Sleep;
        setLocationHandoff(true);
    } else if (state.errorKind() == DeviceErrorKind::ConnectFail
        || state.status == DeviceHealthStatus::Offline) {
        m_kind = DeviceErrorKind::ConnectFail;
        setLocationHandoff(true);
        // A failure reported in the middle of a location check leaves busy periods running; they
        // are cleared once the check is over.
        if (!state.locationChecking)
            stopAllBusyOnConnectFail();
    }

    // Both compare with the previous state, so they must be worked out before
    // m_lastLocationChecking is overwritten. False to true is a start, true to false an end, and
    // an unchanged value is neither.
    const bool started = state.locationChecking && !m_lastLocationChecking;
    const bool ended = m_lastLocationChecking && !state.locationChecking;
    m_lastLocationChecking = state.locationChecking;

    // Depends on m_kind as updated above. Example: the page shows ConnectFail and a state arrives
    // with status Unknown, checked false and no error kind. No branch above applies, m_kind stays
    // ConnectFail, hold is true and the screen's own busy period starts.
    const bool hold = isErrorRecheckHold(state);
    if (hold)
        syncCheckingBusy(true);

    if (state.locationChecking && m_kind != DeviceErrorKind::Wifi) {
        // If a reconnect event has already supplied the device, a snapshot must not pin the older
        // one over it.
        if (started && !m_placeApplied) {
            snapshotPreviousDevice();
            m_snapshotPinned = true;
        }
        m_checkingPinned = true;
    } else if (m_kind == DeviceErrorKind::ConnectFail && !hold) {
        stopAllBusyOnConnectFail();
    }

    if (ended) {
        // Also stops the busy period that the hold above may have started for this same state.
        syncCheckingBusy(false);
        if (m_checkingPinned) {
            m_checkingPinned = false;
            // No snapshot is pinned here when a reconnect event replaced it during the check. The
            // current connection then takes over; without one, an empty device is stored so that
            // nothing of the old one remains.
            if (!m_snapshotPinned) {
                m_previousDevice = currentConnection().value_or(DeviceConnection{});
                const QString connectIp = state.connectIp.trimmed();
                if (!connectIp.isEmpty())
                    m_phoneIp = connectIp;
            }
        }
        // Clearing m_placeApplied lets the next check take its own snapshot again.
        m_snapshotPinned = m_placeApplied = false;
    }
    Q_EMIT changed();

    if (!wifiOff && (state.locationChecking || m_snapshotPinned || hold))
        return;
    if (m_closing)
        return;
    // The screen's own period counts in busyCount too. It is told apart here, since a reset meant
    // for other periods would also clear its indicator.
    const bool ownBusyRuns = m_checkingBusy && !m_checkingBusy->isCompleted();
    if ((m_kind == DeviceErrorKind::ConnectFail || state.status == DeviceHealthStatus::Offline)
        && !state.locationChecking) {
        stopAllBusyOnConnectFail();
    } else if (busyCount() > 0 && !state.locationChecking && !ownBusyRuns && !m_checkingPinned) {
        m_in.busy->reset();
    }
}

// The check's origin replaces whatever is remembered. Without one, a device already remembered is
// kept, so a candidate being tried cannot take its place. The current connection comes before the
// history here, the reverse of orviaForCurrentLocation.
void DeviceErrorScreenController::snapshotPreviousDevice()
{
    if (const auto origin = m_in.health ? m_in.health->locationCheckOrigin() : std::nullopt) {
        m_previousDevice = origin;
        return;
    }
    if (m_previousDevice)
        return;
    if (auto current = currentConnection())
        m_previousDevice = current;
    else if (auto location = orviaForCurrentLocation())
        m_previousDevice = location;
}

void DeviceErrorScreenController::applyPlaceToastDevice(const DeviceReconnectedEvent &event)
{
    const QString phoneIp = healthState().connectIp.trimmed();
    const QString eventIp = ORVIA_UNIT::trimmedText(event.address);
    const QString label = event.label;
    const std::optional<DeviceConnection> current = currentConnection();
    std::optional<DeviceConnection> shown = current;
    const std::optional<QString> labelName
        = label.isEmpty() ? std::nullopt : std::optional<QString>(label);

    // The event's address wins over the stored ones. Example: the event says .20, the current
    // device is at .10 and the history knows nothing, so the look-up falls back to .10; the result
    // is a copy of that device with .20 and the event's label. A remembered device already at .20
    // is taken as it is. With no device at all, shown stays empty and m_previousDevice is kept.
    if (!eventIp.isEmpty() && (!current || eventIp != ORVIA_UNIT::trimmedText(current->ip))) {
        const std::optional<DeviceConnection> location = orviaForCurrentLocation();
        if (location && ORVIA_UNIT::trimmedText(location->ip) != eventIp)
            shown = location->copyWith({.ip = eventIp, .name = labelName});
        else if (location)
            shown = location;
        else if (current)
            shown = current->copyWith({.ip = eventIp, .name = labelName});
    } else {
        shown = current ? current : orviaForCurrentLocation();
    }
    // Covers the branches that took a device unchanged: the label fills a missing name but does
    // not replace an existing one.
    if (labelName && shown && ORVIA_UNIT::trimmedText(shown->name).isEmpty())
        shown->name = label;

    // The first flag keeps a check that starts later from snapshotting over this device; clearing
    // the second lets the end of the check adopt the current connection.
    m_placeApplied = true;
    m_snapshotPinned = false;
    if (shown)
        m_previousDevice = shown;
    if (!phoneIp.isEmpty())
        m_phoneIp = phoneIp;
    Q_EMIT changed();
}

// ---- busy ---------------------------------------------------------------------------------

void DeviceErrorScreenController::syncCheckingBusy(bool on)
{
    if (!on) {
        // The member is emptied before the completion, so code resumed by it finds no period left
        // to end. Turning off twice does nothing.
        const std::optional<Completer<>> running = std::exchange(m_checkingBusy, std::nullopt);
        if (running)
            running->safeComplete();
        return;
    }
    // The live state is asked again, so a call with true starts nothing unless an error is really
    // being held.
    if (!m_in.busy || !isErrorRecheckHold(healthState()))
        return;
    if (m_checkingBusy && !m_checkingBusy->isCompleted()) {
        // Still showing: keep it. Gone from the overlay (a reset cleared the counts): start
        // again, so the indicator comes back.
        if (busyCount() > 0)
            return;
        m_checkingBusy->safeComplete();
    }
    // The run waits on the copy in the lambda and is ended through the one in m_checkingBusy, so
    // both must stand for the same completion.
    const Completer<> done;
    m_checkingBusy = done;
    detach(device_error_steps::runShowingBusy(
               m_suppression.data(), m_in.busy, [done] { return done.future(); },
               BusyRunOptions{.block = false, .immediateHide = false}),
        u"deviceError.checkingBusy"_s);
}

void DeviceErrorScreenController::stopAllBusyOnConnectFail()
{
    // Ended first, so m_checkingBusy is already empty when the reset clears the counts and a later
    // hold starts a new period.
    syncCheckingBusy(false);
    resetBusyIfCounting();
}

void DeviceErrorScreenController::resetBusyIfCounting()
{
    // busyCount is 0 without a busy controller, so this test also guards the pointer.
    if (busyCount() > 0)
        m_in.busy->reset();
}

void DeviceErrorScreenController::setLocationHandoff(bool registered)
{
    if (!m_suppression)
        return;
    if (registered)
        m_suppression->add(QString::fromLatin1(ORVIA_UNIT::LocationHandoffKey));
    else
        m_suppression->remove(QString::fromLatin1(ORVIA_UNIT::LocationHandoffKey));
}

// ---- closing and back ---------------------------------------------------------------------

void DeviceErrorScreenController::setPopBlocked(bool blocked)
{
    if (m_in.router && m_pageKey >= 0)
        m_in.router->setPopBlocked(m_pageKey, blocked);
}

QCoro::Task<> DeviceErrorScreenController::closeAfterFirstFrame()
{
    // The controller can be destroyed while the frame is awaited, so the guard is taken before
    // suspending and tested before a member is used again.
    QPointer self(this);
    auto frame = m_in.nextFrame();
    co_await std::move(frame);
    if (!self)
        co_return;
    close();
}

void DeviceErrorScreenController::close()
{
    // Health signals, events and the first-frame task can each ask for closing; only the first
    // request gets through.
    if (m_closing)
        return;
    m_closing = true;
    // Must come before closeSteps runs, as its pop of this page would still be refused.
    setPopBlocked(false);
    setLocationHandoff(false);
    if (m_tracker)
        m_tracker->consumeShown();
    Q_EMIT changed();
    // The lambda gets copies and a guarded pointer instead of this, because the controller may go
    // away before the busy run has finished.
    detach(device_error_steps::runShowingBusy(
               m_suppression.data(), m_in.busy,
               [screen = QPointer(this), router = QPointer(m_in.router), events = m_events,
                   nextFrame = m_in.nextFrame, clock = m_clock] {
                   return device_error_steps::closeSteps(screen, router, events, nextFrame, clock);
               },
               BusyRunOptions{.block = false, .immediateHide = true}),
        u"deviceError.close"_s);
}

void DeviceErrorScreenController::backRequested()
{
    // While closing, the page is on its way out already.
    if (m_closing)
        return;
    const std::chrono::milliseconds now = m_clock->monotonicNow();
    // Only a press that gets past this test moves m_lastBackAt. Example: after a hint at 10000 ms,
    // a press at 11999 ms is 1999 ms later and ignored, while one at 12000 ms shows the hint
    // again.
    if (m_lastBackAt && now - *m_lastBackAt < BackToastInterval)
        return;
    m_lastBackAt = now;
    if (m_in.toasts)
        m_in.toasts->show(qtTrId("back_to_exit"), toast::ToastPosition::BackToExit);
}

// ---- the contents' actions ----------------------------------------------------------------

void DeviceErrorScreenController::wake()
{
    detach(
        device_error_steps::runShowingBusy(
            m_suppression.data(), m_in.busy,
            [health = QPointer(m_in.health)] { return device_error_steps::wakeStreamer(health); },
            BusyRunOptions{.block = false, .immediateHide = true}),
        u"deviceError.wake"_s);
}

void DeviceErrorScreenController::goToSearch()
{
    // Pushed on top, so this page stays underneath and can still close; closeSteps then takes the
    // search off first.
    if (m_in.router)
        detach(m_in.router->push(u"/search?edit=true"_s), u"deviceError.search"_s);
}

void DeviceErrorScreenController::goToNetworkTest()
{
    if (m_in.router)
        detach(m_in.router->push(u"/network_test"_s), u"deviceError.networkTest"_s);
}

QCoro::Task<> DeviceErrorScreenController::reconnect()
{
    // displayedDevice is read now, not when the operation starts, so the target is the device on
    // screen at the moment of the request.
    return device_error_steps::runShowingBusy(
        m_suppression.data(), m_in.busy,
        [screen = QPointer(this), connection = QPointer(m_in.connection),
            health = QPointer(m_in.health), target = displayedDevice()] {
            return device_error_steps::reconnectSteps(screen, connection, health, target);
        },
        BusyRunOptions{.block = false, .immediateHide = false});
}

// For callers that cannot await the task; detach lets it run to its end.
void DeviceErrorScreenController::reconnectFromQml()
{
    detach(reconnect(), u"deviceError.reconnect"_s);
}

void DeviceErrorScreenController::openWifiSettings()
{
    if (m_in.openWifiSettings)
        m_in.openWifiSettings();
}

} // namespace orvia

#include "moc_device_error_screen_controller.cpp"
