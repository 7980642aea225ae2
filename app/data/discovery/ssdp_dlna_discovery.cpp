/*
 * Searches the LAN for DLNA media servers by SSDP and streams those whose descriptions can be
 * read. Listening to the stream calls start, which binds the sockets and schedules every send;
 * receive filters the answers and launches describe, which fetches one description and adds the
 * device. These steps share one Run, and finish ends it on time-out, on cancelling or when no
 * socket could be bound. The stream's callbacks own the run, whereas socket handlers, timers and
 * running fetches hold it weakly, so none of them prolongs a search that was let go.
 */
#include "data/discovery/ssdp_dlna_discovery.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/logging.h"
#include "data/discovery/network_interface_source.h"
#include "services/http/http_client.h"
#include "services/http/http_response.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QObject>
#include <QSet>
#include <QStringDecoder>
#include <QUdpSocket>
#include <QUrl>

#include <vector>

#ifdef Q_OS_UNIX
#include <netinet/in.h>
#include <sys/socket.h>
#endif

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QHostAddress Group(u"239.255.255.250"_s);
constexpr quint16 SsdpPort = 1900;
// Long enough for answers to the last send: the multicasts end at 4 × 250 = 1000 ms, and the at
// most 12 × 3 unicasts end at 400 + 35 × 60 = 2500 ms.
constexpr auto Window = 6s;
constexpr auto MulticastStep = 250ms;
constexpr auto UnicastStart = 400ms;
constexpr auto UnicastStep = 60ms;
constexpr auto DescriptionTimeout = 3s;
// Descriptions are a few KiB; a larger answer is broken or hostile.
constexpr qint64 MaxDescriptionBytes = 256 * 1024;
// For multicast alone; unicast datagrams get their own limit in bindSocket.
constexpr int HopLimit = 4;
constexpr int MaxUnicastTargets = 12;

// The order counts: the unicast searches use the first three entries only.
const QStringList &multicastTargets()
{
    static const QStringList targets = {u"urn:schemas-upnp-org:device:MediaServer:1"_s,
        u"urn:schemas-upnp-org:device:MediaServer:2"_s,
        u"urn:schemas-upnp-org:service:ContentDirectory:1"_s,
        u"urn:schemas-upnp-org:service:ContentDirectory:2"_s, u"ssdp:all"_s};
    return targets;
}

// The state of one search. Network source and clock are held by reference and must outlive it.
// Members are destroyed in reverse order, so timers and sockets go before the context object they
// are tied to.
struct Run
{
    Run(NetworkInterfaceSource &network, Clock &clock) : network(network), clock(clock) { }

    NetworkInterfaceSource &network;
    Clock &clock;
    QObject context;
    std::vector<std::unique_ptr<QUdpSocket>> sockets; // interface sockets, then the wildcard
    // Borrowed from `sockets`. Holds the wildcard socket only when no interface socket could be
    // bound.
    QList<QUdpSocket *> multicast;
    std::vector<TimerHandle> timers;
    // Locations accepted so far, whether or not their fetch succeeded.
    QSet<QString> seen;
    bool finished = false;
    std::weak_ptr<DlnaDeviceStream> stream;
};

// Can be called more than once; the first reason wins. The flag is set before anything is torn
// down, so whatever runs as a result sees the search as ended. Sockets are closed but stay in the
// list, which keeps the raw pointers to them valid until the run is destroyed.
void finish(const std::shared_ptr<Run> &run, const QString &reason)
{
    if (run->finished)
        return;
    run->finished = true;
    run->timers.clear();
    for (const auto &socket : run->sockets)
        socket->close();
    Logging::i(
        u"[dlna] discovery done ("_s + reason + u") unique="_s + QString::number(run->seen.size()));
    if (const auto stream = run->stream.lock())
        stream->close();
}

QCoro::Task<> describe(std::weak_ptr<Run> weak, QString location)
{
    Clock *clock = nullptr;
    // The lock lasts for this statement, so the run is not kept alive during the fetch. The clock
    // must therefore outlive the fetch by itself.
    if (const auto run = weak.lock())
        clock = &run->clock;
    if (!clock)
        co_return;
    std::optional<DlnaDevice> device;
    try {
        device = co_await fetchDlnaDescription(*clock, location);
    } catch (const std::exception &error) {
        Logging::e(u"[dlna] failed to fetch description "_s + location + u": "_s
            + Logging::describe(error));
        // The location stays in `seen`, so a failed description is not fetched again in this
        // search.
        co_return;
    }
    // Locked anew, because the run may have ended or gone during the fetch; a late device is then
    // dropped.
    const auto run = weak.lock();
    if (!device || !run || run->finished)
        co_return;
    if (const auto stream = run->stream.lock())
        stream->add(*device);
}

