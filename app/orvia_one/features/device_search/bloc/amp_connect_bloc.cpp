/*
 * Serves the amplifier search by turning each blocTo call into an event and publishing the outcome
 * as a changed copy of the state. A link request goes from blocToConnect to onConnect, then
 * through link, which finds the record for the address, reads the MAC and sends both to the
 * streamer. m_pending holds the replies of running requests, so that close() can answer them while
 * their coroutines still wait. After each wait the coroutines check emitter.isDone() before they
 * go on, because the holder may have closed in the meantime.
 */
#include "orvia_one/features/device_search/bloc/amp_connect_bloc.h"

#include "core/clock.h"
#include "core/logging.h"
#include "data/discovery/device_discovery.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"
#include "usecases/amp_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto ClatPrefix = "192.0.0.";

// The streamer's address as a subnet hint for this computer's address: none when it is empty,
// the access-point placeholder, IPv6 or a CLAT address.
std::optional<QString> subnetHintOf(const DeviceConnection &connection)
{
    const QString address = connection.ip.value_or(QString()).trimmed();
    if (address.isEmpty() || address == QLatin1StringView(NoPhoneLanIp) || address.contains(u':')
        || address.startsWith(QLatin1StringView(ClatPrefix)))
        return std::nullopt;
    return address;
}

} // namespace ORVIA_UNIT
} // namespace

AmpConnectBloc::AmpConnectBloc(Inputs inputs, QObject *parent)
    : Bloc(AmpConnectState{}, parent), m_in(std::move(inputs))
{
    // Neither discovery nor linkedAmp is checked, because the handlers cope without them.
    Q_ASSERT(m_in.connection && m_in.clock && m_in.amp && m_in.search);
    on(&AmpConnectBloc::onFilterChanged);
    on(&AmpConnectBloc::onLoadMyIp);
    on(&AmpConnectBloc::onLoadPowerState);
    on(&AmpConnectBloc::onConnect);
}

AmpConnectBloc::~AmpConnectBloc()
{
    // Must run here, while m_pending still exists, so that no running request is left without an
    // answer.
    close();
}

void AmpConnectBloc::close()
{
    // The owner may close the holder before destroying it; the destructor's second call then ends
    // here.
    if (isClosed())
        return;
    Bloc::close();
    // The list is emptied before the first reply completes, so code woken by a reply cannot change
    // the list being walked.
    const QList<AmpConnectReply> pending = std::exchange(m_pending, {});
    for (const AmpConnectReply &reply : pending)
        reply.safeComplete(AmpConnectResult::connectFailed);
}

QCoro::Task<AmpConnectResult> AmpConnectBloc::blocToConnect(QString ip)
{
    AmpConnectReply reply;
    // The event carries a copy of the completer, and completing that copy finishes the future
    // returned below.
    add(AmpConnectRequestEvent{.ip = std::move(ip), .completer = reply});
    // A closed holder runs no handler that could answer, so the caller gets connectFailed at once.
    if (isClosed())
        reply.safeComplete(AmpConnectResult::connectFailed);
    return reply.future();
}

void AmpConnectBloc::blocToSetFilter(QString filter)
{
    add(AmpConnectFilterChangedEvent{.filter = std::move(filter)});
}

void AmpConnectBloc::blocToLoadPowerState()
{
    add(AmpConnectLoadPowerStateEvent{});
}

void AmpConnectBloc::blocToLoadMyIp()
{
    add(AmpConnectLoadMyIpEvent{});
}

bool AmpConnectBloc::isAmpRecord(const DiscoveredDevice &device)
{
    // The type must match exactly, but the version may hold "TB" anywhere and in either case: type
    // "amp" alone fails, version "tb10" passes.
    return device.deviceType == u"AMP"_s || device.deviceVersion.toUpper().contains(u"TB"_s);
}

void AmpConnectBloc::onFilterChanged(AmpConnectFilterChangedEvent event, Emitter emitter)
{
    emitter(state().copyWith({.filter = std::move(event.filter)}));
}

QCoro::Task<> AmpConnectBloc::onLoadMyIp(AmpConnectLoadMyIpEvent, Emitter emitter)
{
    // Makes up to three look-ups. With no usable address the pauses add up to 250 + 500 + 750 =
    // 1500 ms, the last one also passing before the state changes.
    const std::optional<QString> hint = ORVIA_UNIT::subnetHintOf(m_in.connection());
    DeviceDiscovery *discovery = m_in.discovery;
    Clock *clock = m_in.clock;
    std::optional<QString> answer;
    for (const std::chrono::milliseconds pause : MyIpRetryDelays) {
        // Drops the previous round's answer, so a look-up that throws does not leave an old one
        // behind.
        answer.reset();
        if (discovery) {
            try {
                QCoro::Task<std::optional<QString>> lookup = discovery->localAddress(hint);
                answer = co_await std::move(lookup);
            } catch (const std::exception &error) {
                Logging::caught(u"ampConnect.myIp"_s, error);
            }
            if (emitter.isDone())
                co_return;
        }
        const QString normal = normalizePhoneLanIp(answer.value_or(QString()));
        if (!normal.isEmpty() && normal != QLatin1StringView(NoPhoneLanIp)) {
            answer = normal;
            break;
        }
        // A CLAT answer ends the retries as well, without a pause.
        if (answer.value_or(QString()).trimmed().startsWith(
                QLatin1StringView(ORVIA_UNIT::ClatPrefix)))
            break;
        QCoro::Task<> waiting = clock->delay(pause);
        co_await std::move(waiting);
        if (emitter.isDone())
            co_return;
    }
    // Sets a value even when every look-up failed, so myIp is empty only until the first look-up
    // has finished.
    emitter(state().copyWith({.myIp = displayPhoneLanIp(answer)}));
}

