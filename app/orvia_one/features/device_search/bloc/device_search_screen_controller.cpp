/*
 * Drives the streamer search screen: it starts a DeviceSearchBloc, turns its states into cards,
 * and carries a typed address or selected card through to a connection. A connect goes from
 * connectTo through the record finder to switchTo, and mayConnect is asked before and after the
 * finder. Typed text filters the list at once and is probed after a pause. Beside that, health
 * changes and app resumes reload the phone's own address, and a changed address restarts the
 * search. The coroutines run detached, so they check a QPointer to the controller after a wait
 * before using it again.
 */
#include "orvia_one/features/device_search/bloc/device_search_screen_controller.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/logging.h"
#include "data/discovery/device_discovery.h"
#include "data/discovery/mdns_device_cache.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "orvia_one/features/device_search/bloc/address_checks.h"
#include "orvia_one/features/device_search/bloc/device_record_finder.h"
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"
#include "orvia_one/features/device_search/bloc/device_search_support.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto SearchKey = "search";
constexpr auto AccessPointHost = "0.0.0.0";

QString normalized(const QString &id)
{
    return MdnsDeviceCache::normalizeDeviceId(id);
}

// Text of only spaces counts as absent, so it cannot become a selection.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The models this app does not control: the maker's mobile controller serves them.
bool isUnsupportedModel(const QString &type)
{
    return type == u"TK550"_s || type == u"TK510"_s;
}

} // namespace ORVIA_UNIT
} // namespace

