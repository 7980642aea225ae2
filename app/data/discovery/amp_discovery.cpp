#include "data/discovery/amp_discovery.h"

#include "core/detach.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/discovery/device_mdns_browse.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/search_datagram.h"
#include "services/http/http_client.h"
#include "services/http/http_response.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringDecoder>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::discovery {

std::optional<DiscoveredDevice> deviceFromAmpInfo(const Json &info, const QString &probedAddress)
{
    if (!info.is_object())
        return std::nullopt;
    const QString reported = payloadText(info, "ip");
    const QString probed = probedAddress.trimmed();
    QString address;
    if (isUsableDeviceIp(reported))
        address = reported;
    else if (isUsableDeviceIp(probed))
        address = probed;
    const Json *modelValue = presentMember(info, "model");
    const QString model = modelValue ? lenientTextForm(*modelValue) : QString();
    if (model.isEmpty() || address.isEmpty())
        return std::nullopt;

    static const QRegularExpression suffixPattern(u"-([A-Z0-9]+)$"_s);
    const QString hostname = payloadText(info, "hostname");
    const QRegularExpressionMatch suffix = suffixPattern.match(hostname);
    DiscoveredDevice device;
    device.ip = address;
    device.name = suffix.hasMatch() ? model + u'-' + suffix.captured(1) : model;
    device.deviceType = u"AMP"_s;
    device.deviceVersion = model;
    device.isHttps = true;
    device.apiVersion = 0;
    return device;
}

QCoro::Task<bool> tryAmpProbe(std::shared_ptr<HttpClient> client, QString address, quint16 port,
    AmpInfoCallback onInfo, std::chrono::milliseconds timeout)
{
    const QString portText = port == 80 ? QString() : u':' + QString::number(port);
    RequestOptions options
        = RequestOptions::get(u"http://"_s + address + portText + u"/api/v1/info"_s);
    options.connectTimeout = timeout;
    options.receiveTimeout = timeout;
    options.responseType = ResponseType::Bytes;
    options.followRedirects = false;
    options.validateStatus = [](int) { return true; };
    const HttpResponse response = co_await client->fetch(std::move(options));
    if (response.statusCode != 200)
        co_return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(response.data.bytes());
    const std::optional<Json> reply = decoder.hasError() ? std::nullopt : parseJson(text);
    if (!reply)
        throw std::runtime_error("the amplifier information is not UTF-8 JSON");
    if (!reply->is_object())
        co_return false;
    const Json *data = member(*reply, "data");
    const Json info = data && data->is_object() ? *data : *reply;
    if (onInfo)
        onInfo(info, u"http("_s + address + u')');
    co_return true;
}

} // namespace orvia::discovery

namespace orvia::discovery_run_detail {

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds MdnsProbeLimit = 3s;
constexpr std::chrono::milliseconds ScanProbeLimit = 900ms;

QString orNull(const std::optional<QString> &text)
{
    return text ? *text : u"null"_s;
}

struct AmpRun
{
    SharedPtr shared;
    std::weak_ptr<DeviceStream> stream;
    std::chrono::milliseconds timeout{0};
    std::optional<QString> preferSubnetOf;
    discovery::EmittedKeys emitted = std::make_shared<QSet<QString>>();
    bool done = false;
    std::optional<QString> localAddress;
    QStringList bases;
    QStringList broadcastTargets;
    TimerHandle timeoutTimer;
    discovery::SearchSocket udp;
    QObject context;