QCoro::Task<> AmpConnectBloc::onLoadPowerState(AmpConnectLoadPowerStateEvent, Emitter emitter)
{
    // This is the amplifier given when the holder was made; a later link does not change it.
    // Without an address ampPowerOn keeps its value.
    const QString address = m_in.linkedAmp ? m_in.linkedAmp->ip.trimmed() : QString();
    if (address.isEmpty())
        co_return;
    QCoro::Task<bool> asking = m_in.amp->isAmpPowerOn(address);
    const bool on = co_await std::move(asking);
    if (emitter.isDone())
        co_return;
    emitter(state().copyWith({.ampPowerOn = on}));
}

void AmpConnectBloc::answer(const AmpConnectReply &reply, AmpConnectResult result)
{
    // Taken off the list first, so a close() that follows from the completion does not find this
    // reply again.
    m_pending.removeAll(reply);
    reply.safeComplete(result);
}

QCoro::Task<> AmpConnectBloc::onConnect(AmpConnectRequestEvent event, Emitter emitter)
{
    const AmpConnectReply reply = event.completer;
    const QString address = event.ip.trimmed();
    // Both refusals come before the reply is listed and before connecting is set, so they complete
    // it directly. An empty address is tested first and gives connectFailed even when no streamer
    // is connected.
    if (address.isEmpty()) {
        reply.safeComplete(AmpConnectResult::connectFailed);
        co_return;
    }
    if (!m_in.connection().isConnected()) {
        reply.safeComplete(AmpConnectResult::notConnected);
        co_return;
    }
    m_pending.append(reply);
    emitter(state().copyWith({.connecting = true}));

    // Stays empty when link throws, which becomes connectFailed below.
    std::optional<AmpConnectResult> result;
    try {
        QCoro::Task<AmpConnectResult> linking = link(address, emitter);
        result = co_await std::move(linking);
    } catch (const std::exception &error) {
        Logging::caught(u"ampConnect.link"_s, error);
    }
    // Closed meanwhile: close() has answered the reply.
    if (emitter.isDone())
        co_return;
    answer(reply, result.value_or(AmpConnectResult::connectFailed));
    emitter(state().copyWith({.connecting = false}));
}

// The link itself; connectFailed once the holder has closed (its caller then answers nothing).
QCoro::Task<AmpConnectResult> AmpConnectBloc::link(QString address, Emitter emitter)
{
    QCoro::Task<std::optional<DiscoveredDevice>> resolving = resolveDevice(address);
    const std::optional<DiscoveredDevice> device = co_await std::move(resolving);
    if (emitter.isDone())
        co_return AmpConnectResult::connectFailed;
    // An address where nothing was found and a device that is no amplifier give the same result.
    if (!device || !isAmpRecord(*device))
        co_return AmpConnectResult::deviceNotFound;

    AmpUseCases *amp = m_in.amp;
    QCoro::Task<std::optional<QString>> readingMac = amp->fetchAmpMac(device->ip);
    const std::optional<QString> mac = co_await std::move(readingMac);
    if (emitter.isDone())
        co_return AmpConnectResult::connectFailed;

    // A MAC that could not be read becomes an empty string and does not stop the link.
    const AmpConnectData record
        = AmpConnectData::fromDiscoveredDevice(*device).copyWith({.mac = mac.value_or(QString())});
    QCoro::Task<bool> sending = amp->setConnectAmp(record);
    const bool accepted = co_await std::move(sending);
    if (emitter.isDone())
        co_return AmpConnectResult::connectFailed;
    co_return accepted ? AmpConnectResult::success : AmpConnectResult::connectFailed;
}

// A record the search already listed at the address, else the amplifier's own answer.
QCoro::Task<std::optional<DiscoveredDevice>> AmpConnectBloc::resolveDevice(QString address)
{
    // The match is exact, which relies on onConnect having trimmed the address. A listed record
    // wins even if it is no amplifier; link then refuses it without a fetch.
    for (const DiscoveredDevice &device : m_in.search->state().devices) {
        if (device.ip == address)
            co_return device;
    }
    if (!m_in.discovery)
        co_return std::nullopt;
    QCoro::Task<std::optional<DiscoveredDevice>> fetching = m_in.discovery->fetchAmpDevice(address);
    co_return co_await std::move(fetching);
}

} // namespace orvia

#include "moc_amp_connect_bloc.cpp"