// The clock and `support` are required. Health, busy, events, toasts, dialogs, router and
// suppression may be null, and what depends on them is then left out.
DeviceSearchScreenController::DeviceSearchScreenController(
    DeviceSearchScreenInputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_clock(m_in.clock)
{
    Q_ASSERT(m_clock);
    Q_ASSERT(m_in.support);
    const DeviceConnection current = m_in.support->connection();
    // The current connection is the first selection, so its card is marked as soon as the search
    // reports it.
    m_bloc = std::make_unique<DeviceSearchBloc>(m_in.discovery,
        ORVIA_UNIT::nonEmpty(DeviceConnection::softApDisplayIp(current.ip)), false,
        ORVIA_UNIT::nonEmpty(current.deviceId));
    // Connected before the search starts, so the states of the first run already reach the cards.
    connect(m_bloc.get(), &DeviceSearchBloc::stateChanged, this, [this] {
        updateCards();
        Q_EMIT changed();
    });
    updateCards();
    detach(m_bloc->blocToStartSearch(), u"deviceSearch.start"_s);
    m_finder = std::make_unique<DeviceRecordFinder>(DeviceRecordFinder::Inputs{
        .discovery = m_in.discovery,
        .busy = m_in.busy,
        .notFound = [this] { showToast("device_search_ip_not_found", false); },
    });

    m_suppression = m_in.suppression;
    // The destructor removes the same key; the two have to stay paired.
    if (m_suppression)
        m_suppression->add(QString::fromLatin1(ORVIA_UNIT::SearchKey));

    if (m_in.events) {
        m_resumed = m_in.events->subscribe<AppResumedEvent>(
            this, [this](const AppResumedEvent &) { detach(loadMyIp(), u"deviceSearch.myIp"_s); });
    }
    // connectBlocked depends on the busy count, so isDoneEnabled can change without any change in
    // this class.
    if (m_in.busy)
        connect(m_in.busy, &BusyController::changed, this, &DeviceSearchScreenController::changed);

    if (m_in.health) {
        const DeviceHealthState health = m_in.health->state();
        // Remembered before connecting, so onHealthChanged acts only on a difference from what was
        // true when the screen opened.
        m_lastWifiOff = health.wifiOff;
        m_lastConnectIp = health.connectIp;
        connect(m_in.health, &DeviceHealthBloc::stateChanged, this,
            &DeviceSearchScreenController::onHealthChanged);
        const bool answering = health.status == DeviceHealthStatus::Online
            || health.status == DeviceHealthStatus::Sleep;
        // Any status but Online or Sleep counts as not answering. The failure is marked before the
        // start event, which asks for it to be preserved.
        if (!answering)
            m_in.health->add(DeviceHealthMarkFailedEvent{});
        m_in.health->add(DeviceHealthStartEvent{.keepGate = true,
            .fast = !answering,
            .skipLocationGate = true,
            .preserveFailure = true,
            .autoWake = false});
    }
    detach(loadMyIp(), u"deviceSearch.myIp"_s);
    // Needed for the language change in eventFilter: the translated texts are made when read, so
    // they have to be announced again.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// The pending timers go first, then the suppression, and closing the bloc ends a discovery that is
// still running.
DeviceSearchScreenController::~DeviceSearchScreenController()
{
    m_probeTimer = {};
    m_restartTimer = {};
    if (m_suppression)
        m_suppression->remove(QString::fromLatin1(ORVIA_UNIT::SearchKey));
    m_bloc->close();
}

QString DeviceSearchScreenController::versionText() const
{
    return u"Ver "_s + m_in.appVersion;
}

// With the list A, B, C and C used last, the result is C, A, B. The id decides when both sides
// have one, so a different streamer that took over the recent address is not moved up.
QList<DiscoveredDevice> DeviceSearchScreenController::shownDevices() const
{
    QList<DiscoveredDevice> list = m_bloc->state().devicesMatching(m_filterText);
    if (list.size() < 2)
        return list;

    // The most recently used streamer goes first; the others keep the discovery order.
    const QString recentId = ORVIA_UNIT::normalized(m_in.support->recentDeviceId().trimmed());
    const QString recentIp = m_in.support->recentDeviceIp().trimmed();
    if (recentId.isEmpty()
        && (recentIp.isEmpty() || recentIp == QLatin1StringView(ORVIA_UNIT::AccessPointHost)))
        return list;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString id = ORVIA_UNIT::normalized(list[i].deviceID);
        const QString ip = list[i].ip.trimmed();
        const bool matches = !recentId.isEmpty() && !id.isEmpty() ? id == recentId
                                                                  : !ip.isEmpty()
                && ip != QLatin1StringView(ORVIA_UNIT::AccessPointHost) && ip == recentIp;
        if (matches) {
            if (i > 0)
                list.move(i, 0);
            break;
        }
    }
    return list;
}

// m_shown and m_cards are filled in the same order, which lets selectCard use a card's index in
// m_shown. Call this after each change of the filter text or the bloc's state.
void DeviceSearchScreenController::updateCards()
{
    m_shown = shownDevices();
    const DeviceSearchState &state = m_bloc->state();
    QList<DeviceCard> cards;
    for (const DiscoveredDevice &device : std::as_const(m_shown)) {
        // Empty values give no line: a record without type and version shows just its address.
        QStringList lines;
        if (!device.deviceType.isEmpty())
            lines.append(device.deviceType);
        lines.append(device.ip);
        if (!device.deviceVersion.isEmpty())
            lines.append(u"Orvia OS "_s + device.deviceVersion);
        cards.append(state.cardOf(device, std::move(lines)));
    }
    m_cards.setItems(cards);
}

bool DeviceSearchScreenController::isScanning() const
{
    return m_bloc->state().scanning;
}

bool DeviceSearchScreenController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Q_EMIT changed();
    return QObject::eventFilter(watched, event);
}

QString DeviceSearchScreenController::emptyText() const
{
    const QStringList &untrusted = m_bloc->state().untrustedHosts;
    if (untrusted.isEmpty())
        return qtTrId("device_search_empty");
    return qtTrId("device_search_untrusted_certificate").arg(untrusted.join(u", "_s));
}

