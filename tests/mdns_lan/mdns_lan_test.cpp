#include "captured_log.h"
#include "core/clock.h"
#include "fakes/test_http_server.h"
#include "platform/mdns_browser.h"
#include "platform/mdns_query_client.h"
#include "platform/mdns_transport.h"
#include "required_tool.h"
#include "test_registry.h"

#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace mdns_lan_detail {

// The network namespace the calling thread is in, as its inode.
ino_t networkNamespace()
{
    struct stat info = {};
    if (::stat("/proc/thread-self/ns/net", &info) != 0)
        return 0;
    return info.st_ino;
}

} // namespace mdns_lan_detail

// mDNS over real sockets on a PC with two networks. The test process moves into a network
// namespace of its own before it makes any socket, and joins two more to it by veth pairs:
// "lan1" (198.18.1.0/24), where the multicast route points, and "lan2" (198.18.2.0/24), where
// avahi-daemon in the second namespace announces a streamer. Nothing here reaches the
// machine's own networks.
class MdnsLanTest : public QObject
{
    Q_OBJECT

    QString m_reason;
    QTemporaryDir m_dir;
    QStringList m_namespaces;
    bool m_daemonRunning = false;

    static QString script()
    {
        return QStringLiteral(ORVIA_TESTS_SOURCE_DIR) + u"/scripts/netns_lab.sh"_s;
    }