    void addBase(const std::optional<QString> &address);
    void emitAmp(const Json &info, const QString &probed, const QString &tag);
    void emitUdp(const Json &payload, const QString &tag, const QString &sender);
    void add(const DiscoveredDevice &device, const QString &tag);
    void finish(const QString &reason);
};

using RunPtr = std::shared_ptr<AmpRun>;

void AmpRun::addBase(const std::optional<QString> &address)
{
    if (!address)
        return;
    const QStringList parts = address->trimmed().split(u'.');
    if (parts.size() != 4)
        return;
    const QString base = parts.mid(0, 3).join(u'.');
    if (!bases.contains(base))
        bases.append(base);
}

void AmpRun::add(const DiscoveredDevice &device, const QString &tag)
{
    emitted->insert(device.ip);
    Logging::i(u"[discovery] +amp via "_s + tag + u" ip="_s + device.ip + u" name="_s + device.name
        + u" model="_s + device.deviceVersion + u" (total="_s + QString::number(emitted->size())
        + u')');
    if (const auto output = stream.lock())
        output->add(device);
}

void AmpRun::emitAmp(const Json &info, const QString &probed, const QString &tag)
{
    const auto device = discovery::deviceFromAmpInfo(info, probed);
    if (!device || emitted->contains(device->ip))
        return;
    add(*device, tag);
}

void AmpRun::emitUdp(const Json &payload, const QString &tag, const QString &sender)
{
    // Streamers answer the same datagram; only amplifiers count here.
    const auto device = discovery::ampDeviceFromData(payload, sender);
    if (!device || device->deviceType != u"AMP"_s || emitted->contains(device->ip))
        return;
    add(*device, tag);
}

void AmpRun::finish(const QString &reason)
{
    if (done)
        return;
    done = true;
    timeoutTimer.cancel();
    udp.close();
    Logging::d(
        u"[discovery] amp done ("_s + reason + u") unique="_s + QString::number(emitted->size()));
    if (const auto output = stream.lock())
        output->close();
}

void setUpUdp(const RunPtr &run)
{
    const std::weak_ptr<AmpRun> weak = run;
    const std::optional<QString> failure = run->udp.open(run->shared->network->udpBindAddress(),
        &run->context, [weak](const Json &payload, const QString &sender) {
            const auto alive = weak.lock();
            if (alive && !alive->done)
                alive->emitUdp(payload, u"udp("_s + sender + u')', sender);
        });
    if (failure) {
        Logging::e(u"[discovery] amp udp bind failed: "_s + *failure);
        return;
    }
    run->udp.sendRepeatedly(run->broadcastTargets, run->shared->theClock(),
        run->shared->network->limitedBroadcastInterfaces());
}

// Probes `address` unless an amplifier was listed there already; every failure is swallowed.
QCoro::Task<> probeAmp(RunPtr run, std::shared_ptr<HttpClient> client, QString address,
    std::chrono::milliseconds timeout)
{
    if (run->emitted->contains(address))
        co_return;
    const discovery::AmpInfoCallback onInfo = [run, address](const Json &info, const QString &tag) {
        run->emitAmp(info, address, tag);
    };
    try {
        QCoro::Task<bool> probing = discovery::tryAmpProbe(
            std::move(client), address, run->shared->ampPort, onInfo, timeout);
        co_await std::move(probing);
    } catch (const std::exception &) { }
}

QCoro::Task<> mdnsAmp(RunPtr run, QString address)
{
    if (run->done || run->emitted->contains(address))
        co_return;
    const auto client = discovery::makeProbeClient(
        run->shared->theClock(), MdnsProbeLimit, run->shared->securityContext);
    QCoro::Task<> probing = probeAmp(run, client, address, MdnsProbeLimit);
    co_await std::move(probing);
    client->close();
}

QCoro::Task<> browseForRun(RunPtr run)
{
    const discovery::CancelTest cancelled = [run] { return run->done; };
    const discovery::AmpServiceCallback onAmp
        = [run](QString address) { return mdnsAmp(run, std::move(address)); };
    const discovery::MdnsBrowseEnvironment environment = browseEnvironment(run->shared);
    try {
        QCoro::Task<> browsing = discovery::runAmpMdnsDiscovery(cancelled, onAmp, environment);
        co_await std::move(browsing);
    } catch (const std::exception &error) {
        Logging::d(u"[discovery] amp mdns browse ended: "_s + Logging::describe(error));
    }
}

QCoro::Task<> scanSubnets(RunPtr run)
{
    if (run->bases.isEmpty() || run->done)
        co_return;
    const auto client = discovery::makeProbeClient(
        run->shared->theClock(), ScanProbeLimit, run->shared->securityContext);
    QStringList hosts;
    for (const QString &base : std::as_const(run->bases)) {
        for (int n = 1; n <= 254; ++n)
            hosts.append(base + u'.' + QString::number(n));
    }
    if (run->localAddress)
        hosts.removeAll(*run->localAddress);
    Logging::i(u"[discovery] amp subnet scan "_s + QString::number(hosts.size()) + u" hosts"_s);
    const std::function<bool()> cancelled = [run] { return run->done; };
    const std::function<QCoro::Task<>(QString)> probeHost = [run, client](QString host) {
        return probeAmp(run, client, std::move(host), ScanProbeLimit);
    };
    const std::shared_ptr<const QSet<QString>> skip = run->emitted;
    QCoro::Task<> scanning = scanHosts(hosts, cancelled, probeHost, skip, run->shared->theClock());
    co_await std::move(scanning);
    client->close();
    if (!run->done) {
        Logging::w(u"[discovery] amp subnet scan done, still listening (unique="_s
            + QString::number(run->emitted->size()) + u')');
    }
}

QCoro::Task<> startRun(RunPtr run)
{
    QCoro::Task<std::optional<QString>> lookup = localAddressOf(run->shared, run->preferSubnetOf);
    run->localAddress = co_await std::move(lookup);
    if (run->done)
        co_return;
    run->addBase(run->localAddress);
    run->addBase(run->preferSubnetOf);
    run->broadcastTargets = run->shared->network->broadcastTargets(run->bases);
    Logging::i(u"[discovery] amp start myIp="_s + orNull(run->localAddress) + u" bases=["_s
        + run->bases.join(u", "_s) + u"] prefer="_s + orNull(run->preferSubnetOf));
    setUpUdp(run);
    AmpRun *raw = run.get();
    run->timeoutTimer = run->shared->theClock().singleShot(
        run->timeout, &run->context, [raw] { raw->finish(u"timeout"_s); });
    detach(browseForRun(run), u"discovery.ampMdns"_s);
    detach(scanSubnets(run), u"discovery.ampSubnetScan"_s);
}

} // namespace ORVIA_UNIT
} // namespace

