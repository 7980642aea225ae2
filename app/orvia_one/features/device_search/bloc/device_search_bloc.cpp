/*
 * Keeps the list of found devices and the selection of a search screen, and turns both into
 * states. Requests become events carrying a reply; the handlers change the records held in
 * m_order, m_devices and m_probedKeys, and buildSearchState makes the next state from them. A
 * discovery run is tied to a generation number, so callbacks and waits of a superseded run stop
 * without touching the newer one. Records probed by hand outlive a new run, the others are dropped
 * when it starts.
 */
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"

#include "data/discovery/device_discovery.h"
#include "data/discovery/mdns_device_cache.h"
#include "orvia_one/features/device_search/bloc/device_screens_trace.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto SoftApHost = "0.0.0.0";

QString normalizedId(const QString &deviceId)
{
    return MdnsDeviceCache::normalizeDeviceId(deviceId);
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::normalizedId;
using ORVIA_UNIT::SoftApHost;

// Once both sides have an id the address no longer counts: with id A selected at some address, a
// record with id B at that same address stays unmarked.
bool DeviceSearchState::isDeviceSelected(const DiscoveredDevice &device) const
{
    const QString selectedId = selectedDeviceId.value_or(QString()).trimmed();
    const QString id = device.deviceID.trimmed();
    if (!selectedId.isEmpty() && !id.isEmpty())
        return normalizedId(selectedId) == normalizedId(id);
    const QString address = selectedIp.value_or(QString()).trimmed();
    if (!address.isEmpty() && address != QLatin1StringView(SoftApHost))
        return address == device.ip.trimmed();
    return false;
}

// The text "liv" keeps a record named "Living Room"; the address is compared as typed.
QList<DiscoveredDevice> DeviceSearchState::devicesMatching(const QString &filter) const
{
    if (filter.isEmpty())
        return devices;
    QList<DiscoveredDevice> matching;
    for (const DiscoveredDevice &device : devices) {
        if (device.ip.contains(filter) || device.name.toLower().contains(filter.toLower()))
            matching.append(device);
    }
    return matching;
}

DeviceCard DeviceSearchState::cardOf(const DiscoveredDevice &device, QStringList lines) const
{
    return DeviceCard{.id = DeviceSearchBloc::mapKey(device),
        .title = device.name,
        .lines = std::move(lines),
        .selected = isDeviceSelected(device),
        .deviceType = device.deviceType};
}

DeviceSearchBloc::DeviceSearchBloc(DeviceDiscovery *discovery, std::optional<QString> selectedIp,
    bool ampMode, std::optional<QString> initialSelectedDeviceId, QObject *parent)
    : Bloc(DeviceSearchState{.selectedIp = std::move(selectedIp),
               .selectedDeviceId = std::move(initialSelectedDeviceId)},
        parent)
    , m_discovery(discovery)
    , m_ampMode(ampMode)
{
    // A newer start replaces the one still waiting in onStart; the generation check there covers
    // stream callbacks that arrive afterwards.
    on(&DeviceSearchBloc::onStart, restartable());
    on(&DeviceSearchBloc::onSelect);
    on(&DeviceSearchBloc::onProbeIp);
}

DeviceSearchBloc::~DeviceSearchBloc()
{
    stopRunningStream();
}

void DeviceSearchBloc::close()
{
    if (isClosed())
        return;
    Bloc::close();
    stopRunningStream();
}

// Completing the wait matters as much as cancelling the stream: onStart is suspended on it and
// could otherwise not send its reply. Both handles are reset, so calling this again from the
// destructor after close() does nothing.
void DeviceSearchBloc::stopRunningStream()
{
    if (const auto stream = m_runningStream.lock())
        stream->cancel();
    m_runningStream.reset();
    if (m_runningDone)
        m_runningDone->safeComplete();
    m_runningDone.reset();
}

QCoro::Task<ResultValue<int>> DeviceSearchBloc::blocToStartSearch()
{
    DeviceSearchCountReply reply;
    add(DeviceSearchStartEvent{.completer = reply});
    // On a closed holder the reply is completed empty here, so the caller does not wait for a
    // handler that will not answer. The other two requests do the same.
    if (isClosed())
        reply.safeComplete({});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> DeviceSearchBloc::blocToSelectSearch(
    std::optional<QString> deviceId, std::optional<QString> ip)
{
    DeviceSearchFlagReply reply;
    add(DeviceSearchSelectEvent{
        .completer = reply, .ip = std::move(ip), .deviceId = std::move(deviceId)});
    if (isClosed())
        reply.safeComplete({});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> DeviceSearchBloc::blocToProbeSearchIp(QString ip)
{
    DeviceSearchFlagReply reply;
    add(DeviceSearchProbeIpEvent{.ip = std::move(ip), .completer = reply});
    if (isClosed())
        reply.safeComplete({});
    return reply.future();
}

bool DeviceSearchBloc::acceptDevice(const DiscoveredDevice &device) const
{
    if (m_ampMode)
        return device.deviceType == u"AMP"_s || device.deviceVersion.toUpper().contains(u"TB"_s);
    return device.deviceType.toUpper() != u"AMP"_s && !device.ip.trimmed().isEmpty();
}

QString DeviceSearchBloc::mapKey(const DiscoveredDevice &device)
{
    const QString address = device.ip.trimmed();
    const QString id = device.deviceID.trimmed();
    if (address == QLatin1StringView(SoftApHost) && !id.isEmpty())
        return u"softap:"_s + normalizedId(id);
    return address;
}

void DeviceSearchBloc::removeKey(const QString &key)
{
    m_order.removeAll(key);
    m_devices.remove(key);
    m_probedKeys.remove(key);
}

// Adds a record or replaces the one under its key. A replaced record keeps its place in m_order, a
// new one goes to the end. The two clean-up loops run only for a new key, as only then can the
// same device still be listed under another one.
void DeviceSearchBloc::mergeDiscoveredDevice(const DiscoveredDevice &device, bool probed)
{
    // acceptDevice lets an amplifier through without an address, so records that have none are
    // dropped here.
    if (device.ip.trimmed().isEmpty())
        return;
    const QString key = mapKey(device);
    // The mark is only ever added here, so a later scan report of the same address leaves the
    // record marked as probed.
    if (probed)
        m_probedKeys.insert(key);
    if (!m_devices.contains(key)) {
        const QString id = device.deviceID.trimmed();
        if (!id.isEmpty()) {
            // The streamer has moved: its entry under the old address goes, and so does the
            // old address in the mDNS cache.
            const QString wanted = normalizedId(id);
            // A copy, because removeKey changes m_order during the loop.
            const QStringList keys = m_order;
            for (const QString &other : keys) {
                const DiscoveredDevice &old = m_devices[other];
                if (old.deviceID.trimmed().isEmpty() || normalizedId(old.deviceID) != wanted)
                    continue;
                // Copied before removeKey, as `old` refers to the entry in m_devices that is
                // deleted there.
                const QString oldAddress = old.ip.trimmed();
                removeKey(other);
                if (m_discovery && !oldAddress.isEmpty()
                    && oldAddress != QLatin1StringView(SoftApHost))
                    m_discovery->forgetMdnsAddress(oldAddress);
            }
        }
        if (m_ampMode && !device.name.isEmpty()) {
            // An amplifier's name carries its model and hardware suffix: the same name at
            // another address is the same amplifier.
            const QStringList keys = m_order;
            for (const QString &other : keys) {
                const DiscoveredDevice &old = m_devices[other];
                // Records probed by hand are kept even when the name is equal, since the user
                // asked for that very address.
                if (other != key && !m_probedKeys.contains(other) && old.deviceType == u"AMP"_s
                    && old.name == device.name)
                    removeKey(other);
            }
        }
    }
    if (!m_devices.contains(key))
        m_order.append(key);
    m_devices.insert(key, device);
}

// Starts from the current state and replaces the fields that depend on the records, so
// selectedDeviceId passes through unchanged. If id A was selected at address P and its record is
// now at Q, selectedIp becomes Q.
DeviceSearchState DeviceSearchBloc::buildSearchState(bool scanning) const
{
    DeviceSearchState next = state();
    std::optional<QString> selectedAddress = next.selectedIp;
    const QString selectedId = next.selectedDeviceId.value_or(QString()).trimmed();
    const QString address = selectedAddress.value_or(QString()).trimmed();
    if (!selectedId.isEmpty() && !m_probedKeys.contains(address)) {
        // The selection follows a streamer to its new address, unless the user probed the
        // selected address by hand.
        const QString wanted = normalizedId(selectedId);
        for (const QString &key : m_order) {
            const DiscoveredDevice &device = m_devices[key];
            if (!device.deviceID.isEmpty() && normalizedId(device.deviceID) == wanted) {
                selectedAddress = device.ip;
                break;
            }
        }
    }
    // An amplifier search shows as finished with its first record, although the stream goes on and
    // can add more.
    if (m_ampMode && !m_devices.isEmpty())
        scanning = false;
    next.devices.clear();
    QSet<QString> listedAddresses;
    for (const QString &key : m_order) {
        next.devices.append(m_devices[key]);
        listedAddresses.insert(m_devices[key].ip.trimmed());
    }
    next.untrustedHosts.clear();
    // Filtered at each build and not when the host is noted, because a record for the same host
    // may arrive later in the run.
    for (const QString &host : m_untrustedHosts) {
        if (!listedAddresses.contains(host))
            next.untrustedHosts.append(host);
    }
    next.scanning = scanning;
    next.selectedIp = selectedAddress;
    return next;
}

void DeviceSearchBloc::noteUntrustedHost(const QString &host)
{
    const QString trimmed = host.trimmed();
    if (!trimmed.isEmpty() && !m_untrustedHosts.contains(trimmed))
        m_untrustedHosts.append(trimmed);
}

// Either a newer start has raised m_generation or this handler's emitter is finished; in both
// cases the run must not emit.
bool DeviceSearchBloc::startAborted(int generation, const Emitter &emitter) const
{
    return generation != m_generation || emitter.isDone();
}

// Runs one discovery: drops the unprobed records, listens to a new stream, and stays suspended on
// `done` until the stream ends or stopRunningStream completes it. The reply is sent on every way
// out, so blocToStartSearch does not hang.
QCoro::Task<> DeviceSearchBloc::onStart(DeviceSearchStartEvent event, Emitter emitter)
{
    const int generation = ++m_generation;
    DeviceSearchState scanningState = state();
    scanningState.scanning = true;
    emitter(scanningState);
    deviceScreensTrace(
        u"[discovery] DeviceSearchStart amp="_s + (m_ampMode ? u"true"_s : u"false"_s));
    const QStringList keys = m_order;
    for (const QString &key : keys) {
        if (!m_probedKeys.contains(key)) {
            m_order.removeAll(key);
            m_devices.remove(key);
        }
    }
    m_untrustedHosts.clear();
    emitter(buildSearchState(true));
    if (startAborted(generation, emitter) || !m_discovery) {
        safeComplete(event.completer, ResultValue<int>{});
        co_return;
    }

    // The previous run was superseded; it stops at its next record, but its wait ends now.
    stopRunningStream();
    const std::shared_ptr<DeviceStream> stream
        = m_ampMode ? m_discovery->discoverAmps() : m_discovery->discover();
    Completer<> done;
    // Held weakly: the stream belongs to `stream` in this coroutine and ends with it.
    m_runningStream = stream;
    m_runningDone = done;
    // The holder can be destroyed while the stream runs or this coroutine waits, so callbacks and
    // the code after the wait check `self` before using a member.
    QPointer self(this);
    DeviceStream *raw = stream.get();
    stream->listen(
        [self, generation, emitter, raw, done](const DiscoveredDevice &device) {
            if (!self || self->startAborted(generation, emitter)) {
                raw->cancel();
                done.safeComplete();
                return;
            }
            if (!self->acceptDevice(device))
                return;
            self->mergeDiscoveredDevice(device, false);
            emitter(self->buildSearchState(true));
        },
        [done] { done.safeComplete(); },
        [self, generation, emitter](const QString &host) {
            if (!self || self->startAborted(generation, emitter))
                return;
            self->noteUntrustedHost(host);
            emitter(self->buildSearchState(true));
        });
    QCoro::Task<> searched = done.future();
    co_await std::move(searched);
    // An aborted run returns before the resets below, because m_runningStream and m_runningDone
    // may already belong to the newer run.
    if (!self || startAborted(generation, emitter)) {
        safeComplete(event.completer, ResultValue<int>{});
        co_return;
    }
    m_runningStream.reset();
    m_runningDone.reset();
    emitter(buildSearchState(false));
    // Counts the probed records kept from before too: two found now plus one kept at another
    // address gives 3.
    safeComplete(event.completer, ResultValue<int>::fromSuccess(int(m_devices.size())));
}

void DeviceSearchBloc::onSelect(DeviceSearchSelectEvent event, Emitter emitter)
{
    DeviceSearchState next = state();
    next.selectedIp = event.ip;
    next.selectedDeviceId = event.deviceId;
    emitter(next);
    safeComplete(event.completer, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> DeviceSearchBloc::onProbeIp(DeviceSearchProbeIpEvent event, Emitter emitter)
{
    const QString address = event.ip.trimmed();
    if (address.isEmpty() || address == QLatin1StringView(SoftApHost) || !m_discovery) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    deviceScreensTrace(u"[discovery] manual probe "_s + address);
    QPointer self(this);
    QCoro::Task<std::optional<DiscoveredDevice>> fetch = m_discovery->fetchDevice(address);
    const std::optional<DiscoveredDevice> found = co_await std::move(fetch);
    if (!self || emitter.isDone()) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    if (found && acceptDevice(*found)) {
        mergeDiscoveredDevice(*found, true);
        // `scanning` is read again after the wait, since a run may have started or ended
        // meanwhile. The selection is set afterwards, overriding the address buildSearchState may
        // have taken from the previously selected id.
        DeviceSearchState next = buildSearchState(state().scanning);
        next.selectedIp = found->ip;
        // Without an id the selection is cleared to address only; an old id left here would mark
        // another record.
        next.selectedDeviceId
            = found->deviceID.isEmpty() ? std::nullopt : std::optional<QString>(found->deviceID);
        emitter(next);
        deviceScreensTrace(u"[discovery] manual probe hit "_s + address + u" name="_s + found->name
            + u" type="_s + found->deviceType);
        safeComplete(event.completer, ResultValue<bool>::fromSuccess(true));
        co_return;
    }
    deviceScreensTrace(u"[discovery] manual probe miss "_s + address);
    safeComplete(event.completer, ResultValue<bool>{});
}

} // namespace orvia

#include "moc_device_search_bloc.cpp"