void receive(const std::shared_ptr<Run> &run, QUdpSocket *socket)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (run->finished)
            return;
        const QString location = parseSsdpHeaders(datagram.data()).value(u"location"_s);
        // Checked before the location counts as seen: a forged answer naming a real server's
        // description must not keep that server's own answer from being read.
        if (location.isEmpty() || run->seen.contains(location)
            || !isFetchableLocation(location, datagram.senderAddress()))
            continue;
        // Entered before the fetch starts, since a server may answer several of the searches and
        // the repeats must not launch a second fetch.
        run->seen.insert(location);
        detach(describe(run, location), u"dlna.description"_s);
    }
}

// Binds to a port of the system's choosing. The run owns the socket and the returned pointer is
// borrowed; on failure the result is null and `error` holds the reason.
QUdpSocket *bindSocket(const std::shared_ptr<Run> &run, const QHostAddress &address,
    const QString &interfaceName, QString *error)
{
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(address, 0, QAbstractSocket::ShareAddress)) {
        *error = socket->errorString();
        return nullptr;
    }
#ifdef Q_OS_UNIX
    // Answers come from the local network: nothing sent to one address needs to pass a router.
    const int ttl = 1;
    ::setsockopt(int(socket->socketDescriptor()), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
#endif
    socket->setSocketOption(QAbstractSocket::MulticastTtlOption, HopLimit);
    const QNetworkInterface interface = QNetworkInterface::interfaceFromName(interfaceName);
    // An empty or unknown name gives an invalid interface, and the choice of the outgoing one is
    // then left to the system.
    if (interface.isValid())
        socket->setMulticastInterface(interface);
    QUdpSocket *raw = socket.get();
    std::weak_ptr<Run> weak = run;
    // The connection belongs to a socket that the run owns, so a strong pointer here would make
    // the run keep itself alive.
    QObject::connect(raw, &QUdpSocket::readyRead, &run->context, [weak, raw] {
        if (const auto run = weak.lock())
            receive(run, raw);
    });
    run->sockets.push_back(std::move(socket));
    return raw;
}

// A failed send is logged and otherwise ignored, so the other sockets and targets still get
// theirs.
void send(QUdpSocket *socket, const QByteArray &request, const QHostAddress &target)
{
    if (socket->writeDatagram(request, target, SsdpPort) < 0)
        Logging::e(u"[dlna] M-SEARCH send failed: "_s + socket->errorString());
}

// Delays count from this call, not from the previous action. The weak pointer avoids a cycle
// through the run's own timers, and an action is skipped once the run has finished.
void schedule(const std::shared_ptr<Run> &run, std::chrono::milliseconds delay,
    std::function<void(const std::shared_ptr<Run> &)> action)
{
    std::weak_ptr<Run> weak = run;
    run->timers.push_back(run->clock.singleShot(delay, &run->context, [weak, action] {
        const auto run = weak.lock();
        if (run && !run->finished)
            action(run);
    }));
}