    // Empty on success, else the command's output.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(scaledMs(30'000))) {
            process.kill();
            process.waitForFinished(5000);
            return program + u" did not finish"_s;
        }
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return output.isEmpty() ? program + u" failed"_s : output;
        return {};
    }

    static QString output(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(10'000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    QString lab(const QStringList &arguments) const
    {
        return run(u"bash"_s, QStringList{script()} + arguments);
    }

    QString busPath() const { return m_dir.filePath(u"daemon/bus"_s); }

    static const QString &peerAddress()
    {
        static const QString address = u"198.18.2.2"_s;
        return address;
    }

    static QStringList announcedTxt()
    {
        return {u"deviceIP=198.18.2.2"_s, u"deviceID=1A2B"_s, u"deviceType=TK720"_s};
    }

    QString makeLan()
    {
        if (::geteuid() != 0)
            return u"network namespaces need root; run the mDNS tests as root"_s;
        for (const QString &tool :
            {u"ip"_s, u"unshare"_s, u"dbus-daemon"_s, u"dbus-send"_s, u"avahi-publish"_s}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                return tool + u" is not installed"_s;
        }
        if (QStandardPaths::findExecutable(u"avahi-daemon"_s, {u"/usr/sbin"_s, u"/usr/bin"_s})
                .isEmpty()) {
            return u"avahi-daemon is not installed"_s;
        }
        if (!m_dir.isValid())
            return u"no temporary folder"_s;
        // Before any socket: from here on this process sees only the networks it makes.
        const ino_t before = mdns_lan_detail::networkNamespace();
        if (::unshare(CLONE_NEWNET) != 0)
            return u"unshare(CLONE_NEWNET) failed: "_s + QString::fromLocal8Bit(strerror(errno));
        const ino_t after = mdns_lan_detail::networkNamespace();
        if (before == 0 || after == before)
            return u"the test is still in the namespace it started in"_s;
        if (const QString failure = run(u"ip"_s, {u"link"_s, u"set"_s, u"lo"_s, u"up"_s});
            !failure.isEmpty()) {
            return failure;
        }
        const QString tag = QString::number(::getpid() % 100000) + u'x'
            + QString::number(QRandomGenerator::global()->bounded(4096), 16);
        for (int lan = 1; lan <= 2; ++lan) {
            const QString ns = u"orvia-mdns-"_s + tag + u'-' + QString::number(lan);
            m_namespaces.append(ns);
            const QString failure = lab({u"up"_s, ns, u"lan"_s + QString::number(lan),
                u"peer"_s + QString::number(lan), u"198.18."_s + QString::number(lan)});
            if (!failure.isEmpty())
                return failure;
        }
        // The route a single wildcard socket would take: the first network only.
        return run(u"ip"_s, {u"route"_s, u"add"_s, u"224.0.0.0/4"_s, u"dev"_s, u"lan1"_s});
    }

    bool startDaemon()
    {
        if (!m_daemonRunning) {
            const QString failure = lab({u"daemon"_s, m_dir.filePath(u"daemon"_s), u"lan1,lan2"_s});
            if (!failure.isEmpty()) {
                qWarning().noquote() << failure;
                return false;
            }
            m_daemonRunning = true;
        }
        return true;
    }

    void stopDaemon()
    {
        if (m_daemonRunning)
            lab({u"stop"_s, m_dir.filePath(u"daemon"_s)});
        m_daemonRunning = false;
    }

    static MdnsTransportOptions systemOptions()
    {
        MdnsTransportOptions options;
        options.viaSystemDaemon = true;
        return options;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_reason = makeLan();
        if (!m_reason.isEmpty())
            QSKIP(qPrintable(u"no private networks: "_s + m_reason));
        QString error;
        const QString announcer = m_dir.filePath(u"announcer"_s);
        QStringList arguments{u"avahi"_s, m_namespaces.last(), announcer, u"ORVIAHIFI-TK720-1A2B"_s,
            u"_http._tcp"_s, u"9283"_s};
        arguments += announcedTxt();
        if (const QString failure = lab(arguments); !failure.isEmpty())
            QSKIP(qPrintable(u"no mDNS peer: "_s + failure));
        // avahi-client reads the system bus address from here; the bus is there only while
        // the test's own daemon runs.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", (u"unix:path="_s + busPath()).toUtf8());
        // The browser says which way it browses in a debug line.
        QLoggingCategory::setFilterRules(u"orvia.debug=true"_s);
    }

    void cleanupTestCase()
    {
        stopDaemon();
        for (const QString &ns : std::as_const(m_namespaces))
            lab({u"down"_s, ns});
    }

    // The lab is what the test says it is: only its own interfaces, the multicast route on
    // the first network.
    void labHasTwoNetworksAndRoutesMulticastToTheFirst()
    {
        QStringList names;
        const auto interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface &interface : interfaces)
            names.append(interface.name());
        names.sort();
        QCOMPARE(names, (QStringList{u"lan1"_s, u"lan2"_s, u"lo"_s}));
        QVERIFY(output(u"ip"_s, {u"route"_s, u"get"_s, u"224.0.0.251"_s}).contains(u"dev lan1"_s));
    }

    // One socket per network: a multicast query leaves by both.
    void transportOpensOnEveryMulticastInterface()
    {
        MdnsTransport transport;
        QVERIFY(transport.open());
        QStringList names = transport.interfaceNames();
        names.sort();
        QCOMPARE(names, (QStringList{u"lan1"_s, u"lan2"_s}));
        // A test's bind address keeps the one socket it asks for.
        MdnsTransportOptions bound;
        bound.bindAddress = QHostAddress(u"198.18.1.1"_s);
        MdnsTransport single(bound);
        QVERIFY(single.open());
        QVERIFY(single.interfaceNames().isEmpty());
    }

    // The streamer answers on the second network only, which the routes never pick. Through
    // avahi-daemon, when it runs, and by the app's own queries, when it does not, the browser
    // finds it and resolves it to the same record.
    void browserFindsTheServiceOnTheSecondNetwork_data()
    {
        QTest::addColumn<bool>("daemon");
        QTest::addRow("own queries, no daemon") << false;
        QTest::addRow("through avahi-daemon") << true;
    }

    void browserFindsTheServiceOnTheSecondNetwork()
    {
        QFETCH(bool, daemon);
        if (daemon)
            QVERIFY(startDaemon());
        else
            stopDaemon();
        const CapturedLog log;
        SystemClock clock; // real sockets keep real time-outs
        const std::unique_ptr<MdnsBrowser> browser
            = mdnsServiceBrowserFactory(systemOptions(), clock)(u"_http._tcp"_s);
        QVERIFY(browser);
        QCOMPARE(log.count(u"_http._tcp browsed through avahi-daemon"_s), daemon ? 1 : 0);
        QCOMPARE(log.count(u"browsed by the app's own queries"_s), daemon ? 0 : 1);

        QList<MdnsEvent> events;
        browser->setEventHandler([&events](const MdnsEvent &event) { events.append(event); });
        QCoro::waitFor(browser->prepare());
        QCoro::waitFor(browser->start());
        QVERIFY(waitUntil([&] { return !events.isEmpty(); }, scaledBudget(10s)));
        QCOMPARE(events.first().kind, MdnsEventKind::ServiceFound);
        QCOMPARE(events.first().service.name, u"ORVIAHIFI-TK720-1A2B"_s);
        QCOMPARE(events.first().service.type, u"_http._tcp"_s);
        QCoro::waitFor(browser->resolve(events.first().service));
        const auto resolved = [&events]() -> const MdnsEvent * {
            for (const MdnsEvent &event : events) {
                if (event.kind == MdnsEventKind::ServiceResolved)
                    return &event;
            }
            return nullptr;
        };
        QVERIFY(waitUntil([&] { return resolved() != nullptr; }, scaledBudget(10s)));
        const MdnsService service = resolved()->service;
        QCOMPARE(service.name, u"ORVIAHIFI-TK720-1A2B"_s);
        QCOMPARE(service.type, u"_http._tcp"_s);
        QCOMPARE(service.port, 9283);
        QCOMPARE(service.hostAddresses, QStringList{peerAddress()});
        QVERIFY2(service.hostName && service.hostName->startsWith(u"orvia-peer-"_s)
                && service.hostName->endsWith(u".local"_s),
            qPrintable(service.hostName.value_or(u"(none)"_s)));
        QCOMPARE(service.senderAddresses, QStringList{peerAddress()});
        const mdns::TxtAttributes expected{{u"deviceIP"_s, peerAddress()},
            {u"deviceID"_s, u"1A2B"_s}, {u"deviceType"_s, u"TK720"_s}};
        QCOMPARE(service.attributes, expected);
        // Seen once, however many networks or protocols carried it.
        int found = 0;
        for (const MdnsEvent &event : std::as_const(events))
            found += event.kind == MdnsEventKind::ServiceFound ? 1 : 0;
        QCOMPARE(found, 1);
        QCoro::waitFor(browser->stop());
    }

    // The daemon stops while a browser uses it: the browser hears no more and ends cleanly,
    // and the next browser asks by itself.
    void daemonGoingAwayEndsItsBrowserAndTheNextAsksItself()
    {
        QVERIFY(startDaemon());
        const CapturedLog log;
        SystemClock clock;
        const MdnsBrowserFactory factory = mdnsServiceBrowserFactory(systemOptions(), clock);
        std::unique_ptr<MdnsBrowser> browser = factory(u"_http._tcp"_s);
        QList<MdnsEvent> events;
        browser->setEventHandler([&events](const MdnsEvent &event) { events.append(event); });
        QCoro::waitFor(browser->prepare());
        QCoro::waitFor(browser->start());
        QVERIFY(waitUntil([&] { return !events.isEmpty(); }, scaledBudget(10s)));
        stopDaemon();
        QVERIFY(
            waitUntil([&] { return log.count(u"avahi-daemon lost"_s) == 1; }, scaledBudget(5s)));
        QCoro::waitFor(browser->resolve(events.first().service));
        QCoro::waitFor(browser->stop());
        browser.reset();

        const std::unique_ptr<MdnsBrowser> next = factory(u"_http._tcp"_s);
        QCOMPARE(log.count(u"browsed by the app's own queries"_s), 1);
        QList<MdnsEvent> found;
        next->setEventHandler([&found](const MdnsEvent &event) { found.append(event); });
        QCoro::waitFor(next->prepare());
        QCoro::waitFor(next->start());
        QVERIFY(waitUntil([&] { return !found.isEmpty(); }, scaledBudget(10s)));
        QCOMPARE(found.first().service.name, u"ORVIAHIFI-TK720-1A2B"_s);
        QCoro::waitFor(next->stop());
    }

    // The SMB host search's record-by-record questions reach the second network too.
    void queryClientAsksEveryNetwork()
    {
        stopDaemon();
        SystemClock clock;
        const auto client = createMdnsQueryClient(systemOptions(), clock);
        client->start();
        const mdns::Name service{u"_http"_s, u"_tcp"_s, u"local"_s};
        const auto instances = client->lookup(mdns::TypePtr, service, 3s);
        const auto pointer = QCoro::waitFor(instances->next(4s));
        QVERIFY(pointer);
        QCOMPARE(pointer->target.value(0), u"ORVIAHIFI-TK720-1A2B"_s);
        const auto services = client->lookup(mdns::TypeSrv, pointer->target, 2s);
        const auto srv = QCoro::waitFor(services->next(3s));
        QVERIFY(srv);
        const auto hosts = client->lookup(mdns::TypeA, srv->srv.target, 2s);
        const auto host = QCoro::waitFor(hosts->next(3s));
        QVERIFY(host);
        QCOMPARE(host->address, QHostAddress(peerAddress()));
        client->stop();
    }
};

ORVIA_TEST(MdnsLanTest)

} // namespace orvia::test

#include "mdns_lan_test.moc"