// A complete typed address goes before the selection; partial text such as a name filter leaves
// the selected card as the target.
std::optional<QString> DeviceSearchScreenController::targetAddress() const
{
    const QString typed = m_filterText.trimmed();
    if (isIpAddress(typed))
        return typed;
    return m_bloc->state().selectedIp;
}

// Connecting with a busy count of 0 blocks, with a count of 1 it does not; without a busy
// controller, connecting alone blocks.
bool DeviceSearchScreenController::connectBlocked() const
{
    return m_connecting && (!m_in.busy || m_in.busy->activeCount() == 0);
}

bool DeviceSearchScreenController::isDoneEnabled() const
{
    // Text that only looks like an IPv4 address enables the button too; done() then answers an
    // invalid one with the not-found toast.
    const bool hasTarget = targetAddress().has_value() || looksLikeIpv4(m_filterText.trimmed());
    return hasTarget && !connectBlocked();
}

void DeviceSearchScreenController::filterChanged(const QString &text)
{
    // Set first, because updateCards reads it and the probe timer later compares with it.
    m_filterText = text;
    updateCards();
    Q_EMIT changed();
    scheduleProbe(text.trimmed());
}

// Each edit drops the waiting probe, so an address is asked only after the text has stood still
// for ProbeDelay. m_lastProbedIp keeps the same address from being asked twice in a row;
// cleared(), refresh() and a search restart reset it.
void DeviceSearchScreenController::scheduleProbe(const QString &address)
{
    m_probeTimer = {};
    if (!isIpAddress(address) || m_lastProbedIp == address)
        return;
    m_probeTimer = m_clock->singleShot(ProbeDelay, this, [this, address] {
        if (m_filterText.trimmed() != address)
            return;
        m_lastProbedIp = address;
        detach(m_bloc->blocToProbeSearchIp(address), u"deviceSearch.probe"_s);
    });
}

void DeviceSearchScreenController::submitted(const QString &text)
{
    // Incomplete text is ignored without a toast, unlike in done(), because Enter in the field may
    // just end a name filter.
    if (isIpAddress(text.trimmed()))
        probeAndConnect(text);
}

void DeviceSearchScreenController::cleared()
{
    m_probeTimer = {};
    // Forgotten so that typing the same address again probes it again.
    m_lastProbedIp.reset();
    m_filterText.clear();
    updateCards();
    Q_EMIT changed();
}

// Selects the current connection again before starting a new run, which drops a selection the user
// made but did not connect to. Without a shown address the selection stays as it is.
void DeviceSearchScreenController::refresh()
{
    detach(loadMyIp(), u"deviceSearch.myIp"_s);
    const DeviceConnection current = m_in.support->connection();
    const QString shown = current.displayIp().value_or(QString()).trimmed();
    if (!shown.isEmpty()) {
        detach(m_bloc->blocToSelectSearch(current.deviceId, shown), u"deviceSearch.select"_s);
        if (m_in.health) {
            m_in.health->add(DeviceHealthStartEvent{.keepGate = false,
                .fast = false,
                .skipLocationGate = true,
                .preserveFailure = true,
                .autoWake = false});
        }
    }
    // Has to come before scheduleProbe below, which returns early for the address probed last.
    m_lastProbedIp.reset();
    detach(m_bloc->blocToStartSearch(), u"deviceSearch.start"_s);
    if (isIpAddress(m_filterText.trimmed()))
        scheduleProbe(m_filterText.trimmed());
}

// Typed text that looks like an address wins over the selected card. Otherwise the selected id
// goes along, so the finder can tell apart records that share an address. An empty target ends in
// mayConnect.
void DeviceSearchScreenController::done()
{
    const QString typed = m_filterText.trimmed();
    if (looksLikeIpv4(typed)) {
        probeAndConnect(typed);
        return;
    }
    detach(connectTo(targetAddress().value_or(QString()), m_bloc->state().selectedDeviceId),
        u"deviceSearch.connect"_s);
}