void start(const std::shared_ptr<Run> &run)
{
    QList<NetworkInterfaceAddress> addresses;
    try {
        // If the listing fails the list stays empty, and the search goes on with the wildcard
        // socket alone.
        addresses = run->network.ipv4Addresses();
    } catch (const std::exception &error) {
        Logging::e(u"[dlna] network interface listing failed: "_s + Logging::describe(error));
    }
    QString error;
    for (const NetworkInterfaceAddress &entry : std::as_const(addresses)) {
        const QHostAddress address(entry.ip);
        if (address.isNull() || address.isLoopback() || address == QHostAddress::AnyIPv4)
            continue;
        if (QUdpSocket *socket = bindSocket(run, address, entry.name, &error))
            run->multicast.append(socket);
        else
            Logging::e(u"[dlna] bind "_s + entry.ip + u" failed: "_s + error);
    }
    // Bound after the interface sockets, which makes it the last entry of `sockets`; the unicast
    // part below relies on that. Failure is fatal only if no interface socket exists either.
    if (QUdpSocket *wildcard = bindSocket(run, run->network.udpBindAddress(), {}, &error)) {
        if (run->multicast.isEmpty())
            run->multicast.append(wildcard);
    } else if (!run->multicast.isEmpty()) {
        Logging::e(u"[dlna] wildcard bind failed: "_s + error);
    } else {
        Logging::e(u"[dlna] udp bind failed: "_s + error);
        finish(run, u"bind-failed"_s);
        return;
    }

    const QStringList &targets = multicastTargets();
    // The five targets go out at 0, 250, 500, 750 and 1000 ms, each from every multicast socket.
    for (int i = 0; i < targets.size(); ++i) {
        const QByteArray request = ssdpSearchRequest(targets.at(i), 3);
        schedule(run, i * MulticastStep, [request](const std::shared_ptr<Run> &run) {
            for (QUdpSocket *socket : std::as_const(run->multicast))
                send(socket, request, Group);
        });
    }

    QStringList unicast = {u"127.0.0.1"_s};
    for (const auto &socket : run->sockets) {
        const QString local = socket->localAddress().toString();
        if (unicast.size() >= MaxUnicastTargets)
            break;
        if (!local.isEmpty() && local != u"0.0.0.0"_s && !unicast.contains(local))
            unicast.append(local);
    }
    // The wildcard socket, or the last interface socket if the wildcard failed. The list cannot be
    // empty here, as the bind failure above has returned. The timers may hold the bare pointer
    // because schedule locks the run before it calls the action.
    QUdpSocket *last = run->sockets.back().get();
    // Runs on across targets instead of starting anew: the first is asked at 400, 460 and 520 ms,
    // the second from 580 ms.
    auto delay = std::chrono::milliseconds(UnicastStart);
    for (const QString &target : std::as_const(unicast)) {
        for (int i = 0; i < 3; ++i) {
            const QByteArray request = ssdpSearchRequest(targets.at(i), 2);
            const QHostAddress address(target);
            schedule(run, delay, [request, address, last](const std::shared_ptr<Run> &) {
                send(last, request, address);
            });
            delay += UnicastStep;
        }
    }
    schedule(run, Window, [](const std::shared_ptr<Run> &run) { finish(run, u"timeout"_s); });
}

} // namespace ORVIA_UNIT
} // namespace

DlnaDiscovery::~DlnaDiscovery() = default;

SsdpDlnaDiscovery::SsdpDlnaDiscovery(NetworkInterfaceSource &network, Clock &clock)
    : m_network(network), m_clock(clock)
{ }

// Binds and sends nothing yet; that waits for a listener. Each call has a run of its own, so
// searches share no sockets or seen locations.
std::shared_ptr<DlnaDeviceStream> SsdpDlnaDiscovery::discover()
{
    auto run = std::make_shared<ORVIA_UNIT::Run>(m_network, m_clock);
    auto stream = std::make_shared<DlnaDeviceStream>();
    run->stream = stream;
    // The stream keeps the run alive until it ends; the run only points back at the stream.
    stream->setOnListen([run] { ORVIA_UNIT::start(run); });
    stream->setOnCancel([run] { ORVIA_UNIT::finish(run, u"cancelled"_s); });
    return stream;
}

std::unique_ptr<DlnaDiscovery> createDlnaDiscovery(NetworkInterfaceSource &network, Clock &clock)
{
    return std::make_unique<SsdpDlnaDiscovery>(network, clock);
}

// Throws when the fetch fails, the text is not UTF-8 or the XML is malformed; the result is empty
// when the description offers no usable content directory.
QCoro::Task<std::optional<DlnaDevice>> fetchDlnaDescription(Clock &clock, QString location)
{
    HttpClientOptions clientOptions;
    clientOptions.connectTimeout = ORVIA_UNIT::DescriptionTimeout;
    clientOptions.receiveTimeout = ORVIA_UNIT::DescriptionTimeout;
    const auto client = HttpClient::create(clock, std::move(clientOptions));
    RequestOptions options = RequestOptions::get(location);
    options.responseType = ResponseType::Bytes;
    // A server that sends its head at once and then trickles the body must not hold the run
    // (and a socket) for ever, nor fill the memory.
    options.answerTimeout = ORVIA_UNIT::DescriptionTimeout;
    options.maxBodyBytes = ORVIA_UNIT::MaxDescriptionBytes;
    // The caller checked this one location against the sender, and a redirect could lead to a host
    // that was not checked.
    options.followRedirects = false;
    // The failure is kept and thrown again below, so the client is closed on both ways out.
    std::exception_ptr failure;
    QByteArray body;
    try {
        const HttpResponse response = co_await client->fetch(options);
        body = response.data.bytes();
    } catch (...) {
        failure = std::current_exception();
    }
    client->close();
    if (failure)
        std::rethrow_exception(failure);
    // Stateless makes a character cut off at the end count as an error instead of waiting for more
    // input. Decoding happens when the result becomes a QString, so hasError must be asked after
    // that.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw std::runtime_error("the description is not UTF-8");
    co_return parseDlnaDescription(text, location);
}

} // namespace orvia
