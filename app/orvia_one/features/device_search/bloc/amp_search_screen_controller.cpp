/*
 * Joins two state holders, the search and the link, into what the screen shows. A change in either
 * rebuilds the cards and emits changed(). This computer's address is looked up at the start, when
 * the app resumes and when the device health changes; if the result differs from the last one, the
 * search restarts after a short delay. The done button and a submitted address both end in
 * connectTo, which closes the screen on success and otherwise shows a toast.
 */
#include "orvia_one/features/device_search/bloc/amp_search_screen_controller.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "orvia_one/features/device_search/bloc/address_checks.h"
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QEvent>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto SuppressionKey = "amp_search";
constexpr auto Location = "/search/amp";

std::optional<QString> nonEmpty(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Gives the busy run's callback a task to return when the link holder is gone.
QCoro::Task<AmpConnectResult> failedConnect()
{
    co_return AmpConnectResult::connectFailed;
}

// A link request inside a blocking busy run, or plainly without a busy controller.
QCoro::Task<AmpConnectResult> blockingConnect(
    BusyController *busy, QPointer<AmpConnectBloc> bloc, QString address)
{
    // The holder is tracked by a QPointer and tested again inside the busy run, since it may be
    // gone by the time the callback is called.
    if (!bloc)
        co_return AmpConnectResult::connectFailed;
    if (!busy) {
        QCoro::Task<AmpConnectResult> plain = bloc->blocToConnect(std::move(address));
        co_return co_await std::move(plain);
    }
    // The callback is a plain lambda that hands on a task, not a coroutine, so its captures need
    // not live until the link has finished.
    QCoro::Task<AmpConnectResult> held = busy->run(
        [bloc, address]() -> QCoro::Task<AmpConnectResult> {
            return bloc ? bloc->blocToConnect(address) : failedConnect();
        },
        BusyRunOptions{.block = true});
    co_return co_await std::move(held);
}

} // namespace ORVIA_UNIT
} // namespace

