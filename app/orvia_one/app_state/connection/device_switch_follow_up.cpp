/*
 * Runs the work after a successful switch as coroutines that bound their outside waits with
 * awaitWithin on the steps' clock. kickBackgroundAccountSync drives the main path:
 * fetchConnectedMenu picks an own address through announcementAddress, posts it to the streamer
 * and hands the answered menu to an account sync event, whose completer is then awaited.
 * Exceptions are held in an exception_ptr and reported after the handler, so callers see a plain
 * end or std::nullopt. The object can be destroyed while a coroutine is suspended, so a QPointer
 * is checked before members are used again.
 */
#include "orvia_one/app_state/connection/device_switch_follow_up.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "data/discovery/device_discovery.h"
#include "orvia_one/app_state/connection/await_within.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_connect_calls.h"
#include "orvia_one/app_state/connection/device_switch_steps.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

std::optional<QString> usableOwnAddress(const QString &candidate, const QString &streamerAddress)
{
    const QString normalised = normalizePhoneLanIp(candidate);
    if (!isUsablePhoneLanIpv4(normalised) || normalised == streamerAddress.trimmed())
        return std::nullopt;
    return normalised;
}

} // namespace ORVIA_UNIT
} // namespace

DeviceSwitchFollowUp::DeviceSwitchFollowUp(
    const DeviceSelectDone::Inputs &inputs, DeviceSwitchSteps &steps)
    : m_inputs(inputs), m_steps(steps)
{ }

DeviceSwitchFollowUp::~DeviceSwitchFollowUp() = default;

QCoro::Task<> DeviceSwitchFollowUp::waitHomePainted()
{
    if (!m_inputs.app) {
        co_await m_steps.clock().delay(0ms);
        co_return;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> painted = m_inputs.app->waitHomePainted();
        // The result is dropped on purpose of the flow: whether the screen painted or the limit
        // passed, the caller goes on the same way.
        co_await awaitWithin(
            std::move(painted), DeviceSelectDone::HomePaintedLimit, m_steps.clock());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.waitHomePainted"_s, failure);
}

QCoro::Task<> DeviceSwitchFollowUp::kickBackgroundAccountSync(QString address, QString localAddress)
{
    QPointer self(this);
    std::exception_ptr failure;
    try {
        // A missing menu doesn't stop the sync: the event still goes out, with an empty
        // prefetchedMenu.
        const std::optional<Json> menu = co_await fetchConnectedMenu(address, localAddress);
        // The fetch may have suspended for seconds; without this check m_steps could be reached
        // through a destroyed object.
        if (!self)
            co_return;
        Completer<> reply;
        // When the inputs have no event bus, publish() does nothing, the completer reaches nobody
        // and the wait below runs to its limit.
        m_steps.publish(HomeAccountSyncRequestedEvent{
            .forceDeviceChanged = true,
            .sameDevice = false,
            .completer = reply,
            .prefetchedMenu = menu,
        });
        QCoro::Task<> synced = reply.future();
        const auto ended = co_await awaitWithin(
            std::move(synced), DeviceSelectDone::AccountSyncLimit, m_steps.clock());
        // From here on just locals and free functions are used, so no second check of `self` is
        // needed.
        if (!ended)
            device_switch::trace(u"[DeviceSelectDone] background sync fail: timeout after 45 s"_s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        device_switch::trace(
            u"[DeviceSelectDone] background sync fail: "_s + device_switch::failureText(failure));
}

// Both parameters are taken by value because they must live in the coroutine frame across the
// wait. A failure of the reply goes to logCaught, while a time-out writes the caller's own line.
QCoro::Task<> DeviceSwitchFollowUp::waitAccountSync(QCoro::Task<> reply, QString timeoutLine)
{
    std::exception_ptr failure;
    try {
        const auto ended = co_await awaitWithin(
            std::move(reply), DeviceSelectDone::AccountSyncLimit, m_steps.clock());
        if (!ended)
            device_switch::trace(timeoutLine);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.accountSync"_s, failure);
}

QCoro::Task<std::optional<QString>> DeviceSwitchFollowUp::announcementAddress(
    QString streamerAddress, QString localAddress)
{
    // The streamer posts its notifications to the address it is given, so it must be this
    // computer's own: never the placeholder "0.0.0.0" and never the streamer itself.
    if (auto own = ORVIA_UNIT::usableOwnAddress(localAddress, streamerAddress))
        co_return own;
    if (!m_inputs.discovery)
        co_return std::nullopt;
    QPointer self(this);
    std::optional<QString> discovered;
    std::exception_ptr failure;
    try {
        // The streamer's address is the hint for choosing among several network interfaces: the
        // one sharing its subnet is preferred.
        const QString preferSubnetOf = streamerAddress.trimmed();
        discovered = co_await m_inputs.discovery->localAddress(preferSubnetOf);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logCaught(u"DeviceSelectDone.localAddress"_s, failure);
    if (!self || !discovered)
        co_return std::nullopt;
    // Discovery's answer passes the same filter as the given address, so it can't bring the
    // streamer's own address back in.
    co_return ORVIA_UNIT::usableOwnAddress(*discovered, streamerAddress);
}

QCoro::Task<std::optional<Json>> DeviceSwitchFollowUp::fetchConnectedMenu(
    QString address, QString localAddress)
{
    QPointer self(this);
    // Base address and client are read before the first suspension and kept in the frame. The
    // shared_ptr keeps this client alive for the whole call, even if the app replaces its clients
    // meanwhile.
    const std::optional<QString> base = m_inputs.connection->connection().controlApiBase();
    const std::shared_ptr<HttpClient> client
        = m_inputs.network ? m_inputs.network->client() : nullptr;
    if (!base || !client)
        co_return std::nullopt;
    const std::optional<QString> connectIp = co_await announcementAddress(address, localAddress);
    if (!self)
        co_return std::nullopt;
    if (!connectIp) {
        device_switch::trace(u"[menu] device_connected skip: no LAN address of this computer"_s);
        co_return std::nullopt;
    }
    device_switch::trace(
        u"[menu] POST "_s + *base + u"/device_connected connectIp="_s + *connectIp);
    std::exception_ptr failure;
    // Two levels of optional keep two outcomes apart: an empty outer one means the time ran out,
    // an empty inner one means the call ended without a usable answer. Both end as std::nullopt,
    // but the time-out alone is traced.
    std::optional<std::optional<Json>> reply;
    try {
        QCoro::Task<std::optional<Json>> announcing = device_connect::registerNotiListener(
            client, *base, *connectIp, device_connect::NotificationPort);
        reply = co_await awaitWithin(
            std::move(announcing), DeviceSelectDone::AnnounceLimit, m_steps.clock());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        device_switch::trace(
            u"[menu] device_connected fail: "_s + device_switch::failureText(failure));
        co_return std::nullopt;
    }
    if (!reply) {
        device_switch::trace(u"[menu] device_connected fail: timeout after 4 s"_s);
        co_return std::nullopt;
    }
    if (!*reply)
        co_return std::nullopt;
    const Json items = device_connect::menuItemsOf(**reply);
    device_switch::trace(u"[menu] device_connected count="_s + QString::number(items.size())
        + u" menus="_s + device_connect::menuKeysOf(items).join(u','));
    // An empty list is answered as std::nullopt, so the account sync is not handed an empty menu
    // as if it were a prefetched one.
    if (items.empty())
        co_return std::nullopt;
    co_return items;
}

} // namespace orvia

#include "moc_device_switch_follow_up.cpp"