// Only selects; the connection is made by done(). An index that no longer fits the list is
// ignored.
void DeviceSearchScreenController::selectCard(int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    const DiscoveredDevice &device = m_shown.at(index);
    // Both values are passed by value, so the request does not depend on m_shown, which the state
    // change rebuilds.
    detach(m_bloc->blocToSelectSearch(device.deviceID, device.ip), u"deviceSearch.select"_s);
}

void DeviceSearchScreenController::probeAndConnect(const QString &text)
{
    const QString address = text.trimmed();
    if (isIpAddress(address)) {
        // The waiting probe is dropped and the address noted as probed, since the connect asks it
        // anyway. No id is passed: the user named an address, not a device.
        m_probeTimer = {};
        m_lastProbedIp = address;
        detach(connectTo(address, std::nullopt), u"deviceSearch.connect"_s);
    } else if (looksLikeIpv4(address)) {
        showToast("device_search_ip_not_found", false);
    }
}

void DeviceSearchScreenController::showToast(const char *key, bool deviceConnectPosition)
{
    if (!m_in.toasts)
        return;
    m_in.toasts->show(qtTrId(key),
        deviceConnectPosition ? toast::ToastPosition::DeviceConnectBottom
                              : toast::ToastPosition::Bottom);
}

void DeviceSearchScreenController::setConnecting(bool connecting)
{
    if (m_connecting == connecting)
        return;
    m_connecting = connecting;
    Q_EMIT changed();
}

// The address has to match the connection's own or its displayed one. Ids are compared only when
// both are known: the same address with another id is a different streamer, while a missing id on
// either side counts as a match.
bool DeviceSearchScreenController::isCurrentDevice(
    const QString &address, const std::optional<QString> &deviceId) const
{
    const DeviceConnection current = m_in.support->connection();
    if (!current.isConnected())
        return false;
    const QString wanted = address.trimmed();
    if (wanted.isEmpty() || wanted == QLatin1StringView(ORVIA_UNIT::AccessPointHost))
        return false;
    if (wanted != current.ip.value_or(QString()).trimmed()
        && wanted != current.displayIp().value_or(QString()))
        return false;
    const QString id = deviceId.value_or(QString()).trimmed();
    const QString currentId = current.deviceId.value_or(QString()).trimmed();
    if (id.isEmpty() || currentId.isEmpty())
        return true;
    return ORVIA_UNIT::normalized(id) == ORVIA_UNIT::normalized(currentId);
}

bool DeviceSearchScreenController::isTablet() const
{
    return m_in.tablet;
}

// Back is refused while connecting and while the shell shows, so a running switch does not lose
// its screen.
void DeviceSearchScreenController::backRequested()
{
    if (m_connecting || !m_in.router || m_in.router->isShellShown())
        return;
    m_in.router->rootNavigator()->maybePop();
}

// Returns to the page below the search, or goes to the home route when the search is the only
// page.
void DeviceSearchScreenController::leaveSearchAfterConnect()
{
    if (!m_in.router)
        return;
    if (m_in.router->canPop())
        m_in.router->pop();
    else
        m_in.router->go(u"/home"_s);
}

// Holds the connecting state for NoLanAddressDelay before the failure shows, so the tap is seen to
// have an effect.
QCoro::Task<> DeviceSearchScreenController::reportNoLanAddress()
{
    QPointer self(this);
    setConnecting(true);
    QCoro::Task<> pause = m_clock->delay(NoLanAddressDelay);
    co_await std::move(pause);
    if (!self)
        co_return;
    showToast("device_connect_fail", true);
    if (m_in.health)
        m_in.health->add(DeviceHealthMarkFailedEvent{});
    setConnecting(false);
}

