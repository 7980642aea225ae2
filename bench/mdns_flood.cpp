// The GUI thread while a peer floods the app's mDNS querier with datagrams: the longest turn of
// the GUI thread's event loop and its 99th percentile, seen by a 5 ms timer on that thread, in
// a quiet phase and then under each kind of flood, with what the browser was handed and what
// the transport dropped. The last flood is the one a probe sent: 6,300 datagrams a second for
// 20 s, each naming twelve instances of the asked service never seen before. The flood comes
// from a thread of the program's own over plain sockets, so sending it costs the GUI thread
// nothing. A plain program (it prints its figures); run it in a network namespace of its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/mdns_flood [seconds per phase]'   (one line)

#include "core/clock.h"
#include "platform/mdns_browser.h"
#include "platform/mdns_message.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

constexpr quint32 PeerAddress = (127u << 24) | 211u; // 127.0.0.211
constexpr quint32 QuerierAddress = (127u << 24) | 212u;

enum class Flood { None, OtherNames, AskedName, AtTheSeenRate, NewInstances };

// The flood a probe sent: 6,300 datagrams a second, each announcing instances of the asked
// service under names never seen before, every one with its SRV, TXT and A records.
constexpr int NewInstancesPerSecond = 6'300;
constexpr int InstancesPerDatagram = 12;
constexpr int NewInstancesMs = 20'000;

// One answer for a service instance, as a streamer sends it: its PTR, SRV, TXT and A records.
void appendInstance(mdns::Message &answer, const QString &serviceLabel, const QString &instance)
{
    const mdns::Name service{serviceLabel, u"_tcp"_s, u"local"_s};
    const mdns::Name name = mdns::Name{instance} + service;
    mdns::ResourceRecord ptr;
    ptr.name = service;
    ptr.type = mdns::TypePtr;
    ptr.target = name;
    mdns::ResourceRecord srv;
    srv.name = name;
    srv.type = mdns::TypeSrv;
    srv.srv.port = 9283;
    srv.srv.target = {instance, u"local"_s};
    mdns::ResourceRecord txt;
    txt.name = name;
    txt.type = mdns::TypeTxt;
    txt.txt = mdns::txtStrings({{u"deviceIP"_s, u"127.0.0.211"_s}, {u"deviceID"_s, instance}});
    mdns::ResourceRecord a;
    a.name = {instance, u"local"_s};
    a.type = mdns::TypeA;
    a.address = QHostAddress(PeerAddress);
    answer.answers.append(ptr);
    answer.additionals.append({srv, txt, a});
}

QByteArray answerBytes(const QString &serviceLabel, const QString &instance)
{
    mdns::Message answer;
    answer.flags = mdns::Message::ResponseFlag | mdns::Message::AuthoritativeFlag;
    appendInstance(answer, serviceLabel, instance);
    return mdns::encodeMessage(answer);
}

// `InstancesPerDatagram` instances of the asked service, numbered from `first`.
QByteArray newInstancesBytes(qint64 first)
{
    mdns::Message answer;
    answer.flags = mdns::Message::ResponseFlag | mdns::Message::AuthoritativeFlag;
    for (int i = 0; i < InstancesPerDatagram; ++i)
        appendInstance(answer, u"_http"_s, u"FLOOD-%1"_s.arg(first + i));
    return mdns::encodeMessage(answer);
}

// The hostile peer: it learns the querier's port from its first query, then sends what the
// phase asks for, as fast as it can or at the rate seen on a LAN (7,000 datagrams a second).
class Flooder
{
public:
    Flooder()
    {
        for (int i = 0; i < 256; ++i) {
            m_asked.push_back(answerBytes(u"_http"_s, u"ORVIA-%1"_s.arg(i)));
            m_other.push_back(answerBytes(u"_ipp"_s, u"PRINTER-%1"_s.arg(i)));
        }
    }
    ~Flooder()
    {
        m_stop = true;
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }

    bool start()
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(5353);
        at.sin_addr.s_addr = htonl(PeerAddress);
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0)
            return false;
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void setFlood(Flood flood) { m_flood = flood; }
    [[nodiscard]] qint64 sent() const { return m_sent; }
    [[nodiscard]] bool heardQuery() const { return m_heard; }