AmpSearchScreenController::AmpSearchScreenController(
    AmpSearchScreenInputs inputs, std::optional<AmpConnectData> linkedAmp, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{
    Q_ASSERT(m_in.clock && m_in.amp);
    // AmpConnectBloc asserts that this function is set, so a missing one is replaced by one that
    // returns the empty connection.
    if (!m_in.connection)
        m_in.connection = [] { return DeviceConnection{}; };
    // Read before linkedAmp is moved into the link holder's inputs below. It makes the linked
    // amplifier the search's first selection.
    const std::optional<QString> selected
        = linkedAmp ? ORVIA_UNIT::nonEmpty(linkedAmp->ip) : std::nullopt;
    // Must exist before the link holder, which keeps a plain pointer to it.
    m_search = std::make_unique<DeviceSearchBloc>(m_in.discovery, selected, true);
    m_connect
        = std::make_unique<AmpConnectBloc>(AmpConnectBloc::Inputs{.connection = m_in.connection,
            .discovery = m_in.discovery,
            .amp = m_in.amp,
            .search = m_search.get(),
            .linkedAmp = std::move(linkedAmp),
            .clock = m_in.clock});
    // Both holders are connected before the first requests go out, so that no state change from
    // those is missed.
    connect(m_search.get(), &DeviceSearchBloc::stateChanged, this, [this] {
        updateCards();
        Q_EMIT changed();
    });
    connect(m_connect.get(), &AmpConnectBloc::stateChanged, this,
        &AmpSearchScreenController::onConnectStateChanged);
    updateCards();
    detach(m_search->blocToStartSearch(), u"ampSearch.start"_s);
    m_connect->blocToLoadMyIp();
    m_connect->blocToLoadPowerState();

    m_suppression = m_in.suppression;
    if (m_suppression)
        m_suppression->add(QString::fromLatin1(ORVIA_UNIT::SuppressionKey));
    if (m_in.events) {
        m_resumed = m_in.events->subscribe<AppResumedEvent>(
            this, [this](const AppResumedEvent &) { m_connect->blocToLoadMyIp(); });
    }
    // isDoneEnabled depends on the number of active busy runs, so their changes must reach QML
    // too.
    if (m_in.busy)
        connect(m_in.busy, &BusyController::changed, this, &AmpSearchScreenController::changed);
    if (m_in.health) {
        // The starting values are stored so that the first health signal counts only if one of
        // these two fields really changed.
        m_lastWifiOff = m_in.health->state().wifiOff;
        m_lastConnectIp = m_in.health->state().connectIp;
        connect(m_in.health, &DeviceHealthBloc::stateChanged, this,
            &AmpSearchScreenController::onHealthChanged);
    }
    // The filter sits on the application to learn of a language change, whichever object receives
    // it.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

AmpSearchScreenController::~AmpSearchScreenController()
{
    // Dropped first, because its callback uses the search and the health state.
    m_restartTimer = {};
    if (m_suppression)
        m_suppression->remove(QString::fromLatin1(ORVIA_UNIT::SuppressionKey));
    // The link holder closes before the search it reads from.
    m_connect->close();
    m_search->close();
}

std::optional<AmpConnectData> AmpSearchScreenController::linkedAmpFrom(const QVariant &extra)
{
    // The type is tested first, because value() would turn an extra of another type into a default
    // record.
    if (route_extra::isAbsent(extra) || !route_extra::hasType(extra, u"AmpConnectData"))
        return std::nullopt;
    const AmpConnectData amp = extra.value<AmpConnectData>();
    return amp.isTbAmp() ? std::optional(amp) : std::nullopt;
}

QString AmpSearchScreenController::myIp() const
{
    return m_connect->state().myIp.value_or(QString());
}

QString AmpSearchScreenController::versionText() const
{
    return u"Ver "_s + m_in.appVersion;
}

QString AmpSearchScreenController::filterText() const
{
    return m_connect->state().filter;
}

bool AmpSearchScreenController::isScanning() const
{
    return m_search->state().scanning;
}

bool AmpSearchScreenController::isConnecting() const
{
    return m_connect->state().connecting;
}

bool AmpSearchScreenController::isTablet() const
{
    return m_in.tablet;
}

QString AmpSearchScreenController::linkedAddress() const
{
    const std::optional<AmpConnectData> &linked = m_connect->linkedAmp();
    return linked ? linked->ip.trimmed() : QString();
}

QList<DiscoveredDevice> AmpSearchScreenController::shownDevices() const
{
    return m_search->state().devicesMatching(m_connect->state().filter);
}

std::optional<QString> AmpSearchScreenController::targetAddress() const
{
    // A selected card goes before typed text. Text that is no full address, such as "192.168.1",
    // only narrows the list.
    if (const std::optional<QString> &selected = m_search->state().selectedIp)
        return selected;
    const QString typed = m_connect->state().filter.trimmed();
    return isIpAddress(typed) ? std::optional(typed) : std::nullopt;
}

bool AmpSearchScreenController::isDoneEnabled() const
{
    // With only a linked amplifier there is no target, yet the button stays enabled: done() then
    // just closes the screen.
    const bool hasTarget = targetAddress().has_value() || !linkedAddress().isEmpty();
    // A link request disables the button only when no busy run is active. With connecting true and
    // activeCount() 1 it stays enabled; with 0, or without a busy controller, it does not.
    const bool blocked = isConnecting() && (!m_in.busy || m_in.busy->activeCount() == 0);
    return hasTarget && !blocked;
}

void AmpSearchScreenController::updateCards()
{
    // m_shown and the cards are filled from the same list in the same order, so a card's index is
    // also its index in m_shown. selectCard relies on that.
    m_shown = shownDevices();
    const DeviceSearchState &state = m_search->state();
    QList<DeviceCard> cards;
    for (const DiscoveredDevice &device : std::as_const(m_shown)) {
        QStringList lines{device.ip};
        // The version is preferred as the second line, then the type; if both are empty the card
        // shows only the address.
        const QString model
            = device.deviceVersion.isEmpty() ? device.deviceType : device.deviceVersion;
        if (!model.isEmpty())
            lines.append(model);
        cards.append(state.cardOf(device, std::move(lines)));
    }
    m_cards.setItems(cards);
}

bool AmpSearchScreenController::eventFilter(QObject *watched, QEvent *event)
{
    // Emitting changed() makes QML read the properties again. The event is passed on, so other
    // receivers still get it.
    if (event->type() == QEvent::LanguageChange)
        Q_EMIT changed();
    return QObject::eventFilter(watched, event);
}

void AmpSearchScreenController::filterChanged(const QString &text)
{
    // The cards follow when the new filter comes back through onConnectStateChanged.
    m_connect->blocToSetFilter(text);
}

void AmpSearchScreenController::cleared()
{
    m_connect->blocToSetFilter(QString());
}

void AmpSearchScreenController::submitted(const QString &text)
{
    // Other text is ignored here and stays a filter. Unlike done(), this uses the submitted text
    // even when a card is selected.
    if (isIpAddress(text))
        detach(connectTo(text), u"ampSearch.connect"_s);
}

void AmpSearchScreenController::refresh()
{
    detach(m_search->blocToStartSearch(), u"ampSearch.start"_s);
    m_connect->blocToLoadPowerState();
}

void AmpSearchScreenController::done()
{
    const std::optional<QString> target = targetAddress();
    if (!target) {
        closeScreen();
        return;
    }
    detach(connectTo(*target), u"ampSearch.connect"_s);
}

void AmpSearchScreenController::selectCard(int index)
{
    // Ignores an index with no record behind it, such as -1 or one from a list that has since
    // become shorter.
    if (index < 0 || index >= m_shown.size())
        return;
    const DiscoveredDevice &device = m_shown.at(index);
    detach(m_search->blocToSelectSearch(device.deviceID, device.ip), u"ampSearch.select"_s);
}

void AmpSearchScreenController::backRequested()
{
    if (isConnecting() || !m_in.router || m_in.router->isShellShown())
        return;
    m_in.router->rootNavigator()->maybePop();
}

QCoro::Task<> AmpSearchScreenController::connectTo(QString address)
{
    // The page can be destroyed while the link runs; this pointer is then null and nothing of the
    // object may be touched.
    QPointer self(this);
    const QString wanted = address.trimmed();
    // Choosing the amplifier that is already linked sends no request. A blank address passes this
    // test and comes back from the link holder as connectFailed.
    if (!wanted.isEmpty() && wanted == linkedAddress()) {
        closeScreen();
        co_return;
    }
    QCoro::Task<AmpConnectResult> linking
        = ORVIA_UNIT::blockingConnect(m_in.busy, m_connect.get(), std::move(address));
    // Stays connectFailed if the request throws, so the user still sees a toast.
    AmpConnectResult result = AmpConnectResult::connectFailed;
    try {
        result = co_await std::move(linking);
    } catch (const std::exception &error) {
        Logging::caught(u"ampSearch.connect"_s, error);
    }
    if (!self)
        co_return;
    switch (result) {
    case AmpConnectResult::success:
        closeScreen();
        break;
    case AmpConnectResult::notConnected:
        showToast("remote_not_connected");
        break;
    case AmpConnectResult::deviceNotFound:
    case AmpConnectResult::connectFailed:
        showToast("amp_search_connect_fail");
        break;
    }
}

// Pops "/search/amp" with true, once, and only while it is the route shown.
void AmpSearchScreenController::closeScreen()
{
    // m_closed is set only when the pop really happens, so a call made while another route is
    // shown does not use up the one close.
    if (m_closed || !m_in.router || m_in.router->path() != QLatin1StringView(ORVIA_UNIT::Location))
        return;
    m_closed = true;
    m_in.router->pop(true);
}

void AmpSearchScreenController::showToast(const char *key)
{
    // The key is a translation id; qtTrId returns the id itself if no translation is found.
    if (m_in.toasts)
        m_in.toasts->show(qtTrId(key), toast::ToastPosition::DeviceConnectBottom);
}

void AmpSearchScreenController::onConnectStateChanged()
{
    // The filter is part of this state, so the shown list may have changed.
    updateCards();
    Q_EMIT changed();
    const std::optional<QString> &myIp = m_connect->state().myIp;
    if (!myIp)
        return;
    const QString shown = displayPhoneLanIp(myIp);
    // The first address is only remembered, because the constructor has already started a search.
    if (!m_myIpSeen) {
        m_myIpSeen = true;
        m_lastMyIp = shown;
        return;
    }
    // Changes of the filter or the flags also arrive here and stop at this test.
    if (shown == m_lastMyIp)
        return;
    // The placeholder is remembered too but starts no search. An address that gives way to it and
    // then returns therefore counts as changed and restarts the search.
    m_lastMyIp = shown;
    if (shown == QLatin1StringView(NoPhoneLanIp))
        return;
    m_restartTimer = m_in.clock->singleShot(RestartDelay, this, [this] {
        // Read when the timer fires, since Wi-Fi may have gone off during the 500 ms.
        if (m_in.health && m_in.health->state().wifiOff)
            return;
        detach(m_search->blocToStartSearch(), u"ampSearch.start"_s);
    });
}

void AmpSearchScreenController::onHealthChanged()
{
    const DeviceHealthState &health = m_in.health->state();
    if (health.wifiOff == m_lastWifiOff && health.connectIp == m_lastConnectIp)
        return;
    // Stored before the Wi-Fi test, so that its return is seen as a change.
    m_lastWifiOff = health.wifiOff;
    m_lastConnectIp = health.connectIp;
    if (health.wifiOff) {
        m_restartTimer = {};
        return;
    }
    // This does not search by itself; a restart follows only if the look-up brings a different
    // address.
    m_connect->blocToLoadMyIp();
}

} // namespace orvia

#include "moc_amp_search_screen_controller.cpp"