// Both parameters are taken by value, because the coroutine runs detached and outlives its
// caller's arguments.
QCoro::Task<> DeviceSearchScreenController::connectTo(
    QString address, std::optional<QString> preferDeviceId)
{
    QPointer self(this);
    const QString target = address.trimmed();
    if (!mayConnect(target, preferDeviceId))
        co_return;
    // Without a LAN address on the phone no streamer can be reached, so the finder is not asked.
    if (m_in.health && !m_in.health->hasPhoneLanIp()) {
        QCoro::Task<> reporting = reportNoLanAddress();
        co_await std::move(reporting);
        co_return;
    }

    const QString preferred = preferDeviceId.value_or(QString()).trimmed();
    QCoro::Task<std::optional<DiscoveredDevice>> finding = m_finder->findRecord(target, preferred,
        DeviceRecordFinder::candidatesAt(m_bloc->state().devices, target, preferred));
    const std::optional<DiscoveredDevice> record = co_await std::move(finding);
    // An empty record needs no message here, as the finder has already called notFound.
    if (!self || !record)
        co_return;

    if (ORVIA_UNIT::isUnsupportedModel(record->deviceType)) {
        QCoro::Task<> offering = offerMobileController();
        co_await std::move(offering);
        co_return;
    }
    if (!mayConnect(record->ip, record->deviceID))
        co_return;
    QCoro::Task<> switching = switchTo(*record);
    co_await std::move(switching);
}

// False when there is nothing to connect: no address, a connect already running, or the
// streamer already current (then the search is left as after a connect).
bool DeviceSearchScreenController::mayConnect(
    const QString &address, const std::optional<QString> &deviceId)
{
    if (address.isEmpty())
        return false;
    if (isCurrentDevice(address, deviceId)) {
        leaveSearchAfterConnect();
        return false;
    }
    return !connectBlocked();
}