private:
    void run()
    {
        sockaddr_in querier{};
        socklen_t length = sizeof querier;
        char query[1500];
        if (::recvfrom(
                m_socket, query, sizeof query, 0, reinterpret_cast<sockaddr *>(&querier), &length)
            <= 0)
            return;
        m_heard = true;
        QElapsedTimer paced;
        paced.start();
        qint64 pacedSent = 0;
        for (std::size_t i = 0; !m_stop; ++i) {
            const Flood flood = m_flood;
            if (flood == Flood::None) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                paced.restart();
                pacedSent = 0;
                continue;
            }
            if (flood == Flood::AtTheSeenRate || flood == Flood::NewInstances) {
                const int rate = flood == Flood::NewInstances ? NewInstancesPerSecond : 7000;
                if (pacedSent * 1000 > paced.elapsed() * rate) {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                    continue;
                }
                ++pacedSent;
            }
            const bool asked
                = flood == Flood::AskedName || (flood == Flood::AtTheSeenRate && i % 2);
            const QByteArray datagram = flood == Flood::NewInstances
                ? newInstancesBytes(qint64(i) * InstancesPerDatagram)
                : (asked ? m_asked : m_other)[i % m_asked.size()];
            if (::sendto(m_socket, datagram.constData(), size_t(datagram.size()), MSG_DONTWAIT,
                    reinterpret_cast<const sockaddr *>(&querier), length)
                > 0)
                ++m_sent;
        }
    }

    int m_socket = -1;
    std::thread m_thread;
    std::vector<QByteArray> m_asked;
    std::vector<QByteArray> m_other;
    std::atomic<Flood> m_flood = Flood::None;
    std::atomic<qint64> m_sent = 0;
    std::atomic<bool> m_heard = false;
    std::atomic<bool> m_stop = false;
};

// The GUI thread's turns, seen as the lateness of a 5 ms timer.
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
            [this] { m_gaps.push_back(std::max<qint64>(0, m_since.restart() - 5)); });
    }
    void restart()
    {
        m_gaps.clear();
        m_since.start();
        m_timer.start();
    }
    [[nodiscard]] qint64 longest() const
    {
        return m_gaps.empty() ? 0 : *std::max_element(m_gaps.begin(), m_gaps.end());
    }
    [[nodiscard]] qint64 percentile99() const
    {
        if (m_gaps.empty())
            return 0;
        std::vector<qint64> sorted = m_gaps;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    std::vector<qint64> m_gaps;
};

void runFor(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

int run(int phaseMs)
{
    Flooder flooder;
    if (!flooder.start()) {
        std::fprintf(stderr, "cannot bind 127.0.0.211:5353 (run it inside unshare -n)\n");
        return 1;
    }
    SystemClock clock;
    MdnsServiceBrowser browser(u"_http._tcp"_s,
        {.destinations = {{QHostAddress(PeerAddress), 5353}},
            .bindAddress = QHostAddress(QuerierAddress)},
        clock);
    qint64 events = 0;
    browser.setEventHandler([&events](const MdnsEvent &) { ++events; });
    QCoro::waitFor(browser.prepare());
    QCoro::waitFor(browser.start());
    runFor(200);
    if (!flooder.heardQuery()) {
        std::fprintf(stderr, "the querier's first query never came\n");
        return 1;
    }

    std::printf("%-38s %10s %10s %10s %12s\n", "phase", "longest", "p99", "sent/s", "events/s");
    Watchdog watchdog;
    const struct
    {
        const char *name;
        Flood flood;
        int ms;
    } phases[] = {
        {"quiet", Flood::None, phaseMs},
        {"flood: other services, unthrottled", Flood::OtherNames, phaseMs},
        {"flood: the asked service, unthrottled", Flood::AskedName, phaseMs},
        {"flood: mixed, 7000 datagrams/s", Flood::AtTheSeenRate, phaseMs},
        {"flood: new instances, 6300 datagrams/s", Flood::NewInstances, NewInstancesMs},
    };
    for (const auto &phase : phases) {
        const qint64 sentBefore = flooder.sent();
        const qint64 eventsBefore = events;
        flooder.setFlood(phase.flood);
        watchdog.restart();
        runFor(phase.ms);
        flooder.setFlood(Flood::None);
        const double seconds = phase.ms / 1000.0;
        std::printf("%-38s %7lld ms %7lld ms %10.0f %12.0f\n", phase.name,
            static_cast<long long>(watchdog.longest()),
            static_cast<long long>(watchdog.percentile99()),
            double(flooder.sent() - sentBefore) / seconds, double(events - eventsBefore) / seconds);
        runFor(300);
    }
    QCoro::waitFor(browser.stop());
    return 0;
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::bench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    return orvia::bench::ORVIA_UNIT::run(seconds * 1000);
}