std::shared_ptr<DeviceStream> discoverAmpDevices(
    SharedPtr shared, std::chrono::milliseconds timeout, std::optional<QString> preferSubnetOf)
{
    auto stream = std::make_shared<DeviceStream>();
    auto run = std::make_shared<ORVIA_UNIT::AmpRun>();
    run->shared = std::move(shared);
    run->stream = stream;
    run->timeout = timeout;
    run->preferSubnetOf = std::move(preferSubnetOf);
    stream->setOnListen([run] { detach(ORVIA_UNIT::startRun(run), u"discovery.discoverAmps"_s); });
    stream->setOnCancel([run] { run->finish(u"stream-closed"_s); });
    return stream;
}

QCoro::Task<std::optional<DiscoveredDevice>> fetchAmpDeviceImpl(SharedPtr shared, QString address)
{
    const QString host = address.trimmed();
    if (host.isEmpty())
        co_return std::nullopt;
    const auto client = discovery::makeProbeClient(
        shared->theClock(), ORVIA_UNIT::MdnsProbeLimit, shared->securityContext);
    const auto kept = std::make_shared<std::optional<DiscoveredDevice>>();
    const discovery::AmpInfoCallback keep = [kept, host](const Json &info, const QString &) {
        *kept = discovery::deviceFromAmpInfo(info, host);
    };
    std::exception_ptr failure;
    bool answered = false;
    try {
        QCoro::Task<bool> probing = discovery::tryAmpProbe(
            client, host, shared->ampPort, keep, ORVIA_UNIT::MdnsProbeLimit);
        answered = co_await std::move(probing);
    } catch (...) {
        failure = std::current_exception();
    }
    client->close();
    if (failure)
        std::rethrow_exception(failure);
    co_return answered ? *kept : std::nullopt;
}

} // namespace orvia::discovery_run_detail