// The models this app does not control: the dialog offers the maker's mobile controller.
QCoro::Task<> DeviceSearchScreenController::offerMobileController()
{
    if (!m_in.dialogs)
        co_return;
    // Copied before the wait, so nothing of the controller is read after the dialog closes.
    const QUrl storeUrl = m_in.notSupportedStoreUrl;
    QCoro::Task<std::optional<bool>> dialog
        = m_in.dialogs->showOrviaDialog({.title = qtTrId("device_search_not_support_title"),
            .message = qtTrId("device_search_not_support_body"),
            .confirmText = qtTrId("device_search_not_support_store"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> confirmed = co_await std::move(dialog);
    // A dialog dismissed without an answer gives no value and counts as a no.
    if (confirmed.value_or(false) && !storeUrl.isEmpty())
        QDesktopServices::openUrl(storeUrl);
}

// The switch itself, behind the connecting barrier. A failed switch shows through the health
// monitor, not here.
QCoro::Task<> DeviceSearchScreenController::switchTo(DiscoveredDevice device)
{
    QPointer self(this);
    setConnecting(true);
    // Kept because `device` is moved into the switch, while leaveAfterSwitch still needs the
    // address.
    const QString address = device.ip;
    bool failed = false;
    try {
        QCoro::Task<> switched = m_in.support->switchDevice(std::move(device));
        co_await std::move(switched);
    } catch (const std::exception &error) {
        Logging::caught(u"deviceSearch.connect"_s, error);
        failed = true;
    }
    if (!self)
        co_return;
    if (!failed)
        leaveAfterSwitch(address);
    setConnecting(false);
}

// After a switch to `address`: home when the search still shows and the streamer is now the
// connected one; the failure toast when the monitor already reports the new streamer lost.
void DeviceSearchScreenController::leaveAfterSwitch(const QString &address)
{
    const DeviceConnection now = m_in.support->connection();
    const QString path = m_in.router ? m_in.router->path() : QString();
    // The user may have left during the switch, so home is opened only from "/search" or below it:
    // "/search/amp" counts, "/searching" does not. Without a router the path is empty and nothing
    // is reset.
    if (now.ip.value_or(QString()).trimmed() == address
        && (path == u"/search"_s || path.startsWith(u"/search/"_s))) {
        m_in.support->resetToHome();
    }
    const DeviceErrorKind kind
        = m_in.health ? m_in.health->state().errorKind() : DeviceErrorKind::None;
    if (kind == DeviceErrorKind::Wifi || kind == DeviceErrorKind::ConnectFail)
        showToast("device_connect_fail", true);
}

// The health state changes for many reasons; only a new wifiOff or connectIp matters here. Going
// offline drops the waiting restart and the shown address, coming back loads the address again.
void DeviceSearchScreenController::onHealthChanged()
{
    const DeviceHealthState &health = m_in.health->state();
    if (health.wifiOff == m_lastWifiOff && health.connectIp == m_lastConnectIp)
        return;
    m_lastWifiOff = health.wifiOff;
    m_lastConnectIp = health.connectIp;
    if (health.wifiOff) {
        m_restartTimer = {};
        m_myIp.reset();
        Q_EMIT changed();
        return;
    }
    detach(loadMyIp(), u"deviceSearch.myIp"_s);
}

// Shows the health monitor's address at once when none is known, then replaces it with the
// resolved one.
QCoro::Task<> DeviceSearchScreenController::loadMyIp()
{
    QPointer self(this);
    if (m_in.health && m_in.health->state().wifiOff) {
        m_myIp.reset();
        Q_EMIT changed();
        co_return;
    }
    const QString healthIp = displayPhoneLanIp(
        m_in.health ? std::optional(m_in.health->state().connectIp) : std::nullopt);
    if (!m_myIp && healthIp != QLatin1StringView(NoPhoneLanIp)) {
        m_myIp = healthIp;
        Q_EMIT changed();
    }
    // Taken after the provisional address is filled in, so resolving to that same address is not
    // seen as a change.
    const QString previous = displayPhoneLanIp(m_myIp);
    DeviceDiscovery *discovery = m_in.discovery;
    QPointer<DeviceHealthBloc> health(m_in.health);
    DeviceSearchSupport *support = m_in.support;
    // The look-ups capture the inputs and not `this`, since they are called while the coroutine
    // waits and the controller may be gone.
    LocalClientIpSources sources{
        .connectedDeviceIp = [support] { return support->connection().ip.value_or(QString()); },
        .healthConnectIp = [health] { return health ? health->state().connectIp : QString(); },
        .localAddress = {}};
    if (discovery) {
        sources.localAddress = [discovery](std::optional<QString> prefer) {
            return discovery->localAddress(std::move(prefer));
        };
    }
    QCoro::Task<QString> resolving = resolveLocalClientIp(sources, this, m_clock);
    const QString resolved = co_await std::move(resolving);
    if (!self)
        co_return;
    m_myIp = resolved;
    Q_EMIT changed();
    // The first finished load never restarts the search, which the constructor has just started.
    // Later ones do when the address changed to a real one: from A to B restarts, from A to
    // NoPhoneLanIp does not.
    if (!m_myIpLoadedOnce) {
        m_myIpLoadedOnce = true;
        co_return;
    }
    const QString shown = displayPhoneLanIp(resolved);
    if (shown != previous && shown != QLatin1StringView(NoPhoneLanIp))
        scheduleSearchRestartForIpChange();
}

void DeviceSearchScreenController::scheduleSearchRestartForIpChange()
{
    // A new timer takes the place of the waiting one, so several address changes within
    // RestartDelay lead to one restart.
    m_restartTimer = m_clock->singleShot(RestartDelay, this, [this] {
        if (m_in.health && m_in.health->state().wifiOff)
            return;
        // The typed address was asked from the old network, so it is forgotten and probed again
        // after the restart.
        m_lastProbedIp.reset();
        detach(m_bloc->blocToStartSearch(), u"deviceSearch.start"_s);
        if (isIpAddress(m_filterText.trimmed()))
            scheduleProbe(m_filterText.trimmed());
    });
}

} // namespace orvia

#include "moc_device_search_screen_controller.cpp"
